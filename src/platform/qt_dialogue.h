// The toolkit's window of a dialog. Private to the platform layer (and its tests).
#pragma once
#include <memory>

class QDialog;
class QWidget;
class TDialog;

namespace kavqt {

// The window shows the dialog's controls and follows them; build it before the modal run begins
// (TDialog::BeginModal), as the modal run does.
std::unique_ptr<QDialog> FenetreDialogue(TDialog& dlg, QWidget* parent);

}  // namespace kavqt

// The toolkit's window of a dialog. Private to the platform layer (and its tests).
#pragma once
#include <memory>
#include <string>

class QDialog;
class QFileDialog;
class QString;
class QWidget;
class TDialog;
struct TFileFilter;

namespace kavqt {

// The window shows the dialog's controls and follows them; build it before the modal run begins
// (TDialog::BeginModal), as the modal run does.
std::unique_ptr<QDialog> FenetreDialogue(TDialog& dlg, QWidget* parent);

// The file dialog of TUi::GetFileName. It opens in the folder of the last file chosen (the old
// platform's current folder, which its dialogs moved), so that a remembered name means the same
// file again; `nom` fills the name field: a name, a pattern ("*.kav") or a path.
std::unique_ptr<QFileDialog> FenetreFichier(QWidget* parent, bool save, const std::string& titre,
                                            const TFileFilter& filtre, const std::string& nom);
// A file chosen: the dialogs open in its folder from now on. Returns its path.
std::string RetientChoix(const QString& chemin);
// The folder the next file dialog opens in.
QString DossierDesDialogues();

}  // namespace kavqt

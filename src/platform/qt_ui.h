// The toolkit's user interface: real message boxes, dialogs and file dialogs.
#pragma once
#include "platform/ui.h"

class TQtUi : public TUi {
 public:
  int MessageBox(TWindow* owner, const std::string& text, const std::string& caption, unsigned flags) override;
  void MessageBeep(int kind) override;
  int ExecDialog(TDialog& dlg) override;
  bool GetFileName(TWindow* owner, bool save, const std::string& title, const TFileFilter& filter,
                   std::string& path) override;
};

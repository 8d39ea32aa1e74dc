// The toolkit's user interface: real message boxes, dialogs and file dialogs.
#pragma once
#include <memory>
#include "platform/ui.h"

class QTranslator;

// Every text it shows is French: the toolkit's own texts (file dialogs) come from its French
// translations, loaded while the object lives.
class TQtUi : public TUi {
 public:
  TQtUi();
  ~TQtUi() override;
  int MessageBox(TWindow* owner, const std::string& text, const std::string& caption, unsigned flags) override;
  void MessageBeep(int kind) override;
  int ExecDialog(TDialog& dlg) override;
  bool GetFileName(TWindow* owner, bool save, const std::string& title, const TFileFilter& filter,
                   std::string& path) override;
  void RetientFichier(const std::string& path) override;

 private:
  std::unique_ptr<QTranslator> traduction, complements;
};

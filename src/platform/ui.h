// The user: the only place that waits for a person. The program uses the toolkit's
// implementation; tests install a scripted one.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "platform/bip.h"
#include "platform/types.h"

class TWindow;
class TDialog;

struct TFileFilter {
  std::string description;                                  // "Fichiers KAV(*.KAV)"
  std::string pattern;                                      // "*.kav"
  std::vector<std::pair<std::string, std::string>> autres;  // further (description, pattern) choices
};

class TUi {
 public:
  virtual ~TUi() = default;
  // Returns the button chosen (IDOK, IDCANCEL, IDYES, IDNO).
  virtual int MessageBox(TWindow* owner, const std::string& text, const std::string& caption, unsigned flags) = 0;
  // kind 0: the default beep; -1: the standard beep.
  virtual void MessageBeep(int kind) = 0;
  // Modal run of a dialog; returns the dialog's result.
  virtual int ExecDialog(TDialog& dlg) = 0;
  // File dialogs; path holds the initial name and receives the chosen one. false on cancel.
  virtual bool GetFileName(TWindow* owner, bool save, const std::string& title, const TFileFilter& filter,
                           std::string& path) = 0;
  // A file opened without a dialog (named on the command line): the next file dialog opens in
  // its folder, as after choosing it in one.
  virtual void RetientFichier(const std::string& path) = 0;
};

TUi& Ui();
void SetUi(TUi* ui);  // not owned

// The old platform's calls, routed to the user interface (the beep is declared in bip.h).
int MessageBox(TWindow* owner, const std::string& text, const std::string& caption, unsigned flags);

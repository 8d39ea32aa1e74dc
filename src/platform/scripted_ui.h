// A user interface for tests: answers from a queue, records every box and beep.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "platform/ui.h"

class TScriptedUi : public TUi {
 public:
  struct Box {
    std::string text, caption;
    unsigned icon, buttons;
    TWindow* owner;
  };
  struct DialogSeen {
    std::string name, caption;
  };
  using DialogScript = std::function<int(TDialog&)>;

  int MessageBox(TWindow* owner, const std::string& text, const std::string& caption, unsigned flags) override;
  void MessageBeep(int kind) override;
  int ExecDialog(TDialog& dlg) override;
  bool GetFileName(TWindow* owner, bool save, const std::string& title, const TFileFilter& filter,
                   std::string& path) override;
  void RetientFichier(const std::string& path) override { fichiersRetenus.push_back(path); }

  // Answers, taken in order. A box with no queued answer gets IDOK; a dialog with no queued
  // script is cancelled; a file dialog with no queued name is cancelled.
  void QueueAnswer(int button) { answers.push_back(button); }
  void QueueDialog(DialogScript s) { dialogs.push_back(std::move(s)); }
  // The single-line input dialog: types the text and presses OK, or presses Cancel.
  void QueueInput(const std::string& text);
  void QueueInputCancel();
  void QueueFileName(const std::string& path) { files.push_back(path); }
  void QueueFileCancel() { files.push_back(std::string("\x01", 1)); }

  // Who answers when nothing is queued (a test that answers at random); unset, the defaults
  // above. Clear keeps them.
  std::function<int(const Box&)> onBox;
  DialogScript onDialog;
  std::function<bool(bool save, const std::string& title, std::string& path)> onFile;

  void Clear();
  int BeepCount(int kind) const;

  std::vector<Box> boxes;
  std::vector<int> beeps;
  std::vector<DialogSeen> dialogsSeen;
  std::vector<std::string> fileTitles;
  std::vector<std::string> fichiersRetenus;  // the files opened without a dialog
  std::deque<int> answers;
  std::deque<DialogScript> dialogs;
  std::deque<std::string> files;
};

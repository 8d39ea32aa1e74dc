/*
 * Answers message boxes, dialogs and file dialogs without showing anything. Each request is
 * recorded first, then answered from the front of its queue, or by its callback when the queue is
 * empty, or by a default. Dialog scripts act on the real TDialog between BeginModal and its
 * closing.
 */
#include "platform/scripted_ui.h"

#include <algorithm>

#include "platform/dialog.h"

int TScriptedUi::MessageBox(TWindow* owner, const std::string& text, const std::string& caption, unsigned flags) {
  // Recorded before answering, so onBox receives the stored box.
  boxes.push_back({text, caption, flags & MB_ICONMASK, flags & MB_TYPEMASK, owner});
  if (answers.empty()) return onBox ? onBox(boxes.back()) : IDOK;
  int a = answers.front();
  answers.pop_front();
  return a;
}

void TScriptedUi::MessageBeep(int kind) { beeps.push_back(kind); }

int TScriptedUi::ExecDialog(TDialog& dlg) {
  dlg.BeginModal();
  dialogsSeen.push_back({dlg.Name, dlg.Template.caption});
  if (dialogs.empty() && onDialog) {
    int r = onDialog(dlg);
    if (dlg.IsOpen()) dlg.CloseWindow(r);
    return dlg.Result();
  }
  if (dialogs.empty()) {
    if (dlg.IsOpen()) dlg.Cancel();
    // Cancel may leave the dialog open; closing it here makes sure the modal run ends.
    if (dlg.IsOpen()) dlg.CloseWindow(IDCANCEL);
    return dlg.Result();
  }
  DialogScript s = std::move(dialogs.front());
  dialogs.pop_front();
  int r = s(dlg);
  // A script that leaves the dialog open closes it with its own answer.
  if (dlg.IsOpen()) dlg.CloseWindow(r);
  return dlg.Result();
}

bool TScriptedUi::GetFileName(TWindow*, bool save, const std::string& title, const TFileFilter&, std::string& path) {
  fileTitles.push_back(title);
  if (files.empty()) return onFile ? onFile(save, title, path) : false;
  std::string f = files.front();
  files.pop_front();
  // The marker queued by QueueFileCancel; path stays untouched.
  if (f == std::string("\x01", 1)) return false;
  path = f;
  return true;
}

// The text is captured by value because the script runs later, when the dialog opens.
void TScriptedUi::QueueInput(const std::string& text) {
  QueueDialog([text](TDialog& d) {
    if (TDlgItem* e = d.Item(4090)) e->UserSetText(text);
    d.Notify(IDOK, BN_CLICKED);
    return IDOK;
  });
}

void TScriptedUi::QueueInputCancel() {
  QueueDialog([](TDialog& d) {
    d.Notify(IDCANCEL, BN_CLICKED);
    return IDCANCEL;
  });
}

// Empties records and queues alike, so unused answers don't reach the next test.
void TScriptedUi::Clear() {
  boxes.clear();
  beeps.clear();
  dialogsSeen.clear();
  fileTitles.clear();
  fichiersRetenus.clear();
  answers.clear();
  dialogs.clear();
  files.clear();
}

int TScriptedUi::BeepCount(int kind) const { return (int)std::count(beeps.begin(), beeps.end(), kind); }

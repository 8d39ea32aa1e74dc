#include "platform/ui.h"

#include "platform/scripted_ui.h"

namespace {
TUi* current = nullptr;
}

TUi& Ui() {
  // Without a user interface installed nothing may wait for a person: answer as a script would.
  static TScriptedUi fallback;
  return current ? *current : fallback;
}

void SetUi(TUi* ui) { current = ui; }

int MessageBox(TWindow* owner, const std::string& text, const std::string& caption, unsigned flags) {
  return Ui().MessageBox(owner, text, caption, flags);
}

void MessageBeep(int kind) { Ui().MessageBeep(kind); }

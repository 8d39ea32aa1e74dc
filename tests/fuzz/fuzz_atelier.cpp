// libFuzzer target: the workshop reader, then a short run, a save and a second read, with the
// engine alone (no window, no editor).
#include <cstdio>
#include <cstdlib>

#include "fuzz/lecteur_atelier.h"
#include "platform/scripted_ui.h"
#include "platform/ui.h"
#include "platform/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool pret = [] {
    // No display: nothing is painted or measured, and no toolkit application is needed.
    SetSansAffichage(true);
    static TScriptedUi ui;
    SetUi(&ui);
    return true;
  }();
  (void)pret;
  const std::string faute = EssaieAtelier(data, size);
  if (!faute.empty()) {
    std::fprintf(stderr, "%s\n", faute.c_str());
    std::abort();
  }
  return 0;
}

// libFuzzer target: the workshop reader, then a short run, a save and a second read, with the
// engine alone (no window, no editor).
#include <cstdio>
#include <cstdlib>

#include "fuzz/lecteur_atelier.h"

// The engine links no toolkit: nothing is painted, nobody is asked, its beeps go to its workshop.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string faute = EssaieAtelier(data, size);
  if (!faute.empty()) {
    std::fprintf(stderr, "%s\n", faute.c_str());
    std::abort();
  }
  return 0;
}

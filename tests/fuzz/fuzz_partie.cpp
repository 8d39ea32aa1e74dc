// libFuzzer target: the play reader (past its checksum), then a short replay, a save and a second
// read.
#include <cstdio>
#include <cstdlib>

#include "editor/menu.h"
#include "fuzz/lecteurs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFenPrinc& fen = FenetreDeFuzz(true);
  const std::string faute = EssaiePartie(fen, data, size);
  if (!faute.empty()) {
    std::fprintf(stderr, "%s\n", faute.c_str());
    std::abort();
  }
  return 0;
}

// A workshop that hears its stations' and links' beeps (TAtelier::Bip), for the tests of the model.
#pragma once
#include <vector>
#include "engine/atelier.h"

struct AtelierBips : TAtelier {
  void Bip(int kind) override { bips.push_back(kind); }
  // How many beeps of that kind were heard.
  int Nb(int kind) const {
    int n = 0;
    for (int b : bips) n += b == kind;
    return n;
  }
  std::vector<int> bips;
};

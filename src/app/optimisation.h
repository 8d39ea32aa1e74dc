// `kav --optimiser`: the search for a good programme of a workshop from the command line, its
// progress on the error output and its result on the standard output.
#pragma once
#include <cstdint>
#include <string>

struct OptimiseurOptions {
  std::string atelier;
  std::string programme;  // the start; empty: from nothing
  double secondes = 30;
  long essais = 0;  // 0: the time limit
  uint64_t graine = 1;
  std::string sortie;
  bool json = false;
  int paralleles = 0;  // 0: one thread per processor allowed
};

// Returns the exit status: 0 done, 1 a file refused or the result not written.
int OptimiseMain(const OptimiseurOptions& o);

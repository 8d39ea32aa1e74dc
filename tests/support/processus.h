// The built program run as from a shell, for the tests of its command line and batch runs.
#pragma once
#include <QStringList>

#include <string>

struct Execution {
  int code;
  std::string out, err;
};

// Runs `kav` with these arguments and waits for its end (two minutes at the most); a run that
// does not end in time or crashes gets the code -1.
Execution Lance(const QStringList& args);

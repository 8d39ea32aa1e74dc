// The built programs run as from a shell, for the tests of their command line, their windows and
// their batch runs.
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
Execution Lance(const char* programme, const QStringList& args);
// The same for a program that opens its windows: offscreen, as there is no display.
Execution LanceFenetre(const char* programme, const QStringList& args);

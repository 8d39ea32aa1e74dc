// Grading many programmes at once: the workshop run without a display, as a user would run it.
#pragma once
#include <string>
#include <vector>

struct BatchOptions {
  std::string atelier;
  std::vector<std::string> programmes;  // empty: one run without a programme
  int jusqua = 4800;
  bool json = false;
  int paralleles = 0;  // 0: one per core
};

// The outcome of one run, as printed.
struct ResultatRun {
  int code = 0;         // 0 ran, 1 refused or unreadable file
  std::string sortie;   // the report (JSON line or French text)
  std::string erreur;   // the program's message for a refused file
};

// One run in this process (the system keeps static links: one workshop per process).
ResultatRun LanceUnRun(const std::string& atelier, const std::string* programme, int jusqua, bool json);

// Entry point of `kav --batch ...` (and of the per-run child processes), once the command line
// is read (app/ligne_commande.h). Returns the exit status.
int BatchMain(const BatchOptions& o);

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

class TFenPrinc;
// The whole state of a workshop as the batch reports it (one JSON object): minute, bankruptcy,
// treasury, stations, pieces in transit, machine loads, lots and both week balances.
std::string EtatJson(TFenPrinc& fen, const std::string* programme, bool faillite);

// One run in this process, the workshop opened for it (the system keeps static links: one
// workshop at a time per process).
ResultatRun LanceUnRun(const std::string& atelier, const std::string* programme, int jusqua, bool json);
class TAffTemps;
// Plays the clock at maximum speed (the same minutes, the time shown once an hour) up to minute
// jusqua or until it stops for good, going on after the pause at the end of week 1.
void JoueJusqua(TAffTemps& aff, int jusqua);
// Runs in this process, in order, from the workshop opened once (null: a run without programme).
std::vector<ResultatRun> LanceRuns(const std::string& atelier, const std::vector<const std::string*>& programmes,
                                   int jusqua, bool json);

// Entry point of `kav --batch ...`, without a display and without a toolkit application, once
// the command line is read (app/ligne_commande.h). Returns the exit status.
int BatchMain(const BatchOptions& o);

// Grading many programmes at once: the workshop run without a display, as a user would run it.
#pragma once
#include <string>
#include <vector>

#include "app/classement.h"

struct BatchOptions {
  std::string atelier;
  std::vector<std::string> programmes;  // empty (and no play): one run without a programme
  std::vector<std::string> jeux;        // plays replayed with BIS instead of programmes
  int jusqua = 4800;
  bool json = false;
  bool classement = false;  // the ranking of the runs after them
  int paralleles = 0;       // 0: one per core
  std::string csv;          // folder of the runs' CSV files, one subfolder per run; empty: none
  bool verifier = false;    // the check of the workshop instead of runs
};

// The outcome of one run, as printed.
struct ResultatRun {
  int code = 0;        // 0 ran, 1 refused or unreadable file
  std::string sortie;  // the report (JSON line or French text)
  std::string erreur;  // the program's message for a refused file
  ResumeRun resume;    // what the ranking keeps of it
};

class TSimulation;
// The whole state of a workshop as the batch reports it (one JSON object): minute, bankruptcy,
// treasury, stations, pieces in transit, machine loads, lots and both week balances. A play's
// run names its file under "jeu" instead of "programme".
std::string EtatJson(TSimulation& simulation, const std::string* programme, bool faillite, bool jeu = false);

// One run in this process, the workshop opened for it (the system keeps static links: one
// workshop at a time per process). jeu: the file is a play, replayed with BIS. dossierCsv: the
// run's own folder of CSV files, empty for none.
ResultatRun LanceUnRun(const std::string& atelier, const std::string* programme, int jusqua, bool json,
                       bool jeu = false, const std::string& dossierCsv = {});
// Runs in this process, in order, from the workshop opened once (null: a run without programme);
// csv: the folder that gets one subfolder of CSV files per run, empty for none.
std::vector<ResultatRun> LanceRuns(const std::string& atelier, const std::vector<const std::string*>& programmes,
                                   int jusqua, bool json, bool jeux = false, const std::string& csv = {});
// The subfolder of each run under csv: the file's name without its extension ("sans_programme"
// for a run without one), numbered from 2 when two runs would share it.
std::vector<std::string> DossiersCsv(const std::vector<const std::string*>& programmes, const std::string& csv);

// The check of the workshop, with each programme's lots when given: code 0 nothing found, 3
// found (the list in sortie), 1 a refused file (erreur).
ResultatRun VerifieEnBatch(const std::string& atelier, const std::vector<const std::string*>& programmes);

// Entry point of `kav --batch ...`, without a display and without a toolkit application, once
// the command line is read (app/ligne_commande.h). Returns the exit status.
int BatchMain(const BatchOptions& o);

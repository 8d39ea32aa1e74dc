// The class ranking of a batch of runs: final treasury, then pieces sold, then file name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TSimulation;

// What the ranking keeps of one run.
struct ResumeRun {
  std::string fichier;  // the programme or play file
  bool refuse = false;  // the file was refused: no run, no rank
  std::string message;  // why it was refused
  int32_t tresor = 0;   // final treasury
  bool faillite = false;
  int32_t piecesVendues = 0;   // pieces sold at every exit
  int32_t chargeMachines = 0;  // minutes of production and set-up, all machines together
};

// The summary of the run that just ended in that simulation.
ResumeRun ResumeDuRun(TSimulation& simulation, const std::string& fichier, bool faillite);

struct LigneClassement {
  int rang = 0;  // 0 for a refused file
  ResumeRun run;
};

// Ranked rows: the treasury first, then the pieces sold, both highest first; runs equal on both
// share a rank (1, 2, 2, 4), in name order. Refused files follow, without a rank.
std::vector<LigneClassement> Classe(std::vector<ResumeRun> runs);

// The table printed after the runs, the same as one JSON object, and as CSV (UTF-8, header row,
// ';' separated).
std::string TexteClassement(const std::vector<LigneClassement>& lignes);
std::string JsonClassement(const std::vector<LigneClassement>& lignes);
std::string CsvClassement(const std::vector<LigneClassement>& lignes);

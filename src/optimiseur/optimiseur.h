// The search for a good programme of a workshop, with the simulation as the judge: constructive
// starts (one campaign per station in flow order), then annealing over the lots, each candidate
// played in a simulation of its own thread. Deterministic for a seed and a number of runs: the
// candidates of a generation are drawn in one thread, played in any order, and read back in
// theirs. It promises a good programme, never a proven best one.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TSimulation;

// One lot as the search changes it: the programme file's record, with the constraint lot as an
// index into the plan (-1 for none) and the station, entry or link by rank.
struct GeneLot {
  int16_t type = 0;  // LOT_MATIERE, LOT_PROD, LOT_TRANSFERT
  int16_t taille = 0;
  int16_t typeEvent = 0;  // EVENT_INSTANT, EVENT_LOT_FINI, EVENT_LOT_N_FINIES
  int16_t instant = 0;
  int16_t nbPieces = 0;
  int ref = -1;
  int16_t rang = 0;
  int16_t reglage = 0;
  int16_t automatique = 0;
  bool operator==(const GeneLot&) const = default;
};
// The lots in the file's order: production, then raw material, then transfer, each kind in the
// order of its list.
using Plan = std::vector<GeneLot>;

// What a run is judged by: the treasury at the end, a bankruptcy worse than anything, then the
// pieces sold, then fewer lots.
struct Note {
  bool valide = false;  // false: the plan could not be built (never better than anything)
  bool faillite = false;
  int32_t tresor = 0;
  int32_t pieces = 0;
  int lots = 0;
  bool operator==(const Note&) const = default;
};
// Whether a is strictly better than b.
bool Meilleure(const Note& a, const Note& b);

// One workshop in a simulation of its own, built from the simulation file's bytes: it builds a
// plan's lots, plays both weeks as the batch does and reads the programme file.
class Evaluateur {
 public:
  Evaluateur();
  ~Evaluateur();
  Evaluateur(const Evaluateur&) = delete;
  Evaluateur& operator=(const Evaluateur&) = delete;

  // false, with the reader's message, when the file is refused.
  bool Charge(const std::vector<uint8_t>& atelier, std::string& message);
  // The plan's lots in place of the programme; false when one names nothing of the workshop or
  // the constraint lots make a cycle.
  bool Construit(const Plan& plan);
  // Both weeks in programme mode from a full reset, as the batch plays them.
  Note Joue();
  Note Evalue(const Plan& plan) { return Construit(plan) ? Joue() : Note{}; }
  // The programme in place, through the programme file's writer; empty when it cannot be written.
  std::vector<uint8_t> Ecrit();
  // A programme file in place of the programme (its reader's checks); false with its message.
  bool Lit(const std::vector<uint8_t>& programme, std::string& message);
  // The programme in place as a plan.
  Plan PlanCourant();

  // What the constructive starts and the moves need of the workshop, by rank.
  struct Poste {
    int rang, machine, reglage, production, profondeur;
  };
  struct Liaison {
    int rang, source, destination;
  };
  const std::vector<int>& Entrees() const { return entrees; }
  const std::vector<Poste>& Postes() const { return postes; }  // in flow order
  const std::vector<Liaison>& Liaisons() const { return liaisons; }
  int32_t TresorInitial() const { return tresorInit; }
  TSimulation& Simulation() { return *simulation; }

 private:
  std::unique_ptr<TSimulation> simulation;
  int16_t idAtelier = 0;
  int32_t tresorInit = 0;
  std::vector<int> entrees;
  std::vector<Poste> postes;
  std::vector<Liaison> liaisons;
};

struct ProgresRecherche {
  Note meilleure;
  long essais = 0;
  double secondes = 0;
};

struct OptionsRecherche {
  double secondes = 30;  // used when essais is 0
  long essais = 0;       // the number of runs; the result then depends on it and the seed alone
  uint64_t graine = 1;
  int fils = 0;                              // 0: one per processor allowed
  const std::atomic<bool>* arret = nullptr;  // set from elsewhere: stop with the best so far
  // After each generation, in the thread that called Optimise.
  std::function<void(const ProgresRecherche&)> progres;
};

struct ResultatRecherche {
  int code = 0;  // 0 done, 1 a file refused (message)
  std::string message;
  bool departRefuse = false;       // the refused file is the start, not the workshop
  Note depart;                     // the programme started from (an empty one without)
  Note note;                       // the programme returned, replayed from its file in a fresh simulation
  std::vector<uint8_t> programme;  // the programme file
  long essais = 0;
  double secondes = 0;
};

// The best programme found for the workshop, starting from depart (null: from nothing). Never
// worse than the start; the file returned is the one whose replay gave `note`.
ResultatRecherche Optimise(const std::vector<uint8_t>& atelier, const std::vector<uint8_t>* depart,
                           const OptionsRecherche& options);

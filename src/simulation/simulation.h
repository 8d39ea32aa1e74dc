// The simulation: one workshop and everything its minute changes, below every window. It owns the
// stations and links, the treasury, the machines' record, the treasury history, the three balance
// snapshots, the minute and the run mode, the minute's walks, the programme and the recorder, and
// runs one minute in its fixed order; it tells what happened as the minute's outcome and to its
// observers, and asks nobody anything. The clock's timer, the batch, the tests and the benchmarks
// advance it the same way. It is the workshop of its stations and links (TAtelier): the lists give
// it to each of them, so that two simulations share nothing.
#pragma once
#include <functional>
#include <vector>

#include "engine/atelier.h"
#include "engine/bilan.h"
#include "engine/fichier_atelier.h"
#include "engine/historique.h"
#include "engine/image.h"
#include "engine/liaison.h"
#include "engine/machine.h"
#include "engine/parcours.h"
#include "engine/temps.h"
#include "engine/tresor.h"
#include "programme/event.h"
#include "programme/programme.h"

// What happened in a minute, as bits.
enum EvenementMinute : unsigned {
  EV_FIN_SEMAINE = 1,    // 2400 or 4800: the weekly expenses were taken
  EV_BILAN_SEMAINE = 2,  // the balance of the week was taken (bilanSemaine: 1 or 2)
  EV_FAILLITE = 4,       // the treasury could not absorb the expenses
  EV_BLOQUE = 8,         // the run is over: only a reset starts it again
  EV_PAUSE = 16,         // the run stops: end of the week, or the replay's stop time
};

struct ResultatMinute {
  int t = 0;
  unsigned evenements = 0;
  int bilanSemaine = 0;
  bool A(EvenementMinute e) const { return (evenements & e) != 0; }
};

// Whoever shows the simulation and must hear of each minute's outcome.
class ObservateurSimulation {
 public:
  virtual ~ObservateurSimulation() = default;
  virtual void FinMinute(const ResultatMinute& r) = 0;
};

class TSimulation : public TAtelier {
 public:
  TSimulation();
  ~TSimulation() override;
  TSimulation(const TSimulation&) = delete;
  TSimulation& operator=(const TSimulation&) = delete;

  // One minute t (1..4800; past 4800 only blocked), in its fixed order. The minute is already t:
  // whoever advances the simulation sets it first (the clock's timer, JoueJusqua).
  ResultatMinute Top(int t);
  // The minutes after the current one up to jusqua, going on through the pauses, until the run is
  // blocked, as a batch plays them: what the minutes did together (t: the last one played).
  ResultatMinute JoueJusqua(int jusqua);
  // Blocked since the last reset (end of week 2, bankruptcy): nothing more is played.
  bool EstBloquee() const { return bloquee; }
  // The model's part of the three resets: machines, treasury, history, the minute back to 0, the
  // programme (avecProgramme), the stations and links, the recorder emptied (avecPerroquet).
  void RAZ(bool avecProgramme, bool avecPerroquet);
  // The workshop of a file read and checked, as opening it does: the treasury's parameters and
  // the history from it, the stations (drawn on vue, null for none), the machines' rows, then the
  // links. The stations in the order of their ranks in the file.
  std::vector<TImage*> Construit(const DescriptionSimulation& d, TVue* vue);

  // The purchase asked of the user when an entry is clicked: the editor's dialog. Left empty (a
  // batch, a test of the model), a click buys nothing.
  std::function<void(TEntree*)> saisieAchat;
  // The beep of a refused action, for the windows' user; left empty (a batch), none.
  std::function<void(int)> bip;
  // What stations and links ask of their workshop.
  void RAZPoste(int numMachine, TPoste* sauf) override;
  void SaisieAchat(TEntree* entree) override;
  void Bip(int kind) override;
  void EnregistreLanceProd(TPoste* poste) override;
  void EnregistreMatiere(TEntree* entree, int n) override;
  void EnregistreTransfertTout(TTransfert* transfert) override;
  void EnregistreTransfert(TTransfert* transfert, int n) override;
  TTresor* GetTresor() override { return &tresor; }

  // What a balance snapshot is taken from; snapshot 0 (current), 1 or 2 (weeks), null otherwise.
  SourceBilan GetSourceBilan() { return {&tresor, &listeMachine, &temps, &listeImage, &listeLiaison}; }
  TBilan* GetBilan(int quel);

  void AjouteObservateur(ObservateurSimulation* o) { observateurs.push_back(o); }
  void RetireObservateur(ObservateurSimulation* o);

  TListeImage listeImage;
  TListeLiaison listeLiaison;
  // The minute's walks over both lists.
  TParcours parcours{listeImage, listeLiaison};
  TTresor tresor;
  TListeMachine listeMachine;
  THistorique histo{tresor};
  TBilan bilanCourant, bilanSemaine1, bilanSemaine2;
  TTemps temps;
  // Declared after the lists: they go first, with the lots and recorded actions that name the
  // stations and links.
  TProgramme programme{&listeMachine, &listeImage, &listeLiaison, &temps};
  TPerroquet perroquet{&temps};

 private:
  std::vector<ObservateurSimulation*> observateurs;
  bool bloquee = false;
};

#include "simulation/simulation.h"

#include <algorithm>

#include "engine/poste.h"
#include "engine/transfer.h"

TSimulation::TSimulation() {
  // Every station and link put in the lists is this workshop's.
  listeImage.SetAtelier(this);
  listeLiaison.SetAtelier(this);
}

TSimulation::~TSimulation() = default;

ResultatMinute TSimulation::Top(int t) {
  ResultatMinute r;
  r.t = t;
  if (t > 4800) {
    r.evenements = EV_BLOQUE;
    bloquee = true;
    for (ObservateurSimulation* o : observateurs) o->FinMinute(r);
    return r;
  }
  const int mode = temps.GetEtatExec();
  if (t == 1 && mode == BIS) {
    temps.SetTemps(0);
    // The replay pauses the clock at its stop time.
    if (perroquet.Top(0)) r.evenements |= EV_PAUSE;
    temps.SetTemps(1);
  }
  if (t == 1 && mode == PROG) {
    temps.SetTemps(0);
    programme.Top(0);
    temps.SetTemps(1);
  }
  // Nothing in a minute adds or removes a station or a link.
  parcours.Top1();
  if (mode == PROG) {
    parcours.TransfertsAutomatiques();
    programme.Top(t);
  }
  parcours.TopLiaisons();
  parcours.Top2();
  if (t == 2400 || t == 4800) {
    r.evenements |= EV_FIN_SEMAINE | EV_PAUSE | EV_BILAN_SEMAINE;
    const int ok = tresor.RetrancheDepense();
    r.bilanSemaine = t == 2400 ? 1 : 2;
    GetBilan(r.bilanSemaine)->MisAJour(GetSourceBilan());
    if (t == 4800) r.evenements |= EV_BLOQUE;
    if (!ok) r.evenements |= EV_BLOQUE | EV_FAILLITE;
    if (r.A(EV_BLOQUE)) bloquee = true;
  }
  listeMachine.Top(t, parcours.Vivants());
  histo.Top(t);
  // A click made while the clock showed t took effect after all of tick t: after the week's
  // expenses, the snapshot and the pause, and after the minute's machine record.
  if (mode == BIS && perroquet.Top(t)) r.evenements |= EV_PAUSE;
  for (ObservateurSimulation* o : observateurs) o->FinMinute(r);
  return r;
}

ResultatMinute TSimulation::JoueJusqua(int jusqua) {
  ResultatMinute joue;
  joue.t = temps.GetTemps();
  while (!bloquee && temps.GetTemps() < jusqua) {
    const int t = temps.GetTemps() + 1;
    temps.SetTemps(t);
    const ResultatMinute r = Top(t);
    joue.t = t;
    joue.evenements |= r.evenements;
    if (r.bilanSemaine) joue.bilanSemaine = r.bilanSemaine;
  }
  return joue;
}

void TSimulation::RAZ(bool avecProgramme, bool avecPerroquet) {
  bloquee = false;
  listeMachine.RAZMachine();
  tresor.RAZTresor();
  histo.RAZHisto();
  temps.SetTemps(0);
  if (avecProgramme) programme.RAZProg();
  listeImage.RAZImage();
  listeLiaison.RAZLiaison();
  if (avecPerroquet) perroquet.Vide();
}

void TSimulation::RAZPoste(int numMachine, TPoste* sauf) {
  // Called from inside traversals of the image list (a station's click, a replayed action, a
  // lot during the tick): the walk leaves the list's cursor where it is.
  parcours.RAZPoste(numMachine, sauf);
}

void TSimulation::SaisieAchat(TEntree* entree) {
  if (saisieAchat) saisieAchat(entree);
}

void TSimulation::Bip(int kind) {
  if (bip) bip(kind);
}

void TSimulation::EnregistreLanceProd(TPoste* poste) { perroquet.Enregistre(new TALanceProd(poste)); }
void TSimulation::EnregistreMatiere(TEntree* entree, int n) { perroquet.Enregistre(new TAMatiere(entree, n)); }
void TSimulation::EnregistreTransfertTout(TTransfert* transfert) {
  perroquet.Enregistre(new TATransfertTout(transfert));
}
void TSimulation::EnregistreTransfert(TTransfert* transfert, int n) {
  perroquet.Enregistre(new TATransfert(transfert, n));
}

TBilan* TSimulation::GetBilan(int quel) {
  switch (quel) {
    case 0: return &bilanCourant;
    case 1: return &bilanSemaine1;
    case 2: return &bilanSemaine2;
    default: return nullptr;
  }
}

void TSimulation::RetireObservateur(ObservateurSimulation* o) {
  observateurs.erase(std::remove(observateurs.begin(), observateurs.end(), o), observateurs.end());
}

std::vector<TImage*> TSimulation::Construit(const DescriptionSimulation& d, TVue* vue) {
  TresorStruct t{};
  t.tresorInit = d.tresorInit;
  t.depenses = d.depenses;
  tresor.SetTresorStruct(t);
  tresor.RAZTresor();
  histo.RAZHisto();
  std::vector<TImage*> parRang = ConstruitStations(d, vue, listeImage);
  ImageStruct courante;
  listeMachine.Reconstruit(listeImage, courante);
  ConstruitLiaisons(d, vue, parRang, listeLiaison);
  return parRang;
}

#include "simulation/simulation.h"

#include <algorithm>

#include "engine/poste.h"
#include "engine/transfer.h"
#include "programme/event.h"
#include "programme/tfenprog.h"

TSimulation::TSimulation() {
  // Every station and link put in the lists is this workshop's.
  listeImage.SetAtelier(this);
  listeLiaison.SetAtelier(this);
}

TSimulation::~TSimulation() {
  // The stations and links go before the record and the walks that point at them.
  listeLiaison.Vide();
  listeImage.Vide();
}

ResultatMinute TSimulation::Top(int t) {
  ResultatMinute r;
  r.t = t;
  if (t > 4800) {
    r.evenements = EV_BLOQUE;
    for (ObservateurSimulation* o : observateurs) o->FinMinute(r);
    return r;
  }
  const int mode = temps.GetEtatExec();
  if (t == 1 && mode == BIS && pPerroquet) {
    temps.SetTemps(0);
    pPerroquet->Top(0);
    temps.SetTemps(1);
  }
  if (t == 1 && mode == PROG && pProg) {
    temps.SetTemps(0);
    pProg->Top(0);
    temps.SetTemps(1);
  }
  // Nothing in a minute adds or removes a station or a link.
  parcours.Top1();
  if (mode == PROG) {
    parcours.TransfertsAutomatiques();
    if (pProg) pProg->Top(t);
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
  }
  listeMachine.Top(t, parcours.Vivants());
  histo.Top(t);
  // A click made while the clock showed t took effect after all of tick t: after the week's
  // expenses, the snapshot and the pause, and after the minute's machine record.
  if (mode == BIS && pPerroquet) pPerroquet->Top(t);
  for (ObservateurSimulation* o : observateurs) o->FinMinute(r);
  return r;
}

void TSimulation::RAZ(bool programme, bool perroquet) {
  listeMachine.RAZMachine();
  tresor.RAZTresor();
  histo.RAZHisto();
  temps.SetTemps(0);
  if (programme && pProg) pProg->RAZProg();
  listeImage.RAZImage();
  listeLiaison.RAZLiaison();
  if (perroquet && pPerroquet) pPerroquet->Vide();
}

void TSimulation::RAZPoste(int numMachine, TPoste* sauf) {
  // Called from inside traversals of the image list (a station's click, a replayed action, a
  // lot during the tick): the walk leaves the list's cursor where it is.
  parcours.RAZPoste(numMachine, sauf);
}

void TSimulation::EnregistreLanceProd(TPoste* poste) {
  if (pPerroquet) pPerroquet->Enregistre(new TALanceProd(poste));
}
void TSimulation::EnregistreMatiere(TEntree* entree, int n) {
  if (pPerroquet) pPerroquet->Enregistre(new TAMatiere(entree, n));
}
void TSimulation::EnregistreTransfertTout(TTransfert* transfert) {
  if (pPerroquet) pPerroquet->Enregistre(new TATransfertTout(transfert));
}
void TSimulation::EnregistreTransfert(TTransfert* transfert, int n) {
  if (pPerroquet) pPerroquet->Enregistre(new TATransfert(transfert, n));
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

// The minute of the workshop, in its fixed order, and the three resets back to minute 0.
#include "editor/menu.h"

#include "clock/fentemps.h"
#include "engine/parcours.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "programme/event.h"
#include "programme/tfenjeu.h"
#include "programme/programme.h"
#include "reports/bilan.h"
#include "reports/tfenhist.h"
#include "reports/tfenmach.h"
#include "platform/ui.h"

void TFenPrinc::Top(int t) {
  if (t > 4800) {
    pFenTemps->Bloque();
    return;
  }
  const int mode = pFenTemps->GetEtatExec();
  if (t == 1 && mode == BIS) {
    pFenTemps->SetTemps(0);
    if (pPerroquet->Top(0)) pFenTemps->Pause();
    pFenTemps->SetTemps(1);
  }
  if (t == 1 && mode == PROG) {
    pFenTemps->SetTemps(0);
    pProgramme->Top(0);
    pFenTemps->SetTemps(1);
  }
  // Nothing in a minute adds or removes a station or a link.
  parcours.Top1();
  if (mode == PROG) {
    parcours.TransfertsAutomatiques();
    pProgramme->Top(t);
  }
  parcours.TopLiaisons();
  parcours.Top2();
  if (t == 2400 || t == 4800) {
    pFenTemps->Pause();
    int ok = pFenTresor->RetrancheDepense();
    if (t == 2400) pFenMereBilan->MisAJour(1);
    if (t == 4800) {
      pFenMereBilan->MisAJour(2);
      pFenTemps->Bloque();
    }
    if (!ok) {
      pFenTemps->Bloque();
      MessageBox(this, "La trésorerie ne peut absorber les dépenses fixes ==> RAZ ", "FAILLITE", MB_OK | MB_ICONSTOP);
    }
  }
  pFenMach->Top(t);
  pFenHisto->Top(t);
  // A click made while the clock showed t took effect after all of tick t: after the week's
  // expenses, the snapshot and the pause, and after the minute's machine record.
  // The replay pauses the clock at its stop time.
  if (mode == BIS && pPerroquet->Top(t)) pFenTemps->Pause();
  pFenJeu->Suit();
  infoBulle.Rafraichit();
}

void TFenPrinc::RAZPoste(int numMachine, TPoste* sauf) {
  // Called from inside traversals of the image list (a station's click, a replayed action, a
  // lot during the tick): the walk leaves the list's cursor where it is.
  parcours.RAZPoste(numMachine, sauf);
}

void TFenPrinc::EnregistreLanceProd(TPoste* poste) { pPerroquet->Enregistre(new TALanceProd(poste)); }
void TFenPrinc::EnregistreMatiere(TEntree* entree, int n) { pPerroquet->Enregistre(new TAMatiere(entree, n)); }
void TFenPrinc::EnregistreTransfertTout(TTransfert* transfert) {
  pPerroquet->Enregistre(new TATransfertTout(transfert));
}
void TFenPrinc::EnregistreTransfert(TTransfert* transfert, int n) {
  pPerroquet->Enregistre(new TATransfert(transfert, n));
}

static void RAZCommune(TFenPrinc* f, bool programme, bool perroquet) {
  f->pFenMach->RAZMachine();
  f->pFenTresor->RAZTresor();
  f->pFenHisto->RAZHisto();
  f->pFenTemps->RAZTemps();
  if (programme) f->pProgramme->RAZProg();
  f->listeImage.RAZImage();
  f->listeLiaison.RAZLiaison();
  if (perroquet) {
    f->pPerroquet->Vide();
    f->partieEnregistree.clear();  // a new play, not a changed one
  }
  // The charts and the treasury show the cleared run too.
  f->InvalidateAvecEnfants(true);
  f->infoBulle.Rafraichit();
}

void TFenPrinc::RAZFenPrinc() { RAZCommune(this, true, true); }
void TFenPrinc::RAZFen() { RAZCommune(this, true, false); }

void TFenPrinc::LancePerroquet() {
  RAZCommune(this, false, false);
  pFenTemps->Play();
}

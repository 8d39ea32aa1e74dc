/*
 * Tests build a workshop inside a real main window and play it by calling the clock's timer
 * handler directly, without waiting for real time. Stations go in first, since a link needs the
 * connection points of both its ends. Each building step finishes with RetientAtelier, so the
 * workshop counts as unedited when play begins. The clock then advances either message by message
 * or at maximum speed, and the end state is flattened into plain numbers that two runs can
 * compare.
 */
#include "support/atelier.h"

#include "reports/tfenhist.h"
#include "support/fiches.h"

#include <cstring>

ImageStruct Entree(const char* nom, int prix, CouleurEnum c) { return FicheEntree(nom, prix, c); }
ImageStruct Operation(const char* nom, int machine, int reglage, int production, CouleurEnum c) {
  return FicheOperation(nom, machine, reglage, production, c);
}
ImageStruct Montage(const char* nom, int machine, int reglage, int production, CouleurEnum c) {
  return FicheMontage(nom, machine, reglage, production, c);
}
ImageStruct Sortie(const char* nom, int prix, CouleurEnum c) { return FicheSortie(nom, prix, c); }

// Answers and inputs must be queued after construction, because the scripted user is cleared here.
Atelier::Atelier(int edition) : principale(std::make_unique<TFenPrinc>("V.U.Z.", edition)) {
  principale->Create();
  ScriptedUi().Clear();  // the constructor's boxes are not the test's
}

Atelier::~Atelier() = default;

TImage* Atelier::Ajoute(const ImageStruct& s, int x, int y) {
  TImage* im = nullptr;
  // Operations and assemblies are both type 2 and become a TPoste. The casts in the typed helpers
  // below depend on this mapping.
  switch (s.type) {
    case 1: im = new TEntree(principale.get(), s); break;
    case 2: im = new TPoste(principale.get(), s); break;
    default: im = new TSortie(principale.get(), s); break;
  }
  im->SetImageXY(x, y);
  principale->listeImage.Append(im);
  principale->DimensionneFenMach();
  im->InvalidateImage();
  // A workshop built here stands for one opened from its file: unchanged until edited.
  principale->RetientAtelier();
  return im;
}

TEntree* Atelier::AjouteEntree(const char* nom, int prix, int x, int y) {
  return static_cast<TEntree*>(Ajoute(Entree(nom, prix), x, y));
}
TPoste* Atelier::AjouteOperation(const char* nom, int machine, int reglage, int production, int x, int y) {
  return static_cast<TPoste*>(Ajoute(Operation(nom, machine, reglage, production), x, y));
}
TPoste* Atelier::AjouteMontage(const char* nom, int machine, int reglage, int production, int x, int y) {
  return static_cast<TPoste*>(Ajoute(Montage(nom, machine, reglage, production), x, y));
}
TSortie* Atelier::AjouteSortie(const char* nom, int prix, int x, int y) {
  return static_cast<TSortie*>(Ajoute(Sortie(nom, prix), x, y));
}

// Point 3 is the output side of a station, so entree picks one of b's other points.
TTransfert* Atelier::Relie(TImage* a, TImage* b, int entree, int tpsTransfert) {
  auto* l = new TTransfert(principale.get(), a, a->GetPConnexion(3), b, b->GetPConnexion(entree));
  l->SetTempsTransfert(tpsTransfert);
  principale->listeLiaison.Append(l);
  l->InvalidateLiaison();
  principale->RetientAtelier();
  return l;
}

void Atelier::Tresorerie(int32_t init, int32_t depenses) {
  TresorStruct s{};
  s.tresorInit = init;
  s.depenses = depenses;
  principale->tresor.SetTresorStruct(s);
  principale->histo.RAZHisto();
  principale->RetientAtelier();
}

void Atelier::Message() {
  TAffTemps* aff = principale->pFenTemps->pAffTemps;
  // A blocked clock is not restarted, though it still receives the timer message.
  if (!aff->enMarche && !aff->bloque) aff->enMarche = 1;
  aff->WMTimer(ID_TIMER_TEMPS);
}

// A pause does not end the loop, because Message restarts the clock: from 2300, JusquA(2500) runs
// through the stop at 2400. Only a block ends it early.
void Atelier::JusquA(int t) {
  TAffTemps* aff = principale->pFenTemps->pAffTemps;
  while (aff->GetTemps() < t && !aff->bloque) Message();
}

TBitmap& Atelier::Peint() {
  principale->Invalidate(true);
  principale->UpdateWindow();
  return principale->Surface();
}

bool EtatRun::operator==(const EtatRun& o) const {
  return tresor.tresorInit == o.tresor.tresorInit && tresor.depenses == o.tresor.depenses &&
         tresor.tresor == o.tresor.tresor && tresor.ventes == o.tresor.ventes && tresor.achats == o.tresor.achats &&
         compteurs == o.compteurs && occupation == o.occupation && minute == o.minute;
}

EtatRun Releve(Atelier& a) {
  EtatRun e;
  a.tresor().GetTresorStruct(e.tresor);
  auto& li = a.fen().listeImage;
  for (int i = 0; i < li.nbNoeud(); ++i) {
    auto* im = static_cast<TImage*>(li.GetPt(i));
    char nom[30];
    ConnexionStruct cx[4];
    int type, compteur, etat;
    CouleurEnum c;
    im->GetEtatImage(nom, cx, &type, &compteur, &c, &etat);
    // Five numbers per station, the counter and then its four points: station 2 starts at index 10
    // and its points are 11 to 14.
    e.compteurs.push_back(compteur);
    for (auto& k : cx) e.compteurs.push_back(k.n);
  }
  // Machines follow one another in blocks of 4800, so minute t of machine m is at 4800 * m + t.
  // Minute 4800 itself is not read.
  for (int m = 0; m < a.fen().pFenMach->GetNbMachine(); ++m)
    for (int t = 0; t < 4800; ++t) e.occupation.push_back(a.fen().listeMachine.GetMachine(m)->GetOccup(t));
  e.minute = a.Minute();
  return e;
}

void Clique(TBoutPers* b) {
  b->WMLButtonDown(2, 2, MK_LBUTTON);
  b->WMLButtonUp(2, 2, 0);
}

void JoueJusqua(TAffTemps& aff, int jusqua) {
  while (!aff.bloque && aff.GetTemps() < jusqua) {
    if (!aff.enMarche || !aff.vitesseMax) {
      // Maximum speed with minute jusqua as the stop instant, as the run-until dialog sets it;
      // again after the pause at the end of week 1.
      aff.SetTempsPause(jusqua);
      aff.SetMax(1);
      aff.Play();
    }
    // If Play did not start the clock, leaving here avoids looping forever on a time that no
    // longer advances.
    if (!aff.enMarche) break;
    aff.WMTimer(ID_TIMER_TEMPS);
  }
}

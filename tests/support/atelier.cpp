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

Atelier::Atelier() : principale(std::make_unique<TFenPrinc>("V.U.Z.")) {
  principale->Create();
  ScriptedUi().Clear();  // the constructor's boxes are not the test's
}

Atelier::~Atelier() = default;

TImage* Atelier::Ajoute(const ImageStruct& s, int x, int y) {
  TImage* im = nullptr;
  switch (s.type) {
    case 1: im = new TEntree(principale.get(), s); break;
    case 2: im = new TPoste(principale.get(), s); break;
    default: im = new TSortie(principale.get(), s); break;
  }
  im->SetImageXY(x, y);
  principale->listeImage.Append(im);
  principale->DimensionneFenMach();
  im->InvalidateImage();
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

TTransfert* Atelier::Relie(TImage* a, TImage* b, int entree, int tpsTransfert) {
  auto* l = new TTransfert(principale.get(), a, a->GetPConnexion(3), b, b->GetPConnexion(entree));
  l->SetTempsTransfert(tpsTransfert);
  principale->listeLiaison.Append(l);
  l->InvalidateLiaison();
  return l;
}

void Atelier::Tresorerie(int32_t init, int32_t depenses) {
  TresorStruct s{};
  s.tresorInit = init;
  s.depenses = depenses;
  principale->pFenTresor->SetTresorStruct(s);
  principale->pFenHisto->RAZHisto();
}

void Atelier::Message() {
  TAffTemps* aff = principale->pFenTemps->pAffTemps;
  if (!aff->enMarche && !aff->bloque) aff->enMarche = 1;
  aff->WMTimer(ID_TIMER_TEMPS);
}

void Atelier::JusquA(int t) {
  TAffTemps* aff = principale->pFenTemps->pAffTemps;
  while (aff->GetTemps() < t && !aff->bloque) Message();
}

TBitmap& Atelier::Peint() {
  principale->Invalidate(true);
  principale->UpdateWindow();
  return principale->Surface();
}

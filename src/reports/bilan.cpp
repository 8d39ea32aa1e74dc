#include "reports/bilan.h"

#include "clock/fentemps.h"
#include "editor/liaison.h"
#include "engine/transfer.h"
#include "reports/tfenmach.h"

TFenTresor* TBilan::pFenTresor = nullptr;
TFenMach* TBilan::pFenMach = nullptr;
TFenTemps* TBilan::pFenTemps = nullptr;
TListeImage* TBilan::pLImage = nullptr;
TListeLiaison* TBilan::pLLiaison = nullptr;

TBilan::~TBilan() { VideListe(); }

void TBilan::SetPBilan(TFenTresor* tresor, TFenMach* mach, TFenTemps* horloge, TListeImage* images,
                       TListeLiaison* liaisons) {
  pFenTresor = tresor;
  pFenMach = mach;
  pFenTemps = horloge;
  pLImage = images;
  pLLiaison = liaisons;
}

void TBilan::VideListe() {
  listeEtatImage.Vide();
  listeEtatMachine.Vide();
}

void TBilan::MisAJour() {
  if (pFenTresor) pFenTresor->GetTresorStruct(etatTresor);
  temps = (int16_t)(pFenTemps ? pFenTemps->GetTemps() : 0);

  // Walked by position: the snapshot may be taken inside a traversal of the workshop (the tick).
  listeEtatImage.Vide();
  if (pLImage) {
    for (int i = 0; i < pLImage->nbNoeud(); ++i) {
      auto* im = static_cast<TImage*>(pLImage->GetPt(i));
      auto* e = new TEtatImage;
      int type = 0, compteur = 0, etat = 0;
      CouleurEnum couleur = BLANC;
      im->GetEtatImage(e->nom, e->tabConnexion, &type, &compteur, &couleur, &etat);
      e->type = (int16_t)type;
      e->compteur = (int16_t)compteur;
      e->couleur = couleur;
      e->etat = (int16_t)etat;
      listeEtatImage.Ajoute(e);
    }
  }

  nbEnTransfert = 0;
  if (pLLiaison)
    for (int i = 0; i < pLLiaison->nbNoeud(); ++i)
      nbEnTransfert = (int16_t)(nbEnTransfert + static_cast<TTransfert*>(pLLiaison->GetPt(i))->GetNbEnCours());

  listeEtatMachine.Vide();
  if (pFenMach) {
    const int nb = pFenMach->GetNbMachine();
    const int t = pFenTemps ? pFenTemps->GetTemps() : 0;
    for (int i = 0; i < nb; ++i) {
      auto* e = new TEtatMachine;
      int numero = 0, production = 0, reglage = 0;
      CouleurEnum couleur = BLANC;
      pFenMach->GetEtatMachine(i, t, &numero, &couleur, &production, &reglage);
      e->numero = (int16_t)numero;
      e->couleur = couleur;
      e->pctProduction = (int16_t)production;
      e->pctReglage = (int16_t)reglage;
      listeEtatMachine.Ajoute(e);
    }
  }
}

TFenBilan::TFenBilan(TWindow* parent) : TWindow(parent, "") {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL;
  Attr.X = 5;
  Attr.Y = 5;
  Attr.W = parent->Attr.W - 10;
  Attr.H = parent->Attr.H - 10;
}

TFenMereBilan::TFenMereBilan(TWindow* parent, const char* titre)
    : TWindow(parent, titre),
      pBilanCourant(std::make_unique<TBilan>()),
      pBilanSemaine1(std::make_unique<TBilan>()),
      pBilanSemaine2(std::make_unique<TBilan>()) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Attr.X = 312;
  Attr.Y = 10;
  Attr.W = 338;
  Attr.H = 130;
  pFenBilan = new TFenBilan(this);
}

TFenMereBilan::~TFenMereBilan() = default;

void TFenMereBilan::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.icon = "ICON_BILAN";
}

TBilan* TFenMereBilan::GetBilan(int quel) const {
  switch (quel) {
    case 0: return pBilanCourant.get();
    case 1: return pBilanSemaine1.get();
    case 2: return pBilanSemaine2.get();
    default: return nullptr;
  }
}

void TFenMereBilan::MisAJour(int quel) {
  if (TBilan* b = GetBilan(quel)) b->MisAJour();
}

void TFenMereBilan::VideListe() {
  pBilanCourant->VideListe();
  pBilanSemaine1->VideListe();
  pBilanSemaine2->VideListe();
}

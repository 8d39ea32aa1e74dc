// Lots made in code on the programme window of a test workshop.
#pragma once
#include <cstring>
#include <string>

#include "planning/tfenprog.h"
#include "programme/programme.h"
#include "programme/tlot.h"
#include "support/atelier.h"

inline LotStruct RecMatiere(TEntree* e, int taille) {
  LotStruct ls;
  ls.typeLot = LOT_MATIERE;
  ls.taille = (int16_t)taille;
  ls.pEntree = e;
  return ls;
}

inline LotStruct RecProd(TPoste* p, int taille, int avecReglage = 0) {
  LotStruct ls;
  ls.typeLot = LOT_PROD;
  ls.taille = (int16_t)taille;
  ls.pPoste = p;
  ls.avecReglage = (int16_t)avecReglage;
  return ls;
}

inline LotStruct RecTransfert(TTransfert* l, int taille, int automatique) {
  LotStruct ls;
  ls.typeLot = LOT_TRANSFERT;
  ls.taille = (int16_t)taille;
  ls.pTransfert = l;
  ls.automatique = (int16_t)automatique;
  return ls;
}

// Launched at minute t.
inline TLot* AInstant(TProgramme& f, LotStruct ls, int t) {
  ls.typeEvent = EVENT_INSTANT;
  ls.instant = (int16_t)t;
  return f.ConstruitLot(&ls, new TEInstant(f.GetPTemps(), t));
}

// Launched when c is finished.
inline TLot* QuandFini(TProgramme& f, LotStruct ls, TLot* c) {
  ls.typeEvent = EVENT_LOT_FINI;
  return f.ConstruitLot(&ls, new TELotFini(c));
}

// Launched when n pieces of c are finished.
inline TLot* QuandN(TProgramme& f, LotStruct ls, TLot* c, int n) {
  ls.typeEvent = EVENT_LOT_N_FINIES;
  ls.nbPieces = (int16_t)n;
  return f.ConstruitLot(&ls, new TELotNFinies(c, n));
}

inline std::string TexteEvent(TLot* l) {
  char t[TAILLE_TEXTE_EVENT];
  l->GetEvent()->GetText(t, sizeof t);
  return t;
}

inline std::string Texte(TLot* l) {
  char t[TAILLE_TEXTE_LOT];
  l->GetText(t, sizeof t);
  return t;
}

// A workshop with one of each kind of station, on two machines:
//   Acier (entry, 10 FF) -1-> Tour (machine 1, set-up 3, 2 mn) -7-> Fraise (machine 2, 30, 4) -1-> Vente
// The machine list holds machine 2, then machine 1.
class ProgTest : public ::testing::Test {
 protected:
  ProgTest() {
    acier = a.AjouteEntree("Acier", 10, 20, 20);
    tour = a.AjouteOperation("Tour", 1, 3, 2, 150, 20);
    fraise = a.AjouteOperation("Fraise", 2, 30, 4, 300, 20);
    vente = a.AjouteSortie("Vente", 100, 450, 20);
    l1 = a.Relie(acier, tour, 0, 1);
    l2 = a.Relie(tour, fraise, 0, 7);
    l3 = a.Relie(fraise, vente, 0, 1);
    a.Tresorerie(10000, 0);
  }
  TFenProg& prog() { return *a.fen().pFenProg; }
  TProgramme& programme() { return *a.fen().pProgramme; }

  Atelier a;
  TEntree* acier;
  TPoste* tour;
  TPoste* fraise;
  TSortie* vente;
  TTransfert *l1, *l2, *l3;
};

// The same workshop with the programme frame made large on a shown main window, so that its
// panes take their sizes: the chart drawn as on screen.
class ProgEcranTest : public ProgTest {
 protected:
  ProgEcranTest() {
    a.fen().Show(SW_SHOWNORMAL);
    mere().MoveWindow(0, 0, 1000, 400, true);
    a.ui().Clear();
  }
  TFenMereProg& mere() { return *a.fen().pFenMereProg; }
  int Bas() { return prog().GetClientRect().bottom; }
  // The whole chart drawn again.
  TBitmap& Peint() {
    prog().Invalidate(true);
    prog().UpdateWindow();
    return prog().Surface();
  }
  // Only what the run itself asked to redraw.
  TBitmap& Rafraichit() {
    prog().UpdateWindow();
    return prog().Surface();
  }
  std::string Etat() { return mere().GetText(); }
};

/*
 * A doubly linked list that owns its nodes, held between two sentinels, debut and fin, so that
 * insertion and removal need no special case at the ends. A single cursor, pCourant, is shared by
 * the walks and by the calls that act on the current node, so a nested walk moves it for the outer
 * one. Each insertion, removal or emptying increases generation. TRangsListe keeps an index of
 * nodes by rank, rebuilt when the list has changed.
 */
#include "foundation/liste.h"

TListe::TListe() : pDebut(&debut), pFin(&fin), pCourant(&fin), nbElements(0) {
  debut.pPrecedent = nullptr;
  debut.pSuivant = &fin;
  fin.pPrecedent = &debut;
  fin.pSuivant = nullptr;
}

TListe::~TListe() { Vide(); }

// On an empty list this is the head sentinel, not null.
TNoeud* TListe::VaFin() { return pCourant = pFin->pPrecedent; }

// Null only when n is not in the list: after the last node it returns the tail sentinel, so the
// end is tested with IsFin and not with null.
TNoeud* TListe::Suivant(TNoeud* n) {
  if (!Contient(n)) return nullptr;
  return pCourant = n->pSuivant;
}

TNoeud* TListe::Precedent() {
  if (pCourant == pDebut) return nullptr;
  return pCourant = pCourant->pPrecedent;
}

TNoeud* TListe::Precedent(TNoeud* n) {
  if (!Contient(n)) return nullptr;
  return pCourant = n->pPrecedent;
}

TNoeud* TListe::Premier() const { return nbElements ? debut.pSuivant : nullptr; }
TNoeud* TListe::Dernier() const { return nbElements ? fin.pPrecedent : nullptr; }

TNoeud* TListe::GetPt(int i) const {
  if (i < 0 || i >= nbElements) return nullptr;
  TNoeud* n = debut.pSuivant;
  while (i-- > 0) n = n->pSuivant;
  return n;
}

int TListe::GetIndex(TNoeud* n) const {
  int i = 0;
  for (TNoeud* c = debut.pSuivant; c != &fin; c = c->pSuivant, ++i)
    if (c == n) return i;
  return -1;
}

bool TListe::Contient(TNoeud* n) const {
  if (!n) return false;
  for (TNoeud* c = debut.pSuivant; c != &fin; c = c->pSuivant)
    if (c == n) return true;
  return false;
}

// Leaves the cursor on the node found, which Supprime(TNoeud*) relies on. Contient answers the
// same question without moving it.
int TListe::Existe(TNoeud* n) {
  for (Init(); !IsFin(); Suivant())
    if (pCourant == n) return 1;
  return 0;
}

void TListe::InsereAvant(TNoeud* n, TNoeud* pos) {
  Insertion(n);
  n->pPrecedent = pos->pPrecedent;
  n->pSuivant = pos;
  pos->pPrecedent->pSuivant = n;
  pos->pPrecedent = n;
  ++nbElements;
  ++generation;
}

void TListe::Ajoute(TNoeud* n) { InsereAvant(n, debut.pSuivant); }

void TListe::Insere(TNoeud* n) {
  // On the head sentinel there is nothing before the cursor; insert at the front.
  InsereAvant(n, pCourant == pDebut ? debut.pSuivant : pCourant);
}

void TListe::Insere(TNoeud* n, TNoeud* avant) {
  if (avant == pFin) {
    InsereAvant(n, pFin);
    pCourant = pFin;
    return;
  }
  for (Init(); !IsFin(); Suivant())
    if (pCourant == avant) {
      InsereAvant(n, pCourant);
      break;
    }
  pCourant = pFin;
}

void TListe::Append(TNoeud* n) {
  pCourant = pFin;
  InsereAvant(n, pFin);
}

void TListe::Supprime() {
  if (pCourant == pDebut || pCourant == pFin) return;
  TNoeud* n = pCourant;
  // The cursor steps back so that the next Suivant() in a walk reaches the node after the deleted
  // one.
  pCourant = n->pPrecedent;
  n->pPrecedent->pSuivant = n->pSuivant;
  n->pSuivant->pPrecedent = n->pPrecedent;
  --nbElements;
  ++generation;
  delete n;
}

void TListe::Supprime(TNoeud* n) {
  if (Existe(n)) Supprime();
}

void TListe::Vide() {
  TNoeud* n = debut.pSuivant;
  while (n != &fin) {
    TNoeud* s = n->pSuivant;
    delete n;
    n = s;
  }
  debut.pSuivant = &fin;
  fin.pPrecedent = &debut;
  nbElements = 0;
  ++generation;
  pCourant = pFin;
}

void TRangsListe::Lit(const TListe& liste) {
  if (!suivi.AChange(liste)) return;
  noeuds.clear();
  rangs.clear();
  int i = 0;
  // Bounded by the count, since the last node leads to the sentinel and not to null; an empty list
  // never reads n.
  for (TNoeud* n = liste.Premier(); i < liste.nbNoeud(); n = n->pSuivant, ++i) {
    noeuds.push_back(n);
    rangs.emplace(n, i);
  }
}

TNoeud* TRangsListe::Noeud(const TListe& liste, int rang) {
  Lit(liste);
  return rang >= 0 && rang < (int)noeuds.size() ? noeuds[(std::size_t)rang] : nullptr;
}

int TRangsListe::Rang(const TListe& liste, TNoeud* n) {
  Lit(liste);
  auto it = rangs.find(n);
  return it == rangs.end() ? -1 : it->second;
}

// The cursor list: every collection of the system. The list owns its nodes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TNoeud {
 public:
  TNoeud() = default;
  virtual ~TNoeud() = default;
  TNoeud* pSuivant = nullptr;
  TNoeud* pPrecedent = nullptr;
};

class TListe {
 public:
  TListe();
  virtual ~TListe();
  TListe(const TListe&) = delete;
  TListe& operator=(const TListe&) = delete;

  TNoeud* Init() { return pCourant = pDebut->pSuivant; }
  TNoeud* VaFin();
  int IsFin() const { return pCourant == pFin; }
  int IsDebut() const { return pCourant == pDebut; }
  int IsVide() const { return nbElements == 0; }
  TNoeud* Suivant() {
    if (pCourant == pFin) return nullptr;
    return pCourant = pCourant->pSuivant;
  }
  TNoeud* Suivant(TNoeud* n);
  TNoeud* Precedent();
  TNoeud* Precedent(TNoeud* n);
  TNoeud* Courant() const { return pCourant; }

  TNoeud* Premier() const;
  TNoeud* Dernier() const;
  TNoeud* GetPt(int i) const;
  int GetIndex(TNoeud* n) const;
  int nbNoeud() const { return nbElements; }
  // Changes with every insertion and removal: whoever keeps the nodes in an array of its own
  // knows when to read the list again.
  uint32_t GetGeneration() const { return generation; }
  int Existe(TNoeud* n);

  void Ajoute(TNoeud* n);
  void Insere(TNoeud* n);
  void Insere(TNoeud* n, TNoeud* avant);
  void Append(TNoeud* n);

  void Supprime();
  void Supprime(TNoeud* n);
  void Vide();

  TNoeud* FinMarqueur() { return pFin; }  // the tail sentinel, used as "end" by callers

 protected:
  // Every node put in the list comes through here first: a list may take its nodes in hand.
  virtual void Insertion(TNoeud* n) { (void)n; }

  TNoeud debut;
  TNoeud fin;
  TNoeud* pDebut;
  TNoeud* pFin;
  TNoeud* pCourant;
  int16_t nbElements;
  uint32_t generation = 0;

 private:
  bool Contient(TNoeud* n) const;
  void InsereAvant(TNoeud* n, TNoeud* pos);
};

// For whoever keeps a list's nodes in an array of its own: whether the list has changed since
// the array was last read (always, the first time).
class TSuiviListe {
 public:
  bool AChange(const TListe& liste) {
    if (lu && generation == liste.GetGeneration()) return false;
    generation = liste.GetGeneration();
    lu = true;
    return true;
  }

 private:
  uint32_t generation = 0;
  bool lu = false;
};

// The positions of a list's nodes both ways, for whoever looks nodes up by position (file
// records) or positions up by node many times over: GetPt and GetIndex walk the list each time.
// Read again whenever the list has changed.
class TRangsListe {
 public:
  // The node at that position, null outside the list.
  TNoeud* Noeud(const TListe& liste, int rang);
  // The position of that node, -1 when it is not in the list.
  int Rang(const TListe& liste, TNoeud* n);

 private:
  void Lit(const TListe& liste);
  TSuiviListe suivi;
  std::vector<TNoeud*> noeuds;
  std::unordered_map<const TNoeud*, int> rangs;
};

// Walks that leave the list's cursor alone, for code that may run in the middle of another walk
// of the same list (paint passes, lots during the tick, the file writers).
template <class F>
TNoeud* Cherche(const TListe& liste, F f) {
  TNoeud* n = liste.Premier();
  for (int i = 0; i < liste.nbNoeud(); ++i, n = n->pSuivant)
    if (f(n)) return n;
  return nullptr;
}

template <class T, class F>
void PourChaque(const TListe& liste, F f) {
  Cherche(liste, [&](TNoeud* n) {
    f(static_cast<T*>(n));
    return false;
  });
}

// The same from the last node to the first.
template <class T, class F>
void PourChaqueALEnvers(const TListe& liste, F f) {
  TNoeud* n = liste.Dernier();
  for (int i = 0; i < liste.nbNoeud(); ++i, n = n->pPrecedent) f(static_cast<T*>(n));
}

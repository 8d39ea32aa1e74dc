#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/liste.h"

namespace {

struct N : TNoeud {
  explicit N(int v, std::vector<std::string>* journal = nullptr) : v(v), journal(journal) {}
  ~N() override {
    if (journal) journal->push_back("N" + std::to_string(v));
  }
  int v;
  std::vector<std::string>* journal;
};

struct Autre : TNoeud {
  explicit Autre(std::vector<std::string>* j) : journal(j) {}
  ~Autre() override { journal->push_back("Autre"); }
  std::vector<std::string>* journal;
};

std::vector<int> Valeurs(TListe& l) {
  std::vector<int> r;
  for (l.Init(); !l.IsFin(); l.Suivant()) r.push_back(static_cast<N*>(l.Courant())->v);
  return r;
}

}  // namespace

TEST(Liste, VideEtBornes) {
  TListe l;
  EXPECT_TRUE(l.IsFin());  // a new list has its cursor on the tail
  EXPECT_EQ(l.nbNoeud(), 0);
  l.Init();
  EXPECT_TRUE(l.IsFin());
  EXPECT_EQ(l.Suivant(), nullptr);
  EXPECT_TRUE(l.IsFin());
  l.VaFin();
  EXPECT_TRUE(l.IsDebut());
  EXPECT_EQ(l.Precedent(), nullptr);
  EXPECT_EQ(l.Premier(), nullptr);
  EXPECT_EQ(l.Dernier(), nullptr);
  EXPECT_EQ(l.GetPt(0), nullptr);
  N etranger(1);
  EXPECT_EQ(l.GetIndex(&etranger), -1);
  l.Supprime();  // on a sentinel: nothing
  EXPECT_EQ(l.nbNoeud(), 0);
}

TEST(Liste, AjouteEnTeteAppendEnQueue) {
  TListe a, b;
  a.Ajoute(new N(1));
  a.Ajoute(new N(2));
  EXPECT_EQ(Valeurs(a), (std::vector<int>{2, 1}));
  b.Append(new N(1));
  EXPECT_TRUE(b.IsFin());
  b.Append(new N(2));
  EXPECT_EQ(Valeurs(b), (std::vector<int>{1, 2}));
}

TEST(Liste, InsereAvantLeCurseur) {
  TListe l;
  for (int i = 1; i <= 3; ++i) l.Append(new N(i));
  l.Init();
  l.Suivant();  // on the second node
  N* n = new N(9);
  l.Insere(n);
  EXPECT_EQ(static_cast<N*>(l.Courant())->v, 2);  // the cursor stays on the same node, now third
  EXPECT_EQ(l.GetIndex(l.Courant()), 2);
  EXPECT_EQ(Valeurs(l), (std::vector<int>{1, 9, 2, 3}));
  // Before a given node, or at the end for the tail sentinel; the cursor ends on the tail.
  N* trois = static_cast<N*>(l.GetPt(3));
  l.Insere(new N(7), trois);
  EXPECT_TRUE(l.IsFin());
  l.Insere(new N(8), l.FinMarqueur());
  EXPECT_EQ(Valeurs(l), (std::vector<int>{1, 9, 2, 7, 3, 8}));
  EXPECT_EQ(l.nbNoeud(), 6);
}

TEST(Liste, SupprimeDansLeParcours) {
  std::vector<std::string> j;
  TListe l;
  for (int i = 1; i <= 6; ++i) l.Append(new N(i, &j));
  for (l.Init(); !l.IsFin(); l.Suivant())
    if (static_cast<N*>(l.Courant())->v % 2 == 1) l.Supprime();
  EXPECT_EQ(Valeurs(l), (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(j, (std::vector<std::string>{"N1", "N3", "N5"}));
  // Removing the first node leaves the cursor on the head; Suivant reaches the new first.
  l.Init();
  l.Supprime();
  EXPECT_TRUE(l.IsDebut());
  EXPECT_EQ(static_cast<N*>(l.Suivant())->v, 4);
  N absent(42);
  l.Supprime(&absent);
  EXPECT_EQ(l.nbNoeud(), 2);
}

TEST(Liste, RequetesSansBougerEtExiste) {
  TListe l;
  N* n[4];
  for (int i = 0; i < 4; ++i) l.Append(n[i] = new N(i));
  l.Init();
  l.Suivant();
  TNoeud* avant = l.Courant();
  EXPECT_EQ(l.GetPt(2), n[2]);
  EXPECT_EQ(l.GetPt(4), nullptr);  // GetPt(nbNoeud())
  EXPECT_EQ(l.GetPt(-1), nullptr);
  EXPECT_EQ(l.GetIndex(n[3]), 3);
  EXPECT_EQ(l.Premier(), n[0]);
  EXPECT_EQ(l.Dernier(), n[3]);
  EXPECT_EQ(l.Courant(), avant);
  // Existe leaves the cursor on the node found, in the middle of a traversal too.
  EXPECT_EQ(l.Existe(n[2]), 1);
  EXPECT_EQ(l.Courant(), n[2]);
  N etranger(9);
  EXPECT_EQ(l.Existe(&etranger), 0);
  EXPECT_TRUE(l.IsFin());
  // Moves relative to a node.
  EXPECT_EQ(l.Suivant(n[1]), n[2]);
  EXPECT_NE(l.Precedent(n[0]), nullptr);  // the head sentinel, a position but not an element
  EXPECT_TRUE(l.IsDebut());
  EXPECT_EQ(l.Suivant(&etranger), nullptr);
  EXPECT_EQ(l.Precedent(&etranger), nullptr);
}

TEST(Liste, VideEtDestructionAppellentChaqueDestructeur) {
  std::vector<std::string> j;
  {
    TListe l;
    l.Append(new N(1, &j));
    l.Append(new Autre(&j));
    l.Append(new N(2, &j));
    l.Vide();
    EXPECT_EQ(j, (std::vector<std::string>{"N1", "Autre", "N2"}));
    EXPECT_TRUE(l.IsFin());
    EXPECT_EQ(l.nbNoeud(), 0);
    l.Append(new Autre(&j));
  }
  EXPECT_EQ(j.back(), "Autre");
  EXPECT_EQ(j.size(), 4u);
}

// The positions kept aside give what walking the list gives, after every kind of change, the
// cursor left where it was.
TEST(Liste, RangsCommeGetPtEtGetIndex) {
  TListe l;
  TRangsListe rangs;
  N etranger(99);
  auto verifie = [&](const char* apres) {
    SCOPED_TRACE(apres);
    TNoeud* curseur = l.Courant();
    for (int i = -1; i <= l.nbNoeud(); ++i) EXPECT_EQ(rangs.Noeud(l, i), l.GetPt(i)) << i;
    for (TNoeud* n = l.Premier(); n && n != l.FinMarqueur(); n = n->pSuivant)
      EXPECT_EQ(rangs.Rang(l, n), l.GetIndex(n));
    EXPECT_EQ(rangs.Rang(l, &etranger), -1);
    EXPECT_EQ(rangs.Rang(l, nullptr), -1);
    EXPECT_EQ(l.Courant(), curseur);
  };
  verifie("vide");
  for (int i = 0; i < 5; ++i) l.Append(new N(i));
  verifie("Append");
  l.Ajoute(new N(10));
  verifie("Ajoute");
  l.Init();
  l.Suivant();
  l.Suivant();
  l.Insere(new N(11));
  verifie("Insere");
  l.Supprime();
  verifie("Supprime");
  l.Supprime(l.GetPt(0));
  l.Append(new N(12));  // may take the address of the node just deleted
  verifie("Supprime puis Append");
  l.Vide();
  verifie("Vide");
  l.Append(new N(13));
  verifie("apres Vide");
}

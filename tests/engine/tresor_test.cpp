// Treasury: sales and purchases, weekly expenses, and what it tells of its changes.
#include <gtest/gtest.h>

#include "engine/tresor.h"

namespace {

// Returns a snapshot: later changes to the treasury do not show in it, so the tests read again
// after each step.
TresorStruct Lit(const TTresor& t) {
  TresorStruct s;
  t.GetTresorStruct(s);
  return s;
}

// SetTresorStruct uses tresorInit and depenses alone; the balance restarts at tresorInit and both
// totals at 0, whatever the structure holds.
void Parametre(TTresor& t, int32_t init, int32_t depenses) {
  TresorStruct s;
  s.tresorInit = init;
  s.depenses = depenses;
  s.tresor = 777;  // ignored
  s.ventes = 888;
  s.achats = -999;
  t.SetTresorStruct(s);
}

TEST(Tresor, UneTresorerieNeuveEstVide) {
  TTresor t;
  TresorStruct s = Lit(t);
  EXPECT_EQ(s.tresorInit, 0);
  EXPECT_EQ(s.depenses, 0);
  EXPECT_EQ(s.tresor, 0);
  EXPECT_EQ(s.ventes, 0);
  EXPECT_EQ(s.achats, 0);
}

TEST(Tresor, VentesEtAchatsSontTenusAPart) {
  TTresor t;
  Parametre(t, 10000, 3000);
  TresorStruct s = Lit(t);
  EXPECT_EQ(s.tresor, 10000);
  EXPECT_EQ(s.ventes, 0);
  EXPECT_EQ(s.achats, 0);
  // The sign chooses the total, and the balance takes both: 10000 + 40000 - 25000 = 25000. The
  // weekly expenses of 3000 wait for RetrancheDepense.
  t.Ajoute(40000);
  t.Ajoute(-25000);
  s = Lit(t);
  EXPECT_EQ(s.ventes, 40000);
  EXPECT_EQ(s.achats, -25000);
  EXPECT_EQ(s.tresor, 25000);
  t.Ajoute(0);  // counts as a purchase of nothing
  EXPECT_EQ(Lit(t).ventes, 40000);
  EXPECT_EQ(Lit(t).achats, -25000);
  EXPECT_EQ(Lit(t).tresor, 25000);
}

// The expenses are deducted even when they cannot be paid, and the result is 1 if the balance left
// is at least 0: 2999 - 3000 gives -1 and 0. Negative expenses add money, 100 + 200 = 300.
TEST(Tresor, LesDepensesDeLaSemaineDecidentDeLaFaillite) {
  struct {
    int32_t tresor, depenses;
    int ok;
    int32_t apres;
  } cas[] = {{3000, 3000, 1, 0}, {2999, 3000, 0, -1}, {10000, 3000, 1, 7000}, {-50, 0, 0, -50}, {100, -200, 1, 300}};
  for (auto& c : cas) {
    TTresor t;
    Parametre(t, c.tresor, c.depenses);
    EXPECT_EQ(t.RetrancheDepense(), c.ok) << c.tresor << " " << c.depenses;
    EXPECT_EQ(Lit(t).tresor, c.apres);
  }
}

TEST(Tresor, LaRAZEtDeNouveauxParametresRelancentLaPartie) {
  TTresor t;
  Parametre(t, 5000, 100);
  t.Ajoute(300);
  t.Ajoute(-700);
  t.RetrancheDepense();
  // The balance is 5000 + 300 - 700 - 100 = 4500 before this reset, which returns it to tresorInit
  // and keeps the expenses.
  t.RAZTresor();
  TresorStruct s = Lit(t);
  EXPECT_EQ(s.tresor, 5000);
  EXPECT_EQ(s.ventes, 0);
  EXPECT_EQ(s.achats, 0);
  EXPECT_EQ(s.depenses, 100);

  t.Ajoute(1234);
  Parametre(t, 8000, 50);
  s = Lit(t);
  EXPECT_EQ(s.tresorInit, 8000);
  EXPECT_EQ(s.depenses, 50);
  EXPECT_EQ(s.tresor, 8000);
  EXPECT_EQ(s.ventes, 0);
}

TEST(Tresor, EveryChangeIsTold) {
  TTresor t;
  int changes = 0;
  // Installed before Parametre, so setting the parameters counts as the first of the four changes;
  // each call tells once.
  t.surChange = [&] { ++changes; };
  Parametre(t, 1000, 100);
  t.Ajoute(50);
  t.RetrancheDepense();
  t.RAZTresor();
  EXPECT_EQ(changes, 4);
}

}  // namespace

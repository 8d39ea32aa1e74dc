// Stations inside the main window: the real tick, one station per machine, the recorder.
#include <gtest/gtest.h>

#include <vector>

#include "support/atelier.h"

namespace {

// Runs stations inside a complete workshop, with its clock, machine list, recorder and treasury,
// while typed answers come from a script. A test adds stations through the fixture, acts on them
// between ticks, advances with JusquA, then reads counters, states or the last recorded node.
// LanceProd starts a station directly; Action is the user's click, which also goes through the
// recorder. GoogleTest builds a new fixture for each test, so no minute, money or recording
// carries over.
class PosteAtelier : public ::testing::Test {
 protected:
  TEA* DernierEA() { return static_cast<TEA*>(a.fen().GetPerroquet()->Dernier()); }
  Atelier a;
};

int Sortie(TImage* im) { return im->GetN(im->GetPConnexion(3)); }

TEST_F(PosteAtelier, LeTopDonneLesPiecesACinqSeptNeuf) {
  TPoste* p = a.AjouteOperation("P", 1, 3, 2, 100, 100);
  p->SetN(p->GetPConnexion(0), 10);
  p->LanceProd();  // before the first tick, at minute 0
  std::vector<int> pieces;
  for (int t = 1; t <= 10; ++t) {
    // Read before the tick, so that a rise in the counter belongs to minute t.
    int avant = Sortie(p);
    a.JusquA(t);
    ASSERT_EQ(a.Minute(), t);
    if (Sortie(p) > avant) pieces.push_back(t);
  }
  // Set-up 3 puts the station in production at minute 3; a piece takes 2 minutes, hence 3 + 2 = 5,
  // then 7 and 9. The next would come at 11, after the loop.
  EXPECT_EQ(pieces, (std::vector<int>{5, 7, 9}));

  // The machine chart saw the set-up in minutes 1 and 2, production from minute 3.
  TMachine* m = a.fen().listeMachine.GetMachine(0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetOccup(0), 0);
  EXPECT_EQ(m->GetOccup(1), -1);
  EXPECT_EQ(m->GetOccup(2), -1);
  for (int t = 3; t <= 10; ++t) EXPECT_EQ(m->GetOccup(t), 1) << t;
}

TEST_F(PosteAtelier, LancerPrendLaMachineASesAutresPostes) {
  TPoste* x = a.AjouteOperation("X", 3, 5, 2, 0, 0);
  TPoste* y = a.AjouteOperation("Y", 3, 5, 2, 100, 0);
  TPoste* z = a.AjouteOperation("Z", 1, 5, 2, 200, 0);
  x->LanceProd();
  z->LanceProd();
  // Stops at 3 of the 5 set-up minutes, so that X has progress to lose.
  a.JusquA(3);
  ASSERT_EQ(x->GetEtat(), REGLAGE);
  ASSERT_EQ(x->tpsCourant, 3);

  y->LanceProd();
  EXPECT_EQ(y->GetEtat(), REGLAGE);
  EXPECT_EQ(x->GetEtat(), INACTIF);
  EXPECT_EQ(x->tpsCourant, 0) << "the elapsed set-up is lost";
  EXPECT_EQ(z->GetEtat(), REGLAGE) << "another machine is not touched";
  EXPECT_EQ(z->tpsCourant, 3);

  // Relaunching X takes the machine back and starts its set-up again.
  x->LanceProd();
  EXPECT_EQ(x->GetEtat(), REGLAGE);
  EXPECT_EQ(y->GetEtat(), INACTIF);
  // One tick separates minutes 3 and 4: X counts it, while Y, stopped, stays at 0.
  a.JusquA(4);
  EXPECT_EQ(x->tpsCourant, 1);
  EXPECT_EQ(y->tpsCourant, 0);
}

TEST_F(PosteAtelier, UneProductionInterrompueParLaMemeMachineGardeSesEntrees) {
  TPoste* x = a.AjouteOperation("X", 2, 1, 4, 0, 0);
  TPoste* y = a.AjouteOperation("Y", 2, 1, 4, 100, 0);
  x->SetN(x->GetPConnexion(0), 3);
  x->LanceProd();
  a.JusquA(3);
  ASSERT_EQ(x->GetEtat(), PRODUCTION);
  y->LanceProd();
  EXPECT_EQ(x->GetEtat(), INACTIF);
  EXPECT_EQ(x->GetN(x->GetPConnexion(0)), 3);
  // Goes past minute 5, when the first piece would have come out (production from minute 1, plus
  // 4).
  a.JusquA(10);
  EXPECT_EQ(Sortie(x), 0);
  // The reset keeps the launched flag: still inactive, not stopped.
  a.fen().RAZFenPrinc();
  EXPECT_EQ(x->GetEtat(), INACTIF);
  // Unlike the interruption, which left the 3 pieces in place, the reset empties the input.
  EXPECT_EQ(x->GetN(x->GetPConnexion(0)), 0);
}

TEST_F(PosteAtelier, UnLancementManuelEstEnregistreALaMinuteCourante) {
  TPoste* p = a.AjouteOperation("P", 2, 1, 4, 0, 0);
  a.JusquA(7);
  const int avant = a.fen().GetPerroquet()->nbNoeud();
  p->Action();
  EXPECT_EQ(p->GetEtat(), REGLAGE);
  // Must hold before DernierEA is read, otherwise the last node would not be this click's.
  ASSERT_EQ(a.fen().GetPerroquet()->nbNoeud(), avant + 1);
  TEA* ea = DernierEA();
  ASSERT_NE(dynamic_cast<TEInstantPile*>(ea->GetE()), nullptr);
  EXPECT_EQ(ea->GetE()->GetT(), 7);
  auto* action = dynamic_cast<TALanceProd*>(ea->GetA());
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->GetPoste(), p);
}

TEST_F(PosteAtelier, UnAchatManuelEnregistreLaQuantiteTapee) {
  a.Tresorerie(1000, 0);
  TEntree* e = a.AjouteEntree("Acier", 300, 0, 0);
  a.ui().QueueInput("5");
  e->Action();
  // 1000 pays for 3 pieces at 300, not the 5 asked for: 900 is spent and 100 remains.
  EXPECT_EQ(Sortie(e), 3);
  TresorStruct apres;
  a.tresor().GetTresorStruct(apres);
  EXPECT_EQ(apres.tresor, 100);
  EXPECT_EQ(apres.achats, -900);
  auto* action = dynamic_cast<TAMatiere*>(DernierEA()->GetA());
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->GetEntree(), e);
  // The recorder keeps the request, 5, and not the 3 pieces obtained.
  EXPECT_EQ(action->GetQuantite(), 5);

  // Cancel records nothing.
  const int n = a.fen().GetPerroquet()->nbNoeud();
  a.ui().QueueInputCancel();
  e->Action();
  EXPECT_EQ(a.fen().GetPerroquet()->nbNoeud(), n);
}

// A purchase refused (no money for one piece, a price below 0, nothing asked for) buys nothing
// and leaves nothing in the play to replay.
TEST_F(PosteAtelier, UnAchatManuelRefuseNEstPasEnregistre) {
  a.Tresorerie(100, 0);
  TEntree* cher = a.AjouteEntree("Cher", 300, 0, 0);
  TEntree* negatif = a.AjouteEntree("Negatif", -5, 0, 60);
  struct {
    TEntree* e;
    const char* saisie;
  } cas[] = {{cher, "2"}, {negatif, "2"}, {cher, "0"}, {cher, "-3"}, {cher, "abc"}};
  const int avant = a.fen().GetPerroquet()->nbNoeud();
  for (auto& c : cas) {
    a.ui().QueueInput(c.saisie);
    c.e->Action();
    EXPECT_EQ(Sortie(c.e), 0) << c.saisie;
    EXPECT_EQ(a.fen().GetPerroquet()->nbNoeud(), avant) << c.e->GetImageStruct().nom << " " << c.saisie;
  }
  // One beep for each of the five refusals.
  EXPECT_EQ(a.ui().BeepCount(0), 5);
}

TEST_F(PosteAtelier, LesVentesArriventALaFenetreDeTresorerie) {
  a.Tresorerie(500, 0);
  TSortie* s = a.AjouteSortie("Vente", 1000, 0, 0);
  s->SetN(s->GetPConnexion(0), 40);
  a.JusquA(1);
  TresorStruct t;
  a.tresor().GetTresorStruct(t);
  // 40 pieces at 1000 bring in 40000 at the first tick, on top of the initial 500.
  EXPECT_EQ(t.tresor, 40500);
  EXPECT_EQ(t.ventes, 40000);
  EXPECT_EQ(s->GetNbVendues(), 40);
}

}  // namespace

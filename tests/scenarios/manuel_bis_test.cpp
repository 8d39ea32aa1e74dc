// A whole manual run through the real clock, then its replay (BIS) from the start: the replay
// ends exactly where the manual run did.
#include <gtest/gtest.h>

#include "support/atelier.h"

TEST(Scenario, RunManuelPuisBisIdentique) {
  Atelier a;
  a.Tresorerie(10000, 3000);
  TEntree* e = a.AjouteEntree("Acier", 100, 20, 100);       // output (65, 130)
  TPoste* p = a.AjouteOperation("Tour", 1, 3, 2, 150, 100);  // input (155, 130), output (215, 130)
  TSortie* s = a.AjouteSortie("Vente", 400, 300, 100);       // input (305, 130)
  TTransfert* l1 = a.Relie(e, p, 0, 2);
  a.Relie(p, s, 0, 1);
  auto clic = [&](int x, int y) { a.fen().WMLButtonDown(x, y, MK_LBUTTON); };
  auto achat = [&](const char* n) {
    a.ui().QueueInput(n);
    clic(40, 120);
  };

  // Minute 0, before the clock starts.
  achat("20");
  clic(110, 130);  // send the 20 pieces to the lathe
  clic(185, 125);  // launch production
  EXPECT_EQ(p->GetEtat(), REGLAGE);
  a.JusquA(2);
  EXPECT_EQ(l1->GetNbEnCours(), 0);
  EXPECT_EQ(p->GetPConnexion(0)->n, 20);
  a.JusquA(50);
  clic(260, 130);  // finished pieces to the exit
  a.JusquA(100);
  achat("99999");  // beyond 16 bits: clamped, then limited by the treasury
  clic(110, 130);
  a.JusquA(150);
  clic(260, 130);
  a.JusquA(2400);  // end of week 1: the clock pauses
  EXPECT_EQ(a.temps().pAffTemps->enMarche, 0);
  a.JusquA(2500);
  a.ui().QueueInput("5");
  a.fen().WMRButtonDown(260, 130, MK_RBUTTON);  // five pieces only
  a.JusquA(2600);
  clic(260, 130);
  a.JusquA(4800);
  ASSERT_EQ(a.temps().pAffTemps->bloque, 1);
  EtatRun manuel = Releve(a);
  EXPECT_GT(manuel.tresor.ventes, 0);
  EXPECT_LT(manuel.tresor.achats, 0);
  EXPECT_EQ(a.fen().GetPerroquet()->nbNoeud(), 9);

  // BIS, confirmed: reset keeping the recorder, then the clock starts by itself.
  a.ui().QueueAnswer(IDOK);
  Clique(a.temps().pBoutBis);
  EXPECT_EQ(a.temps().GetEtatExec(), BIS);
  EXPECT_EQ(a.Minute(), 0);
  EXPECT_EQ(a.temps().pAffTemps->enMarche, 1);
  a.JusquA(4800);
  EtatRun rejoue = Releve(a);
  EXPECT_EQ(rejoue, manuel);
  EXPECT_EQ(a.fen().GetPerroquet()->nbNoeud(), 9);
  EXPECT_EQ(a.ui().dialogsSeen.size(), 3u);  // the replay opens no dialog
}

// The example play of the example workshop (examples/atelier.jeu), replayed in the program's
// windows: a student's manual play over both weeks that makes money.
#include <gtest/gtest.h>

#include "editor/fichier.h"
#include "reports/bilan.h"
#include "support/atelier.h"

namespace {

const char* const kAtelier = KAV_SOURCE_DIR "/examples/atelier.kav";
const char* const kJeu = KAV_SOURCE_DIR "/examples/atelier.jeu";

// Opens the example, loads its play, presses BIS and plays both weeks as the user would (play
// again after the pause of the first week's end).
void RejoueExemple(Atelier& a) {
  MessageFichier m;
  ASSERT_EQ(ChargeSimulation(a.fen(), kAtelier, [] { return true; }, m), 1) << m.texte;
  std::string message;
  ASSERT_EQ(a.fen().ChargeJeu(kJeu, message, [] { return true; }), 1) << message;
  a.ui().QueueAnswer(IDOK);
  Clique(a.temps().pBoutBis);
  a.JusquA(4800);
}

}  // namespace

// Week 1: 60 steel (30 each) and 60 granules (12 each) bought at minute 0, every batch sent on
// once its station is done, 40 sold at the export price (260) and 20 at the market (240):
// 20000 - 2520 + 15200 - 9000 = 23680. Week 2, from minute 2401: 80 and 80 (3360), 50 exported
// and 30 to the market (20200): 23680 - 3360 + 20200 - 9000 = 31520. Nothing is left anywhere.
TEST(ScenarioPartieExemple, RejeuDesDeuxSemaines) {
  Atelier a;
  RejoueExemple(a);
  EXPECT_EQ(a.fen().GetPerroquet()->nbNoeud(), 34);
  TBilan* semaine1 = a.fen().pFenMereBilan->GetBilan(1);
  ASSERT_NE(semaine1, nullptr);
  EXPECT_EQ(semaine1->etatTresor.tresor, 23680);
  EXPECT_EQ(semaine1->etatTresor.achats, -2520);
  EXPECT_EQ(semaine1->etatTresor.ventes, 15200);
  const EtatRun r = Releve(a);
  EXPECT_EQ(r.minute, 4800);
  EXPECT_EQ(r.tresor.tresor, 31520);
  EXPECT_EQ(r.tresor.achats, -5880);
  EXPECT_EQ(r.tresor.ventes, 35400);
  // Each station: its counter, then its four connection points, all empty at the end.
  const int compteurs[10] = {140, 140, 140, 140, 140, 140, 140, 140, 90, 50};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(r.compteurs[5 * i], compteurs[i]) << "station " << i;
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(r.compteurs[5 * i + k], 0) << "station " << i << ", point " << k - 1;
  }
}

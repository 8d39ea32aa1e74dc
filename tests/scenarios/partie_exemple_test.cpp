// The example play of the example workshop (examples/atelier.jeu), replayed in the program's
// windows (a student's manual play over both weeks that makes money) and by `kav --batch --jeu`,
// which must end in the same state.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/batch.h"
#include "editor/fichier.h"
#include "reports/bilan.h"
#include "support/atelier.h"
#include "support/processus.h"

namespace {

const char* const kAtelier = KAV_SOURCE_DIR "/examples/atelier.kav";
const char* const kJeu = KAV_SOURCE_DIR "/examples/atelier.jeu";

// Opens the example, loads its play, presses BIS and plays both weeks as the user would (play
// again after the pause of the first week's end).
void RejoueExemple(Atelier& a) {
  MessageFichier m;
  ASSERT_EQ(ChargeSimulation(
                a.fen(), kAtelier, [] { return true; }, m),
            1)
      << m.texte;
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

// The batch replays the play as BIS does in the windows: the same whole state, byte for byte,
// under "jeu" where a programme's run says "programme"; the same at an early stop.
TEST(ScenarioPartieExemple, JeuEnLotCommeLeRejeuDesFenetres) {
  Atelier a;
  RejoueExemple(a);
  bool faillite = false;
  for (const auto& b : a.ui().boxes) faillite |= b.caption == "FAILLITE";
  const std::string jeu = kJeu;
  const std::string fenetres = EtatJson(a.fen().simulation, &jeu, faillite, true) + "\n";
  const QJsonObject etat = QJsonDocument::fromJson(QByteArray::fromStdString(fenetres)).object();
  EXPECT_EQ(etat["jeu"].toString().toStdString(), jeu);
  EXPECT_FALSE(etat.contains("programme"));
  EXPECT_EQ(etat["minute"].toInt(), 4800);

  const Execution s = Lance({"--batch", kAtelier, "--jeu", kJeu, "--json"});
  EXPECT_EQ(s.code, 0) << s.err;
  EXPECT_EQ(s.out, fenetres);

  const Execution arret = Lance({"--batch", kAtelier, "--jeu", kJeu, "--until", "700", "--json"});
  EXPECT_EQ(arret.code, 0) << arret.err;
  EXPECT_NE(arret.out.find("\"minute\":700,"), std::string::npos) << arret.out;
  EXPECT_NE(arret.out.find("\"tresor\":17480,"), std::string::npos) << arret.out;  // 20000 - 2520

  const Execution texte = Lance({"--batch", kAtelier, "--jeu", kJeu});
  EXPECT_EQ(texte.code, 0);
  EXPECT_EQ(texte.out.rfind(std::string("=== ") + kAtelier + " — partie " + kJeu + "\n", 0), 0u) << texte.out;
  EXPECT_NE(texte.out.find("Trésorerie :                    31520"), std::string::npos) << texte.out;
}

TEST(ScenarioPartieExemple, JeuEnLotRefusOuUsage) {
  // A play and a programme together: a usage error.
  const Execution deux = Lance(
      {"--batch", kAtelier, "--jeu", kJeu, "--programme", KAV_SOURCE_DIR "/examples/atelier.prg"});
  EXPECT_EQ(deux.code, 2);
  EXPECT_TRUE(deux.out.empty());
  EXPECT_NE(deux.err.find("--jeu et --programme ne vont pas ensemble"), std::string::npos) << deux.err;
  // A play of another workshop: refused with the program's message.
  const Execution autre = Lance({"--batch", KAV_SOURCE_DIR "/tests/donnees/petit-2/atelier.kav", "--jeu", kJeu});
  EXPECT_EQ(autre.code, 1);
  EXPECT_NE(autre.err.find("Ce fichier de partie ne correspond pas à la simulation actuelle"), std::string::npos)
      << autre.err;
  // Plays are ranked as programmes are: the same play twice, the same rank.
  const Execution deuxJeux = Lance({"--batch", kAtelier, "--jeu", kJeu, "--jeu", kJeu, "--json", "--classement"});
  EXPECT_EQ(deuxJeux.code, 0);
  ASSERT_EQ(std::count(deuxJeux.out.begin(), deuxJeux.out.end(), '\n'), 3);  // two runs, the ranking
  const std::string derniere = deuxJeux.out.substr(deuxJeux.out.rfind('\n', deuxJeux.out.size() - 2) + 1);
  const QJsonArray c = QJsonDocument::fromJson(QByteArray::fromStdString(derniere)).object()["classement"].toArray();
  ASSERT_EQ(c.size(), 2);
  for (const auto& l : c) {
    EXPECT_EQ(l.toObject()["rang"].toInt(), 1);
    EXPECT_EQ(l.toObject()["tresor"].toInt(), 31520);
    EXPECT_EQ(l.toObject()["piecesVendues"].toInt(), 140);
  }
}

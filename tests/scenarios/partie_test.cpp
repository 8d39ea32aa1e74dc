// A student's manual play saved with the workshop, reloaded into a fresh program and replayed
// (BIS): the replay ends where the student's play did, balances included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "editor/fichier.h"
#include "reports/bilan.h"
#include "support/atelier.h"

namespace fs = std::filesystem;

namespace {

// Index 0 is week 1 and index 1 is week 2, one less than the number GetBilan takes.
struct Bilans {
  TresorStruct semaine[2];
};

// A week with no balance keeps the zeros of the initialisation, so the later comparison never
// reads unset values.
Bilans LitBilans(Atelier& a) {
  Bilans b{};
  for (int s = 1; s <= 2; ++s)
    if (TBilan* bilan = a.fen().pFenMereBilan->GetBilan(s)) b.semaine[s - 1] = bilan->etatTresor;
  return b;
}

// The initial treasury is not compared here; EtatRun's own comparison covers it.
bool MemeTresor(const TresorStruct& a, const TresorStruct& b) {
  return a.tresor == b.tresor && a.ventes == b.ventes && a.achats == b.achats && a.depenses == b.depenses;
}

}  // namespace

TEST(ScenarioPartie, SauveeRechargeeRejoueeIdentique) {
  // The process number keeps test processes running at the same time out of each other's folder.
  const fs::path dossier = fs::temp_directory_path() / ("kav_scenario_partie_" + std::to_string(getpid()));
  fs::remove_all(dossier);
  fs::create_directories(dossier);
  const std::string kav = (dossier / "atelier.kav").string(), jeu = (dossier / "eleve.jeu").string();

  EtatRun eleve;
  Bilans bilansEleve;
  int nbActions = 0;
  {
    // Destroyed at the end of this block, before the second program is built, so the play can
    // reach the replay only through the two files.
    auto a = std::make_unique<Atelier>();
    a->Tresorerie(10000, 3000);
    TEntree* e = a->AjouteEntree("Acier", 100, 20, 100);
    a->AjouteOperation("Tour", 1, 3, 2, 150, 100);
    a->AjouteSortie("Vente", 400, 300, 100);
    // GetPt follows the order of addition: 0 is the entry, 1 the operation, 2 the exit.
    a->Relie(e, static_cast<TImage*>(a->fen().listeImage.GetPt(1)), 0, 2);
    a->Relie(static_cast<TImage*>(a->fen().listeImage.GetPt(1)), static_cast<TImage*>(a->fen().listeImage.GetPt(2)));
    a->fen().idAtelier = 31337;
    MessageFichier m;
    ASSERT_TRUE(SauveSimulation(a->fen(), kav, m)) << m.texte;

    // The student's play, by hand through the real clock.
    auto clic = [&](int x, int y) { a->fen().WMLButtonDown(x, y, MK_LBUTTON); };
    // Clicks find their target by position. With stations placed at x = 20, 150 and 300, x = 40
    // falls on the entry, 110 on the first link, 185 on the operation and 260 on the second link.
    // Moving a station means moving its clicks.
    a->ui().QueueInput("20");
    clic(40, 120);
    clic(110, 130);
    clic(185, 125);
    a->JusquA(50);
    clic(260, 130);
    a->JusquA(100);
    a->ui().QueueInput("30");
    clic(40, 120);
    clic(110, 130);
    a->JusquA(180);
    clic(260, 130);
    // The clock pauses here at the end of week 1, and the next JusquA starts it again.
    a->JusquA(2400);
    a->JusquA(2500);
    // This quantity is for the right click; the left clicks on the same link queue none.
    a->ui().QueueInput("5");
    a->fen().WMRButtonDown(260, 130, MK_RBUTTON);
    a->JusquA(2600);
    clic(260, 130);
    a->JusquA(4800);
    ASSERT_EQ(a->temps().pAffTemps->bloque, 1);
    eleve = Releve(*a);
    bilansEleve = LitBilans(*a);
    nbActions = a->fen().GetPerroquet()->nbNoeud();
    // An empty or fruitless play would replay identically too, so a minimum of actions and some
    // sales are required first.
    ASSERT_GE(nbActions, 8);
    ASSERT_GT(eleve.tresor.ventes, 0);
    std::string message;
    ASSERT_EQ(a->fen().SauveJeu(jeu, message), 1) << message;
  }

  // A fresh program: the workshop file, then the play file, then BIS.
  Atelier b;
  MessageFichier m;
  ASSERT_EQ(ChargeSimulation(
                b.fen(), kav, [] { return true; }, m),
            1)
      << m.texte;
  std::string message;
  ASSERT_EQ(b.fen().ChargeJeu(jeu, message, [] { return true; }), 1) << message;
  EXPECT_EQ(b.fen().GetPerroquet()->nbNoeud(), nbActions);
  b.ui().QueueAnswer(IDOK);
  Clique(b.temps().pBoutBis);
  b.JusquA(4800);
  EXPECT_EQ(Releve(b), eleve);
  const Bilans rejoues = LitBilans(b);
  for (int s = 0; s < 2; ++s)
    EXPECT_TRUE(MemeTresor(rejoues.semaine[s], bilansEleve.semaine[s])) << "semaine " << s + 1;
  EXPECT_EQ(b.ui().dialogsSeen.size(), 0u);  // the replay asks nothing
  fs::remove_all(dossier);
}

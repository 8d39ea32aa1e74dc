// The programme as a model: lots, plans, minute and file without a chart, on a time of its own;
// the chart that shows one follows it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/temps.h"
#include "programme/lots.h"
#include "programme/programme.h"
#include "reports/tfenmach.h"

namespace {

constexpr int ID = 0x1234;

class ProgrammeSeulTest : public ProgTest {
 protected:
  // A programme on the test workshop's lists, shown by no chart, with a time of its own.
  TTemps temps;
  TProgramme seul{&a.fen().listeMachine, &a.fen().listeImage, &a.fen().listeLiaison, &temps};

  static std::vector<uint8_t> Fichier(TProgramme& p) {
    TFicEcriture f;
    EXPECT_EQ(p.EcritProgramme(f, ID, "KAV 2.0"), 0);
    return f.data;
  }
  // The same lots, whichever programme they go into.
  static void Lots(TProgramme& p, TPoste* fraise, TPoste* tour, TEntree* acier, TTransfert* l2) {
    TLot* c = AInstant(p, RecProd(fraise, 5, 1), 100);
    QuandN(p, RecTransfert(l2, 2, 1), c, 2);
    TLot* f = QuandFini(p, RecMatiere(acier, 3), c);
    QuandFini(p, RecProd(tour, 1), f);
    p.MisAJourTDebut();
  }
};

}  // namespace

TEST_F(ProgrammeSeulTest, RangsPlansEtFichierCommeCeuxDuProgrammeDeLaFenetre) {
  ASSERT_EQ(seul.GetVue(), nullptr);
  EXPECT_EQ(seul.GetYMachine(2), programme().GetYMachine(2));
  EXPECT_EQ(seul.GetYMachine(1), programme().GetYMachine(1));
  EXPECT_EQ(seul.GetYMatiere(acier), programme().GetYMatiere(acier));
  EXPECT_EQ(seul.NbLignes(), 3);

  Lots(seul, fraise, tour, acier, l2);
  Lots(programme(), fraise, tour, acier, l2);
  const std::vector<uint8_t> octets = Fichier(seul);
  EXPECT_EQ(octets, Fichier(programme()));

  // Read back into a third programme, it writes the same file.
  TTemps autreTemps;
  TProgramme relu(&a.fen().listeMachine, &a.fen().listeImage, &a.fen().listeLiaison, &autreTemps);
  TFicLecture f(octets);
  std::string message;
  ASSERT_EQ(relu.LitProgramme(f, ID, "KAV 2.0", message), 0) << message;
  EXPECT_FALSE(relu.EstModifie());
  EXPECT_EQ(Fichier(relu), octets);

  // Deleting a constraint lot launches the lots that waited for it at their planned start.
  TLot* c = static_cast<TLot*>(relu.listeProd.Premier());
  relu.Supprime(c);
  EXPECT_EQ(relu.listeProd.nbNoeud(), 1);
  EXPECT_EQ(TexteEvent(static_cast<TLot*>(relu.listeMatiere.Premier())), "à l'instant 150");
  EXPECT_TRUE(relu.EstModifie());
}

TEST_F(ProgrammeSeulTest, SesLotsLisentLaMinuteDeSonTemps) {
  TLot* m = AInstant(seul, RecMatiere(acier, 3), 5);
  TLot* suivant = QuandFini(seul, RecMatiere(acier, 2), m);
  seul.MisAJourTDebut();
  // The main window's clock stays at 0: only this programme's time counts for its lots. A lot
  // after its constraint in the list follows it in the same minute.
  for (int t = 0; t <= 6; ++t) {
    temps.SetTemps(t);
    seul.Top(t);
    EXPECT_EQ(m->IsFini() != 0, t >= 5) << t;
    EXPECT_EQ(suivant->IsFini() != 0, t >= 5) << t;
  }
  EXPECT_EQ(seul.GetTProg(), 6);
  EXPECT_EQ(a.Minute(), 0);
  seul.RAZProg();
  EXPECT_EQ(seul.GetTProg(), -1);
  EXPECT_FALSE(m->IsFini());
  // A lot made now at the minute after the current one.
  temps.SetTemps(40);
  LotStruct ls = RecMatiere(acier, 1);
  ls.typeEvent = EVENT_INSTANT;
  TLot* apres = seul.ConstruitLot(&ls, new TEInstant(seul.GetPTemps(), -1));
  EXPECT_EQ(apres->GetTDebut(), 41);
}

TEST_F(ProgTest, LeGraphiqueSuitLeProgrammeQuIlMontre) {
  ASSERT_EQ(programme().GetVue(), &prog());
  TLot* l = AInstant(programme(), RecProd(fraise, 5, 1), 100);
  prog().pLotSelect = l;
  prog().SetEtatProg(CREATION);
  a.fen().pFenMereProg->SetCaption("Programmation  - [ancien.prg]");
  // Emptied by the model, the chart lets go of the lot and of the wait.
  programme().InitProg();
  EXPECT_EQ(prog().pLotSelect, nullptr);
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);
  EXPECT_EQ(a.fen().pFenMereProg->GetCaption(), "Programmation");

  // A chart given no programme shows one of its own; a chart that goes lets go of the one it
  // showed.
  TTemps temps;
  TProgramme autre(&a.fen().listeMachine, &a.fen().listeImage, &a.fen().listeLiaison, &temps);
  {
    auto propre = std::make_unique<TFenMereProg>(&a.fen(), "Propre");
    TProgramme* p = propre->GetPFenProg()->GetProgramme();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, &programme());
    EXPECT_TRUE(p->listeProd.IsVide());
    EXPECT_EQ(p->NbLignes(), 0);
    auto montre = std::make_unique<TFenMereProg>(&a.fen(), "Autre", &autre);
    EXPECT_EQ(autre.GetVue(), montre->GetPFenProg());
  }
  EXPECT_EQ(autre.GetVue(), nullptr);
  EXPECT_EQ(programme().GetVue(), &prog());
}

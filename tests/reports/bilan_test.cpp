#include "reports/bilan.h"

#include <gtest/gtest.h>

#include "support/atelier.h"

namespace {

TEtatImage* Ligne(TBilan* b, int i) { return static_cast<TEtatImage*>(b->listeEtatImage.GetPt(i)); }
TEtatMachine* Machine(TBilan* b, int i) { return static_cast<TEtatMachine*>(b->listeEtatMachine.GetPt(i)); }

class Bilan : public ::testing::Test {
 protected:
  // Entry, a station on machine 3 (set-up 10) with five pieces waiting and launched at minute 0,
  // an idle station on machine 1, an exit; two pieces bought and sent on a 5-minute link.
  void SetUp() override {
    at.Tresorerie(10000, 3000);
    e = at.AjouteEntree("E", 100, 10, 10);
    p3 = at.AjouteOperation("P3", 3, 10, 1000, 100, 10);
    p1 = at.AjouteOperation("P1", 1, 2, 1000, 200, 10);
    s = at.AjouteSortie("S", 50, 300, 10);
    lien = at.Relie(e, p1, 0, 5);
    p3->SetN(p3->GetPConnexion(0), 5);
    p3->LanceProd();
    e->Achete(4);
    lien->Transfert(2);
  }
  Atelier at;
  TEntree* e;
  TPoste *p3, *p1;
  TSortie* s;
  TTransfert* lien;
};

TEST_F(Bilan, InstantaneEnOrdreInverse) {
  at.JusquA(3);
  TFenMereBilan* mere = at.fen().pFenMereBilan;
  mere->MisAJour(0);
  TBilan* b = mere->GetBilan(0);
  EXPECT_EQ(b->GetTemps(), 3);
  EXPECT_EQ(b->etatTresor.tresorInit, 10000);
  EXPECT_EQ(b->etatTresor.tresor, 9600);
  EXPECT_EQ(b->etatTresor.achats, -400);
  EXPECT_EQ(b->etatTresor.depenses, 3000);
  EXPECT_EQ(b->nbEnTransfert, 2);

  // Rows: the workshop's order reversed.
  ASSERT_EQ(b->listeEtatImage.nbNoeud(), 4);
  const char* noms[4] = {"S", "P1", "P3", "E"};
  const int types[4] = {3, 2, 2, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(Ligne(b, i)->nom, noms[i]);
    EXPECT_EQ(Ligne(b, i)->type, types[i]);
  }
  EXPECT_EQ(Ligne(b, 0)->couleur, JAUNE);
  EXPECT_EQ(Ligne(b, 2)->etat, REGLAGE);
  EXPECT_EQ(Ligne(b, 1)->etat, ARRETE);
  EXPECT_EQ(Ligne(b, 3)->etat, 0);
  EXPECT_EQ(Ligne(b, 3)->compteur, 4);  // bought
  EXPECT_EQ(Ligne(b, 3)->tabConnexion[3].n, 2);
  EXPECT_EQ(Ligne(b, 3)->tabConnexion[0].sens, SENS_ABSENT);
  EXPECT_EQ(Ligne(b, 2)->tabConnexion[0].n, 5);
  EXPECT_EQ(Ligne(b, 0)->tabConnexion[3].sens, SENS_ABSENT);

  // Machines: the machine list is 1, 3 (each new number at the front); the rows reverse it.
  ASSERT_EQ(b->listeEtatMachine.nbNoeud(), 2);
  EXPECT_EQ(Machine(b, 0)->numero, 3);
  EXPECT_EQ(Machine(b, 1)->numero, 1);
  EXPECT_EQ(Machine(b, 0)->couleur, BLEU);
  EXPECT_EQ(Machine(b, 0)->pctReglage, 66);  // minutes 1 and 2 of 0..2
  EXPECT_EQ(Machine(b, 1)->pctReglage, 0);

  // The pane still shows nothing, and the week snapshots are untouched.
  EXPECT_EQ(at.fen().pFenBilan->GetBilan(), nullptr);
  EXPECT_EQ(mere->GetBilan(1)->GetTemps(), 0);
  EXPECT_EQ(mere->GetBilan(1)->listeEtatImage.nbNoeud(), 0);
}

TEST_F(Bilan, ChargeSurLesMinutesAvantLInstant) {
  // Set-up in minutes 1..9, production from minute 10 on.
  at.JusquA(100);
  TBilan* b = at.fen().pFenMereBilan->GetBilan(0);
  at.fen().pFenMereBilan->MisAJour(0);
  EXPECT_EQ(Machine(b, 0)->pctReglage, 9);
  EXPECT_EQ(Machine(b, 0)->pctProduction, 90);
  // A new snapshot replaces the rows instead of adding to them.
  at.fen().pFenMereBilan->MisAJour(0);
  EXPECT_EQ(b->listeEtatImage.nbNoeud(), 4);
  EXPECT_EQ(b->listeEtatMachine.nbNoeud(), 2);
}

TEST_F(Bilan, SemainesPrisesParLeTopApresLesDepenses) {
  TFenMereBilan* mere = at.fen().pFenMereBilan;
  at.JusquA(2400);
  ASSERT_EQ(at.Minute(), 2400);
  EXPECT_EQ(mere->GetBilan(1)->GetTemps(), 2400);
  EXPECT_EQ(mere->GetBilan(1)->etatTresor.tresor, 9600 - 3000);
  EXPECT_EQ(Machine(mere->GetBilan(1), 0)->pctProduction, 2390 * 100 / 2400);
  EXPECT_EQ(mere->GetBilan(2)->GetTemps(), 0);
  EXPECT_EQ(mere->GetBilan(0)->GetTemps(), 0);

  at.JusquA(4800);
  ASSERT_EQ(at.Minute(), 4800);
  EXPECT_EQ(mere->GetBilan(2)->GetTemps(), 4800);
  EXPECT_EQ(mere->GetBilan(2)->etatTresor.tresor, 9600 - 6000);
  // Both weeks: production in minutes 10..4799.
  EXPECT_EQ(Machine(mere->GetBilan(2), 0)->pctProduction, 4790 * 100 / 4800);
  EXPECT_EQ(mere->GetBilan(1)->GetTemps(), 2400);
  EXPECT_EQ(mere->GetBilan(1)->etatTresor.tresor, 6600);
  EXPECT_EQ(mere->GetBilan(0)->GetTemps(), 0);
}

TEST_F(Bilan, ViderGardeMontantsEtInstant) {
  at.JusquA(4);
  TFenMereBilan* mere = at.fen().pFenMereBilan;
  mere->MisAJour(0);
  mere->MisAJour(1);
  mere->MisAJour(3);  // no such snapshot
  mere->MisAJour(-1);
  EXPECT_EQ(mere->GetBilan(2)->GetTemps(), 0);
  mere->VideListe();
  for (int q : {0, 1}) {
    TBilan* b = mere->GetBilan(q);
    EXPECT_EQ(b->listeEtatImage.nbNoeud(), 0);
    EXPECT_EQ(b->listeEtatMachine.nbNoeud(), 0);
    EXPECT_EQ(b->GetTemps(), 4);
    EXPECT_EQ(b->etatTresor.tresor, 9600);
    EXPECT_EQ(b->nbEnTransfert, 2);
  }
}

}  // namespace

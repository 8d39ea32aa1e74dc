// Machines: the list rebuilt from the stations, the occupation codes and the load figures.
#include <gtest/gtest.h>

#include "engine/machine.h"
#include "engine/poste.h"
#include "reports/tfenmach.h"
#include "support/fiches.h"

#include <vector>

namespace {

// Puts a station in one of its states by its flags, as the phases of a minute would.
void Etat(TPoste& p, int etat) {
  // INACTIF sets no flag but lance, so it means launched with nothing going on, while ARRETE
  // clears all four. The assertion checks that GetEtat reads the flags back as the state asked
  // for; being fatal, it leaves this helper only and the calling test goes on.
  p.lance = etat != ARRETE;
  p.attente = etat == ATTENTE;
  p.reglage = etat == REGLAGE;
  p.production = etat == PRODUCTION;
  ASSERT_EQ(p.GetEtat(), etat);
}

// Stations go into images and postes as the same pointers: a rebuild reads images, Top reads
// postes. A station created after Reconstruit therefore belongs to no machine until the next
// rebuild. fen is declared after liste, whose address it takes, so it is destroyed first.
class Machines : public ::testing::Test {
 protected:
  TPoste* Poste(int machine, int couleur, const char* nom = "P") {
    auto* p = new TPoste(nullptr, FicheOperation(nom, machine, 1, 1, couleur));
    images.Append(p);
    postes.push_back(p);
    return p;
  }
  // courante is scratch space that the rebuild overwrites as it walks the images.
  void Reconstruit() { liste.Reconstruit(images, courante); }
  // The minute's record, every station given as possibly busy.
  void Top(int t) { liste.Top(t, postes); }
  TListeImage images;
  std::vector<TPoste*> postes;
  TListeMachine liste;
  TFenMach fen{nullptr, "Occupation Machines", &liste};
  ImageStruct courante;
};

TEST_F(Machines, LaReconstructionRangeLesMachinesALEnversDeLeurPremierUsage) {
  images.Append(new TEntree(nullptr, FicheEntree("E", 1)));
  TPoste* a = Poste(3, ROUGE, "A");
  TPoste* b = Poste(1, BLEU, "B");
  TPoste* c = Poste(3, VERT, "C");
  images.Append(new TSortie(nullptr, FicheSortie("S", 1)));
  Reconstruit();
  // Machine 3 is met first, then machine 1 is put in front of it; C finds machine 3 already there
  // and only adds a station. The order is thus 1, 3, and index 2 is past the end.
  ASSERT_EQ(liste.GetNbMachine(), 2);
  EXPECT_EQ(liste.GetNumMachine(0), 1);
  EXPECT_EQ(liste.GetNumMachine(1), 3);
  EXPECT_EQ(liste.GetNumMachine(2), -1);
  TMachine* m3 = liste.GetMachine(1);
  ASSERT_EQ(m3->nbPostes, 2);
  EXPECT_EQ(m3->GetPoste(0), a);
  EXPECT_EQ(m3->GetPoste(1), c);
  EXPECT_EQ(liste.GetMachine(0)->GetPoste(0), b);
  int numero = 0, prod = -1, regl = -1;
  CouleurEnum couleur = BLANC;
  liste.GetEtatMachine(1, 100, &numero, &couleur, &prod, &regl);
  EXPECT_EQ(numero, 3);
  // The colour is that of A, the machine's first station, not of C, added later.
  EXPECT_EQ(couleur, ROUGE);
  EXPECT_EQ(prod, 0);
  EXPECT_EQ(regl, 0);
  // The workspace holds the last image's record afterwards.
  EXPECT_STREQ(courante.nom, "S");
  EXPECT_EQ(courante.type, 3);
}

TEST_F(Machines, UnAtelierSansOperationNAAucuneMachine) {
  images.Append(new TEntree(nullptr, FicheEntree("E", 1)));
  Reconstruit();
  EXPECT_EQ(liste.GetNbMachine(), 0);
  Top(5);  // nothing to record
  EXPECT_EQ(liste.GetNumMachine(0), -1);
}

TEST_F(Machines, LeDernierPosteActifDecideDeLaMinute) {
  TPoste* a = Poste(2, ROUGE);
  TPoste* b = Poste(2, BLEU);
  Reconstruit();
  // A code is the station's rank in the machine counted from 1, positive in production and
  // negative in set-up; 0 means neither. With A in set-up and B producing, B's 2 replaces A's -1,
  // but a stopped or waiting B leaves A's code in place.
  struct {
    int etatA, etatB, code;
  } cas[] = {
      {REGLAGE, PRODUCTION, 2}, {PRODUCTION, REGLAGE, -2}, {PRODUCTION, ARRETE, 1}, {ARRETE, REGLAGE, -2},
      {REGLAGE, ATTENTE, -1},   {ATTENTE, ARRETE, 0},      {INACTIF, INACTIF, 0},   {ARRETE, ARRETE, 0},
  };
  int t = 10;
  for (auto& c : cas) {
    Etat(*a, c.etatA);
    Etat(*b, c.etatB);
    Top(t);
    EXPECT_EQ(liste.GetMachine(0)->GetOccup(t), c.code) << c.etatA << " " << c.etatB;
    // Each case gets its own minute, so a code left by one cannot be read by the next.
    ++t;
  }
}

TEST_F(Machines, LaRAZEffaceLeReleveMaisGardeLaListe) {
  TPoste* a = Poste(4, ROUGE);
  Reconstruit();
  Etat(*a, PRODUCTION);
  for (int t = 1; t <= 50; ++t) Top(t);
  EXPECT_EQ(liste.GetMachine(0)->GetOccup(50), 1);
  liste.RAZMachine();
  EXPECT_EQ(liste.GetNbMachine(), 1);
  // The whole table is checked, not just the 50 minutes written.
  for (int t = 0; t < TMachine::NB_MINUTES; ++t) ASSERT_EQ(liste.GetMachine(0)->GetOccup(t), 0) << t;

  // A rebuild discards what was recorded.
  for (int t = 1; t <= 50; ++t) Top(t);
  Reconstruit();
  EXPECT_EQ(liste.GetMachine(0)->GetOccup(50), 0);
}

TEST_F(Machines, LesChiffresSontDesPourcentagesTronques) {
  TPoste* a = Poste(1, ROUGE);
  Reconstruit();
  // Over 480 minutes: 120 of production, 30 of set-up, the rest idle.
  for (int t = 1; t < 480; ++t) {
    Etat(*a, t <= 30 ? REGLAGE : t <= 150 ? PRODUCTION : ATTENTE);
    Top(t);
  }
  int numero = 0, prod = -1, regl = -1;
  CouleurEnum couleur = BLANC;
  liste.GetEtatMachine(0, 480, &numero, &couleur, &prod, &regl);
  // 120 * 100 / 480 is exactly 25; the set-up's 30 * 100 / 480 = 6.25 is cut to 6.
  EXPECT_EQ(prod, 25);
  EXPECT_EQ(regl, 6);
  // A duration of zero gives zeros instead of a division by zero.
  liste.GetEtatMachine(0, 0, &numero, &couleur, &prod, &regl);
  EXPECT_EQ(prod, 0);
  EXPECT_EQ(regl, 0);
  // Minute 0 is never recorded: over the first minute the machine is idle.
  liste.GetEtatMachine(0, 1, &numero, &couleur, &prod, &regl);
  EXPECT_EQ(prod, 0);
  EXPECT_EQ(regl, 0);
  liste.GetEtatMachine(0, 31, &numero, &couleur, &prod, &regl);
  EXPECT_EQ(regl, 96);  // 30 * 100 / 31

  // Past the end of the list: the outputs are left alone.
  numero = 77;
  // Values the function would not produce here, so that any write shows.
  prod = regl = 55;
  couleur = OLIVE;
  liste.GetEtatMachine(1, 480, &numero, &couleur, &prod, &regl);
  EXPECT_EQ(numero, 77);
  EXPECT_EQ(couleur, OLIVE);
  EXPECT_EQ(prod, 55);
  EXPECT_EQ(regl, 55);
}

TEST_F(Machines, LeDernierTopNEcritRienHorsDuTableau) {
  TPoste* a = Poste(1, ROUGE);
  Reconstruit();
  Etat(*a, PRODUCTION);
  TMachine* m = liste.GetMachine(0);
  Top(4799);
  // The table holds minutes 0 to 4799, so 4800 is the first index outside it.
  Top(4800);
  EXPECT_EQ(m->GetOccup(4799), 1);
  EXPECT_EQ(m->GetOccup(4800), 0);
  EXPECT_EQ(m->dernierPoste, -1) << "the field after the table is untouched";
  // The figures of the whole run stop at minute 4799.
  int numero, prod, regl;
  CouleurEnum couleur;
  liste.GetEtatMachine(0, 4800, &numero, &couleur, &prod, &regl);
  EXPECT_EQ(prod, 0);  // 1 minute of 4800
  for (int t = 1; t < 4800; ++t) Top(t);
  liste.GetEtatMachine(0, 4800, &numero, &couleur, &prod, &regl);
  EXPECT_EQ(prod, 99);  // 4799 * 100 / 4800
  liste.GetEtatMachine(0, 9600, &numero, &couleur, &prod, &regl);
  // The count stops at the table's end but the divisor is still the duration asked for: 4799 * 100
  // / 9600 = 49.
  EXPECT_EQ(prod, 49) << "a longer duration reads no further than the table";
}

TEST_F(Machines, LesPostesAuDelaDeLaCapaciteOuSansMachineSontIgnores) {
  liste.Ajoute(5);
  liste.Ajoute(5);
  // Calling Ajoute twice with one number makes one machine with room for two stations. NewTabPoste
  // comes after these calls and before the first AjoutePoste.
  liste.NewTabPoste();
  TPoste* a = Poste(5, ROUGE);
  TPoste* b = Poste(5, ROUGE);
  TPoste* c = Poste(5, ROUGE);
  liste.AjoutePoste(5, a);
  liste.AjoutePoste(5, b);
  liste.AjoutePoste(5, c);
  // No machine has number 6: the call is ignored and does not create one.
  liste.AjoutePoste(6, c);
  TMachine* m = liste.GetMachine(0);
  EXPECT_EQ(m->nbPostesAjoutes, 2);
  EXPECT_EQ(m->GetPoste(2), nullptr);
  EXPECT_EQ(liste.GetNbMachine(), 1);

  liste.SetTabOccup(100, 5, -2);
  liste.SetTabOccup(100, 6, 1);
  // One minute past the table; dernierPoste, still -1 below, shows that nothing spilled over.
  liste.SetTabOccup(4800, 5, 1);
  EXPECT_EQ(m->GetOccup(100), -2);
  EXPECT_EQ(m->dernierPoste, -1);
}

// By number, whatever changed the list: the rebuild, a machine added or one taken out directly.
TEST_F(Machines, FoundByNumberAfterEveryChangeOfTheList) {
  TPoste* a = Poste(7, ROUGE);
  Poste(2, BLEU);
  TPoste* c = Poste(7, VERT);
  Reconstruit();
  ASSERT_NE(liste.TrouveMachine(7), nullptr);
  EXPECT_EQ(liste.TrouveMachine(7)->GetPoste(0), a);
  EXPECT_EQ(liste.TrouveMachine(7)->GetPoste(1), c);
  EXPECT_EQ(liste.TrouveMachine(2)->numero, 2);
  EXPECT_EQ(liste.TrouveMachine(3), nullptr);
  liste.Ajoute(3);
  ASSERT_NE(liste.TrouveMachine(3), nullptr);
  EXPECT_EQ(liste.GetMachine(0), liste.TrouveMachine(3)) << "a new machine comes first";
  // Removal goes straight through the list, without a rebuild, and the search by number must still
  // notice it.
  liste.Supprime(liste.TrouveMachine(7));
  EXPECT_EQ(liste.TrouveMachine(7), nullptr);
  EXPECT_EQ(liste.TrouveMachine(2)->numero, 2);
  // Two machines of one number put in by hand: the first in the list's order is found.
  auto* premiere = new TMachine(9);
  liste.Append(new TMachine(9));
  // Added last but placed at the front, ahead of the machine appended just before.
  liste.Ajoute(premiere);
  EXPECT_EQ(liste.TrouveMachine(9), premiere);
  liste.ListeMachVide();
  EXPECT_EQ(liste.TrouveMachine(2), nullptr);
}

TEST_F(Machines, LaHauteurSuitLeNombreDeMachines) {
  EXPECT_EQ(fen.Attr.H, 130) << "until the first rebuild";
  Reconstruit();
  const int sansMachine = fen.Attr.H;
  // Even with no machine the window keeps a height of more than two 44-pixel rows.
  EXPECT_GT(sansMachine, 2 * 44);
  Poste(1, ROUGE);
  Poste(2, ROUGE);
  Poste(3, ROUGE);
  Poste(3, ROUGE);
  Reconstruit();
  // Four stations but three machines: the second station on machine 3 adds no row, so the growth
  // is 3 * 44 = 132.
  EXPECT_EQ(fen.Attr.H - sansMachine, 3 * 44);
}

TEST(FenMach, ClasseDeFenetreEtPlacement) {
  TFenMach f(nullptr, "Occupation Machines");
  EXPECT_STREQ(f.GetClassName(), "Fenetre Machines");
  TWindowClass wc;
  f.GetWindowClass(wc);
  EXPECT_EQ(wc.icon, "ICON_MACHINE");
  EXPECT_EQ(f.Attr.X, 10);
  EXPECT_EQ(f.Attr.Y, 300);
  EXPECT_EQ(f.Attr.W, 300);
  ASSERT_NE(f.Scroller, nullptr);
  EXPECT_EQ(f.Scroller->XRange, 186);
  // No vertical scrolling: the height follows the number of machines instead.
  EXPECT_EQ(f.Scroller->YRange, 0);
  EXPECT_EQ(f.Scroller->XUnit, 5);
}

}  // namespace

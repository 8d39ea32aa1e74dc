// Stations: production timing, consumption, machine loss, purchases and sales.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/atelier.h"
#include "engine/poste.h"
#include "engine/tresor.h"
#include "platform/qt_dc.h"
#include "support/bips.h"
#include "support/fiches.h"
#include "support/ui_script.h"

namespace {

// One minute of a workshop made of these stations alone, in the tick's order.
void Minute(std::initializer_list<TImage*> images) {
  // All the Top1 calls come before the first Top2, so what a station does in Top1 can depend on
  // its place in the list, but never on another's Top2 of the same minute.
  for (TImage* im : images) im->Top1();
  for (TImage* im : images) im->Top2();
}

// Connections 0 and 1 are the inputs of a station; connection 3, read by Sortie below, is its
// output. An exit holds the pieces it has to sell at connection 0, an entry puts those it buys at
// connection 3.
int Entree(TImage& im, int i) { return im.GetN(im.GetPConnexion(i)); }

// A workshop of the test's own: a treasury and a reference exit, nothing recorded.
struct AtelierTresor : AtelierBips {
  // Without this override the workshop offers no treasury, and purchases are refused, as
  // SansTresorerieRienNEstAchete checks with a plain AtelierBips.
  TTresor* GetTresor() override { return &tresor; }
  TTresor tresor;
};
int Sortie(TImage& im) { return im.GetN(im.GetPConnexion(3)); }

// Times count as at least 1, so production starts at minute max(R,1) and piece k is finished at
// max(R,1) + k * max(P,1). With R=2 and P=4 that gives a start at 2 and pieces at 6, 10 and 14.
struct CasTiming {
  int reglage, production;
  int debutProduction;                // first minute whose state is PRODUCTION
  std::vector<int> piecesAuxMinutes;  // the first three pieces
};

TEST(Poste, ReglagePuisUnePieceParTempsDeProduction) {
  const CasTiming cas[] = {
      {3, 2, 3, {5, 7, 9}},
      {1, 1, 1, {2, 3, 4}},
      {0, 0, 1, {2, 3, 4}},  // a time of 0 behaves as 1
      {2, 4, 2, {6, 10, 14}},
  };
  for (const CasTiming& c : cas) {
    SCOPED_TRACE(testing::Message() << "R=" << c.reglage << " P=" << c.production);
    TPoste p(nullptr, FicheOperation("P", 1, c.reglage, c.production));
    // More pieces than the three the loop waits for, so the station never runs short and the
    // minutes measured depend on the two times alone.
    p.SetN(p.GetPConnexion(0), 20);
    p.LanceProd();  // at minute 0, before the first tick
    EXPECT_EQ(p.GetEtat(), REGLAGE);
    std::vector<int> pieces;
    int debut = -1;
    // The slowest case finishes its third piece at minute 14; the limit of 15 makes a station that
    // stalls fail the checks below instead of looping forever.
    for (int t = 1; t <= 15 && pieces.size() < 3; ++t) {
      int avant = Sortie(p);
      Minute({&p});
      if (p.GetEtat() == PRODUCTION && debut < 0) debut = t;
      // Until production is first seen, the state has to stay REGLAGE, with no other state in
      // between.
      if (debut < 0) {
        EXPECT_EQ(p.GetEtat(), REGLAGE) << t;
      }
      if (Sortie(p) > avant) {
        pieces.push_back(t);
        // Reading the report also clears it, which is why the second call in the same minute gives
        // 0.
        EXPECT_EQ(p.Is1PieceFinie(), 1);
        EXPECT_EQ(p.Is1PieceFinie(), 0) << "reported once";
      } else {
        EXPECT_EQ(p.Is1PieceFinie(), 0) << t;
      }
    }
    EXPECT_EQ(debut, c.debutProduction);
    EXPECT_EQ(pieces, c.piecesAuxMinutes);
    EXPECT_EQ(p.GetNbProduites(), 3);
    // Inputs are consumed when a piece is finished, not when it starts.
    EXPECT_EQ(Entree(p, 0), 17);
  }
}

// The scarcer input sets the limit: with 2 and 5 pieces, two assemblies are finished at minutes 2
// and 3, leaving 0 and 3, and the station waits for the rest of the ten minutes. IsPieceEntree is
// 0 although the second input still holds 3, because one piece is needed on both.
TEST(Poste, LeMontagePrendUnePieceDeChaqueEntreePuisAttend) {
  TPoste p(nullptr, FicheMontage("M", 1, 1, 1));
  p.SetN(p.GetPConnexion(0), 2);
  p.SetN(p.GetPConnexion(1), 5);
  p.LanceProd();
  for (int t = 1; t <= 10; ++t) Minute({&p});
  EXPECT_EQ(Sortie(p), 2);
  EXPECT_EQ(Entree(p, 0), 0);
  EXPECT_EQ(Entree(p, 1), 3);
  EXPECT_EQ(p.GetEtat(), ATTENTE);
  EXPECT_EQ(p.IsPieceEntree(), 0);
  // A new piece on the empty input restarts production without a new set-up.
  p.SetN(p.GetPConnexion(0), 1);
  Minute({&p});
  EXPECT_EQ(p.GetEtat(), PRODUCTION);
  // The previous minute took the station from waiting to production; this one finishes the piece,
  // so the output goes from 2 to 3 and the second input from 3 to 2.
  Minute({&p});
  EXPECT_EQ(Sortie(p), 3);
  EXPECT_EQ(Entree(p, 1), 2);
}

// Set-up ends at minute 1 and the piece takes minutes 2 to 4. It is counted at the input until
// minute 4, when it leaves the input and appears at the output in the same tick; with nothing left
// to work, the station then waits.
TEST(Poste, PendantLaProductionLEntreeGardeLaPieceTravaillee) {
  TPoste p(nullptr, FicheOperation("P", 1, 1, 3));
  p.SetN(p.GetPConnexion(0), 1);
  p.LanceProd();
  Minute({&p});
  ASSERT_EQ(p.GetEtat(), PRODUCTION);
  Minute({&p});
  Minute({&p});
  EXPECT_EQ(Entree(p, 0), 1);
  Minute({&p});
  EXPECT_EQ(Entree(p, 0), 0);
  EXPECT_EQ(Sortie(p), 1);
  EXPECT_EQ(p.GetEtat(), ATTENTE);
}

TEST(Poste, PerdreLaMachineJetteLaPieceEnCours) {
  TPoste p(nullptr, FicheOperation("P", 3, 1, 5));
  p.SetN(p.GetPConnexion(0), 4);
  p.LanceProd();
  Minute({&p});
  Minute({&p});
  Minute({&p});
  ASSERT_EQ(p.GetEtat(), PRODUCTION);
  // Minute 1 ended the set-up and restarted the count at 0; minutes 2 and 3 brought it to 2 out of
  // 5.
  ASSERT_EQ(p.tpsCourant, 2);

  p.RAZPoste(4);  // another machine: nothing
  EXPECT_EQ(p.GetEtat(), PRODUCTION);
  EXPECT_EQ(p.tpsCourant, 2);

  // RAZPoste acts when the number given is the station's own machine, here 3. The two minutes of
  // work are lost, but the input keeps its 4 pieces since a piece is taken off when finished.
  p.RAZPoste(3);
  EXPECT_EQ(p.GetEtat(), INACTIF);
  EXPECT_EQ(p.tpsCourant, 0);
  EXPECT_EQ(Entree(p, 0), 4) << "the piece worked is not consumed";
  // Ten minutes would be enough for a set-up of 1 and a piece of 5, so an empty output shows that
  // the station did not restart by itself.
  for (int t = 0; t < 10; ++t) Minute({&p});
  EXPECT_EQ(p.GetEtat(), INACTIF) << "waits for a new launch";
  EXPECT_EQ(Sortie(p), 0);

  // The new launch goes through the set-up again, unlike a launch after Pause, which resumes the
  // piece.
  p.LanceProd();
  EXPECT_EQ(p.GetEtat(), REGLAGE);
}

TEST(Poste, LancerUnPostePretNeFaitQueLeMarquerLance) {
  TPoste p(nullptr, FicheOperation("P", 1, 1, 4));
  AtelierBips atelier;
  p.SetPAtelier(&atelier);
  p.SetN(p.GetPConnexion(0), 3);
  p.LanceProd();
  Minute({&p});
  Minute({&p});
  ASSERT_EQ(p.GetEtat(), PRODUCTION);
  // Pause sounds the signal -1 through the workshop, where a refused purchase sounds 0.
  p.Pause();
  EXPECT_EQ(atelier.bips, std::vector<int>{-1});
  EXPECT_EQ(p.GetEtat(), ARRETE);
  // The count is 1 here: minute 1 was the set-up, minute 2 the first of the piece's four. It must
  // be the same after the pause and after the new launch, which continues the piece without a
  // set-up.
  const int tps = p.tpsCourant;
  Minute({&p});
  Minute({&p});
  EXPECT_EQ(p.tpsCourant, tps) << "no minute counted while paused";
  p.LanceProd();
  EXPECT_EQ(p.GetEtat(), PRODUCTION);
  EXPECT_EQ(p.tpsCourant, tps);
  EXPECT_EQ(p.reglage, 0);
}

TEST(Poste, LaRAZGardeLanceEtLePosteEstInactif) {
  TPoste p(nullptr, FicheOperation("P", 1, 1, 1));
  p.SetN(p.GetPConnexion(0), 5);
  p.LanceProd();
  for (int t = 0; t < 4; ++t) Minute({&p});
  // Makes sure there is a count to clear; otherwise the zeros checked after the reset would prove
  // nothing.
  ASSERT_GT(p.GetNbProduites(), 0);
  p.RAZImage();
  EXPECT_EQ(p.GetEtat(), INACTIF);
  EXPECT_EQ(p.GetNbProduites(), 0);
  EXPECT_EQ(Entree(p, 0), 0);
  EXPECT_EQ(Sortie(p), 0);
}

// Init puts new parameters into an existing station and empties its connections, but the counters
// differ by class: a TPoste keeps the number it has produced, a TSortie starts its sales again
// from 0. The state after Init is ARRETE, where RAZImage leaves INACTIF.
TEST(Poste, LaReinitialisationGardeLesComptesQueChaqueClasseGarde) {
  TPoste p(nullptr, FicheOperation("P", 1, 1, 1));
  p.SetN(p.GetPConnexion(0), 5);
  p.LanceProd();
  for (int t = 0; t < 4; ++t) Minute({&p});
  const int produites = p.GetNbProduites();
  p.Init(nullptr, FicheOperation("P2", 6, 8, 9), 0);
  EXPECT_EQ(p.GetNbProduites(), produites);
  EXPECT_EQ(p.GetEtat(), ARRETE);
  EXPECT_EQ(Entree(p, 0), 0);
  ImageStruct s = p.GetImageStruct();
  EXPECT_EQ(s.type, 2);
  EXPECT_EQ(s.numMachine, 6);
  EXPECT_EQ(s.tpsReglage, 8);
  EXPECT_EQ(s.tpsProduction, 9);
  EXPECT_EQ(s.prix, 0);
  EXPECT_STREQ(s.nom, "P2");

  TSortie x(nullptr, FicheSortie("X", 10));
  // Set directly, so that no workshop, treasury or stock is needed to have a count to lose.
  x.nbVendues = 4;
  x.Init(nullptr, FicheSortie("X", 25), 0);
  EXPECT_EQ(x.GetNbVendues(), 0);
  EXPECT_EQ(x.GetImageStruct().prix, 25);
  EXPECT_EQ(x.GetImageStruct().type, 3);
}

// ---------------------------------------------------------------- purchases

class Achats : public ::testing::Test {
 protected:
  // SetTresorStruct also clears the sales and purchases of the previous case, so each row starts
  // from its own balance.
  void Tresor(int32_t montant) {
    TresorStruct s;
    s.tresorInit = montant;
    tresor.SetTresorStruct(s);
  }
  AtelierTresor atelier;
  TTresor& tresor = atelier.tresor;
};

// The number bought is the smaller of the request and the whole units the balance can pay: 1000 /
// 300 gives 3, 899 / 300 gives 2. A price of 0 grants the full request even with a balance of -50,
// while a negative price, or a request of 0 or less, buys nothing.
TEST_F(Achats, BornesParCeQueLaTresoreriePeutPayer) {
  struct {
    int32_t tresor;
    int prix, demande;
    int achetes;
  } cas[] = {
      {1000, 300, 5, 3}, {1000, 300, 3, 3},  {900, 300, 5, 3}, {899, 300, 5, 2}, {200, 300, 1, 0},  {-50, 300, 5, 0},
      {1000, 300, 0, 0}, {1000, 300, -4, 0}, {0, 0, 7, 7},     {-50, 0, 7, 7},   {1000, -10, 5, 0}, {1000, 0, 0, 0},
  };
  for (auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.tresor << " " << c.prix << " " << c.demande);
    atelier.bips.clear();
    Tresor(c.tresor);
    // A new entry for each row, so the output and the purchase count start from 0.
    TEntree e(nullptr, FicheEntree("E", c.prix));
    e.SetPAtelier(&atelier);
    e.Achete(c.demande);
    EXPECT_EQ(Sortie(e), c.achetes);
    EXPECT_EQ(e.GetNbAchetes(), c.achetes);
    TresorStruct s;
    tresor.GetTresorStruct(s);
    EXPECT_EQ(s.tresor, c.tresor - c.achetes * c.prix);
    // Purchases are held as a negative total: three units at 300 give -900, and the balance goes
    // from 1000 to 100.
    EXPECT_EQ(s.achats, -c.achetes * c.prix);
    EXPECT_EQ(s.ventes, 0);
    // The refusal signal sounds when nothing at all is bought. A request cut down, such as 3
    // obtained out of 5, stays silent.
    EXPECT_EQ(atelier.Nb(0), c.achetes == 0 ? 1 : 0);
  }
}

TEST_F(Achats, LesAchatsSAdditionnentEtLaRAZLesEfface) {
  Tresor(10000);
  TEntree e(nullptr, FicheEntree("E", 100));
  e.SetPAtelier(&atelier);
  e.Achete(10);
  e.Achete(5);
  EXPECT_EQ(Sortie(e), 15);
  EXPECT_EQ(e.GetNbAchetes(), 15);
  int type = 0, compteur = 0;
  // For an entry the counter reported is the number bought; for an exit it is the number sold, as
  // LaRAZEffaceLesVentes checks.
  e.GetEtatImage(nullptr, nullptr, &type, &compteur, nullptr, nullptr);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(compteur, 15);
  e.RAZImage();
  EXPECT_EQ(e.GetNbAchetes(), 0);
  EXPECT_EQ(Sortie(e), 0);
  e.Init(nullptr, FicheEntree("E", 50), 0);
  EXPECT_EQ(e.GetImageStruct().prix, 50);
}

TEST_F(Achats, SansTresorerieRienNEstAchete) {
  // At a price of 0 any treasury would grant the request, so the refusal can come from nothing but
  // its absence.
  TEntree e(nullptr, FicheEntree("E", 0));
  AtelierBips sansTresor;
  e.SetPAtelier(&sansTresor);
  e.Achete(3);
  EXPECT_EQ(Sortie(e), 0);
  EXPECT_EQ(sansTresor.bips, std::vector<int>{0});
  // In no workshop, nobody hears it.
  e.SetPAtelier(nullptr);
  e.Achete(3);
  EXPECT_EQ(Sortie(e), 0);
}

// ---------------------------------------------------------------- sales

class Ventes : public ::testing::Test {
 protected:
  // A starting balance other than 0 shows that sales are added to it: 40 pieces at 1000 bring 5000
  // to 45000, while the sales total reads 40000.
  void SetUp() override {
    TresorStruct s;
    s.tresorInit = 5000;
    tresor.SetTresorStruct(s);
  }
  int32_t Caisse() {
    TresorStruct s;
    tresor.GetTresorStruct(s);
    return s.tresor;
  }
  AtelierTresor atelier;
  TTresor& tresor = atelier.tresor;
};

TEST_F(Ventes, SansReferenceToutEstVendu) {
  TSortie a(nullptr, FicheSortie("A", 1000));
  a.SetPAtelier(&atelier);
  a.SetN(a.GetPConnexion(0), 40);
  // The sale takes place in Top1, so these tests need no Top2.
  a.Top1();
  EXPECT_EQ(a.GetNbVendues(), 40);
  EXPECT_EQ(Entree(a, 0), 0);
  EXPECT_EQ(Caisse(), 45000);
  TresorStruct s;
  tresor.GetTresorStruct(s);
  EXPECT_EQ(s.ventes, 40000);
  a.Top1();
  EXPECT_EQ(Caisse(), 45000) << "nothing more to sell";
}

// An exit other than the reference may sell until its total equals that of the reference. B has
// sold 7 against 10, so it sells 3 of its 5 pieces at 100: the balance becomes 5300 and 2 pieces
// stay at its input.
TEST_F(Ventes, AucuneSortieNeVendPlusQueLaReference) {
  TSortie a(nullptr, FicheSortie("A", 10)), b(nullptr, FicheSortie("B", 100)), c(nullptr, FicheSortie("C", 10));
  for (TImage* im : {(TImage*)&a, (TImage*)&b, (TImage*)&c}) im->SetPAtelier(&atelier);
  a.nbVendues = 10;
  b.nbVendues = 7;
  c.nbVendues = 5;
  atelier.SetSortieMax(&a);
  b.SetN(b.GetPConnexion(0), 5);
  b.Top1();
  EXPECT_EQ(b.GetNbVendues(), 10);
  EXPECT_EQ(Entree(b, 0), 2);
  EXPECT_EQ(Caisse(), 5300);

  // The reference sells all it receives.
  a.SetN(a.GetPConnexion(0), 30);
  a.Top1();
  EXPECT_EQ(a.GetNbVendues(), 40);

  // A reference behind B: B sells nothing until it catches up.
  atelier.SetSortieMax(&c);
  // B is at 10 and the reference at 5. The negative difference must count as 0, leaving stock and
  // sales untouched.
  b.Top1();
  EXPECT_EQ(Entree(b, 0), 2);
  c.nbVendues = 11;
  // One sale is allowed, from 10 to 11, and the other piece stays.
  b.Top1();
  EXPECT_EQ(b.GetNbVendues(), 11);
  EXPECT_EQ(Entree(b, 0), 1);
}

// The ceiling is read at the moment an exit sells. Placed first, the other exit sees a reference
// total of 0 and sells nothing; the 5 sold by the reference later in that minute open its ceiling
// for the next one.
TEST_F(Ventes, LaReferenceNeRehausseLePlafondQueSiElleVendDAbord) {
  TSortie ref(nullptr, FicheSortie("R", 1)), autre(nullptr, FicheSortie("O", 1));
  ref.SetPAtelier(&atelier);
  autre.SetPAtelier(&atelier);
  atelier.SetSortieMax(&ref);
  ref.SetN(ref.GetPConnexion(0), 5);
  autre.SetN(autre.GetPConnexion(0), 5);
  Minute({&autre, &ref});
  EXPECT_EQ(autre.GetNbVendues(), 0);
  EXPECT_EQ(ref.GetNbVendues(), 5);
  Minute({&autre, &ref});
  EXPECT_EQ(autre.GetNbVendues(), 5);
}

// The destructor of an exit withdraws it from the workshop when it is the reference, so no pointer
// to a deleted exit remains. Deleting A after B has taken its place must leave B alone.
TEST_F(Ventes, UneReferenceSupprimeeNEstPlusLaReference) {
  auto a = std::make_unique<TSortie>(nullptr, FicheSortie("A", 1));
  TSortie b(nullptr, FicheSortie("B", 1));
  a->SetPAtelier(&atelier);
  b.SetPAtelier(&atelier);
  atelier.SetSortieMax(a.get());
  atelier.SetSortieMax(&b);
  a.reset();
  EXPECT_EQ(atelier.GetSortieMax(), &b);
  atelier.SetSortieMax(nullptr);
  auto c = std::make_unique<TSortie>(nullptr, FicheSortie("C", 1));
  c->SetPAtelier(&atelier);
  atelier.SetSortieMax(c.get());
  c.reset();
  EXPECT_EQ(atelier.GetSortieMax(), nullptr);
}

TEST_F(Ventes, LaRAZEffaceLesVentes) {
  TSortie a(nullptr, FicheSortie("A", 3));
  a.SetPAtelier(&atelier);
  a.SetN(a.GetPConnexion(0), 4);
  a.Top1();
  int type = 0, compteur = 0;
  a.GetEtatImage(nullptr, nullptr, &type, &compteur, nullptr, nullptr);
  EXPECT_EQ(type, 3);
  EXPECT_EQ(compteur, 4);
  a.RAZImage();
  EXPECT_EQ(a.GetNbVendues(), 0);
}

// ---------------------------------------------------------------- drawing

// Running times: the set-up time is framed at the left while setting up, the production time
// at the right once set up.
TEST(PostePaint, LeTempsDeMarcheEstEncadreDUneOmbreDeDeuxTraits) {
  TPoste p(nullptr, FicheOperation("", 1, 5, 5, JAUNE));
  p.SetImageXY(20, 20);
  p.SetN(p.GetPConnexion(0), 3);
  // Paints the station, then measures its current time with a space on both sides, in the font
  // NORMAL. The frame is drawn around that text, so the expected pixels follow from the size
  // returned.
  auto dessine = [&](TBitmap& b) {
    TQtDC dc(b);
    Pen.Select(dc, NOIR);
    p.PaintImage(dc, 0, 0);
    Font.Select(dc, NORMAL);
    return dc.GetTextExtent(" " + std::to_string(p.tpsCourant) + " ");
  };
  // The mask drops the top byte, so just the three colour components are compared.
  auto noir = [](TBitmap& b, int x, int y) { return (b.GetPixel(x, y) & 0xFFFFFF) == 0; };

  TBitmap arrete(200, 200);
  SIZE t = dessine(arrete);
  // Measured at time 0 and used again for the set-up picture, which holds as long as that time has
  // one digit of the same width.
  const int x = 20, y = 20, w = t.cx, h = t.cy;
  EXPECT_FALSE(noir(arrete, x + w / 2, y + h + 1)) << "no frame while stopped";

  p.LanceProd();
  // One minute out of five, so the set-up is still running when drawn.
  p.Top1();
  p.Top2();
  ASSERT_EQ(p.GetEtat(), REGLAGE);
  TBitmap regle(200, 200);
  t = dessine(regle);
  // Left value: bottom lines one and two pixels below the text, right lines beside it.
  for (int xx = x + 1; xx < x + w + 1; ++xx) EXPECT_TRUE(noir(regle, xx, y + h + 1)) << xx;
  for (int xx = x + 2; xx < x + w + 2; ++xx) EXPECT_TRUE(noir(regle, xx, y + h + 2)) << xx;
  for (int yy = y + 1; yy <= y + h + 1; ++yy) EXPECT_TRUE(noir(regle, x + w + 1, yy)) << yy;
  for (int yy = y + 2; yy <= y + h + 2; ++yy) EXPECT_TRUE(noir(regle, x + w + 2, yy)) << yy;
  // Nothing framed at the right yet.
  EXPECT_FALSE(noir(regle, x + 70 - 1 - w / 2, y + h + 1));

  // Six minutes in all: the set-up ends at the fifth and the sixth is the first of the piece.
  for (int i = 0; i < 5; ++i) Minute({&p});
  ASSERT_EQ(p.GetEtat(), PRODUCTION);
  TBitmap production(200, 200);
  t = dessine(production);
  // The right-hand value ends at this abscissa and its frame mirrors the left one: the shadow goes
  // down and to the left, so the offsets are subtracted from x.
  const int r = x + 70;
  EXPECT_TRUE(noir(production, r - 1 - t.cx / 2, y + t.cy + 1));
  EXPECT_TRUE(noir(production, r - 2 - t.cx / 2, y + t.cy + 2));
  EXPECT_TRUE(noir(production, r - t.cx - 1, y + t.cy / 2));
  EXPECT_FALSE(noir(production, x + w / 2, y + h + 1)) << "the set-up is no longer framed";
}

// The drawing context is shared by all the images painted in turn, so a mode, alignment, colour or
// font left changed by one would alter the next. The three classes are checked in both display
// modes.
TEST(PostePaint, LesPostesRestituentLEtatDuDessin) {
  TBitmap b(200, 200);
  TQtDC dc(b);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.SetTextColor(RGB(1, 2, 3));
  TFont* fonte = dc.GetFont();
  TPoste p(nullptr, FicheOperation("P", 1, 2, 3));
  TEntree e(nullptr, FicheEntree("E", 3));
  TSortie s(nullptr, FicheSortie("S", 3));
  for (TImage* im : std::initializer_list<TImage*>{&p, &e, &s})
    for (int prof = 0; prof < 2; ++prof) {
      im->PaintImage(dc, 1, prof);
      EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
      EXPECT_EQ(dc.GetTextAlign(), (unsigned)(TA_LEFT | TA_TOP));
      EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
      EXPECT_EQ(dc.GetFont(), fonte);
    }
}

}  // namespace

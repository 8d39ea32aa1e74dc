// Planned against actual on the programme chart: the thin bar of what really happened under
// each production lot, the marks of a late start and of an unfinished lot, and the conflicts of
// machine between planned lots (chart, status line, the check's list).
#include <gtest/gtest.h>

#include "engine/machine.h"
#include "planning/bdlot.h"
#include "platform/dialog.h"
#include "programme/lots.h"
#include "programme/verification.h"
#include "simulation/export.h"

namespace {

const COLORREF BLANC_ = RGB(255, 255, 255);
const COLORREF NOIR_ = RGB(0, 0, 0);

using RealiseTest = ProgEcranTest;

}  // namespace

TEST_F(RealiseTest, BarreDuRealiseSousLaBarrePrevue) {
  // Fraise (machine 2, the lowest row): set-up 30, 4 minutes a piece; 3 pieces waiting.
  fraise->SetN(fraise->GetPConnexion(0), 3);
  auto* p = static_cast<TLotProd*>(AInstant(programme(), RecProd(fraise, 3, 1), 100));
  const int y = Bas() - 74;
  TBitmap& avant = Peint();
  // Before a run nothing is drawn under the label.
  for (int x = 88; x < 112; ++x)
    for (int dy = 15; dy <= 21; ++dy) ASSERT_EQ(avant.GetPixel(x, y + dy), BLANC_) << x << " " << dy;

  a.temps().SetEtatExec(PROG);
  a.JusquA(120);
  // During the set-up: a grey bar from x(100) = 90 to the current minute x(120) = 94.
  TBitmap& pendant = Rafraichit();
  EXPECT_EQ(pendant.GetPixel(91, y + 16), TabCouleur[GRIS_CLAIR]);
  EXPECT_EQ(pendant.GetPixel(94, y + 16), NOIR_);
  EXPECT_EQ(pendant.GetPixel(96, y + 16), BLANC_);

  a.JusquA(200);
  const RealiseLot& r = p->GetRealise();
  EXPECT_EQ(r.tLance, 100);
  EXPECT_EQ(r.tFinReglage, 130);  // 30 minutes of set-up, then at once
  EXPECT_EQ(r.tProduction, 130);
  EXPECT_EQ(r.tFin, 142);  // three pieces of 4 minutes
  TBitmap& apres = Rafraichit();
  // Set-up from x 90 to x(130) = 96, production from 96 to x(142) = 98, outlined in black.
  EXPECT_EQ(apres.GetPixel(90, y + 15), NOIR_);
  EXPECT_EQ(apres.GetPixel(93, y + 16), TabCouleur[GRIS_CLAIR]);
  EXPECT_EQ(apres.GetPixel(97, y + 17), TabCouleur[BLEU]);
  EXPECT_EQ(apres.GetPixel(98, y + 16), NOIR_);
  EXPECT_EQ(apres.GetPixel(99, y + 16), BLANC_);
  EXPECT_EQ(apres.GetPixel(94, y + 18), NOIR_);
  EXPECT_EQ(apres.GetPixel(94, y + 19), BLANC_);
  // On time and finished: no mark.
  EXPECT_FALSE(p->IsEnRetard(200));
  EXPECT_FALSE(p->IsNonFini(200));
  EXPECT_EQ(apres.GetPixel(92, y + 20), BLANC_);
  // The planned bar itself is drawn as before.
  EXPECT_EQ(apres.GetPixel(90, y - 6), NOIR_);
  EXPECT_EQ(apres.GetPixel(97, y - 6), TabCouleur[BLEU]);

  // A reset forgets the run: the chart is the plan again.
  a.fen().RAZFen();
  EXPECT_EQ(p->GetRealise().tLance, -1);
  TBitmap& raz = Peint();
  EXPECT_EQ(raz.GetPixel(93, y + 16), BLANC_);
}

TEST_F(RealiseTest, LotEnRetardEtLotNonFini) {
  // Tour (machine 1, row 118) has nothing to work on: its lot never ends; the lot of Fraise that
  // waits for it never starts.
  auto* t = static_cast<TLotProd*>(AInstant(programme(), RecProd(tour, 2, 1), 10));  // plan 10 .. 17
  auto* f = static_cast<TLotProd*>(QuandFini(programme(), RecProd(fraise, 1), t));   // plan 17
  ASSERT_EQ(f->GetTDebut(), 17);
  a.temps().SetEtatExec(PROG);
  a.JusquA(100);
  EXPECT_EQ(t->GetRealise().tLance, 10);
  EXPECT_EQ(t->GetRealise().tFin, -1);
  EXPECT_FALSE(t->IsEnRetard(100));
  EXPECT_TRUE(t->IsNonFini(100));
  EXPECT_TRUE(f->IsEnRetard(100));
  EXPECT_FALSE(f->IsNonFini(16));

  TBitmap& s = Rafraichit();
  const int yt = Bas() - 118, yf = Bas() - 74;
  // A red cross right of Tour's planned bar, which ends at x(10) + 7 / 5 = 73.
  EXPECT_EQ(s.GetPixel(76, yt - 12), TabCouleur[ROUGE]);
  EXPECT_EQ(s.GetPixel(76, yt - 5), TabCouleur[ROUGE]);
  EXPECT_EQ(s.GetPixel(79, yt - 9), TabCouleur[ROUGE]);
  EXPECT_EQ(s.GetPixel(76, yt - 9), BLANC_);
  // Tour's set-up is over (3 minutes, less than a pixel at x(10) = 72) and it waits: a white bar
  // from there to the current minute.
  EXPECT_EQ(t->GetRealise().tFinReglage, 13);
  EXPECT_EQ(t->GetRealise().tProduction, -1);
  EXPECT_EQ(s.GetPixel(72, yt + 16), NOIR_);
  EXPECT_EQ(s.GetPixel(80, yt + 16), BLANC_);
  EXPECT_EQ(s.GetPixel(80, yt + 15), NOIR_);
  EXPECT_EQ(s.GetPixel(80, yt + 18), NOIR_);
  EXPECT_EQ(s.GetPixel(90, yt + 16), NOIR_);
  // Fraise's delay: red under its row from its plan x(17) = 73 to the current minute x(100) = 90.
  EXPECT_EQ(s.GetPixel(74, yf + 20), TabCouleur[ROUGE]);
  EXPECT_EQ(s.GetPixel(89, yf + 21), TabCouleur[ROUGE]);
  EXPECT_EQ(s.GetPixel(91, yf + 20), BLANC_);
  EXPECT_EQ(s.GetPixel(80, yf + 16), BLANC_);  // never launched: no bar

  // Pieces arrive: Tour produces and ends, Fraise starts late.
  tour->SetN(tour->GetPConnexion(0), 2);
  a.JusquA(200);
  EXPECT_TRUE(t->IsFini());
  EXPECT_FALSE(t->IsNonFini(200));
  EXPECT_GT(f->GetRealise().tLance, 17);
  EXPECT_TRUE(f->IsEnRetard(200));
  TBitmap& s2 = Rafraichit();
  EXPECT_EQ(s2.GetPixel(76, yt - 12), BLANC_);
  // Tour started on time but ended long after its planned end (17): late too, with the red line
  // from x(17) = 73 to its end, in the chart and in the CSV.
  const int fin = t->GetRealise().tFin;
  ASSERT_GT(fin, 100);
  EXPECT_TRUE(t->IsEnRetard(200));
  EXPECT_EQ(s2.GetPixel(73, yt + 20), TabCouleur[ROUGE]);
  EXPECT_EQ(s2.GetPixel(XTemps(fin) - 1, yt + 21), TabCouleur[ROUGE]);
  EXPECT_EQ(s2.GetPixel(XTemps(fin) + 1, yt + 20), BLANC_);
  EXPECT_EQ(s2.GetPixel(72, yt + 20), BLANC_);
  const std::string csv = CsvProgramme(programme());
  const std::string ligneTour = csv.substr(csv.find("production;1;Tour;"));
  EXPECT_EQ(ligneTour.substr(0, ligneTour.find('\n')), "production;1;Tour;2;à l'instant 10;10;17;10;13;" +
                                                           std::to_string(fin - 4) + ";" + std::to_string(fin) +
                                                           ";2;oui;non");
}

// The thin bar follows what the station did minute by minute, as the machine chart does: a
// station whose machine another station took, or that waits for pieces between two batches, is
// not drawn as producing.
TEST_F(RealiseTest, BarreDuRealiseSuitLesMinutesDeLaMachine) {
  // Perceuse shares machine 2 with Fraise and takes it at 60, while Fraise works (set-up 0 .. 30,
  // then 4 minutes a piece).
  TPoste* perceuse = a.AjouteOperation("Perceuse", 2, 0, 5, 300, 150);
  fraise->SetN(fraise->GetPConnexion(0), 20);
  perceuse->SetN(perceuse->GetPConnexion(0), 5);
  auto* f = static_cast<TLotProd*>(AInstant(programme(), RecProd(fraise, 20, 1), 0));
  AInstant(programme(), RecProd(perceuse, 5), 60);
  // Tour (machine 1) makes 2 pieces at 100 (set-up 3, 2 minutes a piece), then waits until 10
  // more arrive at 200.
  tour->SetN(tour->GetPConnexion(0), 2);
  auto* t = static_cast<TLotProd*>(AInstant(programme(), RecProd(tour, 12), 100));
  a.temps().SetEtatExec(PROG);
  a.JusquA(200);
  tour->SetN(tour->GetPConnexion(0), 10);
  a.JusquA(300);
  ASSERT_EQ(f->GetRealise().tFin, -1);  // taken over: never finished
  ASSERT_EQ(t->GetRealise().tFin, 221);
  TMachine* m2 = static_cast<TMachine*>(a.fen().pFenMach->GetListeMach()->GetPt(0));
  ASSERT_EQ(m2->numero, 2);
  EXPECT_EQ(m2->GetOccup(100), 0);

  TBitmap& s = Peint();
  struct Cas {
    int x, y;
    COLORREF attendu;
  } cas[] = {
      {75, Bas() - 74, TabCouleur[GRIS_CLAIR]},  // minute 25: Fraise sets up
      {80, Bas() - 74, TabCouleur[BLEU]},        // 50: it produces
      {90, Bas() - 74, BLANC_},                  // 100: Perceuse has the machine
      {120, Bas() - 74, BLANC_},                 // 250: the machine is idle
      {130, Bas() - 74, NOIR_},                  // 300: the current minute ends the bar
      {95, Bas() - 118, BLANC_},                 // 125: Tour waits for pieces
      {109, Bas() - 118, BLANC_},                // 195
      {111, Bas() - 118, TabCouleur[BLEU]},      // 205: it produces the second batch
      {114, Bas() - 118, NOIR_},                 // 221: its end
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(s.GetPixel(c.x, c.y + 16), c.attendu) << c.x << " " << c.y;
    EXPECT_EQ(s.GetPixel(c.x, c.y + 17), c.attendu) << c.x << " " << c.y;
  }
}

TEST_F(ProgTest, ConflitsDeMachineDesLotsPrevus) {
  struct Cas {
    int debutA, tailleA, debutB, tailleB;
    bool conflit;
  } cas[] = {
      {100, 3, 100, 3, true},                            // the same span
      {100, 3, 111, 1, true},                            // B starts one minute before A ends (A: 100 .. 112)
      {100, 3, 112, 1, false},                           // B starts as A ends
      {112, 1, 100, 3, false}, {100, 0, 100, 3, false},  // a lot of no duration takes no machine
  };
  for (const Cas& c : cas) {
    programme().InitProg();
    TLot* la = AInstant(programme(), RecProd(fraise, c.tailleA), c.debutA);
    TLot* lb = AInstant(programme(), RecProd(fraise, c.tailleB), c.debutB);
    const auto conflits = ConflitsMachine(programme().listeProd);
    ASSERT_EQ(conflits.size(), c.conflit ? 1u : 0u) << c.debutA << " " << c.debutB;
    if (!c.conflit) continue;
    EXPECT_EQ(conflits[0].numMachine, 2);
    EXPECT_EQ(conflits[0].premier, la);
    EXPECT_EQ(conflits[0].second, lb);
    EXPECT_EQ(conflits[0].debut, std::max(c.debutA, c.debutB));
  }
}

TEST_F(RealiseTest, ConflitSurLeGraphiqueEtDansLaLigneDEtat) {
  // Two stations on machine 2; lots one after the other are no conflict.
  TPoste* perceuse = a.AjouteOperation("Perceuse", 2, 0, 5, 300, 150);
  TLot* l1 = AInstant(programme(), RecProd(fraise, 5), 100);    // 100 .. 120
  TLot* l2 = QuandFini(programme(), RecProd(perceuse, 2), l1);  // 120 .. 130
  programme().MisAJourTDebut();
  EXPECT_TRUE(ConflitsMachine(programme().listeProd).empty());
  const int y = Bas() - 74;
  TBitmap& s = Peint();
  EXPECT_EQ(s.GetPixel(95, y - 16), BLANC_);

  // A lot of Perceuse at 110 takes machine 2 while Fraise works: flagged when it is created.
  LotStruct ls = RecProd(perceuse, 2);
  ls.typeEvent = EVENT_INSTANT;
  ls.instant = 110;
  prog().Ajoute(&ls);
  EXPECT_EQ(Etat(), "Conflit machine N° 2 : production  Fraise (100 mn) et production  Perceuse (110 mn)");
  TBitmap& s2 = Peint();
  // Red above the overlap, x(110) = 92 to x(120) = 94.
  EXPECT_EQ(s2.GetPixel(92, y - 16), TabCouleur[ROUGE]);
  EXPECT_EQ(s2.GetPixel(93, y - 17), TabCouleur[ROUGE]);
  EXPECT_EQ(s2.GetPixel(94, y - 16), BLANC_);
  EXPECT_EQ(s2.GetPixel(91, y - 16), BLANC_);
  EXPECT_EQ(s2.GetPixel(92, y - 18), BLANC_);

  // The check lists it too, naming both lots.
  auto anomalies = VerifieAtelier(a.fen().GetListeImage(), a.fen().GetListeLiaison(), &programme().listeProd);
  int conflits = 0;
  for (auto& an : anomalies)
    if (an.type == Anomalie::CONFLIT_PROGRAMME) {
      ++conflits;
      EXPECT_EQ(an.texte, Etat());
    }
  EXPECT_EQ(conflits, 1);

  // Selecting a lot shows its text as before.
  prog().pLotSelect = l2;
  prog().MessageSelect();
  EXPECT_EQ(Etat(), "Lot sélectionné : " + Texte(l2));
}

// The status line after a lot was created or modified tells of that lot: its own conflict, or
// else its text, never a conflict between two other lots; while a click on a constraint lot is
// awaited, it says so.
TEST_F(RealiseTest, LigneDEtatDuLotCreeOuModifie) {
  TPoste* perceuse = a.AjouteOperation("Perceuse", 2, 0, 5, 300, 150);
  AInstant(programme(), RecProd(fraise, 5), 100);  // 100 .. 120, x 90 .. 94
  LotStruct lp = RecProd(perceuse, 2);
  lp.typeEvent = EVENT_INSTANT;
  lp.instant = 110;
  prog().Ajoute(&lp);
  EXPECT_EQ(Etat(), "Conflit machine N° 2 : production  Fraise (100 mn) et production  Perceuse (110 mn)");

  // A lot on Tour, in no conflict: its own text.
  LotStruct lt = RecProd(tour, 3);
  lt.typeEvent = EVENT_INSTANT;
  lt.instant = 500;
  prog().Ajoute(&lt);
  TLot* nouveau = prog().pLotSelect;
  ASSERT_NE(nouveau, nullptr);
  EXPECT_EQ(Etat(), "Lot sélectionné : " + Texte(nouveau));

  // Modified through its dialog: its new text.
  a.ui().QueueDialog([](TDialog& d) {
    d.Item(ID_LOT_TAILLE)->UserSetText("4");
    d.Notify(IDOK, BN_CLICKED);
    return (int)IDCANCEL;
  });
  prog().Modif();
  EXPECT_EQ(nouveau->GetTaille(), 4);
  EXPECT_EQ(Etat(), "Lot sélectionné : " + Texte(nouveau));

  // Launched when 3 pieces of Fraise's lot are finished: the click is asked for...
  LotStruct lc = RecProd(tour, 2);
  lc.typeEvent = EVENT_LOT_N_FINIES;
  lc.nbPieces = 3;
  prog().Ajoute(&lc);
  EXPECT_EQ(Etat(),
            "Cliquez le lot contrainte : le lot sera lancé quand 3 de ses pièces seront finies (Echap pour "
            "abandonner)");
  // ... and once Fraise's bar is clicked the lot made is told.
  prog().WMLButtonDown(91 - prog().GetDecalage(), Bas() - 74 - 7 - prog().GetDecalageY(), 0);
  ASSERT_NE(prog().pLotSelect, nouveau);
  EXPECT_EQ(prog().pLotSelect->GetTaille(), 2);
  EXPECT_EQ(Etat(), "Lot sélectionné : " + Texte(prog().pLotSelect));

  // "quand lot fini", then given up: the selection's text again.
  lc.typeEvent = EVENT_LOT_FINI;
  prog().Ajoute(&lc);
  EXPECT_EQ(Etat(), "Cliquez le lot contrainte : le lot sera lancé quand il sera fini (Echap pour abandonner)");
  EXPECT_TRUE(prog().AbandonneContrainte());
  EXPECT_EQ(Etat(), "Lot sélectionné : " + Texte(prog().pLotSelect));
}

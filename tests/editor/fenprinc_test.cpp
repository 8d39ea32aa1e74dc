// The main window's minute and resets, on a small workshop.
#include <gtest/gtest.h>

#include "reports/tfenhist.h"
#include "support/atelier.h"

namespace {

// Integer division gives the middle of the drawn rectangle, so a click there lands inside the
// image whatever its size.
POINT Centre(TImage* im) {
  RECT r = im->GetImageRect();
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

// Expenses of 3000 fall due at minutes 2400 and 4800, so the treasury goes 10000, 7000, 4000. The
// first deadline stops the clock but leaves it playable; the second also blocks it.
TEST(FenPrinc, FinsDeSemaineEtDepenses) {
  Atelier a;
  a.Tresorerie(10000, 3000);
  a.JusquA(2399);
  // Minute 2399 is the last one before the deadline, so nothing may have been deducted yet.
  EXPECT_EQ(a.tresor().tresor, 10000);
  a.Message();  // minute 2400: the clock pauses by itself after taking the expenses
  EXPECT_EQ(a.Minute(), 2400);
  EXPECT_EQ(a.temps().pAffTemps->enMarche, 0);
  EXPECT_EQ(a.temps().pAffTemps->bloque, 0);
  EXPECT_EQ(a.tresor().tresor, 7000);
  a.JusquA(4800);
  EXPECT_EQ(a.Minute(), 4800);
  EXPECT_EQ(a.temps().pAffTemps->bloque, 1);
  EXPECT_EQ(a.tresor().tresor, 4000);
  // Reaching the end of the run blocks the clock silently, unlike a bankruptcy, which shows a box.
  EXPECT_TRUE(a.ui().boxes.empty());
  // Blocked: a tick beyond the end only blocks again.
  a.fen().Top(4801);
  // Charging the expenses again here would leave 1000.
  EXPECT_EQ(a.tresor().tresor, 4000);
}

// The limit is a balance below zero after the deduction: 3000 - 3000 = 0 survives, 2999 - 3000 =
// -1 does not. A treasury that starts at -1 fails even with no expenses to pay.
TEST(FenPrinc, FailliteAMoinsUnPasAZero) {
  struct Cas {
    int32_t init, depenses;
    bool faillite;
  } cas[] = {{3000, 3000, false}, {2999, 3000, true}, {0, 0, false}, {-1, 0, true}};
  for (auto& c : cas) {
    // A bankruptcy leaves the clock blocked, so each case needs its own workshop.
    Atelier a;
    a.Tresorerie(c.init, c.depenses);
    a.JusquA(2400);
    EXPECT_EQ(a.temps().pAffTemps->bloque, c.faillite ? 1 : 0) << c.init;
    if (c.faillite) {
      ASSERT_EQ(a.ui().boxes.size(), 1u);
      EXPECT_EQ(a.ui().boxes[0].text, "La trésorerie ne peut absorber les dépenses fixes ==> RAZ ");
      EXPECT_EQ(a.ui().boxes[0].caption, "FAILLITE");
      EXPECT_EQ(a.ui().boxes[0].icon, (unsigned)MB_ICONSTOP);
      EXPECT_EQ(a.ui().boxes[0].owner, &a.fen());
      // Play is refused until a reset.
      a.temps().Play();
      // The refusal is added after the bankruptcy box, hence back() rather than index 0.
      EXPECT_EQ(a.ui().boxes.back().text, "Le temps ne peut être débloqué que par une RAZ");
    } else {
      EXPECT_TRUE(a.ui().boxes.empty());
    }
  }
}

TEST(FenPrinc, LesTroisRemisesAZero) {
  Atelier a;
  a.Tresorerie(10000, 0);
  TEntree* e = a.AjouteEntree("E", 100, 20, 100);
  TPoste* p = a.AjouteOperation("P", 1, 3, 2, 150, 100);
  TTransfert* l = a.Relie(e, p, 0, 5);
  // The quantity must be queued before the click, because the purchase asks for it during the
  // click.
  a.ui().QueueInput("4");
  POINT c = Centre(e);
  a.fen().WMLButtonDown(c.x, c.y, MK_LBUTTON);  // bought 4: recorded
  a.fen().WMLButtonDown(110, 130, MK_LBUTTON);  // sent along the link: recorded
  ASSERT_EQ(a.fen().GetPerroquet()->nbNoeud(), 2);
  p->LanceProd();
  a.JusquA(2);
  // The transfer takes 5 minutes, so at minute 2 the 4 parts are still on the link. They cost 4 x
  // 100, which brings 10000 down to 9600.
  EXPECT_EQ(l->GetNbEnCours(), 4);
  EXPECT_EQ(a.tresor().tresor, 9600);

  a.fen().RAZFen();  // keeps the recorder
  EXPECT_EQ(a.Minute(), 0);
  EXPECT_EQ(a.tresor().tresor, 10000);
  EXPECT_EQ(l->GetNbEnCours(), 0);
  EXPECT_EQ(e->GetNbAchetes(), 0);
  EXPECT_EQ(p->GetEtat(), INACTIF);  // launched before the reset: lance stays
  EXPECT_EQ(a.fen().GetPerroquet()->nbNoeud(), 2);

  a.fen().LancePerroquet();  // keeps the recorder and starts the clock
  EXPECT_EQ(a.temps().pAffTemps->enMarche, 1);
  EXPECT_EQ(a.fen().GetPerroquet()->nbNoeud(), 2);

  // Both charts are painted first to use up earlier paint requests; one still pending after the
  // reset must then come from the reset itself.
  a.fen().pFenHisto->UpdateWindow();
  a.fen().pFenMach->UpdateWindow();
  a.fen().RAZFenPrinc();  // erases it
  EXPECT_EQ(a.fen().GetPerroquet()->nbNoeud(), 0);
  // The charts are redrawn from the cleared record, not left showing the old run.
  EXPECT_TRUE(a.fen().pFenHisto->HasPendingPaint());
  EXPECT_TRUE(a.fen().pFenMach->HasPendingPaint());
  EXPECT_EQ(a.temps().pAffTemps->enMarche, 0);
}

// Stations A and B share machine 3 while C has machine 1. Launching B must take the machine from A
// and leave C alone.
TEST(FenPrinc, ExclusiviteMachine) {
  Atelier a;
  TPoste* p1 = a.AjouteOperation("A", 3, 10, 2, 20, 20);
  TPoste* p2 = a.AjouteOperation("B", 3, 10, 2, 120, 20);
  TPoste* p3 = a.AjouteOperation("C", 1, 10, 2, 220, 20);
  p1->LanceProd();
  p3->LanceProd();
  a.JusquA(4);
  EXPECT_EQ(p1->GetEtat(), REGLAGE);
  p2->LanceProd();
  EXPECT_EQ(p1->GetEtat(), INACTIF);
  EXPECT_EQ(p2->GetEtat(), REGLAGE);
  EXPECT_EQ(p3->GetEtat(), REGLAGE);  // another machine: untouched
  a.JusquA(10);
  // C began its 10-minute set-up at minute 0 and is done. B began at minute 4, so it needs until
  // minute 14.
  EXPECT_EQ(p3->GetEtat(), ATTENTE);
  EXPECT_EQ(p2->GetEtat(), REGLAGE);  // its set-up started again at minute 4
}

// The expected values fit adding 2, then dividing by 5 with truncation toward zero: 8 gives 10 / 5
// = 2, so 10, while -8 gives -6 / 5 = -1, so -5 and not -10.
TEST(FenPrinc, GrilleArrondi) {
  Atelier a;
  struct Cas {
    int v, attendu;
  } cas[] = {{7, 5}, {8, 10}, {-7, -5}, {-8, -5}, {0, 0}, {37, 35}, {62, 60}, {12, 10}, {13, 15}};
  for (auto& c : cas) EXPECT_EQ(a.fen().Arrondi(c.v), c.attendu) << c.v;
  // A zero grid turns rounding off, and the value must come back unchanged rather than be divided
  // by zero.
  a.fen().grille = 0;
  EXPECT_EQ(a.fen().Arrondi(37), 37);
}

TEST(FenPrinc, ClicsRefusesEnBisOuProg) {
  Atelier a;
  TEntree* e = a.AjouteEntree("E", 100, 20, 100);
  a.temps().SetEtatExec(PROG);
  POINT c = Centre(e);
  a.fen().WMLButtonDown(c.x, c.y, MK_LBUTTON);
  a.fen().WMRButtonDown(c.x, c.y, MK_RBUTTON);
  // One box per button: the left and the right click are each refused.
  ASSERT_EQ(a.ui().boxes.size(), 2u);
  for (auto& b : a.ui().boxes) {
    EXPECT_EQ(b.text, "Action impossible : BIS ou PROG  en cours ");
    EXPECT_EQ(b.caption, "Simulation Automatique");
  }
  EXPECT_TRUE(a.ui().dialogsSeen.empty());  // no purchase dialog
}

TEST(FenPrinc, MenuFenetreMontreEtCache) {
  Atelier a;
  TFenTresor* t = a.fen().pFenTresor;
  ASSERT_TRUE(t->IsWindowVisible());
  // Command 21 is a toggle: the same command hides the treasury window and then shows it again,
  // and the menu's check mark has to follow both times.
  a.fen().WMCommand(21, 0);
  EXPECT_FALSE(t->IsWindowVisible());
  EXPECT_FALSE(a.fen().menu->IsChecked(21));
  a.fen().WMCommand(21, 0);
  EXPECT_TRUE(t->IsWindowVisible());
  EXPECT_TRUE(a.fen().menu->IsChecked(21));
}

TEST(FenPrinc, FermetureDemandeConfirmation) {
  Atelier a;
  // The answer is queued first because CanClose() asks its question before it returns.
  a.ui().QueueAnswer(IDCANCEL);
  EXPECT_FALSE(a.fen().CanClose());
  EXPECT_EQ(a.ui().boxes.back().text, "Confirmez la sortie ?");
  EXPECT_EQ(a.ui().boxes.back().caption, "Quitter KAV ?");
  EXPECT_EQ(a.ui().boxes.back().icon, (unsigned)MB_ICONQUESTION);
  a.ui().QueueAnswer(IDOK);
  EXPECT_TRUE(a.fen().CanClose());
}

// Treasury: sales and purchases, weekly expenses, the window's bars.
#include <gtest/gtest.h>

#include "engine/tresor.h"

#include <algorithm>

#include "platform/qt_dc.h"

namespace {

TresorStruct Lit(const TFenTresor& t) {
  TresorStruct s;
  t.GetTresorStruct(s);
  return s;
}

void Parametre(TFenTresor& t, int32_t init, int32_t depenses) {
  TresorStruct s;
  s.tresorInit = init;
  s.depenses = depenses;
  s.tresor = 777;  // ignored
  s.ventes = 888;
  s.achats = -999;
  t.SetTresorStruct(s);
}

TEST(Tresor, NewTreasuryIsEmpty) {
  TFenTresor t(nullptr, "Trésorerie");
  TresorStruct s = Lit(t);
  EXPECT_EQ(s.tresorInit, 0);
  EXPECT_EQ(s.depenses, 0);
  EXPECT_EQ(s.tresor, 0);
  EXPECT_EQ(s.ventes, 0);
  EXPECT_EQ(s.achats, 0);
}

TEST(Tresor, SalesAndPurchasesAreKeptApart) {
  TFenTresor t(nullptr, "Trésorerie");
  Parametre(t, 10000, 3000);
  TresorStruct s = Lit(t);
  EXPECT_EQ(s.tresor, 10000);
  EXPECT_EQ(s.ventes, 0);
  EXPECT_EQ(s.achats, 0);
  t.Ajoute(40000);
  t.Ajoute(-25000);
  s = Lit(t);
  EXPECT_EQ(s.ventes, 40000);
  EXPECT_EQ(s.achats, -25000);
  EXPECT_EQ(s.tresor, 25000);
  t.Ajoute(0);  // counts as a purchase of nothing
  EXPECT_EQ(Lit(t).ventes, 40000);
  EXPECT_EQ(Lit(t).achats, -25000);
  EXPECT_EQ(Lit(t).tresor, 25000);
}

TEST(Tresor, WeeklyExpensesJudgeBankruptcy) {
  struct {
    int32_t tresor, depenses;
    int ok;
    int32_t apres;
  } cas[] = {{3000, 3000, 1, 0}, {2999, 3000, 0, -1}, {10000, 3000, 1, 7000}, {-50, 0, 0, -50}, {100, -200, 1, 300}};
  for (auto& c : cas) {
    TFenTresor t(nullptr, "Trésorerie");
    Parametre(t, c.tresor, c.depenses);
    EXPECT_EQ(t.RetrancheDepense(), c.ok) << c.tresor << " " << c.depenses;
    EXPECT_EQ(Lit(t).tresor, c.apres);
  }
}

TEST(Tresor, ResetAndNewParametersRestartTheRun) {
  TFenTresor t(nullptr, "Trésorerie");
  Parametre(t, 5000, 100);
  t.Ajoute(300);
  t.Ajoute(-700);
  t.RetrancheDepense();
  t.RAZTresor();
  TresorStruct s = Lit(t);
  EXPECT_EQ(s.tresor, 5000);
  EXPECT_EQ(s.ventes, 0);
  EXPECT_EQ(s.achats, 0);
  EXPECT_EQ(s.depenses, 100);

  t.Ajoute(1234);
  Parametre(t, 8000, 50);
  s = Lit(t);
  EXPECT_EQ(s.tresorInit, 8000);
  EXPECT_EQ(s.depenses, 50);
  EXPECT_EQ(s.tresor, 8000);
  EXPECT_EQ(s.ventes, 0);
}

// Window

COLORREF Px(const TBitmap& b, int x, int y) { return b.GetPixel(x, y) & 0xFFFFFF; }

// Length of the run of a colour starting at (x, y) to the right.
int Longueur(const TBitmap& b, int x, int y, COLORREF c) {
  int n = 0;
  while (x + n < b.Width() && Px(b, x + n, y) == c) ++n;
  return n;
}

TEST(TresorFenetre, BarsAreOnePixelForTwentyUnits) {
  TFenTresor t(nullptr, "Trésorerie");
  Parametre(t, 10000, 3000);
  TBitmap b(1130, 130);
  TQtDC dc(b);
  t.Paint(dc, true, RECT{0, 0, 1130, 130});
  const COLORREF rouge = RGB(255, 0, 0), jaune = RGB(255, 255, 0), noir = 0, blanc = RGB(255, 255, 255);
  // Expenses: (110, 20) to (260, 32), black outline, red inside.
  EXPECT_EQ(Px(b, 110, 25), noir);
  EXPECT_EQ(Longueur(b, 111, 25, rouge), 148);
  EXPECT_EQ(Px(b, 259, 25), noir);
  EXPECT_EQ(Px(b, 260, 25), blanc);
  EXPECT_EQ(Px(b, 150, 20), noir);
  EXPECT_EQ(Px(b, 150, 21), rouge);
  EXPECT_EQ(Px(b, 150, 30), rouge);
  EXPECT_EQ(Px(b, 150, 31), noir);
  EXPECT_EQ(Px(b, 150, 32), blanc);
  // Treasury: (110, 40) to (610, 52).
  EXPECT_EQ(Px(b, 110, 45), noir);
  EXPECT_EQ(Longueur(b, 111, 45, jaune), 498);
  EXPECT_EQ(Px(b, 609, 45), noir);
  EXPECT_EQ(Px(b, 610, 45), blanc);
  EXPECT_EQ(Px(b, 300, 40), noir);
  EXPECT_EQ(Px(b, 300, 51), noir);
  EXPECT_EQ(Px(b, 300, 52), blanc);
  // Both texts are written left of the bars, in black.
  int encre20 = 0, encre40 = 0;
  for (int y = 18; y < 34; ++y)
    for (int x = 0; x < 110; ++x) encre20 += Px(b, x, y) == noir;
  for (int y = 38; y < 54; ++y)
    for (int x = 0; x < 110; ++x) encre40 += Px(b, x, y) == noir;
  EXPECT_GT(encre20, 0);
  EXPECT_GT(encre40, 0);
}

TEST(TresorFenetre, NegativeTreasuryHasNoYellowBar) {
  TFenTresor t(nullptr, "Trésorerie");
  Parametre(t, 1000, 3000);
  t.RetrancheDepense();
  TBitmap b(1130, 130);
  TQtDC dc(b);
  t.Paint(dc, true, RECT{0, 0, 1130, 130});
  int jaunes = 0;
  for (int y = 0; y < 130; ++y)
    for (int x = 0; x < 1130; ++x) jaunes += Px(b, x, y) == RGB(255, 255, 0);
  EXPECT_EQ(jaunes, 0);
  EXPECT_EQ(Px(b, 111, 45), RGB(255, 255, 255));
}

TEST(TresorFenetre, WindowClassAndPlacement) {
  TWindow parent(nullptr, "V.U.Z.");
  TFenTresor* t = new TFenTresor(&parent, "Trésorerie");
  EXPECT_STREQ(t->GetClassName(), "Fenetre Trésorerie");
  TWindowClass wc;
  t->GetWindowClass(wc);
  EXPECT_EQ(wc.icon, "ICON_TRESOR");
  EXPECT_EQ(t->Attr.X, 211);
  EXPECT_EQ(t->Attr.Y, 10);
  EXPECT_EQ(t->Attr.W, 100);
  EXPECT_EQ(t->Attr.H, 130);
  EXPECT_TRUE(t->Attr.Style & WS_HSCROLL);
  EXPECT_TRUE(t->Attr.Style & WS_CHILD);
  EXPECT_TRUE(t->Attr.Style & WS_MAXIMIZEBOX);
  ASSERT_NE(t->Scroller, nullptr);
  EXPECT_EQ(t->Scroller->XUnit, 5);
  EXPECT_EQ(t->Scroller->YUnit, 5);
  EXPECT_EQ(t->Scroller->XRange, 226);
  EXPECT_EQ(t->Scroller->YRange, 0);
}

// Painted through the window: the bars scroll with the content.
TEST(TresorFenetre, SurfaceShowsTheScrolledBars) {
  TWindow parent(nullptr, "V.U.Z.");
  parent.Attr.W = 900;
  parent.Attr.H = 400;
  TFenTresor* t = new TFenTresor(&parent, "Trésorerie");
  t->Attr.W = 700;
  ASSERT_TRUE(parent.Create());
  Parametre(*t, 10000, 3000);
  t->UpdateWindow();
  const TBitmap& s = t->Surface();
  ASSERT_GT(s.Width(), 300);
  EXPECT_EQ(Px(s, 150, 25), RGB(255, 0, 0));
  EXPECT_EQ(Px(s, 259, 25), 0u);
  EXPECT_EQ(Px(s, 260, 25), RGB(255, 255, 255));
  t->Scroller->ScrollTo(20, 0);  // 100 pixels
  t->UpdateWindow();
  EXPECT_EQ(Px(t->Surface(), 159, 25), 0u);
  EXPECT_EQ(Px(t->Surface(), 160, 25), RGB(255, 255, 255));
  EXPECT_EQ(Px(t->Surface(), 100, 45), RGB(255, 255, 0));
}

}  // namespace

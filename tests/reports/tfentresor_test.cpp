// The treasury's window: its bars, its class and place, its surface following the treasury.
#include <gtest/gtest.h>

#include "reports/tfentresor.h"

#include <algorithm>

#include "platform/qt_dc.h"

namespace {

// Loads the treasury through SetTresorStruct. The bars expected below depend only on init and
// depenses: with init 10000 the yellow bar measures 10000, not the 777 put in tresor.
void Parametre(TTresor& t, int32_t init, int32_t depenses) {
  TresorStruct s;
  s.tresorInit = init;
  s.depenses = depenses;
  s.tresor = 777;  // ignored
  s.ventes = 888;
  s.achats = -999;
  t.SetTresorStruct(s);
}

// Keeps the low 24 bits, so that a pixel compares equal to an RGB() value whatever its top byte
// holds.
COLORREF Px(const TBitmap& b, int x, int y) { return b.GetPixel(x, y) & 0xFFFFFF; }

// Length of the run of a colour starting at (x, y) to the right.
int Longueur(const TBitmap& b, int x, int y, COLORREF c) {
  // Gives 0 when the starting pixel already has another colour; the width test ends a run that
  // reaches the right edge.
  int n = 0;
  while (x + n < b.Width() && Px(b, x + n, y) == c) ++n;
  return n;
}

TEST(TresorFenetre, LesBarresFontUnPixelPourVingtUnites) {
  TTresor m;
  // With no parent and no Create, Paint is called directly on the bitmap's context, so coordinates
  // are those of the drawing, without scrolling or frame.
  TFenTresor t(nullptr, "Trésorerie", &m);
  Parametre(m, 10000, 3000);
  TBitmap b(1130, 130);
  TQtDC dc(b);
  t.Paint(dc, true, RECT{0, 0, 1130, 130});
  const COLORREF rouge = RGB(255, 0, 0), jaune = RGB(255, 255, 0), noir = 0, blanc = RGB(255, 255, 255);
  // Expenses: (110, 20) to (260, 32), black outline, red inside.
  EXPECT_EQ(Px(b, 110, 25), noir);
  // 3000 / 20 = 150 columns, 110 to 259; the outline takes the first and the last, which leaves
  // 148 red.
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
  // 10000 / 20 = 500 columns, less the two of the outline.
  EXPECT_EQ(Longueur(b, 111, 45, jaune), 498);
  EXPECT_EQ(Px(b, 609, 45), noir);
  EXPECT_EQ(Px(b, 610, 45), blanc);
  EXPECT_EQ(Px(b, 300, 40), noir);
  EXPECT_EQ(Px(b, 300, 51), noir);
  EXPECT_EQ(Px(b, 300, 52), blanc);
  // Both texts are written left of the bars, in black.
  int encre20 = 0, encre40 = 0;
  // Counts black pixels in a band around each bar's height instead of comparing glyphs, so the
  // font's exact shapes do not matter.
  for (int y = 18; y < 34; ++y)
    for (int x = 0; x < 110; ++x) encre20 += Px(b, x, y) == noir;
  for (int y = 38; y < 54; ++y)
    for (int x = 0; x < 110; ++x) encre40 += Px(b, x, y) == noir;
  EXPECT_GT(encre20, 0);
  EXPECT_GT(encre40, 0);
}

TEST(TresorFenetre, UneTresorerieNegativeNAPasDeBarreJaune) {
  TTresor m;
  TFenTresor t(nullptr, "Trésorerie", &m);
  Parametre(m, 1000, 3000);
  // Must follow Parametre, which sets the treasury: 1000 - 3000 leaves -2000.
  m.RetrancheDepense();
  TBitmap b(1130, 130);
  TQtDC dc(b);
  t.Paint(dc, true, RECT{0, 0, 1130, 130});
  int jaunes = 0;
  for (int y = 0; y < 130; ++y)
    for (int x = 0; x < 1130; ++x) jaunes += Px(b, x, y) == RGB(255, 255, 0);
  EXPECT_EQ(jaunes, 0);
  // Where the first yellow pixel inside the outline would be.
  EXPECT_EQ(Px(b, 111, 45), RGB(255, 255, 255));
}

TEST(TresorFenetre, ClasseDeFenetreEtPlacement) {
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
  // 226 units of 5 pixels make 1130, the width of the bitmaps painted above.
  EXPECT_EQ(t->Scroller->XRange, 226);
  EXPECT_EQ(t->Scroller->YRange, 0);
}

// Painted through the window: the bars scroll with the content.
TEST(TresorFenetre, LaSurfaceMontreLesBarresDefilees) {
  TWindow parent(nullptr, "V.U.Z.");
  parent.Attr.W = 900;
  parent.Attr.H = 400;
  TTresor m;
  TFenTresor* t = new TFenTresor(&parent, "Trésorerie", &m);
  // Replaces the default width of 100 before Create; the pixels read below go up to x = 260.
  t->Attr.W = 700;
  ASSERT_TRUE(parent.Create());
  Parametre(m, 10000, 3000);
  t->UpdateWindow();
  const TBitmap& s = t->Surface();
  ASSERT_GT(s.Width(), 300);
  EXPECT_EQ(Px(s, 150, 25), RGB(255, 0, 0));
  EXPECT_EQ(Px(s, 259, 25), 0u);
  EXPECT_EQ(Px(s, 260, 25), RGB(255, 255, 255));
  t->Scroller->ScrollTo(20, 0);  // 100 pixels
  t->UpdateWindow();
  // The outline's right edge, at 259 in the drawing, now shows at 259 - 100 = 159.
  EXPECT_EQ(Px(t->Surface(), 159, 25), 0u);
  EXPECT_EQ(Px(t->Surface(), 160, 25), RGB(255, 255, 255));
  // Column 200 of the drawing, inside the yellow bar.
  EXPECT_EQ(Px(t->Surface(), 100, 45), RGB(255, 255, 0));
}

}  // namespace

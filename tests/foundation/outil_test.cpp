// The drawing kit: its pens, brushes and fonts as they come out on a surface.
#include <gtest/gtest.h>
#include "foundation/outil.h"
#include "platform/qt_dc.h"

namespace {

// Draws with the kit's pens, brushes and fonts on a white in-memory bitmap, then reads the pixels
// back. CountNot, which counts the pixels that differ from a background, backs up the single-pixel
// checks: an exact total shows that nothing was painted outside the expected shape. Each test that
// draws has its own bitmap and device context, so no ink carries over from one to another.
int CountNot(const TBitmap& b, COLORREF bg) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += b.GetPixel(x, y) != bg;
  return n;
}

TEST(Outil, LeCrayonNoirTraceUnTraitNoirDUnPixel) {
  TBitmap bmp(30, 30, RGB(255, 255, 255));
  TQtDC dc(bmp);
  Pen.Select(dc, NOIR);
  dc.MoveTo(5, 10);
  dc.LineTo(25, 10);
  dc.MoveTo(3, 2);
  dc.LineTo(3, 20);
  for (int x = 5; x < 25; ++x) {
    EXPECT_EQ(bmp.GetPixel(x, 10), RGB(0, 0, 0)) << x;
    EXPECT_EQ(bmp.GetPixel(x, 9), RGB(255, 255, 255)) << x;
    EXPECT_EQ(bmp.GetPixel(x, 11), RGB(255, 255, 255)) << x;
  }
  EXPECT_EQ(bmp.GetPixel(2, 12), RGB(255, 255, 255));
  EXPECT_EQ(bmp.GetPixel(4, 12), RGB(255, 255, 255));
  // LineTo leaves out its end point: the horizontal line covers x 5 to 24, 20 pixels, and the
  // vertical one y 2 to 19, 18 pixels. They do not cross, so no pixel is counted twice.
  EXPECT_EQ(CountNot(bmp, RGB(255, 255, 255)), 20 + 18);
}

TEST(Outil, LaBrosseGrisClairRemplitA192) {
  TBitmap bmp(20, 20, RGB(255, 255, 255));
  TQtDC dc(bmp);
  Brush.Select(dc, GRIS_CLAIR);
  EXPECT_EQ(dc.GetBrush(), Brush.Get(GRIS_CLAIR));
  // Without an outline, Rectangle fills one pixel less each way, so 0 to 11 gives 10 by 10.
  // FillRect covers 12 to 19, 8 by 8, for 164 pixels in all.
  dc.SelectObject(GetStockPen(NULL_PEN));
  dc.Rectangle(0, 0, 11, 11);
  RECT rc{12, 12, 20, 20};
  dc.FillRect(rc, Brush.Get(GRIS_CLAIR));
  EXPECT_EQ(bmp.GetPixel(5, 5), RGB(192, 192, 192));
  EXPECT_EQ(bmp.GetPixel(19, 19), RGB(192, 192, 192));
  EXPECT_EQ(CountNot(bmp, RGB(255, 255, 255)), 10 * 10 + 8 * 8);
}

TEST(Outil, CrayonsEtBrossesSuiventLaTableDesCouleurs) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(Pen.Get(CouleurEnum(i))->Color, TabCouleur[i]);
    EXPECT_EQ(Pen.Get(CouleurEnum(i))->Width, 1);
    EXPECT_EQ(Brush.Get(CouleurEnum(i))->Color, TabCouleur[i]);
  }
}

TEST(Outil, LaPoliceZeroEstCelleDuSystemeEtLesPolicesUnEtDeuxNeDifferentQueParLaGraisse) {
  TBitmap bmp(200, 60, RGB(255, 255, 255));
  TQtDC dc(bmp);
  Font.Select(dc, SYSTEME);
  EXPECT_EQ(dc.GetFont(), GetStockFont(SYSTEM_FONT));

  TFont* normal = Font.Get(NORMAL);
  TFont* bold = Font.Get(GRAS);
  EXPECT_EQ(normal->Face, bold->Face);
  EXPECT_EQ(normal->Height, bold->Height);
  EXPECT_EQ(normal->Italic, bold->Italic);
  EXPECT_EQ(normal->Weight, FW_NORMAL);
  EXPECT_EQ(bold->Weight, FW_BOLD);

  TEXTMETRIC tmNormal, tmBold;
  Font.Select(dc, NORMAL);
  dc.GetTextMetrics(tmNormal);
  dc.TextOut(0, 0, "Production");
  const int inkNormal = CountNot(bmp, RGB(255, 255, 255));
  Font.Select(dc, GRAS);
  dc.GetTextMetrics(tmBold);
  dc.TextOut(0, 30, "Production");
  // The first text is still on the bitmap, so its count is taken off.
  const int inkBold = CountNot(bmp, RGB(255, 255, 255)) - inkNormal;
  EXPECT_EQ(tmNormal.tmHeight, 12);
  EXPECT_EQ(tmBold.tmHeight, tmNormal.tmHeight);
  EXPECT_EQ(tmBold.tmAscent, tmNormal.tmAscent);
  EXPECT_GT(inkBold, inkNormal);  // the same glyphs, heavier
}

}  // namespace

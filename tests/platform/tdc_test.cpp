// Drawing semantics of the device context, checked on bitmap pixels.
#include <gtest/gtest.h>
#include <QImage>
#include <vector>
#include "platform/capture.h"
#include "platform/qt_bridge.h"
#include "platform/qt_dc.h"
#include "platform/resources.h"

namespace {

// Draws through device contexts on small bitmaps, then reads single pixels, counts or bounding
// boxes back and compares them with values worked out by hand. InkBox, Count and SamePixels do the
// reading, while TextLog gathers the text boxes that the contexts report through a global hook.
// Most of the tests build their own bitmap and context, so state such as the pen, raster operation
// or clip does not pass between them. The last parts compare pictures and text with what Qt itself
// reads or paints.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// As a background, grey differs from both the default black outline and the default white inside,
// so that either one shows up as ink.
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Bounding box of the pixels that are not the background colour (empty when none).
RECT InkBox(const TBitmap& b, COLORREF bg) {
  // Starts inside out, left and top at their maximum and right and bottom at 0, so that the first
  // ink pixel sets all four sides. A lone pixel at (3, 4) gives {3, 4, 4, 5}.
  RECT r{b.Width(), b.Height(), 0, 0};
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.GetPixel(x, y) != bg) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
      }
  // Without ink the box is still inside out. It is turned into the zero RECT so that callers can
  // compare it with RECT{}.
  return r.IsEmpty() ? RECT{} : r;
}

// The area is half open like any RECT: right and bottom are left out. Coordinates off the bitmap
// read as 0xFFFFFFFF, which equals no RGB colour, so they add nothing.
int Count(const TBitmap& b, COLORREF c, const RECT& area) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) n += b.GetPixel(x, y) == c;
  return n;
}

// Sizes are compared first, since the loops run over the bounds of the first bitmap only.
bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
  return true;
}

// Collects what the contexts report of the texts they draw.
struct TextLog {
  std::vector<TTextDrawn> drawn;
  TextLog() {
    // The hook keeps a pointer to this object, so a log must stay where it was built until its
    // destructor removes the hook.
    SetTextHook([this](const TTextDrawn& t) { drawn.push_back(t); });
  }
  ~TextLog() { SetTextHook(nullptr); }
};

TEST(TdcEtat, ParDefautUnContourNoirSurUnInterieurBlanc) {
  TBitmap bmp(20, 20, kGrey);
  TQtDC dc(bmp);
  // Stock objects are compared by address: asking twice for the same one must give the same
  // object.
  EXPECT_EQ(dc.GetPen(), GetStockPen(BLACK_PEN));
  EXPECT_EQ(dc.GetBrush(), GetStockBrush(WHITE_BRUSH));
  EXPECT_EQ(dc.GetFont(), GetStockFont(SYSTEM_FONT));
  EXPECT_EQ(dc.GetTextColor(), kBlack);
  EXPECT_EQ(dc.GetBkColor(), kWhite);
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(dc.GetTextAlign(), unsigned(TA_LEFT | TA_TOP));
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
  EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
  EXPECT_EQ(dc.GetCurrentPosition(), (POINT{0, 0}));
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 20);
  EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 20);
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
  dc.Rectangle(2, 2, 8, 8);
  EXPECT_EQ(bmp.GetPixel(2, 2), kBlack);
  EXPECT_EQ(bmp.GetPixel(5, 5), kWhite);
  // Selection answers the former object.
  TPen red(PS_SOLID, 1, kRed);
  EXPECT_EQ(dc.SelectObject(&red), GetStockPen(BLACK_PEN));
  // Besides answering the red pen, this leaves the context on a stock pen before red, declared
  // after dc, is destroyed.
  EXPECT_EQ(dc.SelectObject(GetStockPen(NULL_PEN)), &red);
}

TEST(TdcStock, LesObjetsOntLeursCouleursEtHauteursDeCellule) {
  EXPECT_EQ(GetStockBrush(LTGRAY_BRUSH)->Color, kGrey);
  EXPECT_EQ(GetStockBrush(WHITE_BRUSH)->Color, kWhite);
  EXPECT_EQ(GetStockBrush(BLACK_BRUSH)->Color, kBlack);
  EXPECT_TRUE(GetStockBrush(NULL_BRUSH)->IsNull);
  // The hollow brush is one shared object, whether reached through the stock or through TBrush.
  EXPECT_EQ(GetStockBrush(NULL_BRUSH), TBrush::Hollow());
  EXPECT_EQ(GetStockPen(NULL_PEN)->Style, PS_NULL);
  EXPECT_EQ(GetStockPen(WHITE_PEN)->Color, kWhite);

  TBitmap bmp(10, 10);
  TQtDC dc(bmp);
  TEXTMETRIC tm;
  dc.SelectObject(GetStockFont(ANSI_VAR_FONT));
  dc.GetTextMetrics(tm);
  EXPECT_EQ(tm.tmHeight, 13);
  // Ascent and descent must share out the whole cell with no gap, because baseline alignment
  // places the top of a text box from tmAscent.
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  EXPECT_EQ(dc.GetTextExtent("x").cy, 13);
  dc.SelectObject(GetStockFont(SYSTEM_FONT));
  dc.GetTextMetrics(tm);
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_GT(tm.tmAveCharWidth, 0);
}

TEST(TdcPolice, LaHauteurDeCelluleEstCelleDemandeeEtUnePoliceInconnueEstSansEmpattement) {
  TBitmap bmp(10, 10);
  TQtDC dc(bmp);
  for (int h : {8, 10, 12, 13, 16, 17, 23, 40}) {
    TFont helv("Helv", h, FW_NORMAL);
    dc.SelectObject(&helv);
    TEXTMETRIC tm;
    dc.GetTextMetrics(tm);
    EXPECT_EQ(tm.tmHeight, h);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, h);
    EXPECT_EQ(dc.GetTextExtent("Wagon").cy, h);
    // helv dies at the end of each turn while dc lives on, so the context must let go of it first.
    dc.SelectObject(GetStockFont(SYSTEM_FONT));
  }
  TFont helv("Helv", 12, FW_NORMAL), unknown("No Such Face At All", 12, FW_NORMAL);
  // An unknown face falls back on the family that "Helv" resolves to, instead of whatever the
  // toolkit would choose.
  EXPECT_EQ(QFontOf(&helv).family(), QFontOf(&unknown).family());
  // The strategy is a set of flags, hence the mask. Without smoothing, glyph pixels have exactly
  // the text colour, which the tests that count colours rely on.
  EXPECT_EQ(QFontOf(&helv).styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
}

// Lines leave out their end point, in every direction.
TEST(TdcTrait, LePointDArriveeNEstPasDessine) {
  struct Case {
    int x0, y0, x1, y1;
  };
  // Horizontal, vertical, diagonal, shallow and steep lines, each with its reverse: leaving out
  // the end point must not depend on which way the line is traced.
  const Case cases[] = {{2, 5, 12, 5},  {12, 5, 2, 5}, {5, 2, 5, 12}, {5, 12, 5, 2}, {2, 2, 12, 12},
                        {12, 12, 2, 2}, {2, 3, 14, 8}, {3, 2, 8, 14}, {14, 8, 2, 3}};
  for (const Case& c : cases) {
    TBitmap bmp(20, 20);
    TQtDC dc(bmp);
    dc.MoveTo(c.x0, c.y0);
    dc.LineTo(c.x1, c.y1);
    SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
    EXPECT_EQ(bmp.GetPixel(c.x0, c.y0), kBlack);
    EXPECT_EQ(bmp.GetPixel(c.x1, c.y1), kWhite);
    // One pixel per step along the longer axis, with the end left out: (2,3) to (14,8) gives
    // max(12, 5) = 12 pixels.
    EXPECT_EQ(Count(bmp, kBlack, {0, 0, 20, 20}), std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0)));
    EXPECT_EQ(dc.GetCurrentPosition(), (POINT{c.x1, c.y1}));
  }
}

TEST(TdcTrait, PolylineEnchaineLesTraitsSansLeDernierPoint) {
  TBitmap bmp(20, 20);
  TQtDC dc(bmp);
  const POINT pts[] = {{2, 2}, {10, 2}, {10, 10}};
  dc.Polyline(pts, 3);
  EXPECT_EQ(bmp.GetPixel(2, 2), kBlack);
  EXPECT_EQ(bmp.GetPixel(10, 2), kBlack);  // the middle point, drawn by the second segment
  EXPECT_EQ(bmp.GetPixel(10, 9), kBlack);
  EXPECT_EQ(bmp.GetPixel(10, 10), kWhite);
  // Each segment gives 8 pixels. The corner (10, 2) is left out by the first and drawn by the
  // second, so it counts once.
  EXPECT_EQ(Count(bmp, kBlack, {0, 0, 20, 20}), 16);
}

TEST(TdcTrait, LePointilleAlterneEtNeRemplitLesIntervallesQuOpaque) {
  TPen dot(PS_DOT, 1, kBlack);
  for (int mode : {OPAQUE, TRANSPARENT}) {
    TBitmap bmp(20, 3, kGrey);
    TQtDC dc(bmp);
    dc.SelectObject(&dot);
    dc.SetBkMode(mode);
    dc.SetBkColor(kRed);
    dc.MoveTo(0, 1);
    dc.LineTo(10, 1);
    const COLORREF gap = mode == OPAQUE ? kRed : kGrey;
    // The pattern starts with a drawn pixel at the start point and changes at each pixel: even x
    // are black, odd x are gaps. A gap takes the background colour in opaque mode and keeps the
    // bitmap's grey otherwise.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(bmp.GetPixel(x, 1), x % 2 == 0 ? kBlack : gap) << mode << " x=" << x;
    EXPECT_EQ(bmp.GetPixel(10, 1), kGrey);
  }
  TBitmap bmp(20, 3, kGrey);
  TQtDC dc(bmp);
  dc.SelectObject(GetStockPen(NULL_PEN));
  dc.MoveTo(0, 1);
  dc.LineTo(10, 1);
  EXPECT_EQ(InkBox(bmp, kGrey), RECT{});
}

// Pixel results of every binary raster operation, for a pen drawn over a known pixel.
TEST(TdcRop2, ChaqueOperationCombineCrayonEtDestination) {
  // The two colours mix set and clear bits in each channel so that the operations give different
  // results. For the first channel, 0xF0 and 0xCC give 0x3C by XOR, 0xC0 by AND, 0xFC by OR and
  // 0x30 for pen & ~dst.
  const COLORREF pen = RGB(0xF0, 0x0F, 0x55), dst = RGB(0xCC, 0xAA, 0x0F);
  // The complement also sets the unused top byte of the 32-bit value, so it is masked off before
  // comparing with a colour.
  auto rgb = [](uint32_t v) { return (COLORREF)(v & 0xFFFFFF); };
  struct Case {
    int rop;
    COLORREF expect;
  };
  const Case cases[] = {
      {R2_COPYPEN, pen},
      {R2_XORPEN, rgb(pen ^ dst)},
      {R2_MASKPEN, rgb(pen & dst)},
      {R2_MASKPENNOT, rgb(pen & ~dst)},
      {R2_NOT, rgb(~dst)},
      {R2_BLACK, kBlack},
      {R2_WHITE, kWhite},
      {R2_NOP, dst},
      {R2_MERGEPEN, rgb(pen | dst)},
  };
  TPen p(PS_SOLID, 1, pen);
  TBrush b(pen);
  for (const Case& c : cases) {
    TBitmap bmp(10, 10, dst);
    TQtDC dc(bmp);
    dc.SelectObject(&p);
    dc.SelectObject(&b);
    // SetROP2 answers the former mode, which is R2_COPYPEN each time because every case has a new
    // context.
    EXPECT_EQ(dc.SetROP2(c.rop), R2_COPYPEN);
    dc.MoveTo(0, 0);
    dc.LineTo(3, 0);
    dc.Rectangle(4, 4, 9, 9);  // outline by the pen, inside by the brush: both through the operation
    EXPECT_EQ(bmp.GetPixel(1, 0), c.expect) << "rop " << c.rop;
    EXPECT_EQ(bmp.GetPixel(4, 4), c.expect) << "rop " << c.rop;
    EXPECT_EQ(bmp.GetPixel(6, 6), c.expect) << "rop " << c.rop;
    // The corner (9, 9) is outside the rectangle, so even R2_BLACK or R2_NOT must leave it alone.
    EXPECT_EQ(bmp.GetPixel(9, 9), dst);
  }
}

TEST(TdcRop2, XorDessineDeuxFoisLaisseLaSurfaceIntacte) {
  TBitmap bmp(60, 40, kWhite);
  {
    TQtDC dc(bmp);
    TBrush red(kRed);
    dc.SelectObject(&red);
    dc.Rectangle(5, 5, 30, 25);
    dc.TextOut(20, 20, "Poste");
  }
  const TBitmap before(bmp);
  TQtDC dc(bmp);
  TPen pen(PS_SOLID, 1, kBlue);
  dc.SelectObject(&pen);
  dc.SelectObject(GetStockBrush(NULL_BRUSH));
  dc.SetROP2(R2_XORPEN);
  auto draw = [&] {
    dc.MoveTo(1, 1);
    dc.LineTo(55, 37);  // the rubber band
    dc.MoveTo(0, 30);
    dc.LineTo(59, 30);
    dc.Rectangle(10, 10, 50, 35);  // the selection frame: corners must not be drawn twice
  };
  draw();
  EXPECT_FALSE(SamePixels(bmp, before));
  EXPECT_EQ(bmp.GetPixel(1, 1), kWhite ^ kBlue);
  // A corner drawn twice within one frame would already be back to red here. The final comparison
  // could not tell, since an even number of XOR passes restores the pixel anyway.
  EXPECT_EQ(bmp.GetPixel(10, 10), kRed ^ kBlue);
  draw();
  // XOR with the same pen undoes itself: (d ^ p) ^ p = d. Where the lines and the frame cross, a
  // pixel is hit twice per drawing, four times in all, and still comes back.
  EXPECT_TRUE(SamePixels(bmp, before));
}

// Rectangle covers left..right-1 x top..bottom-1; without a pen, the fill is one pixel smaller.
TEST(TdcRectangle, ConventionsDesBords) {
  TBrush red(kRed);
  struct Case {
    TPen* pen;
    TBrush* brush;
    COLORREF edge, inside, lastColRow;
  };
  // With a pen, column 11 and row 9 belong to the outline. Without one, the fill of (2,3)-(12,10)
  // stops at column 10 and row 8, so these pixels keep the grey background, while the first column
  // and row take the brush colour.
  const Case cases[] = {
      {GetStockPen(BLACK_PEN), &red, kBlack, kRed, kBlack},
      {GetStockPen(BLACK_PEN), GetStockBrush(NULL_BRUSH), kBlack, kGrey, kBlack},
      {GetStockPen(NULL_PEN), &red, kRed, kRed, kGrey},
  };
  for (const Case& c : cases) {
    TBitmap bmp(20, 20, kGrey);
    TQtDC dc(bmp);
    dc.SelectObject(c.pen);
    dc.SelectObject(c.brush);
    dc.Rectangle(2, 3, 12, 10);
    SCOPED_TRACE(c.pen->Style);
    EXPECT_EQ(bmp.GetPixel(2, 3), c.edge);
    EXPECT_EQ(bmp.GetPixel(6, 3), c.edge);
    EXPECT_EQ(bmp.GetPixel(2, 6), c.edge);
    EXPECT_EQ(bmp.GetPixel(6, 6), c.inside);
    EXPECT_EQ(bmp.GetPixel(11, 6), c.lastColRow);
    EXPECT_EQ(bmp.GetPixel(6, 9), c.lastColRow);
    EXPECT_EQ(bmp.GetPixel(11, 9), c.lastColRow);
    EXPECT_EQ(bmp.GetPixel(12, 6), kGrey);
    EXPECT_EQ(bmp.GetPixel(6, 10), kGrey);
    EXPECT_EQ(bmp.GetPixel(1, 6), kGrey);
    EXPECT_EQ(bmp.GetPixel(6, 2), kGrey);
  }
}

TEST(TdcRemplissage, FillFrameInvertEtPatBltCouvrentDeGaucheADroiteMoinsUn) {
  TBitmap bmp(20, 20, kGrey);
  TQtDC dc(bmp);
  dc.SetROP2(R2_XORPEN);  // fills ignore it
  // Were the XOR mode obeyed, black would change nothing on grey (192 ^ 0 = 192) and the square
  // would not show at all.
  dc.FillRect({2, 2, 6, 6}, GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(InkBox(bmp, kGrey), (RECT{2, 2, 6, 6}));
  EXPECT_EQ(Count(bmp, kBlack, {0, 0, 20, 20}), 16);
  dc.InvertRect({4, 4, 8, 8});
  EXPECT_EQ(bmp.GetPixel(4, 4), kWhite);
  // This pixel was still grey, and each channel becomes 255 - 192 = 63. The pixel at (4, 4) had
  // been filled black, hence white.
  EXPECT_EQ(bmp.GetPixel(7, 7), RGB(63, 63, 63));
  EXPECT_EQ(bmp.GetPixel(8, 8), kGrey);

  TBitmap frame(20, 20, kGrey);
  TQtDC fdc(frame);
  fdc.FrameRect({2, 2, 10, 8}, GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(InkBox(frame, kGrey), (RECT{2, 2, 10, 8}));
  // The frame is 8 wide and 6 high: two full rows of 8, then two columns of the 4 rows left
  // between them.
  EXPECT_EQ(Count(frame, kBlack, {0, 0, 20, 20}), 2 * 8 + 2 * 4);
  fdc.SelectObject(GetStockBrush(WHITE_BRUSH));
  fdc.PatBlt(12, 12, 3, 2, PATCOPY);
  EXPECT_EQ(Count(frame, kWhite, {0, 0, 20, 20}), 6);
  fdc.PatBlt(12, 12, 3, 2, BLACKNESS);
  fdc.PatBlt(12, 12, 1, 1, WHITENESS);
  // Inverts a pixel that BLACKNESS has just set, so it turns white. The pixel at (14, 13) is
  // touched by neither single-pixel call and shows that BLACKNESS worked.
  fdc.PatBlt(13, 12, 1, 1, DSTINVERT);
  EXPECT_EQ(frame.GetPixel(12, 12), kWhite);
  EXPECT_EQ(frame.GetPixel(13, 12), kWhite);
  EXPECT_EQ(frame.GetPixel(14, 13), kBlack);
}

TEST(TdcPolygone, RemplissageAlternePuisContour) {
  TBitmap bmp(40, 40, kGrey);
  TQtDC dc(bmp);
  TBrush red(kRed);
  dc.SelectObject(&red);
  const POINT square[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
  dc.Polygon(square, 4);
  // Unlike Rectangle, which stops short of right and bottom, the polygon's outline includes the
  // vertices at 12, so the half-open box ends at 13.
  EXPECT_EQ(InkBox(bmp, kGrey), (RECT{2, 2, 13, 13}));  // the closed outline reaches every vertex
  EXPECT_EQ(bmp.GetPixel(12, 12), kBlack);
  EXPECT_EQ(bmp.GetPixel(7, 7), kRed);
  // A five-pointed star: its centre is crossed twice, so alternate filling leaves it empty.
  const POINT star[] = {{30, 14}, {22, 38}, {39, 23}, {21, 23}, {38, 38}};
  // Without an outline, the pixels read below can get their colour from the fill alone.
  dc.SelectObject(GetStockPen(NULL_PEN));
  dc.Polygon(star, 5);
  EXPECT_EQ(bmp.GetPixel(30, 27), kGrey);
  EXPECT_EQ(bmp.GetPixel(30, 19), kRed);
}

TEST(TdcPixel, SetEtGetSuiventLOrigineEtLesBornes) {
  TBitmap bmp(10, 10);
  TQtDC dc(bmp);
  dc.SetWindowOrg(5, 5);
  // The origin is subtracted: logical (6, 7) is device (1, 2), where the bitmap is read directly.
  // SetPixel answers the colour it wrote.
  EXPECT_EQ(dc.SetPixel(6, 7, kBlue), kBlue);
  EXPECT_EQ(bmp.GetPixel(1, 2), kBlue);
  EXPECT_EQ(dc.GetPixel(6, 7), kBlue);
  EXPECT_EQ(dc.SetPixel(0, 0, kBlue), 0xFFFFFFFFu);  // device (-5, -5)
  // Logical (20, 0) is device (15, -5), off the bitmap. The answer 0xFFFFFFFF cannot be mistaken
  // for white, which is 0x00FFFFFF.
  EXPECT_EQ(dc.GetPixel(20, 0), 0xFFFFFFFFu);
  EXPECT_EQ(bmp.GetPixel(-1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(bmp.GetPixel(10, 0), 0xFFFFFFFFu);
}

TEST(TdcDecoupe, IntersectSelectEtBoiteEnUnitesLogiques) {
  TBitmap bmp(40, 40, kGrey);
  TQtDC dc(bmp);
  dc.SetWindowOrg(10, 0);  // logical x 10 is device x 0
  EXPECT_EQ(dc.IntersectClipRect(15, 5, 30, 20), SIMPLEREGION);
  EXPECT_EQ(dc.GetClipBox(), (RECT{15, 5, 30, 20}));
  // Much larger than the clip on purpose: the box found afterwards is the clip itself, moved left
  // by 10 into device units.
  dc.FillRect({0, 0, 100, 100}, GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(InkBox(bmp, kGrey), (RECT{5, 5, 20, 20}));
  dc.MoveTo(10, 25);  // outside the clip
  dc.LineTo(40, 25);
  EXPECT_EQ(InkBox(bmp, kGrey), (RECT{5, 5, 20, 20}));

  // Logical x 0 to 12 is device -10 to 2, which does not meet the current clip at device 5 to 20,
  // so nothing is left.
  EXPECT_EQ(dc.IntersectClipRect(0, 0, 12, 12), NULLREGION);
  RECT dev{30, 30, 35, 38};
  // SelectClipRect takes device units and replaces the clip instead of narrowing it, so it works
  // even after the clip became empty. GetClipBox answers in logical units, hence 30 + 10 = 40 on
  // the left.
  EXPECT_EQ(dc.SelectClipRect(&dev), SIMPLEREGION);
  EXPECT_EQ(dc.GetClipBox(), (RECT{40, 30, 45, 38}));
  dc.FillRect({0, 0, 100, 100}, GetStockBrush(WHITE_BRUSH));
  EXPECT_EQ(Count(bmp, kWhite, {0, 0, 40, 40}), 5 * 8);
  dc.SelectClipRect(nullptr);
  // With no clip, the box is the whole 40x40 bitmap seen from the shifted origin.
  EXPECT_EQ(dc.GetClipBox(), (RECT{10, 0, 50, 40}));
}

TEST(TdcEchelle, LAnisotropeMetLaPageLogiqueSurLeRectangleDemande) {
  TBitmap bmp(300, 200, kGrey);
  TQtDC dc(bmp);
  EXPECT_EQ(dc.SetWindowExt(1000, 500), (SIZE{1, 1}));  // ignored outside the anisotropic mode
  EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
  dc.SetWindowExt(1000, 500);
  dc.SetViewportExt(200, 100);
  dc.SetViewportOrg(50, 40);
  dc.FillRect({0, 0, 1000, 500}, GetStockBrush(BLACK_BRUSH));
  // Five logical units make one pixel: 1000 / 5 + 50 = 250 across and 500 / 5 + 40 = 140 down.
  EXPECT_EQ(InkBox(bmp, kGrey), (RECT{50, 40, 250, 140}));
  POINT pts[] = {{0, 0}, {1000, 500}, {500, 250}};
  dc.LPtoDP(pts, 3);
  EXPECT_EQ(pts[0], (POINT{50, 40}));
  EXPECT_EQ(pts[1], (POINT{250, 140}));
  EXPECT_EQ(pts[2], (POINT{150, 90}));
  dc.DPtoLP(pts, 3);
  EXPECT_EQ(pts[1], (POINT{1000, 500}));
  // The bitmap's edges taken back to logical units: (0 - 50) * 5 = -250, (0 - 40) * 5 = -200, (300
  // - 50) * 5 = 1250 and (200 - 40) * 5 = 800.
  EXPECT_EQ(dc.GetClipBox(), (RECT{-250, -200, 1250, 800}));
  // A thin line under the mapping is one device pixel wide, its end left out.
  dc.SelectObject(GetStockPen(WHITE_PEN));
  dc.MoveTo(0, 250);
  dc.LineTo(1000, 250);
  // Logical y 250 falls on row 250 / 5 + 40 = 90, and x runs from 50 up to but not including 250:
  // 200 pixels.
  EXPECT_EQ(Count(bmp, kWhite, {0, 0, 300, 200}), 200);
  EXPECT_EQ(bmp.GetPixel(249, 90), kWhite);
  EXPECT_EQ(bmp.GetPixel(250, 90), kGrey);
  EXPECT_EQ(bmp.GetPixel(150, 89), kBlack);
  // Back to the text mode, the extents are one again.
  dc.SetMapMode(MM_TEXT);
  // The viewport origin is reset by hand, so the unchanged point that follows shows that
  // SetMapMode put the extents back to one.
  dc.SetViewportOrg(0, 0);
  POINT q{7, 9};
  dc.LPtoDP(&q, 1);
  EXPECT_EQ(q, (POINT{7, 9}));
}

TEST(TdcEchelle, LaHauteurDePoliceEstEnUnitesLogiques) {
  TextLog log;
  TBitmap bmp(200, 100);
  TQtDC dc(bmp);
  TFont helv("Helv", 12, FW_NORMAL);
  dc.SelectObject(&helv);
  const SIZE unit = dc.GetTextExtent("Machine");
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(100, 100);
  dc.SetViewportExt(300, 300);
  const SIZE scaled = dc.GetTextExtent("Machine");
  EXPECT_EQ(scaled.cy, 12);
  // The glyphs are really rendered three times larger and their width brought back to logical
  // units. Letter widths do not grow in exact proportion at small sizes, hence the tolerance,
  // whereas the cell height must be exact.
  EXPECT_NEAR(scaled.cx, unit.cx, unit.cx / 4 + 2);
  dc.TextOut(2, 2, "Machine");
  ASSERT_EQ(log.drawn.size(), 1u);
  // The hook reports device pixels: 2 * 3 = 6 for the top and 12 * 3 = 36 for the height.
  EXPECT_EQ(log.drawn[0].box.top, 6);
  EXPECT_EQ(log.drawn[0].box.bottom - log.drawn[0].box.top, 36);
}

// Text boxes: the reference point is the left, right or centre of the box, its top, bottom or
// baseline; the glyphs stay within the box the extent describes.
TEST(TdcTexte, LAlignementPlaceLaBoiteAutourDuPointDeReference) {
  for (const std::string text : {"Atelier", "Atelier 1", "Stock 12"})
    for (unsigned align : {unsigned(TA_CENTER | TA_BOTTOM), unsigned(TA_RIGHT | TA_TOP), unsigned(TA_LEFT | TA_TOP),
                           unsigned(TA_LEFT | TA_BASELINE)}) {
      TextLog log;
      TBitmap bmp(200, 100);
      TQtDC dc(bmp);
      TFont helv("Helv", 12, FW_NORMAL);
      dc.SelectObject(&helv);
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextAlign(align);
      const SIZE ext = dc.GetTextExtent(text);
      TEXTMETRIC tm;
      dc.GetTextMetrics(tm);
      dc.TextOut(100, 50, text);
      int left = 100, top = 50;
      // In the Win32 values, TA_CENTER contains the TA_RIGHT bit, so the full mask must be tested
      // first or centred text would be taken for right-aligned. TA_BASELINE contains TA_BOTTOM in
      // the same way.
      if ((align & TA_CENTER) == TA_CENTER) left -= ext.cx / 2;
      else if (align & TA_RIGHT) left -= ext.cx;
      if ((align & TA_BASELINE) == TA_BASELINE) top -= tm.tmAscent;
      else if (align & TA_BOTTOM) top -= ext.cy;
      const RECT box{left, top, left + ext.cx, top + ext.cy};
      SCOPED_TRACE(text + " " + std::to_string(align) + " width " + std::to_string(ext.cx));
      ASSERT_EQ(log.drawn.size(), 1u);
      EXPECT_EQ(log.drawn[0].box, box);
      EXPECT_EQ(log.drawn[0].text, text);
      EXPECT_EQ(log.drawn[0].target, &bmp);
      const RECT ink = InkBox(bmp, kWhite);
      ASSERT_FALSE(ink.IsEmpty());
      EXPECT_GE(ink.left, box.left);
      EXPECT_LE(ink.right, box.right + 1);
      EXPECT_GE(ink.top, box.top);
      EXPECT_LE(ink.bottom, box.bottom);
      EXPECT_LE(ink.left - box.left, 2);  // the glyphs fill the box across
      EXPECT_LE(box.right - ink.right, 3);
      EXPECT_LE(ink.top - box.top, 4);  // a capital reaches near the top
      // Equal counts inside the box and over the whole bitmap mean that no black pixel lies
      // outside the box.
      EXPECT_EQ(Count(bmp, kBlack, box), Count(bmp, kBlack, {0, 0, 200, 100}));
    }
}

TEST(TdcTexte, OpaqueRemplitLaBoiteTransparentNon) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    TBitmap bmp(120, 40, kGrey);
    TQtDC dc(bmp);
    dc.SetBkMode(mode);
    dc.SetTextColor(kBlue);
    dc.SetBkColor(kWhite);
    dc.SetROP2(R2_XORPEN);  // text ignores it
    dc.TextOut(10, 10, "Stock");
    const SIZE ext = dc.GetTextExtent("Stock");
    const RECT box{10, 10, 10 + ext.cx, 10 + ext.cy};
    const int area = ext.cx * ext.cy;
    const int blue = Count(bmp, kBlue, box), white = Count(bmp, kWhite, box);
    SCOPED_TRACE(mode);
    EXPECT_GT(blue, 10);
    // In opaque mode each pixel of the box is either text or background colour. A blended pixel
    // from smoothing would break this sum.
    if (mode == OPAQUE) EXPECT_EQ(blue + white, area);
    else EXPECT_EQ(white, 0);
    // Outside the box nothing changes. In transparent mode the pixels between the glyphs inside it
    // stay grey too, so only the blue ones are taken off.
    EXPECT_EQ(Count(bmp, kGrey, {0, 0, 120, 40}), 120 * 40 - (mode == OPAQUE ? area : blue));
  }
}

TEST(TdcTexte, DrawTextCoupeLesMotsAligneEtMesure) {
  TBitmap bmp(300, 200);
  TQtDC dc(bmp);
  TFont helv("Helv", 12, FW_NORMAL);
  dc.SelectObject(&helv);
  const int lineH = dc.GetTextExtent("A").cy;
  const std::string text = "Le poste de montage attend des pièces";
  const int wide = dc.GetTextExtent(text).cx;

  // Half the width of the whole text forces at least one line break. The height starts at zero
  // because DT_CALCRECT is to fill in the bottom.
  RECT calc{10, 10, 10 + wide / 2, 10};
  const int h = dc.DrawText(text, calc, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_GE(h, 2 * lineH);
  EXPECT_EQ(h % lineH, 0);
  EXPECT_EQ(calc.bottom, 10 + h);
  EXPECT_LE(calc.right, 10 + wide / 2);
  EXPECT_EQ(InkBox(bmp, kWhite), RECT{});  // measuring draws nothing

  {
    TextLog log;
    RECT rc{10, 10, 10 + wide / 2, 150};
    EXPECT_EQ(dc.DrawText(text, rc, DT_WORDBREAK | DT_CENTER), h);
    // The hook is called once for each line of text, so the reports number the height divided by
    // the line height.
    ASSERT_EQ((int)log.drawn.size(), h / lineH);
    std::string joined;
    for (size_t i = 0; i < log.drawn.size(); ++i) {
      const RECT& b = log.drawn[i].box;
      EXPECT_EQ(b.top, 10 + (int)i * lineH);
      // An odd amount of free space cannot be halved exactly, so the two margins may differ by one
      // pixel.
      EXPECT_LE(std::abs((b.left - rc.left) - (rc.right - b.right)), 1);  // centred
      joined += (i ? " " : "") + log.drawn[i].text;
    }
    // The space at a line break belongs to neither line. Putting one back between the pieces must
    // give the original text, which shows that no word was lost or drawn twice.
    EXPECT_EQ(joined, text);
  }
  {
    TextLog log;
    RECT rc{0, 100, 200, 140};
    dc.DrawText("Fin", rc, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    dc.DrawText("&Fichier", rc, DT_SINGLELINE | DT_BOTTOM);
    dc.DrawText("a\nb", rc, 0);
    // One report each for "Fin" and "Fichier", then two for "a\nb": a newline breaks the line even
    // without DT_WORDBREAK.
    ASSERT_EQ(log.drawn.size(), 4u);
    EXPECT_EQ(log.drawn[0].box.right, 200);
    EXPECT_EQ(log.drawn[0].box.top, 100 + (40 - lineH) / 2);
    // The ampersand marks a shortcut letter and is taken out of the reported text.
    EXPECT_EQ(log.drawn[1].text, "Fichier");
    EXPECT_EQ(log.drawn[1].box.bottom, 140);
    EXPECT_EQ(log.drawn[3].text, "b");
    EXPECT_EQ(log.drawn[3].box.top, 100 + lineH);
  }
  // Drawing is clipped to the rectangle.
  TBitmap small(100, 40);
  TQtDC sdc(small);
  RECT rc{0, 0, 20, 10};
  // The default font's cell is 16 high and the rectangle only 10, so this text would overflow
  // downwards as well as to the right.
  sdc.DrawText("Wagon Wagon", rc, DT_SINGLELINE);
  const RECT ink = InkBox(small, kWhite);
  EXPECT_LE(ink.right, 20);
  EXPECT_LE(ink.bottom, 10);
}

// The station picture recipe: white becomes light grey and black the station's colour.
TEST(TdcBlt, MaskPenMaskPenNotEtPaintRecolorientUneImage) {
  TBitmap picture(16, 12, kWhite);
  {
    TQtDC dc(picture);
    dc.SelectObject(GetStockBrush(BLACK_BRUSH));
    dc.Rectangle(2, 2, 10, 8);
    dc.SetPixel(14, 10, kBlack);
  }
  const TBitmap original(picture);
  TBitmap a(picture), b(picture);
  TQtDC screen(picture);
  auto memA = screen.CreateCompatibleDC();
  auto memB = screen.CreateCompatibleDC();
  // A new memory context holds a bitmap of 1x1, as in Win32. It is kept so that it can be selected
  // again at the end.
  TBitmap* firstA = memA->SelectObject(&a);
  ASSERT_NE(firstA, nullptr);
  EXPECT_EQ(firstA->Width(), 1);
  memB->SelectObject(&b);
  EXPECT_EQ(memA->GetBitmap(), &a);

  TPen greyPen(PS_SOLID, 1, kGrey), redPen(PS_SOLID, 1, kRed);
  TBrush greyBrush(kGrey), redBrush(kRed);
  memA->SelectObject(&greyPen);
  memA->SelectObject(&greyBrush);
  // White & grey gives grey and black & grey stays black: copy a now has the final background,
  // with black where the station is.
  memA->SetROP2(R2_MASKPEN);
  memA->Rectangle(0, 0, 16, 12);
  memB->SelectObject(&redPen);
  memB->SelectObject(&redBrush);
  // This computes pen & ~destination: white becomes black and black becomes red, so copy b holds
  // the station alone on black. The OR below then joins the two, as black adds nothing to either
  // side.
  memB->SetROP2(R2_MASKPENNOT);
  // The pen covers the border pixels and the brush the inside, which is why both were given the
  // same colour. With another pen, the picture's edge would be recoloured differently.
  memB->Rectangle(0, 0, 16, 12);
  memA->BitBlt(0, 0, 16, 12, memB.get(), 0, 0, SRCPAINT);
  // Selecting the first bitmap again answers a and detaches it from the context before its pixels
  // are read.
  EXPECT_EQ(memA->SelectObject(firstA), &a);

  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(a.GetPixel(x, y), original.GetPixel(x, y) == kWhite ? kGrey : kRed) << x << "," << y;
}

TEST(TdcBlt, LesOperationsCombinentSourceEtDestination) {
  const COLORREF s = RGB(0xF0, 0x0F, 0x55), d = RGB(0xCC, 0xAA, 0x0F);
  auto rgb = [](uint32_t v) { return (COLORREF)(v & 0xFFFFFF); };
  struct Case {
    uint32_t rop;
    COLORREF expect;
  };
  const Case cases[] = {{SRCCOPY, s},          {SRCPAINT, rgb(s | d)}, {SRCAND, rgb(s & d)}, {SRCINVERT, rgb(s ^ d)},
                        {NOTSRCCOPY, rgb(~s)}, {DSTINVERT, rgb(~d)},   {BLACKNESS, kBlack},  {WHITENESS, kWhite},
                        {PATCOPY, kBlue}};
  TBitmap src(8, 8, s);
  TQtDC sdc(src);
  for (const Case& c : cases) {
    TBitmap dst(20, 20, d);
    TQtDC dc(dst);
    // PATCOPY takes its colour from the selected brush and not from the source, so blue, found in
    // neither bitmap, identifies it.
    TBrush blue(kBlue);
    dc.SelectObject(&blue);
    EXPECT_TRUE(dc.BitBlt(5, 5, 4, 3, &sdc, 0, 0, c.rop));
    SCOPED_TRACE(c.rop);
    EXPECT_EQ(dst.GetPixel(5, 5), c.expect);
    EXPECT_EQ(dst.GetPixel(8, 7), c.expect);
    EXPECT_EQ(dst.GetPixel(9, 7), d);
    EXPECT_EQ(dst.GetPixel(8, 8), d);
    // The copied block is 4x3 and none of the expected results equals d, so exactly 12 pixels must
    // have changed.
    EXPECT_EQ(Count(dst, d, {0, 0, 20, 20}), 400 - 12);
  }
}

TEST(TdcBlt, BorneALaSourceEtALaDestinationEtSurDansUneMemeImage) {
  TBitmap src(5, 5, kRed);
  TQtDC sdc(src);
  TBitmap dst(30, 30, kGrey);
  TQtDC dc(dst);
  dc.IntersectClipRect(0, 0, 12, 30);
  dc.BitBlt(8, 8, 10, 10, &sdc, 0, 0, SRCCOPY);  // source is 5x5; destination clip stops at x 12
  // Ten by ten was asked for: the source limits the block to 8..12 both ways, and the clip then
  // removes column 12.
  EXPECT_EQ(InkBox(dst, kGrey), (RECT{8, 8, 12, 13}));
  dc.SelectClipRect(nullptr);

  // Moving a block onto itself shifted by a few pixels keeps the content intact.
  TBitmap strip(20, 1, kWhite);
  // Each column has its own shade because source and destination share columns 3 to 9. A plain
  // copy from left to right would read columns it had already overwritten and repeat the first
  // three shades.
  for (int x = 0; x < 10; ++x) strip.SetPixel(x, 0, RGB(x * 20, 0, 0));
  TQtDC stdc(strip);
  stdc.BitBlt(3, 0, 10, 1, &stdc, 0, 0, SRCCOPY);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(strip.GetPixel(x + 3, 0), RGB(x * 20, 0, 0)) << x;

  // Scaled copies go through the stretching path.
  TBitmap big(20, 20, kGrey);
  TQtDC bdc(big);
  EXPECT_TRUE(bdc.StretchBlt(0, 0, 10, 10, &sdc, 0, 0, 5, 5, SRCCOPY));
  EXPECT_EQ(InkBox(big, kGrey), (RECT{0, 0, 10, 10}));
  EXPECT_EQ(big.GetPixel(9, 9), kRed);
}

// Text goes through the painter, lines straight into the pixels: both must land on the bitmap's
// own pixels, even when someone holds a shallow copy of the toolkit's picture of them when a
// painter begins (a painter on a shared picture would draw on a copy of its own).
TEST(TdcSurface, PeintreEtEcrituresDirectesRestentSurUneImage) {
  TBitmap bmp(100, 30);
  {
    TQtDC dc(bmp);
    dc.TextOut(0, 0, "A");
  }
  // Held until the end of the test, so that the writes below happen while the image data is
  // shared.
  const QImage shallow = ImageOf(bmp);
  TQtDC dc(bmp);
  dc.MoveTo(50, 20);
  dc.LineTo(90, 20);
  dc.TextOut(60, 0, "B");
  dc.SetPixel(95, 25, kRed);
  EXPECT_EQ(bmp.GetPixel(70, 20), kBlack);
  EXPECT_EQ(bmp.GetPixel(95, 25), kRed);
  EXPECT_GT(Count(bmp, kBlack, {60, 0, 80, 16}), 5);
  // The letter drawn by the earlier context must still be there: the new painter has to continue
  // on the same pixels.
  EXPECT_GT(Count(bmp, kBlack, {0, 0, 16, 16}), 5);

  const TBitmap copy(bmp);  // deep
  dc.FillRect({0, 0, 100, 30}, GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(copy.GetPixel(10, 25), kWhite);
  bmp.Resize(50, 10, kBlue);  // safe with a painter begun on the old image
  // The context was made before the resize and must follow the bitmap to its new size.
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 50);
  dc.TextOut(0, 0, "C");
  EXPECT_GT(Count(bmp, kBlack, {0, 0, 20, 10}), 3);
}

// A window shrunk to nothing keeps an empty surface that takes every call.
TEST(TdcSurface, UneSurfaceVideAccepteTousLesAppels) {
  TBitmap bmp(0, 0);
  EXPECT_EQ(bmp.Width(), 0);
  TQtDC dc(bmp);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 0);
  dc.MoveTo(0, 0);
  EXPECT_TRUE(dc.LineTo(10, 10));
  dc.Rectangle(0, 0, 5, 5);
  dc.TextOut(0, 0, "Vide");
  dc.FillRect({0, 0, 5, 5}, GetStockBrush(BLACK_BRUSH));
  // No pixel exists to be set, so even (0, 0) gives the out-of-bounds answer.
  EXPECT_EQ(dc.SetPixel(0, 0, kRed), 0xFFFFFFFFu);
  EXPECT_EQ(dc.GetClipBox(), RECT{});
  TBitmap src(4, 4);
  TQtDC sdc(src);
  dc.BitBlt(0, 0, 4, 4, &sdc, 0, 0, SRCCOPY);
  // The empty surface is now the source: there is nothing to copy, and src must keep its white.
  sdc.BitBlt(0, 0, 4, 4, &dc, 0, 0, SRCCOPY);
  EXPECT_EQ(src.GetPixel(0, 0), kWhite);
  bmp.Resize(3, 3, kBlue);
  // The context created on the empty bitmap becomes usable as soon as the bitmap has pixels.
  EXPECT_EQ(dc.GetPixel(2, 2), kBlue);
}

TEST(TdcPeripherique, LeContexteDePeintureDessineParLePeintre) {
  QImage page(400, 300, QImage::Format_RGB32);
  page.fill(Qt::white);
  page.setDotsPerMeterX(11811);  // 300 dpi
  page.setDotsPerMeterY(11811);
  {
    // The context lives in an inner block so that it is destroyed before the page is read back.
    auto dc = MakeDeviceDC(&page);
    EXPECT_EQ(dc->GetBitmap(), nullptr);
    EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 400);
    EXPECT_EQ(dc->GetDeviceCaps(VERTRES), 300);
    // 11811 dots per metre * 0.0254 = 299.9994, rounded to 300 dots per inch.
    EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 300);
    // A painter can only write, and there is no bitmap behind this context to read from, so even a
    // point within the page gives the failure value.
    EXPECT_EQ(dc->GetPixel(1, 1), 0xFFFFFFFFu);
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(100, 100);
    dc->SetViewportExt(200, 200);
    dc->FillRect({10, 10, 20, 20}, GetStockBrush(BLACK_BRUSH));
    dc->SelectObject(GetStockBrush(NULL_BRUSH));
    dc->Rectangle(50, 50, 100, 80);
    dc->TextOut(10, 100, "Bilan");
  }
  EXPECT_EQ(page.pixel(20, 20), qRgb(0, 0, 0));
  // The scale is 2, so logical 10..20 covers device 20..39: pixel 39 is the last one filled and 40
  // is untouched.
  EXPECT_EQ(page.pixel(39, 39), qRgb(0, 0, 0));
  EXPECT_EQ(page.pixel(40, 40), qRgb(255, 255, 255));
  EXPECT_EQ(page.pixel(150, 130), qRgb(255, 255, 255));  // hollow inside
  EXPECT_NE(page.pixel(100, 130), qRgb(255, 255, 255));  // wide outline on the left edge
  int ink = 0;
  // Logical (10, 100) puts the top left of the text at device (20, 200), where the search for ink
  // begins.
  for (int y = 200; y < 240; ++y)
    for (int x = 20; x < 200; ++x) ink += page.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(ink, 50);
}

// The header gives the width, height, number of colours and characters per pixel. The rows then
// read white, red, white and red, red, white.
const char* const kTestXpm[] = {"3 2 2 1", ". c #FFFFFF", "# c #FF0000", ".#.", "##.", nullptr};
// Registration happens in the constructor of a global object, so the picture can be found by name
// before any test runs.
TResourceRegistrar registerTestXpm("TDC_TEST_PICTURE", kTestXpm);

TEST(TdcBitmap, ChargementDepuisLaRessourceCopieEtEnregistrement) {
  EXPECT_EQ(LoadBitmap("NO_SUCH_PICTURE"), nullptr);
  auto bmp = LoadBitmap("TDC_TEST_PICTURE");
  ASSERT_NE(bmp, nullptr);
  EXPECT_EQ(bmp->Width(), 3);
  EXPECT_EQ(bmp->Height(), 2);
  EXPECT_EQ(bmp->GetPixel(0, 0), kWhite);
  EXPECT_EQ(bmp->GetPixel(1, 0), kRed);
  EXPECT_EQ(bmp->GetPixel(0, 1), kRed);
  EXPECT_EQ(bmp->GetPixel(2, 1), kWhite);
  EXPECT_EQ(ImageOf(*bmp).format(), QImage::Format_RGB32);

  TBitmap copy(*bmp);
  copy.SetPixel(0, 0, kBlue);
  EXPECT_EQ(bmp->GetPixel(0, 0), kWhite);

  const std::string path = ::testing::TempDir() + "tdc_test_picture.png";
  ASSERT_TRUE(SavePng(copy, path));
  // Read back by Qt and not by the program's own code, so the file is checked as an ordinary PNG,
  // channel order included.
  QImage back(QString::fromStdString(path));
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(back.pixel(1, 0), qRgb(255, 0, 0));
  std::remove(path.c_str());
}

// Transparent pixels, two characters a pixel, short colours: cases the program's pictures could take.
const char* const kTestXpmTransparent[] = {"4 2 3 2",  "   c None", "aa c #0F8", "bb c #102030",
                                           "  aabb  ", "bbbb  aa",  nullptr};
// Here the key for transparent is two spaces. The first row "  aabb  " therefore splits into
// transparent, #0F8, #102030 and transparent.
TResourceRegistrar registerTestXpmTransparent("TDC_TEST_TRANSPARENT", kTestXpmTransparent);

// Our reader gives, for every picture of the program, the pixels that the toolkit's reader gives
// drawn on white (as the pictures were shown before it).
TEST(TdcBitmap, EveryPictureReadAsTheToolkitReadsIt) {
  int lues = 0;
  for (const std::string& nom : NomsXpm()) {
    SCOPED_TRACE(nom);
    const QImage picture(FindXpm(nom));
    ASSERT_FALSE(picture.isNull());
    QImage attendu(picture.size(), QImage::Format_RGB32);
    // Transparent pixels let this white through when the picture is drawn over it, which gives the
    // expected result for them.
    attendu.fill(Qt::white);
    {
      QPainter p(&attendu);
      p.drawImage(0, 0, picture);
    }
    std::unique_ptr<TBitmap> bmp = LoadBitmap(nom.c_str());
    ASSERT_NE(bmp, nullptr);
    ASSERT_EQ(bmp->Width(), attendu.width());
    ASSERT_EQ(bmp->Height(), attendu.height());
    int faux = 0;
    // Compares the raw 32-bit values, top byte included, and relies on rows following each other
    // with no padding.
    for (int y = 0; y < attendu.height(); ++y)
      for (int x = 0; x < attendu.width(); ++x) faux += bmp->Pixels()[y * bmp->Width() + x] != attendu.pixel(x, y);
    EXPECT_EQ(faux, 0);
    ++lues;
  }
  // If the list of names came back empty, the loop would check nothing and still pass.
  EXPECT_GT(lues, 10);
  auto t = LoadBitmap("TDC_TEST_TRANSPARENT");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetPixel(0, 0), kWhite);
  // In the short form each digit is doubled: #0F8 is 00 FF 88.
  EXPECT_EQ(t->GetPixel(1, 0), RGB(0, 0xFF, 0x88));
  EXPECT_EQ(t->GetPixel(2, 0), RGB(0x10, 0x20, 0x30));
}

}  // namespace

// Text on a bitmap is laid down from a rendering kept per font and text; on any other device
// the painter draws it. Both must give the same pixels, whatever the font, the alignment, the
// background mode, the colours and the clip.
TEST(TdcTexte, LeRenduGardeDonneLesPixelsDuPeintre) {
  // By the Win32 convention a negative height asks for the size of the characters and not of the
  // cell, so -9 exercises the other way of choosing a size.
  TFont gras("Helv", 13, FW_BOLD), petite("Helv", -9, FW_NORMAL);
  TFont* polices[] = {GetStockFont(ANSI_VAR_FONT), GetStockFont(SYSTEM_FONT), &gras, &petite};
  const char* textes[] = {"Tournage", "MACH N°12  :", " 4800 ", "Contrôle Ébavurage", "l : 7", "ijW_|g"};
  struct Cas {
    unsigned align;
    int bkMode;
    RECT clip;  // empty: none
  };
  // The clips cut text in different ways. The last one ends at x 61, so the left-aligned text at x
  // 80 is wholly hidden and only the one at x 3 can show.
  const Cas cas[] = {
      {TA_LEFT | TA_TOP, TRANSPARENT, {}},
      {TA_CENTER | TA_BOTTOM, OPAQUE, {}},
      {TA_RIGHT | TA_BASELINE, TRANSPARENT, {30, 12, 95, 31}},
      {TA_LEFT | TA_BOTTOM, OPAQUE, {0, 0, 61, 200}},
  };
  int essais = 0;
  for (TFont* police : polices)
    for (const char* texte : textes)
      for (const Cas& c : cas) {
        TBitmap bitmap(160, 60, kGrey);
        QImage image(160, 60, QImage::Format_RGB32);
        image.fill(qRgb(192, 192, 192));
        {
          std::unique_ptr<TDC> peintre = MakeDeviceDC(&image);
          TQtDC direct(bitmap);
          for (TDC* dc : {static_cast<TDC*>(&direct), peintre.get()}) {
            dc->SelectObject(police);
            dc->SetTextAlign(c.align);
            dc->SetBkMode(c.bkMode);
            dc->SetBkColor(kBlue);
            dc->SetTextColor(kRed);
            // An empty rectangle means no clip. Passing it on would clip everything away and make
            // the comparison trivially true.
            if (c.clip.right > c.clip.left)
              dc->IntersectClipRect(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
            dc->TextOut(80, 30, texte);
            // Same font and text but another colour: a kept rendering that had retained the red
            // would show up here.
            dc->SetTextColor(kBlack);
            dc->TextOut(3, 45, texte);  // a second time: from the kept rendering
          }
        }
        // Counts the differing pixels instead of checking each one, so a failing combination gives
        // a single message with its text, alignment and mode.
        int differents = 0;
        for (int y = 0; y < 60; ++y)
          for (int x = 0; x < 160; ++x)
            if ((bitmap.GetPixel(x, y) & 0xFFFFFF) !=
                (RGB(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)), qBlue(image.pixel(x, y)))))
              ++differents;
        EXPECT_EQ(differents, 0) << texte << " align " << c.align << " mode " << c.bkMode;
        ++essais;
      }
  // Four fonts, six texts and four cases make 96 comparisons, which confirms that no loop was cut
  // short.
  EXPECT_EQ(essais, 4 * 6 * 4);
}

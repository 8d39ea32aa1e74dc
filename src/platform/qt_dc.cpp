/*
 * Draws lines, shapes, text and pictures on a bitmap's 32-bit pixels or, for a printed page,
 * through a QPainter. Calls come in logical coordinates; the mapping turns them into device pixels
 * and the clip trims them. On a bitmap, thin lines, fills and same-size copies are then written
 * straight into the pixels, while wide pens, ellipses and stretched pictures go through the
 * painter. Pens, brushes, fonts and bitmaps are held by plain pointer, so they must live as long
 * as they are selected and used.
 */
#include "platform/qt_dc.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <vector>
#include "platform/qt_bridge.h"

namespace {

constexpr QRgb kOpaque = 0xFF000000u;
constexpr QRgb kRgbMask = 0x00FFFFFFu;
constexpr COLORREF kInvalid = 0xFFFFFFFFu;

// Line styles, in device pixels: dots are one on, one off; dashes six on, two off.
bool StyleOn(int style, int step) {
  switch (style) {
    case PS_DOT: return (step & 1) == 0;
    // Steps 0 to 5 are drawn, 6 and 7 are the gap, and step 8 begins the next dash.
    case PS_DASH: return step % 8 < 6;
    default: return true;
  }
}

// Binary raster operations on one RGB32 pixel; the alpha byte stays opaque.
template <int R>
inline void Rop2(QRgb& d, QRgb pen) {
  // The operations that could clear the alpha byte mask it or put it back: XOR of two opaque
  // pixels would give alpha 0, so the pen's alpha is dropped first. R2_NOT turns 0xFF0000FF into
  // 0xFFFFFF00.
  if constexpr (R == R2_COPYPEN) d = pen;
  else if constexpr (R == R2_XORPEN) d ^= pen & kRgbMask;
  else if constexpr (R == R2_MASKPEN) d &= pen | kOpaque;
  else if constexpr (R == R2_MASKPENNOT) d = (pen & ~d) | kOpaque;
  else if constexpr (R == R2_NOT) d ^= kRgbMask;
  else if constexpr (R == R2_MERGEPEN) d |= pen;
  else if constexpr (R == R2_BLACK) d = kOpaque;
  else if constexpr (R == R2_WHITE) d = 0xFFFFFFFFu;
  // R2_NOP leaves the pixel.
}

// Calls f with the operation as a compile-time constant, so that pixel loops have no switch.
template <class F>
void WithRop2(int rop, F&& f) {
  switch (rop) {
    case R2_XORPEN: f(std::integral_constant<int, R2_XORPEN>{}); break;
    case R2_MASKPEN: f(std::integral_constant<int, R2_MASKPEN>{}); break;
    case R2_MASKPENNOT: f(std::integral_constant<int, R2_MASKPENNOT>{}); break;
    case R2_NOT: f(std::integral_constant<int, R2_NOT>{}); break;
    case R2_MERGEPEN: f(std::integral_constant<int, R2_MERGEPEN>{}); break;
    case R2_BLACK: f(std::integral_constant<int, R2_BLACK>{}); break;
    case R2_WHITE: f(std::integral_constant<int, R2_WHITE>{}); break;
    // f is not called at all here, so whatever must happen even when nothing is drawn belongs
    // outside it, as DevLine does with the pattern position.
    case R2_NOP: break;
    default: f(std::integral_constant<int, R2_COPYPEN>{}); break;
  }
}

// The painter's equivalent of a binary raster operation; false when nothing is to be drawn.
bool PainterRop2(QPainter* p, int rop, QColor& color) {
  // Call it after Painter(), which sets plain composition again, and build pens and brushes after
  // it, since it may replace the colour.
  switch (rop) {
    case R2_NOP: return false;
    case R2_XORPEN: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case R2_MASKPEN: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case R2_MASKPENNOT: p->setCompositionMode(QPainter::RasterOp_SourceAndNotDestination); break;
    case R2_MERGEPEN: p->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case R2_NOT: p->setCompositionMode(QPainter::RasterOp_NotDestination); break;
    // Black and white need no composition mode: the colour itself is replaced and drawn with the
    // plain composition already set.
    case R2_BLACK: color = Qt::black; break;
    case R2_WHITE: color = Qt::white; break;
    default: break;
  }
  return true;
}

// False means an operation it does not know; the painter is then unchanged and StretchBlt draws
// nothing.
bool PainterRop3(QPainter* p, uint32_t rop) {
  switch (rop) {
    case SRCCOPY: return true;  // the pictures are opaque: plain drawing copies them, on any device
    case SRCPAINT: p->setCompositionMode(QPainter::RasterOp_SourceOrDestination); return true;
    case SRCAND: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); return true;
    case SRCINVERT: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); return true;
    case NOTSRCCOPY: p->setCompositionMode(QPainter::RasterOp_NotSource); return true;
    default: return false;
  }
}

// a * b / c rounded to the nearest, halves away from zero.
int MulDivRound(int a, int b, int c) {
  // A zero divisor gives 0 rather than a division fault. The product is taken in 64 bits, since a
  // large coordinate times an extent can pass the range of int.
  if (c == 0) return 0;
  long long n = (long long)a * b;
  long long q = (2 * n + (((n < 0) != (c < 0)) ? -(long long)std::llabs(c) : std::llabs(c))) / (2LL * c);
  return (int)q;
}

// Goes through width and height because a RECT's right and bottom lie one past the last pixel,
// while QRect's right() and bottom() are the last pixel inside: {0, 0, 10, 5} becomes 10 x 5 with
// right() 9.
QRect FromRECT(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

std::function<void(const TTextDrawn&)>& TextHook() {
  static std::function<void(const TTextDrawn&)> hook;
  return hook;
}

// Mnemonic prefixes: "&x" shows x, "&&" shows one ampersand.
QString StripPrefix(const QString& s) {
  if (!s.contains(QLatin1Char('&'))) return s;
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    // The character after an ampersand is kept whatever it is, and an ampersand at the very end is
    // dropped: "A&&B&" gives "A&B".
    if (s[i] == QLatin1Char('&') && i + 1 < s.size()) ++i;
    else if (s[i] == QLatin1Char('&')) continue;
    out += s[i];
  }
  return out;
}

}  // namespace

// One hook serves all contexts: DrawTextAt calls it for each line of text. An empty function turns
// it off.
void SetTextHook(std::function<void(const TTextDrawn&)> hook) { TextHook() = std::move(hook); }

// The whole state of one context. It has a bitmap or a device to draw on; with neither, the bounds
// are empty and nothing is drawn.
struct TQtDC::Impl {
  TBitmap* target = nullptr;  // the bitmap drawn on; null on a device
  // Watches the bitmap's own token: once it has expired, target points to a destroyed bitmap and
  // must not be followed. Changing bitmaps and destroying the context both check it first.
  std::weak_ptr<int> targetAlive;
  // Kept for the context's whole life, so the pointer that the first bitmap selection returns can
  // be selected back later.
  std::unique_ptr<TBitmap> own;  // a memory context's first bitmap
  bool memory = false;
  QPaintDevice* device = nullptr;  // a printed page or any other device
  std::unique_ptr<QPainter> devicePainter;

  // Not owned. They start as stock objects and SelectObject refuses null, so the drawing code
  // follows them without a test.
  TPen* pen = GetStockPen(BLACK_PEN);
  TBrush* brush = GetStockBrush(WHITE_BRUSH);
  TFont* font = GetStockFont(SYSTEM_FONT);
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  unsigned align = TA_LEFT | TA_TOP;
  int rop = R2_COPYPEN;
  POINT cur{};
  int styleStep = 0;  // position in the pen's dot pattern, carried from one LineTo to the next

  int mapMode = MM_TEXT;
  POINT wOrg{}, vOrg{};
  // Extents are divisors in the mapping; the setters refuse zero, so they stay non-zero.
  SIZE wExt{1, 1}, vExt{1, 1};

  bool clipped = false;
  QRect clip;  // device

  void SetTarget(TBitmap* b) {
    target = b;
    targetAlive = b ? b->vivant : std::weak_ptr<int>();
  }

  // ---- Mapping ----
  bool Scaled() const { return mapMode == MM_ANISOTROPIC && (wExt.cx != vExt.cx || wExt.cy != vExt.cy); }
  // Without scaling the mapping is a plain shift. With window origin 10, window extent 100,
  // viewport extent 200 and viewport origin 5, x = 30 gives 20 * 200 / 100 + 5 = 45.
  int XDev(int x) const {
    return Scaled() ? MulDivRound(x - wOrg.x, vExt.cx, wExt.cx) + vOrg.x : x - wOrg.x + vOrg.x;
  }
  int YDev(int y) const {
    return Scaled() ? MulDivRound(y - wOrg.y, vExt.cy, wExt.cy) + vOrg.y : y - wOrg.y + vOrg.y;
  }
  // The way back from XDev, but rounding means a round trip need not return the same value: with a
  // window extent of 100 on a viewport extent of 50, logical 3 goes to device 2, which comes back
  // as 4.
  int XLog(int x) const {
    return Scaled() ? MulDivRound(x - vOrg.x, wExt.cx, vExt.cx) + wOrg.x : x - vOrg.x + wOrg.x;
  }
  int YLog(int y) const {
    return Scaled() ? MulDivRound(y - vOrg.y, wExt.cy, vExt.cy) + wOrg.y : y - vOrg.y + wOrg.y;
  }
  // Lengths (always positive).
  int WDev(int w) const { return Scaled() ? std::abs(MulDivRound(w, vExt.cx, wExt.cx)) : std::abs(w); }
  int HDev(int h) const { return Scaled() ? std::abs(MulDivRound(h, vExt.cy, wExt.cy)) : std::abs(h); }
  int WLog(int w) const { return Scaled() ? std::abs(MulDivRound(w, wExt.cx, vExt.cx)) : std::abs(w); }
  int HLog(int h) const { return Scaled() ? std::abs(MulDivRound(h, wExt.cy, vExt.cy)) : std::abs(h); }
  QPoint Dev(int x, int y) const { return QPoint(XDev(x), YDev(y)); }
  // Both corners are mapped, rather than one corner and a length, so that rectangles sharing a
  // logical edge share the device edge too. The corners are then put in order, as an axis may run
  // backwards.
  QRect DevRect(int l, int t, int r, int b) const {
    int x0 = XDev(l), x1 = XDev(r), y0 = YDev(t), y1 = YDev(b);
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    return QRect(x0, y0, x1 - x0, y1 - y0);
  }

  // ---- Device ----
  QRect Bounds() const {
    if (target) return QRect(0, 0, target->Width(), target->Height());
    if (device) return QRect(0, 0, device->width(), device->height());
    return QRect();
  }
  // The stored clip may reach outside the bitmap, or date from a previous one, so it is cut to the
  // present bounds at each use. The direct pixel loops rely on this to stay inside the pixels.
  QRect ClipDev() const { return clipped ? (clip & Bounds()) : Bounds(); }

  // The painter, with no transformation, no antialiasing, the clip, and plain composition.
  QPainter* Painter() {
    // Contexts on one bitmap share its painter, so whatever an earlier drawing changed is reset
    // here. Pen, brush and font are not, so each caller sets those it uses. Asking again in the
    // middle of a drawing undoes its composition mode. Null when there is no active painter.
    QPainter* p = target ? BitmapImage(*target).Painter() : devicePainter.get();
    if (!p || !p->isActive()) return nullptr;
    p->resetTransform();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setRenderHint(QPainter::TextAntialiasing, false);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setOpacity(1.0);
    p->setBackgroundMode(Qt::TransparentMode);
    p->setClipRect(ClipDev());
    return p;
  }

  int PenDevWidth() const {
    // A pen never gets thinner than one pixel, however much the mapping reduces it: width 3 at a
    // tenth of the size rounds to 0 and is drawn as 1.
    if (pen->Width <= 0) return 1;
    return std::max(1, WDev(pen->Width));
  }
  // DevLine writes to the bitmap without testing for one, so this condition must hold before it is
  // called.
  bool DirectPen() const { return target && PenDevWidth() == 1; }

  // ---- Direct pixel work on the bitmap ----
  void DevLine(int x0, int y0, int x1, int y1);
  void DevFill(QRect r, QRgb color, int rop2);
  void DevPolygonFill(const std::vector<QPoint>& pts, QRgb color, int rop2);

  // ---- Painter work (wide pens, devices) ----
  void PainterLines(const std::vector<QPoint>& pts, bool closed);
  QPen PainterPen(QColor color) const;

  // Outline of device points with the pen; each segment leaves out its end point.
  void Outline(const std::vector<QPoint>& pts, bool closed) {
    // Leaving out end points means that each corner is drawn once, by the segment that starts
    // there. With an XOR pen a second pass over a corner would erase it.
    if (pen->Style == PS_NULL || pts.size() < 2) return;
    if (DirectPen()) {
      for (size_t i = 0; i + 1 < pts.size(); ++i) DevLine(pts[i].x(), pts[i].y(), pts[i + 1].x(), pts[i + 1].y());
      if (closed) DevLine(pts.back().x(), pts.back().y(), pts.front().x(), pts.front().y());
    } else {
      PainterLines(pts, closed);
    }
  }
  // A device rectangle with any colour, by the bitmap's pixels or the painter.
  void FillAny(QRect r, COLORREF c, int rop2) {
    if (r.isEmpty()) return;
    if (target) {
      DevFill(r, ToRgb32(c), rop2);
    } else if (QPainter* p = Painter()) {
      QColor col = ToQColor(c);
      if (PainterRop2(p, rop2, col)) p->fillRect(r, col);
    }
  }

  int FontDevHeight() const {
    // HDev drops the sign, so it is put back at the end, because FontInstance is given positive
    // and negative heights as different requests. Height 0 stands for 16, and -12 at double scale
    // gives -24.
    int h = font->Height;
    if (h == 0) h = 16;
    int d = std::max(1, HDev(h));
    return h < 0 ? -d : d;
  }
  const TFontInstance& Font() const { return FontInstance(font, FontDevHeight()); }
  // Draws one line of text with its top left corner at a device point; returns its device box.
  QRect DrawTextAt(QPoint topLeft, const QString& s, const TFontInstance& fi);
};

// Steps one pixel at a time along the longer axis, and err decides when to step along the other.
// From (0,0) to (5,2), err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1), (4,2); the
// end point is left out. A line of no length draws nothing.
void TQtDC::Impl::DevLine(int x0, int y0, int x1, int y1) {
  int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  int n = std::max(dx, dy);
  if (n == 0) return;
  uchar* bits = reinterpret_cast<uchar*>(target->Pixels());
  const qsizetype bpl = qsizetype(target->Width()) * 4;
  const QRect c = ClipDev();
  const int cl = c.left(), ct = c.top();
  const unsigned cw = (unsigned)c.width(), ch = (unsigned)c.height();
  const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
  const QRgb penColor = ToRgb32(pen->Color), gapColor = ToRgb32(bkColor);
  const int style = pen->Style;
  // In opaque mode the gaps take the background colour through the same raster operation; in
  // transparent mode they are left alone.
  const bool fillGaps = bkMode == OPAQUE;
  // The pattern advances by the full length of the line, clipped pixels included, so dots and
  // dashes do not shift when only part of a window is repainted.
  const int step0 = styleStep;
  styleStep += n;
  WithRop2(rop, [&](auto R) {
    auto plot = [&](int x, int y, int i) {
      // One unsigned comparison tests both sides: a coordinate left of the clip gives a negative
      // difference, which becomes a huge unsigned number.
      if ((unsigned)(x - cl) >= cw || (unsigned)(y - ct) >= ch) return;
      QRgb& px = reinterpret_cast<QRgb*>(bits + qsizetype(y) * bpl)[x];
      if (style == PS_SOLID || StyleOn(style, step0 + i)) Rop2<R>(px, penColor);
      else if (fillGaps) Rop2<R>(px, gapColor);
    };
    int x = x0, y = y0;
    if (dx >= dy) {
      int err = dx / 2;
      for (int i = 0; i < n; ++i) {
        plot(x, y, i);
        x += sx;
        err -= dy;
        if (err < 0) {
          y += sy;
          err += dx;
        }
      }
    } else {
      int err = dy / 2;
      for (int i = 0; i < n; ++i) {
        plot(x, y, i);
        y += sy;
        err -= dx;
        if (err < 0) {
          x += sx;
          err += dy;
        }
      }
    }
  });
}

void TQtDC::Impl::DevFill(QRect r, QRgb color, int rop2) {
  // Clipping happens here, so callers may pass rectangles that reach outside the bitmap.
  r &= ClipDev();
  if (r.isEmpty()) return;
  uchar* bits = reinterpret_cast<uchar*>(target->Pixels());
  const qsizetype bpl = qsizetype(target->Width()) * 4;
  // The bounds in locals: a pixel store could otherwise alias them, and the loops would reload
  // them at every pixel instead of filling whole rows at once (erasing is most of a paint pass).
  const int x0 = r.left(), w = r.width(), y0 = r.top(), y1 = r.bottom() + 1;
  WithRop2(rop2, [&](auto R) {
    for (int y = y0; y < y1; ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(bits + qsizetype(y) * bpl) + x0;
      if constexpr (decltype(R)::value == R2_COPYPEN) std::fill_n(row, w, color);
      else
        for (int x = 0; x < w; ++x) Rop2<decltype(R)::value>(row[x], color);
    }
  });
}

// Alternate filling, sampled at pixel centres: the pixels whose centre lies inside.
void TQtDC::Impl::DevPolygonFill(const std::vector<QPoint>& pts, QRgb color, int rop2) {
  if (pts.size() < 3) return;
  int ymin = pts[0].y(), ymax = pts[0].y();
  for (const QPoint& p : pts) {
    ymin = std::min(ymin, p.y());
    ymax = std::max(ymax, p.y());
  }
  const QRect c = ClipDev();
  // Only rows inside the clip are scanned, so a huge polygon costs no more than its visible rows.
  ymin = std::max(ymin, c.top());
  ymax = std::min(ymax, c.bottom() + 1);
  std::vector<double> xs;
  const size_t n = pts.size();
  for (int y = ymin; y < ymax; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < n; ++i) {
      const QPoint& a = pts[i];
      const QPoint& b = pts[(i + 1) % n];
      // Points lie on whole coordinates and yc halfway between two, so a horizontal edge is never
      // crossed and no vertex is hit. A closed outline is then crossed an even number of times,
      // which lets the sorted crossings be taken in pairs.
      if ((a.y() <= yc && yc < b.y()) || (b.y() <= yc && yc < a.y()))
        xs.push_back(a.x() + (yc - a.y()) * (b.x() - a.x()) / double(b.y() - a.y()));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Rounds to the first pixel whose centre is at or past the crossing. Crossings at 1.5 and
      // 4.2 give xa = 1 and xb = 4, so pixels 1, 2 and 3 are filled. Spans that meet at one
      // crossing share no pixel.
      int xa = (int)std::ceil(xs[i] - 0.5), xb = (int)std::ceil(xs[i + 1] - 0.5);
      if (xb > xa) DevFill(QRect(xa, y, xb - xa, 1), color, rop2);
    }
  }
}

QPen TQtDC::Impl::PainterPen(QColor color) const {
  const int w = PenDevWidth();
  QPen qp(color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  // Styles only apply to thin pens, as wide styled pens were drawn solid.
  if (w == 1 && pen->Style == PS_DOT) qp.setDashPattern({1, 1});
  else if (w == 1 && pen->Style == PS_DASH) qp.setDashPattern({6, 2});
  // Any other cap would lengthen each dash into the gap after it. Qt counts dash lengths in pen
  // widths, so at width 1 the patterns above are in pixels, as in StyleOn.
  if (w == 1) qp.setCapStyle(Qt::FlatCap);
  return qp;
}

void TQtDC::Impl::PainterLines(const std::vector<QPoint>& pts, bool closed) {
  QPainter* p = Painter();
  if (!p) return;
  QColor col = ToQColor(pen->Color);
  if (!PainterRop2(p, rop, col)) return;
  p->setPen(PainterPen(col));
  // drawPolygon would otherwise fill the shape with whatever brush the painter last had.
  p->setBrush(Qt::NoBrush);
  // With an opaque background Qt paints the gaps of a dashed pen, as DevLine does on a bitmap.
  if (bkMode == OPAQUE) {
    p->setBackgroundMode(Qt::OpaqueMode);
    p->setBackground(ToQColor(bkColor));
  }
  QPolygon poly(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) poly[(int)i] = pts[i];
  if (closed) p->drawPolygon(poly);
  else p->drawPolyline(poly);
}

// The box comes from the line's advance and the font's height, not from the pixels covered. The
// stored rendering is used only on a bitmap and only when it is binary; everything else goes
// through the painter.
QRect TQtDC::Impl::DrawTextAt(QPoint topLeft, const QString& s, const TFontInstance& fi) {
  QRect box(topLeft.x(), topLeft.y(), fi.Largeur(s), fi.Height());
  const TTexteRendu* rendu = target ? &fi.Rendu(s) : nullptr;
  if (rendu && rendu->binaire) {
    // On a bitmap, the glyphs' pixels go down directly, as the painter would lay them.
    if (bkMode == OPAQUE) DevFill(box, ToRgb32(bkColor), R2_COPYPEN);
    const QRect c = ClipDev();
    const int cl = c.left(), cr = c.right() + 1, ct = c.top(), cb = c.bottom() + 1;
    uchar* bits = reinterpret_cast<uchar*>(target->Pixels());
    const qsizetype bpl = qsizetype(target->Width()) * 4;
    const QRgb couleur = ToRgb32(textColor);
    for (const TTexteRendu::Trait& t : rendu->traits) {
      const int y = topLeft.y() + t.y;
      if (y < ct || y >= cb) continue;
      // Runs are relative to the box: one at y 3 from x 2 to 6, drawn at (10, 20), covers pixels
      // 12 to 15 of row 23. Each is cut to the clip, since glyphs may reach past it. The raster
      // operation plays no part in text.
      const int x0 = std::max(cl, topLeft.x() + t.x0), x1 = std::min(cr, topLeft.x() + t.x1);
      QRgb* ligne = reinterpret_cast<QRgb*>(bits + qsizetype(y) * bpl);
      for (int x = x0; x < x1; ++x) ligne[x] = couleur;
    }
  } else if (QPainter* p = Painter()) {
    if (bkMode == OPAQUE) p->fillRect(box, ToQColor(bkColor));
    p->setFont(fi.font);
    p->setPen(ToQColor(textColor));
    // The painter places text by its baseline, hence the ascent added to the top of the box.
    p->drawText(QPoint(box.left(), box.top() + fi.ascent), s);
  }
  // The hook is told of the full box in device pixels, even when clipping hid the text or there
  // was no painter.
  if (TextHook()) {
    RECT r{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    TextHook()(TTextDrawn{target, r, s.toStdString()});
  }
  return box;
}

// ---- Construction ----

TQtDC::TQtDC(TBitmap& target) : p(std::make_unique<Impl>()) { p->SetTarget(&target); }

TQtDC::TQtDC(std::unique_ptr<Impl> impl) : p(std::move(impl)) {}

std::unique_ptr<TDC> TQtDC::CreateCompatibleDC() {
  auto impl = std::make_unique<Impl>();
  // Only a context marked so accepts a bitmap in SelectObject; the 1 x 1 bitmap gives it something
  // to draw on until then.
  impl->memory = true;
  impl->own = std::make_unique<TBitmap>(1, 1);
  impl->SetTarget(impl->own.get());
  return std::unique_ptr<TDC>(new TQtDC(std::move(impl)));
}

// The device is not owned and must outlive the context, whose destructor ends the painter on it. A
// null device gives a context that draws nothing.
std::unique_ptr<TDC> MakeDeviceDC(QPaintDevice* device) {
  auto impl = std::make_unique<TQtDC::Impl>();
  impl->device = device;
  if (device) impl->devicePainter = std::make_unique<QPainter>(device);
  return std::unique_ptr<TDC>(new TQtDC(std::move(impl)));
}

TQtDC::~TQtDC() {
  // Hand the image back free of painter, so that the window can blit or reshape it.
  if (p->target && !p->targetAlive.expired()) FinPeinture(*p->target);
  if (p->devicePainter && p->devicePainter->isActive()) p->devicePainter->end();
}

// ---- Selection and state ----

TPen* TQtDC::SelectObject(TPen* pen) {
  // Null changes nothing and returns null. Otherwise the former pen is handed back so that the
  // caller can restore it, and ownership does not move.
  if (!pen) return nullptr;
  TPen* old = p->pen;
  p->pen = pen;
  // A new pen starts its dots or dashes from the beginning.
  p->styleStep = 0;
  return old;
}
TBrush* TQtDC::SelectObject(TBrush* brush) {
  if (!brush) return nullptr;
  TBrush* old = p->brush;
  p->brush = brush;
  return old;
}
TFont* TQtDC::SelectObject(TFont* font) {
  if (!font) return nullptr;
  TFont* old = p->font;
  p->font = font;
  return old;
}
TBitmap* TQtDC::SelectObject(TBitmap* bitmap) {
  if (!p->memory || !bitmap) return nullptr;
  TBitmap* old = p->target;
  // The old bitmap may be drawn on elsewhere from now on, and its picture takes one painter at a
  // time, so the painter is ended here. Mapping, clip and colours carry over to the new bitmap.
  if (old != bitmap && !p->targetAlive.expired()) FinPeinture(*old);
  p->SetTarget(bitmap);
  return old;
}
TPen* TQtDC::GetPen() const { return p->pen; }
TBrush* TQtDC::GetBrush() const { return p->brush; }
TFont* TQtDC::GetFont() const { return p->font; }

COLORREF TQtDC::SetTextColor(COLORREF c) { return std::exchange(p->textColor, c); }
COLORREF TQtDC::GetTextColor() const { return p->textColor; }
COLORREF TQtDC::SetBkColor(COLORREF c) { return std::exchange(p->bkColor, c); }
COLORREF TQtDC::GetBkColor() const { return p->bkColor; }
int TQtDC::SetBkMode(int mode) {
  // Returning 0 says that the value was refused and the mode kept; SetROP2 does the same outside
  // its range.
  if (mode != OPAQUE && mode != TRANSPARENT) return 0;
  return std::exchange(p->bkMode, mode);
}
int TQtDC::GetBkMode() const { return p->bkMode; }
unsigned TQtDC::SetTextAlign(unsigned flags) { return std::exchange(p->align, flags); }
unsigned TQtDC::GetTextAlign() const { return p->align; }
int TQtDC::SetROP2(int rop) {
  if (rop < R2_BLACK || rop > R2_WHITE) return 0;
  return std::exchange(p->rop, rop);
}
int TQtDC::GetROP2() const { return p->rop; }

// ---- Lines and shapes ----

POINT TQtDC::MoveTo(int x, int y) {
  POINT old = p->cur;
  p->cur = {x, y};
  // LineTo does not reset the pattern, so successive calls form one dashed line: after 10 pixels
  // the next line begins at step 10, the third pixel of a dash.
  p->styleStep = 0;
  return old;
}

bool TQtDC::LineTo(int x, int y) {
  POINT from = p->cur;
  // The position moves even when the null pen draws nothing. It is kept in logical units, so a
  // later change of mapping moves it on the device.
  p->cur = {x, y};
  if (p->pen->Style == PS_NULL) return true;
  if (p->DirectPen()) {
    if (p->Scaled()) p->DevLine(p->XDev(from.x), p->YDev(from.y), p->XDev(x), p->YDev(y));
    else {
      // Without scaling both points shift by the same amount, so the offset is worked out once;
      // the result equals that of XDev and YDev.
      const int ox = p->vOrg.x - p->wOrg.x, oy = p->vOrg.y - p->wOrg.y;
      p->DevLine(from.x + ox, from.y + oy, x + ox, y + oy);
    }
  } else {
    p->PainterLines({p->Dev(from.x, from.y), p->Dev(x, y)}, false);
  }
  return true;
}

POINT TQtDC::GetCurrentPosition() const { return p->cur; }

bool TQtDC::Rectangle(int left, int top, int right, int bottom) {
  // The right and bottom edges are left out: for 0, 0, 10, 10 the outline runs along rows and
  // columns 0 and 9, and the fill covers 1 to 8. With a one-pixel pen no pixel is then both filled
  // and outlined, which matters for XOR.
  QRect r = p->DevRect(left, top, right, bottom);
  if (r.isEmpty()) return true;
  const bool nullPen = p->pen->Style == PS_NULL;
  const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();  // last pixels inside
  if (!p->brush->IsNull) {
    // Without a pen the filled area loses its last column and row.
    QRect inside = nullPen ? QRect(l, t, r.width() - 1, r.height() - 1)
                           : QRect(l + 1, t + 1, r.width() - 2, r.height() - 2);
    p->FillAny(inside, p->brush->Color, p->rop);
  }
  if (nullPen) return true;
  p->styleStep = 0;
  if (p->DirectPen()) {
    // An outline one pixel wide would run down and back over the same pixels, and XOR would cancel
    // it, so a single line is drawn. The extra 1 makes up for the end point that DevLine leaves
    // out.
    if (r.width() == 1) p->DevLine(l, t, l, b + 1);
    else if (r.height() == 1) p->DevLine(l, t, rr + 1, t);
    else p->Outline({{l, t}, {rr, t}, {rr, b}, {l, b}}, true);
  } else {
    p->PainterLines({{l, t}, {rr, t}, {rr, b}, {l, b}}, true);
  }
  return true;
}

bool TQtDC::Ellipse(int left, int top, int right, int bottom) {
  QRect r = p->DevRect(left, top, right, bottom);
  if (r.isEmpty()) return true;
  QPainter* qp = p->Painter();
  if (!qp) return false;
  const bool nullPen = p->pen->Style == PS_NULL;
  QColor penColor = ToQColor(p->pen->Color);
  QColor brushColor = ToQColor(p->brush->Color);
  QColor dummy;
  // Sets the composition mode for both the fill and the outline. Two colours are in play, so the
  // replacement colour is discarded and black and white are handled just below. R2_NOP counts as
  // success.
  if (!PainterRop2(qp, p->rop, dummy)) return true;
  if (p->rop == R2_BLACK) penColor = brushColor = Qt::black;
  if (p->rop == R2_WHITE) penColor = brushColor = Qt::white;
  if (!p->brush->IsNull) {
    qp->setPen(Qt::NoPen);
    qp->setBrush(brushColor);
    qp->drawEllipse(nullPen ? QRect(r.left(), r.top(), r.width() - 1, r.height() - 1) : r.adjusted(0, 0, -1, -1));
  }
  if (!nullPen) {
    qp->setPen(p->PainterPen(penColor));
    qp->setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the size given, hence the 1 taken off: a box 10
    // wide spans pixels 0 to 9.
    qp->drawEllipse(r.adjusted(0, 0, -1, -1));
  }
  return true;
}

bool TQtDC::Polygon(const POINT* pts, int n) {
  if (!pts || n < 2) return false;
  std::vector<QPoint> dev(n);
  for (int i = 0; i < n; ++i) dev[i] = p->Dev(pts[i].x, pts[i].y);
  p->styleStep = 0;
  if (p->target) {
    // The fill goes first so that the outline lies over its edge. With two points there is no area
    // and only the outline is drawn.
    if (!p->brush->IsNull) p->DevPolygonFill(dev, ToRgb32(p->brush->Color), p->rop);
    p->Outline(dev, true);
    return true;
  }
  QPainter* qp = p->Painter();
  if (!qp) return false;
  QPolygon poly(n);
  for (int i = 0; i < n; ++i) poly[i] = dev[i];
  QColor fill = ToQColor(p->brush->Color);
  if (!p->brush->IsNull && PainterRop2(qp, p->rop, fill)) {
    qp->setPen(Qt::NoPen);
    qp->setBrush(fill);
    // Odd-even filling is the same rule as in DevPolygonFill, so a self-crossing shape has the
    // same holes on paper as on a bitmap.
    qp->drawPolygon(poly, Qt::OddEvenFill);
  }
  // Outline asks for the painter again, which clears the composition mode left by the fill.
  p->Outline(dev, true);
  return true;
}

bool TQtDC::Polyline(const POINT* pts, int n) {
  if (!pts || n < 2) return false;
  std::vector<QPoint> dev(n);
  for (int i = 0; i < n; ++i) dev[i] = p->Dev(pts[i].x, pts[i].y);
  p->styleStep = 0;
  // The current position is neither used nor moved. On a bitmap with a one-pixel pen the very last
  // point stays undrawn.
  p->Outline(dev, false);
  return true;
}

COLORREF TQtDC::SetPixel(int x, int y, COLORREF c) {
  const int dx = p->XDev(x), dy = p->YDev(y);
  const QRect clip = p->ClipDev();
  if (clip.isEmpty() || (unsigned)(dx - clip.left()) >= (unsigned)clip.width() ||
      (unsigned)(dy - clip.top()) >= (unsigned)clip.height())
    return kInvalid;
  if (p->target) {
    // The colour is stored as it is, whatever the raster operation.
    p->target->Pixels()[size_t(dy) * p->target->Width() + dx] = ToRgb32(c);
  } else if (QPainter* qp = p->Painter()) {
    qp->fillRect(QRect(dx, dy, 1, 1), ToQColor(c));
  }
  return c & 0x00FFFFFFu;
}

COLORREF TQtDC::GetPixel(int x, int y) const {
  // A device cannot be read back, so the answer there is the invalid colour, as it is outside the
  // clip.
  if (!p->target) return kInvalid;
  const int dx = p->XDev(x), dy = p->YDev(y);
  if (!p->ClipDev().contains(dx, dy)) return kInvalid;
  return p->target->GetPixel(dx, dy);
}

// ---- Text ----

bool TQtDC::TextOut(int x, int y, const std::string& text) {
  const TFontInstance& fi = p->Font();
  const QString s = QString::fromStdString(text);
  const int w = fi.Largeur(s), h = fi.Height();
  int left = p->XDev(x), top = p->YDev(y);
  const unsigned a = p->align;
  // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the combined
  // values are compared whole and first. Alignment is done in device pixels: text 31 wide centred
  // on 100 starts at 85.
  if ((a & TA_CENTER) == TA_CENTER) left -= w / 2;
  else if (a & TA_RIGHT) left -= w;
  if ((a & TA_BASELINE) == TA_BASELINE) top -= fi.ascent;
  else if (a & TA_BOTTOM) top -= h;
  p->DrawTextAt(QPoint(left, top), s, fi);
  return true;
}

SIZE TQtDC::GetTextExtent(const std::string& text) {
  const TFontInstance& fi = p->Font();
  return {p->WLog(fi.Largeur(QString::fromStdString(text))), p->HLog(fi.Height())};
}

bool TQtDC::GetTextMetrics(TEXTMETRIC& tm) {
  const TFontInstance& fi = p->Font();
  tm.tmHeight = p->HLog(fi.Height());
  tm.tmAscent = p->HLog(fi.ascent);
  // Taken as a difference so that ascent and descent still add up to the height after rounding. At
  // two device pixels to the unit, 11 and 3 would round to 6 and 2, but their sum 14 gives 7.
  tm.tmDescent = tm.tmHeight - tm.tmAscent;
  tm.tmInternalLeading = p->HLog(std::max(0, fi.Height() - fi.font.pixelSize()));
  tm.tmExternalLeading = p->HLog(fi.leading);
  tm.tmAveCharWidth = p->WLog(fi.aveWidth);
  tm.tmMaxCharWidth = p->WLog(fi.maxWidth);
  return true;
}

int TQtDC::DrawText(const std::string& text, RECT& rc, unsigned format) {
  const TFontInstance& fi = p->Font();
  const QString s = StripPrefix(QString::fromStdString(text));
  // Widths and line heights are turned into logical units, since the rectangle is logical; only
  // the drawing point goes back to device pixels.
  auto width = [&](const QString& line) { return p->WLog(fi.Largeur(line)); };
  const int lineH = p->HLog(fi.Height());

  QStringList lines;
  if (format & DT_SINGLELINE) {
    // Line breaks are removed, not replaced by a space, and word wrapping is ignored in this mode.
    QString one = s;
    one.remove(QLatin1Char('\r'));
    one.remove(QLatin1Char('\n'));
    lines << one;
  } else {
    QString all = s;
    all.remove(QLatin1Char('\r'));
    for (const QString& para : all.split(QLatin1Char('\n'))) {
      if (!(format & DT_WORDBREAK)) {
        lines << para;
        continue;
      }
      // Greedy: words stay whole, a word wider than the rectangle gets a line of its own.
      QString line;
      bool any = false;
      for (const QString& word : para.split(QLatin1Char(' '))) {
        QString candidate = any ? line + QLatin1Char(' ') + word : word;
        // any tells a line not yet begun from one that holds an empty word, so leading spaces
        // survive. In a width of 8 with letters 1 wide, "one two three" gives "one two", then
        // "three".
        if (!any || width(candidate) <= rc.right - rc.left) {
          line = candidate;
          any = true;
        } else {
          lines << line;
          line = word;
        }
      }
      lines << line;
    }
  }
  // Splitting an empty text yields one empty line, which would count as a line of height.
  if (s.isEmpty()) lines.clear();
  const int height = lineH * (int)lines.size();

  // Only measures: the right and bottom of the rectangle are moved to fit the lines, and nothing
  // is drawn.
  if (format & DT_CALCRECT) {
    int maxw = 0;
    for (const QString& line : lines) maxw = std::max(maxw, width(line));
    rc.right = rc.left + maxw;
    rc.bottom = rc.top + height;
    return height;
  }

  int y = rc.top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = rc.top + (rc.bottom - rc.top - lineH) / 2;
    else if (format & DT_BOTTOM) y = rc.bottom - lineH;
  }
  const bool savedClipped = p->clipped;
  const QRect savedClip = p->clip;
  // Narrows the context's own clip, which is why it was saved above and is put back after the last
  // line.
  if (!(format & DT_NOCLIP)) IntersectClipRect(rc.left, rc.top, rc.right, rc.bottom);
  for (const QString& line : lines) {
    int x = rc.left;
    if (format & DT_CENTER) x = rc.left + (rc.right - rc.left - width(line)) / 2;
    else if (format & DT_RIGHT) x = rc.right - width(line);
    p->DrawTextAt(p->Dev(x, y), line, fi);
    y += lineH;
  }
  p->clipped = savedClipped;
  p->clip = savedClip;
  return height;
}

// ---- Fills and block transfers ----

void TQtDC::FillRect(const RECT& rc, TBrush* brush) {
  if (!brush || brush->IsNull) return;
  p->FillAny(p->DevRect(rc.left, rc.top, rc.right, rc.bottom), brush->Color, R2_COPYPEN);
}

void TQtDC::FrameRect(const RECT& rc, TBrush* brush) {
  if (!brush || brush->IsNull) return;
  QRect r = p->DevRect(rc.left, rc.top, rc.right, rc.bottom);
  if (r.isEmpty()) return;
  // The frame is one logical unit thick, but at least one device pixel and at most the whole
  // rectangle.
  const int tw = std::min(std::max(1, p->WDev(1)), r.width()), th = std::min(std::max(1, p->HDev(1)), r.height());
  const COLORREF c = brush->Color;
  p->FillAny(QRect(r.left(), r.top(), r.width(), th), c, R2_COPYPEN);
  // bottom() is the last row inside, hence the + 1: for rows 0 to 9 and a thickness of 2, the
  // lower edge covers rows 8 and 9, leaving 6 for the sides.
  p->FillAny(QRect(r.left(), r.bottom() - th + 1, r.width(), th), c, R2_COPYPEN);
  const int midH = r.height() - 2 * th;
  if (midH <= 0) return;
  p->FillAny(QRect(r.left(), r.top() + th, tw, midH), c, R2_COPYPEN);
  if (r.width() > tw) p->FillAny(QRect(r.right() - tw + 1, r.top() + th, tw, midH), c, R2_COPYPEN);
}

// The colour passed plays no part in R2_NOT. On a bitmap, inverting the same rectangle twice
// restores it.
void TQtDC::InvertRect(const RECT& rc) { p->FillAny(p->DevRect(rc.left, rc.top, rc.right, rc.bottom), 0, R2_NOT); }

bool TQtDC::PatBlt(int x, int y, int w, int h, uint32_t rop) {
  // Negative widths or heights are accepted, as DevRect puts the corners in order.
  QRect r = p->DevRect(x, y, x + w, y + h);
  switch (rop) {
    case PATCOPY:
      if (!p->brush->IsNull) p->FillAny(r, p->brush->Color, R2_COPYPEN);
      return true;
    case DSTINVERT: p->FillAny(r, 0, R2_NOT); return true;
    case BLACKNESS: p->FillAny(r, RGB(0, 0, 0), R2_COPYPEN); return true;
    case WHITENESS: p->FillAny(r, RGB(255, 255, 255), R2_COPYPEN); return true;
    default: return false;
  }
}

bool TQtDC::BitBlt(int x, int y, int w, int h, TDC* source, int sx, int sy, uint32_t rop) {
  // These operations read no source, so they are settled before the source is looked at, and it
  // may be null.
  if (rop == PATCOPY || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS) return PatBlt(x, y, w, h, rop);
  TQtDC* src = dynamic_cast<TQtDC*>(source);
  if (!src || !src->p->target) return false;
  QRect d = p->DevRect(x, y, x + w, y + h);
  QRect s = src->p->DevRect(sx, sy, sx + w, sy + h);
  // Copying pixel for pixel needs a bitmap and equal device sizes. The two methods cannot call
  // each other endlessly: StretchBlt comes back only when there is a bitmap and the extents match.
  if (d.size() != s.size() || !p->target) return StretchBlt(x, y, w, h, src, sx, sy, w, h, rop);
  if (rop != SRCCOPY && rop != SRCPAINT && rop != SRCAND && rop != SRCINVERT && rop != NOTSRCCOPY) return false;

  // Clip to the destination's clip, then to the source bitmap.
  const QPoint shift = s.topLeft() - d.topLeft();
  d &= p->ClipDev();
  // The source's limits are moved into destination coordinates. Copying 20 columns from x 90 of a
  // bitmap 100 wide to x 10 gives a shift of 80, so the source ends at destination column 19 and
  // only 10 columns are copied.
  d &= src->p->Bounds().translated(-shift);
  if (d.isEmpty()) return true;
  s = d.translated(shift);

  const TBitmap& sim = *src->p->target;
  const qsizetype sw = sim.Width();
  // Taken before the source's pointer: the first write to shared pixels can move them, and both
  // may be the same bitmap.
  uchar* dbits = reinterpret_cast<uchar*>(p->target->Pixels());
  const qsizetype dbpl = qsizetype(p->target->Width()) * 4;
  const QRgb* sbits = sim.Pixels();
  // A transfer within one bitmap reads a copy, so overlapping rectangles come out right.
  std::vector<QRgb> copy;
  const bool same = src->p->target == p->target;
  if (same) {
    copy.resize(size_t(s.width()) * s.height());
    for (int row = 0; row < s.height(); ++row) {
      const QRgb* from = sbits + (s.top() + row) * sw + s.left();
      std::copy(from, from + s.width(), copy.begin() + size_t(row) * s.width());
    }
  }
  for (int row = 0; row < d.height(); ++row) {
    const QRgb* from = same ? copy.data() + size_t(row) * s.width() : sbits + (s.top() + row) * sw + s.left();
    QRgb* to = reinterpret_cast<QRgb*>(dbits + qsizetype(d.top() + row) * dbpl) + d.left();
    const int n = d.width();
    // AND and OR of opaque pixels stay opaque by themselves; XOR and NOT would clear the alpha
    // byte, so they mask it or set it again.
    switch (rop) {
      case SRCCOPY: std::copy(from, from + n, to); break;
      case SRCPAINT:
        for (int i = 0; i < n; ++i) to[i] |= from[i];
        break;
      case SRCAND:
        for (int i = 0; i < n; ++i) to[i] &= from[i];
        break;
      case SRCINVERT:
        for (int i = 0; i < n; ++i) to[i] ^= from[i] & kRgbMask;
        break;
      case NOTSRCCOPY:
        for (int i = 0; i < n; ++i) to[i] = ~from[i] | kOpaque;
        break;
    }
  }
  return true;
}

bool TQtDC::StretchBlt(int x, int y, int w, int h, TDC* source, int sx, int sy, int sw, int sh, uint32_t rop) {
  if (rop == PATCOPY || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS) return PatBlt(x, y, w, h, rop);
  TQtDC* src = dynamic_cast<TQtDC*>(source);
  if (!src || !src->p->target) return false;
  // The corners are left unsorted, because their order tells in which direction each picture runs.
  const QPoint d0 = p->Dev(x, y), d1 = p->Dev(x + w, y + h);
  const QPoint s0 = src->p->Dev(sx, sy), s1 = src->p->Dev(sx + sw, sy + sh);
  if (d0 == d1 || s0 == s1) return true;
  if (d1 - d0 == s1 - s0 && p->target) return BitBlt(x, y, w, h, src, sx, sy, rop);
  // Opposite directions of source and destination mirror the picture.
  const bool mirrorX = (d1.x() < d0.x()) != (s1.x() < s0.x());
  // When both run backwards the effects cancel, and the picture is drawn upright.
  const bool mirrorY = (d1.y() < d0.y()) != (s1.y() < s0.y());
  const QRect srect(std::min(s0.x(), s1.x()), std::min(s0.y(), s1.y()), std::abs(s1.x() - s0.x()),
                    std::abs(s1.y() - s0.y()));
  const QRect drect(std::min(d0.x(), d1.x()), std::min(d0.y(), d1.y()), std::abs(d1.x() - d0.x()),
                    std::abs(d1.y() - d0.y()));
  QImage picture = ImageVue(*src->p->target).copy(srect);  // a copy: the source may be the destination
  if (mirrorX || mirrorY) picture = picture.mirrored(mirrorX, mirrorY);
  QPainter* qp = p->Painter();
  if (!qp || !PainterRop3(qp, rop)) return false;
  // Scaling is done without smoothing, as Painter() has turned it off.
  qp->drawImage(drect, picture);
  return true;
}

// ---- Mapping ----

int TQtDC::SetMapMode(int mode) {
  if (mode != MM_TEXT && mode != MM_ANISOTROPIC) return 0;
  int old = p->mapMode;
  p->mapMode = mode;
  // The extents go back to 1:1, so a later return to MM_ANISOTROPIC starts unscaled. The origins
  // are kept.
  if (mode == MM_TEXT) p->wExt = p->vExt = {1, 1};
  return old;
}
int TQtDC::GetMapMode() const { return p->mapMode; }
POINT TQtDC::SetWindowOrg(int x, int y) { return std::exchange(p->wOrg, POINT{x, y}); }
POINT TQtDC::GetWindowOrg() const { return p->wOrg; }
POINT TQtDC::SetViewportOrg(int x, int y) { return std::exchange(p->vOrg, POINT{x, y}); }
POINT TQtDC::GetViewportOrg() const { return p->vOrg; }
SIZE TQtDC::SetWindowExt(int cx, int cy) {
  // A refused call leaves the extent alone and returns the present one. Outside MM_ANISOTROPIC
  // extents cannot be set, so choose the mode first.
  if (p->mapMode != MM_ANISOTROPIC || cx == 0 || cy == 0) return p->wExt;
  return std::exchange(p->wExt, SIZE{cx, cy});
}
SIZE TQtDC::SetViewportExt(int cx, int cy) {
  if (p->mapMode != MM_ANISOTROPIC || cx == 0 || cy == 0) return p->vExt;
  return std::exchange(p->vExt, SIZE{cx, cy});
}
void TQtDC::LPtoDP(POINT* pts, int n) const {
  for (int i = 0; pts && i < n; ++i) pts[i] = {p->XDev(pts[i].x), p->YDev(pts[i].y)};
}
void TQtDC::DPtoLP(POINT* pts, int n) const {
  for (int i = 0; pts && i < n; ++i) pts[i] = {p->XLog(pts[i].x), p->YLog(pts[i].y)};
}

// ---- Clipping ----

int TQtDC::IntersectClipRect(int left, int top, int right, int bottom) {
  QRect r = p->DevRect(left, top, right, bottom);
  // Stored in device pixels, so later changes of mapping do not move the clip. Repeated calls can
  // only shrink it; SelectClipRect replaces or removes it.
  p->clip = p->clipped ? (p->clip & r) : r;
  p->clipped = true;
  return p->ClipDev().isEmpty() ? NULLREGION : SIMPLEREGION;
}

int TQtDC::SelectClipRect(const RECT* deviceRect) {
  if (!deviceRect) {
    p->clipped = false;
    return SIMPLEREGION;
  }
  // Unlike IntersectClipRect, this takes device coordinates and forgets the former clip.
  p->clip = FromRECT(*deviceRect).normalized();
  p->clipped = true;
  return p->ClipDev().isEmpty() ? NULLREGION : SIMPLEREGION;
}

RECT TQtDC::GetClipBox() const {
  QRect c = p->ClipDev();
  if (c.isEmpty()) return {};
  // The edge one past the last pixel is converted, not the last pixel, so the box keeps an
  // exclusive right and bottom. A reversed axis swaps the two, hence the reordering below.
  int l = p->XLog(c.left()), r = p->XLog(c.left() + c.width());
  int t = p->YLog(c.top()), b = p->YLog(c.top() + c.height());
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  return {l, t, r, b};
}

int TQtDC::GetDeviceCaps(int index) const {
  const QRect b = p->Bounds();
  switch (index) {
    case HORZRES: return b.width();
    case VERTRES: return b.height();
    // A bitmap counts as 96 pixels to the inch.
    case HORZSIZE: return p->device ? p->device->widthMM() : b.width() * 254 / 960;
    // At 96 pixels to 25.4 mm, a height of 480 gives 480 * 254 / 960 = 127 mm; fractions are cut
    // off.
    case VERTSIZE: return p->device ? p->device->heightMM() : b.height() * 254 / 960;
    case LOGPIXELSX: return p->device ? p->device->logicalDpiX() : 96;
    case LOGPIXELSY: return p->device ? p->device->logicalDpiY() : 96;
    default: return 0;
  }
}

TBitmap* TQtDC::GetBitmap() const { return p->target; }

// Measures without a context, so no mapping applies and the result is in pixels. The height
// follows the same rules as FontDevHeight: 0 stands for 16 and the sign is kept.
SIZE MesureTexte(TFont* font, const std::string& text) {
  if (!font) font = GetStockFont(SYSTEM_FONT);
  int h = font->Height;
  if (h == 0) h = 16;
  const int d = std::max(1, std::abs(h));
  const TFontInstance& fi = FontInstance(font, h < 0 ? -d : d);
  return {fi.Largeur(QString::fromStdString(text)), fi.Height()};
}

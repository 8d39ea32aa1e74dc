// Toolkit objects behind the drawing objects. Private to the platform layer.
#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <vector>
#include "platform/gdi.h"
#include "platform/qt_dc.h"

class QPaintDevice;

// The toolkit's picture over a bitmap's own pixels (no copy), and the one painter that contexts
// drawing text or wide shapes on it share (a picture takes one painter at a time). The bitmap
// drops it whenever its pixels move (a resize, the first write to pixels still shared).
struct TBitmapImage : TBitmap::Attache {
  explicit TBitmapImage(TBitmap& b);
  ~TBitmapImage() override;
  QImage image;  // Format_RGB32 over the bitmap's pixels
  std::unique_ptr<QPainter> painter;
  uchar* bits;  // the bitmap's pixels, and their size
  int largeur, hauteur;
  QPainter* Painter();
};
TBitmapImage& BitmapImage(TBitmap& b);
inline QImage& ImageOf(TBitmap& b) { return BitmapImage(b).image; }
// Ends the painter on the bitmap, if any: the picture can then be shown or reshaped.
inline void FinPeinture(TBitmap& b) {
  if (b.attache) static_cast<TBitmapImage*>(b.attache.get())->painter.reset();
}
// A read-only picture over the pixels, to draw from; it must not outlive them.
QImage ImageVue(const TBitmap& b);
// The bitmap becomes a copy of the picture.
void CopieImage(const QImage& image, TBitmap& b);

// A line of text in one font, shaped and rendered once: its advance and, the fonts being drawn
// without antialiasing, the pixels its glyphs cover (relative to the top left of its box).
struct TTexteRendu {
  struct Trait {
    int16_t y, x0, x1;  // covered pixels [x0, x1) of row y, relative to the top left of the box
  };
  int largeur = 0;
  bool binaire = false;  // every pixel fully covered or not at all: it can be laid down directly
  std::vector<Trait> traits;
};

// A drawing font at one cell height in device pixels, with the measures the contexts use.
struct TFontInstance {
  TFontInstance(const QFont& f, const QFontMetrics& m) : font(f), metrics(m) {}
  QFont font;
  QFontMetrics metrics;
  int ascent = 0, descent = 0, leading = 0, aveWidth = 0, maxWidth = 0;
  int Height() const { return ascent + descent; }
  // Advance of a line of text (shaping is the dear part of measuring).
  int Largeur(const QString& s) const;
  // The line's rendering, made on first use.
  const TTexteRendu& Rendu(const QString& s) const;
  mutable QHash<QString, int> largeurs{};
  mutable QHash<QString, std::shared_ptr<TTexteRendu>> rendus{};
};
struct TFontCache : TFont::Cache {
  std::vector<std::pair<int, std::unique_ptr<TFontInstance>>> byHeight;  // device cell height
};
const TFontInstance& FontInstance(const TFont* font, int deviceHeight);

// The toolkit font for a drawing font at its own height in pixels (cached in the font).
const QFont& QFontOf(const TFont* font);

// Colours: COLORREF is 0x00BBGGRR, an RGB32 pixel 0xFFRRGGBB.
inline QRgb ToRgb32(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromRgb32(QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); }
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A context on any paint device (a printed page, a PDF file): everything goes through the painter,
// which the context begins at once and ends when it is destroyed.
std::unique_ptr<TDC> MakeDeviceDC(QPaintDevice* device);

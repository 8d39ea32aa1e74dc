// Toolkit objects behind the drawing objects. Private to the platform layer.
#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>
#include "platform/gdi.h"
#include "platform/tdc.h"

class QPaintDevice;

// The pixels of a bitmap. Contexts write into the scanlines directly and, for text and wide
// shapes, through one painter per image (an image takes one painter at a time, so contexts on
// the same bitmap share it). Copies of the image taken elsewhere must be deep (copy()) or
// short-lived: a shared image would be detached by the next direct write.
struct TBitmap::Data {
  QImage image;  // Format_RGB32
  std::unique_ptr<QPainter> painter;
  const uchar* painterBits = nullptr;  // the buffer the painter was begun on
  std::shared_ptr<int> alive = std::make_shared<int>(0);  // lets a context outlive its bitmap safely

  // Writable pixels; ends the painter if the buffer had to move, so both stay on one buffer.
  uchar* Pixels() {
    // An image of its own is written in place: bits() would go through a detach every pixel.
    uchar* bits = image.isDetached() ? const_cast<uchar*>(image.constBits()) : image.bits();
    if (painter && bits != painterBits) EndPainting();
    return bits;
  }
  QPainter* Painter() {
    if (image.isNull()) return nullptr;
    if (!painter) {
      painterBits = image.bits();
      painter = std::make_unique<QPainter>(&image);
    }
    return painter.get();
  }
  void EndPainting() {
    painter.reset();
    painterBits = nullptr;
  }
};

inline QImage& ImageOf(TBitmap& b) { return b.d->image; }
inline const QImage& ImageOf(const TBitmap& b) { return b.d->image; }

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
struct TFont::Cache {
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

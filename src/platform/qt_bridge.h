// Toolkit objects behind the drawing objects. Private to the platform layer.
#pragma once
#include <QFont>
#include <QImage>
#include <memory>
#include "platform/gdi.h"
#include "platform/tdc.h"

class QPaintDevice;

struct TBitmap::Data {
  QImage image;  // Format_RGB32
};

inline QImage& ImageOf(TBitmap& b) { return b.d->image; }
inline const QImage& ImageOf(const TBitmap& b) { return b.d->image; }

// The toolkit font for a drawing font (cached in the font).
const QFont& QFontOf(const TFont* font);

// A context on any paint device (a printed page, a PDF file): everything goes through the painter.
std::unique_ptr<TDC> MakeDeviceDC(QPaintDevice* device);

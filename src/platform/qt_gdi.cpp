// The toolkit's fonts behind the drawing fonts, and its pictures over the bitmaps' pixels.
#include <QFontDatabase>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include "platform/capture.h"
#include "platform/qt_bridge.h"

// ---- Fonts ----

namespace {

QString SansFamily() {
  static const QString family = [] {
    const QStringList families = QFontDatabase::families();
    // The condensed face comes nearest to the old platform's narrow sans-serif: the texts fit the
    // fixed places the drawings give them.
    for (const char* f : {"DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans"})
      if (families.contains(QString::fromLatin1(f))) return QString::fromLatin1(f);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

// The faces the system names are the old platform's; they, and faces this machine lacks, become
// the sans-serif family.
QString FamilyFor(const std::string& face) {
  QString f = QString::fromStdString(face);
  if (f.isEmpty() || f.compare("Helv", Qt::CaseInsensitive) == 0 || f.compare("System", Qt::CaseInsensitive) == 0 ||
      f.compare("MS Sans Serif", Qt::CaseInsensitive) == 0)
    return SansFamily();
  return QFontDatabase::hasFamily(f) ? f : SansFamily();
}

QFont MakeFont(const TFont* font, int pixelSize) {
  QFont q(FamilyFor(font->Face));
  q.setStyleHint(QFont::SansSerif, QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  q.setPixelSize(std::max(1, pixelSize));
  q.setWeight(QFont::Weight(std::clamp(font->Weight <= 0 ? FW_NORMAL : font->Weight, 1, 1000)));
  q.setItalic(font->Italic);
  q.setKerning(false);  // advances add up character by character, as the old platform measured
  if (font->Stretch != 100) {
    // The toolkit's stretch is absolute: a condensed face is already narrowed.
    const int propre = q.family().contains("Condensed") ? QFont::SemiCondensed : QFont::Unstretched;
    q.setStretch(std::clamp(propre * font->Stretch / 100, 1, 4000));
  }
  return q;
}

std::unique_ptr<TFontInstance> MakeInstance(const TFont* font, int cellHeight) {
  // A positive height is the cell height: the largest pixel size whose ascent + descent fits.
  // A negative one is the character height (pixel size) itself.
  QFont q;
  if (cellHeight < 0) {
    q = MakeFont(font, -cellHeight);
  } else {
    int h = std::max(1, cellHeight);
    int size = h;
    q = MakeFont(font, size);
    while (size > 1) {
      QFontMetrics fm(q);
      if (fm.ascent() + fm.descent() <= h) break;
      q = MakeFont(font, --size);
    }
  }
  QFontMetrics fm(q);
  auto inst = std::make_unique<TFontInstance>(q, fm);
  inst->ascent = fm.ascent();
  inst->descent = fm.descent();
  // Sizes come in steps of more than a pixel of cell height: the rest of the cell asked for goes
  // above the glyphs, as leading, so that the cell is exactly the height asked.
  if (cellHeight > 0) inst->ascent += std::max(0, cellHeight - inst->Height());
  inst->leading = std::max(0, fm.leading());
  inst->aveWidth = fm.averageCharWidth();
  inst->maxWidth = fm.maxWidth();
  return inst;
}

}  // namespace

namespace {
// Charts write few distinct texts; a flood of new ones (a long edit) only restarts the cache.
constexpr qsizetype TEXTES_MAX = 4096;
}  // namespace

int TFontInstance::Largeur(const QString& s) const {
  auto it = largeurs.constFind(s);
  if (it != largeurs.constEnd()) return *it;
  if (largeurs.size() >= TEXTES_MAX) largeurs.clear();
  const int w = metrics.horizontalAdvance(s);
  largeurs.insert(s, w);
  return w;
}

const TTexteRendu& TFontInstance::Rendu(const QString& s) const {
  auto it = rendus.constFind(s);
  if (it != rendus.constEnd()) return **it;
  if (rendus.size() >= TEXTES_MAX) rendus.clear();
  auto r = std::make_shared<TTexteRendu>();
  r->largeur = Largeur(s);
  // Room around the box for the glyphs that overhang it.
  const int marge = std::max(4, Height());
  QImage m(r->largeur + 2 * marge, Height() + 2 * marge, QImage::Format_ARGB32_Premultiplied);
  m.fill(Qt::transparent);
  {
    QPainter p(&m);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0));
    p.drawText(QPoint(marge, marge + ascent), s);
  }
  r->binaire = true;
  // The sizes in locals: asking the picture at every pixel costs more than the test itself.
  const int largeurImage = m.width(), hauteurImage = m.height();
  for (int y = 0; y < hauteurImage && r->binaire; ++y) {
    const QRgb* ligne = reinterpret_cast<const QRgb*>(m.constScanLine(y));
    for (int x = 0; x < largeurImage; ++x) {
      const int a = qAlpha(ligne[x]);
      if (a != 0 && a != 255) {
        r->binaire = false;
        break;
      }
      if (!a) continue;
      int fin = x;
      while (fin < largeurImage && qAlpha(ligne[fin]) == 255) ++fin;
      r->traits.push_back({(int16_t)(y - marge), (int16_t)(x - marge), (int16_t)(fin - marge)});
      x = fin - 1;
    }
  }
  if (!r->binaire) r->traits.clear();
  return **rendus.insert(s, std::move(r));
}

const TFontInstance& FontInstance(const TFont* font, int deviceHeight) {
  if (!font->cache) font->cache = std::make_unique<TFontCache>();
  auto& list = static_cast<TFontCache*>(font->cache.get())->byHeight;
  for (auto& [h, inst] : list)
    if (h == deviceHeight) return *inst;
  list.emplace_back(deviceHeight, MakeInstance(font, deviceHeight));
  return *list.back().second;
}

const QFont& QFontOf(const TFont* font) {
  if (!font) font = GetStockFont(SYSTEM_FONT);
  return FontInstance(font, font->Height == 0 ? 16 : font->Height).font;
}

TBitmapImage& BitmapImage(TBitmap& b) {
  if (!b.attache) b.attache = std::make_unique<TBitmapImage>(b);
  return *static_cast<TBitmapImage*>(b.attache.get());
}

TBitmapImage::TBitmapImage(TBitmap& b)
    : bits(reinterpret_cast<uchar*>(b.Pixels())), largeur(b.Width()), hauteur(b.Height()) {
  if (largeur && hauteur) image = QImage(bits, largeur, hauteur, qsizetype(largeur) * 4, QImage::Format_RGB32);
}

TBitmapImage::~TBitmapImage() { painter.reset(); }

QPainter* TBitmapImage::Painter() {
  if (image.isNull()) return nullptr;
  if (!painter) {
    // A copy of the picture held elsewhere would make the painter draw on a copy of its own.
    if (!image.isDetached()) image = QImage(bits, largeur, hauteur, qsizetype(largeur) * 4, QImage::Format_RGB32);
    painter = std::make_unique<QPainter>(&image);
  }
  return painter.get();
}

QImage ImageVue(const TBitmap& b) {
  if (!b.Width() || !b.Height()) return QImage();
  return QImage(reinterpret_cast<const uchar*>(b.Pixels()), b.Width(), b.Height(), qsizetype(b.Width()) * 4,
                QImage::Format_RGB32);
}

void CopieImage(const QImage& image, TBitmap& b) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  b.Resize(rgb.width(), rgb.height(), RGB(255, 255, 255));
  uint32_t* pixels = b.Pixels();
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* ligne = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    std::copy(ligne, ligne + rgb.width(), pixels + size_t(y) * rgb.width());
  }
}

bool SavePng(const TBitmap& b, const std::string& path) {
  return ImageVue(b).save(QString::fromStdString(path), "PNG");
}

#include "platform/gdi.h"

#include <QFontDatabase>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <map>
#include "platform/qt_bridge.h"
#include "platform/resources.h"
#include "platform/window.h"

// ---- Pens and brushes ----

TBrush* TBrush::Hollow() {
  static TBrush hollow = [] {
    TBrush b(RGB(255, 255, 255));
    b.IsNull = true;
    return b;
  }();
  return &hollow;
}

TPen* GetStockPen(int which) {
  static TPen white(PS_SOLID, 1, RGB(255, 255, 255));
  static TPen black(PS_SOLID, 1, RGB(0, 0, 0));
  static TPen none(PS_NULL, 0, RGB(0, 0, 0));
  switch (which) {
    case WHITE_PEN: return &white;
    case BLACK_PEN: return &black;
    case NULL_PEN: return &none;
    default: return nullptr;
  }
}

TBrush* GetStockBrush(int which) {
  static TBrush white(RGB(255, 255, 255)), ltgray(RGB(192, 192, 192)), gray(RGB(128, 128, 128)),
      dkgray(RGB(64, 64, 64)), black(RGB(0, 0, 0));
  switch (which) {
    case WHITE_BRUSH: return &white;
    case LTGRAY_BRUSH: return &ltgray;
    case GRAY_BRUSH: return &gray;
    case DKGRAY_BRUSH: return &dkgray;
    case BLACK_BRUSH: return &black;
    case NULL_BRUSH: return TBrush::Hollow();
    default: return nullptr;
  }
}

// ---- Fonts ----

TFont::TFont(const std::string& face, int height, int weight, bool italic)
    : Face(face), Height(height), Weight(weight), Italic(italic) {}
TFont::~TFont() = default;

TFont* GetStockFont(int which) {
  // Built on first use, after the toolkit exists; the toolkit font itself is made when drawn.
  // The old variable-pitch font was narrower than the face standing for it: its texts (the
  // treasury's amounts) fill fixed client areas to the last pixel.
  static TFont ansiVar("Helv", 13, FW_NORMAL);
  ansiVar.Stretch = 93;
  static TFont system("System", 16, FW_BOLD);
  switch (which) {
    case ANSI_VAR_FONT: return &ansiVar;
    case SYSTEM_FONT: return &system;
    default: return nullptr;
  }
}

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
  if (f.isEmpty() || f.compare("Helv", Qt::CaseInsensitive) == 0 ||
      f.compare("System", Qt::CaseInsensitive) == 0 || f.compare("MS Sans Serif", Qt::CaseInsensitive) == 0)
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
  if (!font->cache) font->cache = std::make_unique<TFont::Cache>();
  auto& list = font->cache->byHeight;
  for (auto& [h, inst] : list)
    if (h == deviceHeight) return *inst;
  list.emplace_back(deviceHeight, MakeInstance(font, deviceHeight));
  return *list.back().second;
}

const QFont& QFontOf(const TFont* font) {
  if (!font) font = GetStockFont(SYSTEM_FONT);
  return FontInstance(font, font->Height == 0 ? 16 : font->Height).font;
}

// ---- Bitmaps ----

TBitmap::TBitmap(int width, int height, COLORREF fill) : d(std::make_unique<Data>()) {
  Resize(width, height, fill);
}

TBitmap::~TBitmap() { d->EndPainting(); }

TBitmap::TBitmap(const TBitmap& other) : d(std::make_unique<Data>()) { d->image = other.d->image.copy(); }

int TBitmap::Width() const { return d->image.width(); }
int TBitmap::Height() const { return d->image.height(); }

COLORREF TBitmap::GetPixel(int x, int y) const {
  const QImage& im = d->image;
  if (x < 0 || y < 0 || x >= im.width() || y >= im.height()) return 0xFFFFFFFFu;
  return FromRgb32(reinterpret_cast<const QRgb*>(im.constScanLine(y))[x]);
}

void TBitmap::SetPixel(int x, int y, COLORREF c) {
  QImage& im = d->image;
  if (x < 0 || y < 0 || x >= im.width() || y >= im.height()) return;
  uchar* bits = d->Pixels();
  reinterpret_cast<QRgb*>(bits + qsizetype(y) * im.bytesPerLine())[x] = ToRgb32(c);
}

void TBitmap::Resize(int width, int height, COLORREF fill) {
  d->EndPainting();
  // A window reduced to nothing has an empty surface: every drawing on it is clipped away.
  d->image = QImage(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
  d->image.fill(ToRgb32(fill));
}

bool TBitmap::SavePng(const std::string& path) const {
  return d->image.save(QString::fromStdString(path), "PNG");
}

std::unique_ptr<TBitmap> LoadBitmap(const char* name) {
  const char* const* xpm = name ? FindXpm(name) : nullptr;
  if (!xpm) return nullptr;
  if (SansAffichage()) {
    // Nobody sees the picture: a blank bitmap of its size, read from the picture's header.
    // One blank image per picture, shared until drawn on.
    static std::map<const char* const*, QImage> blancs;
    auto it = blancs.find(xpm);
    if (it == blancs.end()) {
      int w = 0, h = 0;
      if (std::sscanf(xpm[0], "%d %d", &w, &h) != 2 || w <= 0 || h <= 0) return nullptr;
      it = blancs.emplace(xpm, ImageOf(TBitmap(w, h, RGB(255, 255, 255)))).first;
    }
    auto bmp = std::make_unique<TBitmap>(1, 1);
    ImageOf(*bmp) = it->second;
    return bmp;
  }
  // Each picture is read once: every station loads its template's. The bitmaps share the pixels
  // until one of them is drawn on.
  static std::map<const char* const*, QImage> lues;
  auto it = lues.find(xpm);
  if (it == lues.end()) {
    QImage picture(xpm);
    if (picture.isNull()) return nullptr;
    // Transparent pixels of the picture come out white, the windows' background.
    TBitmap fond(picture.width(), picture.height(), RGB(255, 255, 255));
    {
      QPainter p(&ImageOf(fond));
      p.drawImage(0, 0, picture);
    }
    it = lues.emplace(xpm, ImageOf(fond).copy()).first;
  }
  auto bmp = std::make_unique<TBitmap>(1, 1);
  ImageOf(*bmp) = it->second;
  return bmp;
}

// ---- Cursors ----

TCursor* LoadSystemCursor(TCursor::Kind kind) {
  static TCursor arrow(TCursor::Arrow), cross(TCursor::Cross), wait(TCursor::Wait);
  switch (kind) {
    case TCursor::Cross: return &cross;
    case TCursor::Wait: return &wait;
    default: return &arrow;
  }
}

std::unique_ptr<TCursor> LoadCursor(const char* name) {
  if (!name || !FindXpm(name)) return nullptr;
  return std::make_unique<TCursor>(TCursor::Resource, name);
}

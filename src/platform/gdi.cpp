#include "platform/gdi.h"

#include <algorithm>
#include <map>
#include <mutex>
#include "platform/resources.h"
#include "platform/xpm.h"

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
  // The toolkit font itself is made when drawn.
  // The old variable-pitch font was narrower than the face standing for it: its texts (the
  // treasury's amounts) fill fixed client areas to the last pixel.
  // Made once, so that contexts of several threads only read it.
  static TFont& ansiVar = *[] {
    static TFont f("Helv", 13, FW_NORMAL);
    f.Stretch = 93;
    return &f;
  }();
  static TFont system("System", 16, FW_BOLD);
  switch (which) {
    case ANSI_VAR_FONT: return &ansiVar;
    case SYSTEM_FONT: return &system;
    default: return nullptr;
  }
}

// ---- Bitmaps ----

namespace {
// An RGB32 pixel is 0xFFRRGGBB; COLORREF is 0x00BBGGRR.
inline uint32_t Rgb32(COLORREF c) {
  return 0xFF000000u | (uint32_t)GetRValue(c) << 16 | (uint32_t)GetGValue(c) << 8 | (uint32_t)GetBValue(c);
}
}  // namespace

TBitmap::TBitmap(int width, int height, COLORREF fill) { Resize(width, height, fill); }

TBitmap::TBitmap(int width, int height, std::shared_ptr<std::vector<uint32_t>> partages)
    : largeur(width), hauteur(height), pixels(std::move(partages)) {}

TBitmap::~TBitmap() { attache.reset(); }

TBitmap::TBitmap(const TBitmap& other)
    : largeur(other.largeur),
      hauteur(other.hauteur),
      pixels(std::make_shared<std::vector<uint32_t>>(*other.pixels)) {}

void TBitmap::Detache() {
  attache.reset();
  pixels = std::make_shared<std::vector<uint32_t>>(*pixels);
}

COLORREF TBitmap::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= largeur || y >= hauteur) return 0xFFFFFFFFu;
  const uint32_t p = (*pixels)[size_t(y) * largeur + x];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void TBitmap::SetPixel(int x, int y, COLORREF c) {
  if (x < 0 || y < 0 || x >= largeur || y >= hauteur) return;
  Pixels()[size_t(y) * largeur + x] = Rgb32(c);
}

void TBitmap::Resize(int width, int height, COLORREF fill) {
  attache.reset();
  // A window reduced to nothing has an empty surface: every drawing on it is clipped away.
  largeur = std::max(0, width);
  hauteur = std::max(0, height);
  pixels = std::make_shared<std::vector<uint32_t>>(size_t(largeur) * hauteur, Rgb32(fill));
}

std::unique_ptr<TBitmap> LoadBitmap(const char* name) {
  const char* const* xpm = name ? FindXpm(name) : nullptr;
  if (!xpm) return nullptr;
  // Each picture is read once: every station loads its template's. The bitmaps share the pixels
  // until one of them is drawn on.
  struct Lue {
    int largeur, hauteur;
    std::shared_ptr<std::vector<uint32_t>> pixels;
  };
  static std::mutex verrou;
  static std::map<const char* const*, Lue> lues;
  std::lock_guard<std::mutex> garde(verrou);
  auto it = lues.find(xpm);
  if (it == lues.end()) {
    TXpm picture;
    if (!LitXpm(xpm, picture)) return nullptr;
    for (uint32_t& p : picture.pixels)
      if (!(p >> 24)) p = 0xFFFFFFFFu;
    it = lues.emplace(xpm, Lue{picture.largeur, picture.hauteur,
                               std::make_shared<std::vector<uint32_t>>(std::move(picture.pixels))})
             .first;
  }
  return std::make_unique<TBitmap>(it->second.largeur, it->second.hauteur, it->second.pixels);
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

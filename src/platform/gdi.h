// Drawing objects: pens, brushes, fonts, bitmaps, cursors and the stock objects.
// Pure descriptions and pixels; the device context turns them into toolkit objects when it draws.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/types.h"

class TPen {
 public:
  TPen(int style, int width, COLORREF color) : Style(style), Width(width), Color(color) {}
  int Style;
  int Width;
  COLORREF Color;
};

class TBrush {
 public:
  explicit TBrush(COLORREF color) : Color(color) {}
  static TBrush* Hollow();  // the stock null brush: shapes are not filled
  COLORREF Color;
  bool IsNull = false;
};

enum : int { FW_NORMAL = 400, FW_BOLD = 700 };

class TFont {
 public:
  // height > 0: cell height (ascent + descent) in logical units; family "Helv" maps to sans-serif.
  TFont(const std::string& face, int height, int weight, bool italic = false);
  ~TFont();
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;
  std::string Face;
  int Height;
  int Weight;
  bool Italic;
  int Stretch = 100;  // width of the glyphs, in percent of the face's own
  // What the drawing toolkit builds for the font on first use (its fonts and measures).
  struct Cache {
    virtual ~Cache() = default;
  };
  mutable std::unique_ptr<Cache> cache;
};

// A bitmap of 32-bit RGB pixels (0xFFRRGGBB, row after row). The client surface of every window
// is one. Bitmaps read from one picture share their pixels until one of them is drawn on.
class TBitmap {
 public:
  TBitmap(int width, int height, COLORREF fill = RGB(255, 255, 255));
  // Over pixels shared with others (a picture read once): copied on the first write.
  TBitmap(int width, int height, std::shared_ptr<std::vector<uint32_t>> partages);
  ~TBitmap();
  TBitmap(const TBitmap&);
  TBitmap& operator=(const TBitmap&) = delete;
  int Width() const { return largeur; }
  int Height() const { return hauteur; }
  COLORREF GetPixel(int x, int y) const;  // out of range: 0xFFFFFFFF
  void SetPixel(int x, int y, COLORREF c);
  void Resize(int width, int height, COLORREF fill);  // content is discarded
  // The rows, Width() pixels each; null when the bitmap is empty.
  const uint32_t* Pixels() const { return pixels->data(); }
  // Writable: pixels still shared are copied first, and what the toolkit kept is dropped.
  uint32_t* Pixels() {
    if (pixels.use_count() > 1) Detache();
    return pixels->data();
  }

  // What a drawing toolkit keeps on the bitmap (its picture over these pixels, its painter);
  // dropped whenever the pixels move, and with the bitmap.
  struct Attache {
    virtual ~Attache() = default;
  };
  mutable std::unique_ptr<Attache> attache;
  // Expires with the bitmap: a context may outlive the bitmap selected into it.
  std::shared_ptr<int> vivant = std::make_shared<int>(0);

 private:
  void Detache();
  int largeur = 0, hauteur = 0;
  std::shared_ptr<std::vector<uint32_t>> pixels;
};

// Builds a bitmap from the resource of that name; null when there is none or it cannot be read.
// Transparent pixels come out white, the windows' background.
std::unique_ptr<TBitmap> LoadBitmap(const char* name);

class TCursor {
 public:
  enum Kind { Arrow, Cross, Wait, Resource };
  explicit TCursor(Kind k, const std::string& name = {}) : kind(k), resourceName(name) {}
  Kind kind;
  std::string resourceName;
};
// System cursors, and cursors from the program's resources (null when the name is missing).
TCursor* LoadSystemCursor(TCursor::Kind kind);
std::unique_ptr<TCursor> LoadCursor(const char* name);

// Stock objects.
enum : int {
  WHITE_BRUSH = 0,
  LTGRAY_BRUSH = 1,
  GRAY_BRUSH = 2,
  DKGRAY_BRUSH = 3,
  BLACK_BRUSH = 4,
  NULL_BRUSH = 5,
  WHITE_PEN = 6,
  BLACK_PEN = 7,
  NULL_PEN = 8,
  ANSI_VAR_FONT = 12,
  SYSTEM_FONT = 13
};
TPen* GetStockPen(int which);
TBrush* GetStockBrush(int which);
TFont* GetStockFont(int which);

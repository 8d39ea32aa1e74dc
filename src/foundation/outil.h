// The drawing kit: sixteen colours with a pen and a brush each, and the three fonts.
#pragma once
#include <memory>
#include "platform/tdc.h"

enum CouleurEnum : int {
  BLANC = 0,
  JAUNE,
  MAGENTA,
  ROUGE,
  CYAN,
  VERT,
  BLEU,
  GRIS_CLAIR,
  GRIS_FONCE,
  OLIVE,
  VIOLET,
  BORDEAUX,
  TURQUOISE,
  VERT_FONCE,
  BLEU_MARINE,
  NOIR
};
enum FontEnum : int { SYSTEME = 0, NORMAL = 1, GRAS = 2 };

extern const COLORREF TabCouleur[16];

// The text colour to draw on `fond`: `texte` itself, unless the two are too close to read (a
// contrast ratio below 2: olive and its complement, black on navy), then black or white,
// whichever stands out more.
COLORREF CouleurLisible(COLORREF texte, COLORREF fond);

class TPenBox {
 public:
  TPenBox();
  ~TPenBox();
  void Select(TDC& dc, CouleurEnum c);
  TPen* Get(CouleurEnum c) { return pens[c & 15].get(); }

 private:
  std::unique_ptr<TPen> pens[16];
};

class TBrushBox {
 public:
  TBrushBox();
  ~TBrushBox();
  void Select(TDC& dc, CouleurEnum c);
  TBrush* Get(CouleurEnum c) { return brushes[c & 15].get(); }

 private:
  std::unique_ptr<TBrush> brushes[16];
};

class TFontBox {
 public:
  TFontBox();
  ~TFontBox();
  void Select(TDC& dc, FontEnum f);
  TFont* Get(FontEnum f);

 private:
  std::unique_ptr<TFont> normal, gras;
};

extern TPenBox Pen;
extern TBrushBox Brush;
extern TFontBox Font;

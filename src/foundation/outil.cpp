/*
 * Builds a pen and a brush for each entry of a sixteen-colour table, plus two fonts, and selects
 * them into drawing contexts. The boxes own these objects and lend raw pointers, so callers must
 * not delete them. A separate contrast test replaces text colours that would be hard to read.
 */
#include "foundation/outil.h"

#include <algorithm>
#include <cmath>

const COLORREF TabCouleur[16] = {
    RGB(255, 255, 255), RGB(255, 255, 0),   RGB(255, 0, 255),   RGB(255, 0, 0),   RGB(0, 255, 255), RGB(0, 255, 0),
    RGB(0, 0, 255),     RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 0), RGB(128, 0, 128), RGB(128, 0, 0),
    RGB(0, 128, 128),   RGB(0, 128, 0),     RGB(0, 0, 128),     RGB(0, 0, 0),
};

TPenBox::TPenBox() {
  for (int i = 0; i < 16; ++i) pens[i] = std::make_unique<TPen>(PS_SOLID, 1, TabCouleur[i]);
}
TPenBox::~TPenBox() = default;
// The mask keeps the index inside the table: 16 wraps to 0, white.
void TPenBox::Select(TDC& dc, CouleurEnum c) { dc.SelectObject(pens[c & 15].get()); }

TBrushBox::TBrushBox() {
  for (int i = 0; i < 16; ++i) brushes[i] = std::make_unique<TBrush>(TabCouleur[i]);
}
TBrushBox::~TBrushBox() = default;
void TBrushBox::Select(TDC& dc, CouleurEnum c) { dc.SelectObject(brushes[c & 15].get()); }

TFontBox::TFontBox()
    : normal(std::make_unique<TFont>("Helv", 12, FW_NORMAL)), gras(std::make_unique<TFont>("Helv", 12, FW_BOLD)) {}
TFontBox::~TFontBox() = default;
TFont* TFontBox::Get(FontEnum f) {
  switch (f) {
    case NORMAL: return normal.get();
    case GRAS: return gras.get();
    // SYSTEME and any unknown value get a stock font, which the box does not own.
    default: return GetStockFont(SYSTEM_FONT);
  }
}
void TFontBox::Select(TDC& dc, FontEnum f) { dc.SelectObject(Get(f)); }

namespace {

// Relative luminance of an sRGB colour.
double Luminance(COLORREF c) {
  auto lineaire = [](int v) {
    const double x = v / 255.0;
    return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lineaire(GetRValue(c)) + 0.7152 * lineaire(GetGValue(c)) + 0.0722 * lineaire(GetBValue(c));
}

double Contraste(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Taking max over min makes argument order irrelevant; 0.05 keeps the divisor above zero for
  // black.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

COLORREF CouleurLisible(COLORREF texte, COLORREF fond) {
  if (Contraste(texte, fond) >= 2.0) return texte;
  const COLORREF noir = RGB(0, 0, 0), blanc = RGB(255, 255, 255);
  // Black on navy scores about 1.3 and white about 16, so white wins; a tie gives black.
  return Contraste(noir, fond) >= Contraste(blanc, fond) ? noir : blanc;
}

// Built before anything else of the program, in this order, and destroyed in reverse.
TPenBox Pen;
TBrushBox Brush;
TFontBox Font;

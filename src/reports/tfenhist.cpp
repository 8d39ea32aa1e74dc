#include "reports/tfenhist.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include "foundation/echelle.h"
#include "foundation/outil.h"
#include "reports/impression.h"

namespace {

void Texte(TDC& dc, int x, int y, unsigned alignement, const char* format, long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, v);
  dc.SetTextAlign(alignement);
  dc.TextOut(x, y, buf);
}

}  // namespace

TFenHisto::TFenHisto(TWindow* parent, const char* titre, THistorique* histo) : TWindow(parent, titre) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_HSCROLL | WS_THICKFRAME | WS_MINIMIZEBOX |
               WS_MAXIMIZEBOX;
  Attr.X = 311;
  Attr.Y = 300;
  Attr.W = 200;
  Attr.H = 130;
  bande.Retenue(RECT{Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H});
  Scroller = new TScroller(this, 5, 5, 182, 0);
  SetPHisto(histo);
}

TFenHisto::~TFenHisto() { SetPHisto(nullptr); }

void TFenHisto::SetPHisto(THistorique* h) {
  if (pHisto) pHisto->surPoint = nullptr;
  pHisto = h;
  if (pHisto) pHisto->surPoint = [this](int t) { DessinePoint(t); };
}

void TFenHisto::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.icon = "ICON_HISTO";
}

void TFenHisto::WMLButtonDown(int, int, unsigned) { BringWindowToTop(); }

void TFenHisto::WMSize(int type, int w, int h) {
  TWindow::WMSize(type, w, h);
  if (bande.dansWMSize || !Scroller) return;
  bande.dansWMSize = true;
  if (type == SIZE_MAXIMIZED) {
    // The whole width of the main window, keeping its own row.
    bande.Maximise(*this);
    Scroller->SetRange((LARGEUR_DESSIN - (Parent ? Parent->GetClientRect().Width() : w)) / 5, 0);
  } else if (type == SIZE_RESTORED) {
    // Back from maximized, the rectangle it had; otherwise the size the user gave.
    const RECT r = bande.Restauree(*this);
    if (GetWindowRect() != r) MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
    bande.Retenue(r);
    Scroller->SetRange((LARGEUR_DESSIN - GetClientRect().Width()) / 5, 0);
  }
  bande.dansWMSize = false;
}

void TFenHisto::CalculEchelle() {
  const int32_t init = pHisto ? pHisto->TresorInitial() : 0;
  // Widened so that a huge initial treasury cannot overflow; the result always fits.
  echelle = (int32_t)((int64_t)init * 3 / 130);
  if (echelle < 10) echelle = 10;
  if (pHisto) pHisto->tabTresor[0] = init;
}

void TFenHisto::DessinePoint(int t) {
  const int32_t* tabTresor = pHisto->tabTresor;
  const int dernierT = pHisto->dernierT;
  TDC* dc = GetDC();
  if (!dc) return;
  CalculEchelle();
  // The context is already shifted by the scroll position: x is the chart's own abscissa.
  const int x = t / 5 + 50;
  const int bas = GetClientRect().bottom;
  const int y = Y(tabTresor[t], bas);
  // Only the column drawn goes to the screen.
  RECT zone{x, y, x + 1, y + 1};
  if (tabTresor[t] == tabTresor[dernierT]) {
    dc->SetPixel(x, y, TabCouleur[NOIR]);
  } else {
    TPen* ancien = dc->SelectObject(GetStockPen(BLACK_PEN));
    const int y0 = Y(tabTresor[dernierT], bas);
    dc->MoveTo(x, y0);
    dc->LineTo(x, y);
    dc->SelectObject(ancien);
    zone.top = std::min(y, y0);
    zone.bottom = std::max(y, y0) + 1;
  }
  ReleaseDC(dc, zone);
}

void TFenHisto::Paint(TDC& dc, bool, const RECT&) { Print(dc, GetClientRect()); }

void TFenHisto::Print(TDC& dc, const RECT& r, int impression) {
  const int bas = r.bottom;
  const COLORREF noir = TabCouleur[NOIR];
  CalculEchelle();
  TBrush* pinceau = Brush.Get(NOIR);
  auto point = [&](int x, int y) {
    if (impression) dc.FillRect(RECT{x, y, x + 1, y + 1}, pinceau);
    else dc.SetPixel(x, y, noir);
  };

  if (pHisto) {
    const int32_t* tabTresor = pHisto->tabTresor;
    int dernier = 0;
    for (int t = 5; t < NB_MINUTES; t += 5) {
      if (tabTresor[t] == -1) continue;
      const int x = t / 5 + 50;
      if (tabTresor[t] == tabTresor[dernier]) {
        point(x, Y(tabTresor[t], bas));
      } else {
        dc.MoveTo(x, Y(tabTresor[dernier], bas));
        dc.LineTo(x, Y(tabTresor[t], bas));
      }
      dernier = t;
    }
  }

  Font.Select(dc, NORMAL);
  Pen.Select(dc, NOIR);
  const unsigned alignement = dc.GetTextAlign();
  const int axe = bas - 30;
  // Each level of 1000 stands where the curve draws that amount (Y), not at a whole number of
  // pixels a level: a rounded step would drift away from the curve as the amounts grow. Above a
  // scale of 1000 a thousand is less than a pixel: one level only, not an endless loop.
  const bool unSeulNiveau = echelle > 1000;
  auto niveaux = [&](const std::function<void(int y, long montant)>& niveau) {
    for (long montant = 0;; montant += 1000) {
      const int y = Y((int32_t)montant, bas);
      if (y <= 0) break;
      niveau(y, montant);
      if (unSeulNiveau) break;
    }
  };

  dc.MoveTo(50, axe);
  dc.LineTo(50, r.top);
  // Every level has its tick, but at a small step the labels would cover each other (their
  // background erasing the one below): a label only where it clears the last one written, and
  // the top of the drawing (a label cut in half would be misread).
  const int hauteur = dc.GetTextExtent("0").cy;
  int basEcrit = axe + hauteur;
  niveaux([&](int y, long montant) {
    for (int x = 45; x <= 49; ++x) point(x, y);
    if (basEcrit - y >= hauteur && y - hauteur >= r.top) {
      Texte(dc, 40, y, TA_RIGHT | TA_BOTTOM, "%ld", montant);
      basEcrit = y;
    }
  });

  dc.MoveTo(50, axe);
  dc.LineTo(1010, axe);
  dc.SetTextAlign(TA_RIGHT | TA_TOP);
  dc.TextOut(40, axe + 10, "jours");
  EchelleTemps(
      dc, 50, axe,
      [&](int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) point(x, y);
      },
      [&](int x) { niveaux([&](int y, long) { point(x, y); }); });
  dc.SetTextAlign(alignement);
}

bool TFenHisto::Imprime() {
  return ImprimePage(this, "KAV : Historique", "Historique.pdf", [this](TDC& dc) { PageHistorique(*this, dc); });
}

#include "reports/tfenmach.h"

#include <algorithm>
#include <cstdio>

#include "engine/poste.h"
#include "foundation/echelle.h"
#include "platform/metrics.h"

TFenMach::TFenMach(TWindow* parent, const char* titre, TListeMachine* liste) : TWindow(parent, titre) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_HSCROLL | WS_THICKFRAME | WS_MINIMIZEBOX |
               WS_MAXIMIZEBOX;
  Attr.X = 10;
  Attr.Y = 300;
  Attr.W = 300;
  Attr.H = 130;
  Scroller = new TScroller(this, 5, 5, 186, 0);
  SetPListeMach(liste);
}

TFenMach::~TFenMach() { SetPListeMach(nullptr); }

void TFenMach::SetPListeMach(TListeMachine* liste) {
  if (pListeMach) {
    pListeMach->surTop = nullptr;
    pListeMach->surReconstruit = nullptr;
  }
  pListeMach = liste;
  if (!pListeMach) return;
  pListeMach->surTop = [this](int t) {
    if (t % 5 == 0) PaintColonne(t);
  };
  pListeMach->surReconstruit = [this] {
    CalculHFenMach();
    // New rows, and the record is gone: even a window that did not move must be redrawn.
    Invalidate(true);
  };
}

void TFenMach::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.icon = "ICON_MACHINE";
}

void TFenMach::PaintColonne(int t) {
  if (!IsCreated() || GetNbMachine() == 0) return;
  TDC* dc = GetDC();
  if (!dc) return;
  // The context's origin already follows the scroll position: the column goes at its chart x.
  const int bas = GetClientRect().bottom;
  const int x = t / 5 + X_ORIGINE;
  dc->SetTextColor(TabCouleur[NOIR]);
  TFont* police = GetStockFont(ANSI_VAR_FONT);
  int k = 0;
  // Only the column (and a station's name where it changes) goes to the screen.
  RECT zone{x, 0, x, 0};
  PourChaque<TMachine>(*pListeMach, [&](TMachine* m) {
    if (int code = m->GetOccup(t)) {
      RECT r;
      m->PaintColonne(*dc, x, BaseLigne(bas, k), code, 0, police, &r);
      if (!r.IsEmpty()) {
        zone = zone.IsEmpty() ? r
                              : RECT{std::min(zone.left, r.left), std::min(zone.top, r.top),
                                     std::max(zone.right, r.right), std::max(zone.bottom, r.bottom)};
      }
    }
    ++k;
  });
  ReleaseDC(dc, zone);
}

void TFenMach::CalculHFenMach() {
  int h = (GetNbMachine() + 2) * 44 + GetSystemMetrics(SM_CYHSCROLL) + GetSystemMetrics(SM_CYCAPTION) +
          2 * GetSystemMetrics(SM_CYFRAME);
  Attr.H = h;
  hauteurFixe = h;
  if (IsCreated() && !IsIconic() && !IsZoomed()) {
    RECT r = GetWindowRect();
    MoveWindow(r.left, r.top, r.Width(), h, true);
  }
}

void TFenMach::WMSize(int type, int w, int h) {
  (void)h;
  if (type == SIZE_MINIMIZED) return;
  int largeur = w;
  RECT r = GetWindowRect();
  if (type == SIZE_MAXIMIZED) {
    // A band across the main window at the height of the restored window.
    largeur = Parent ? Parent->GetClientRect().right : w;
    // Only once the frame fills the main window: the toolkit tells of the new state before it
    // stores the restored geometry, and moving earlier would make the band the restored size.
    if (r.Height() != hauteurFixe) {
      WINDOWPLACEMENT wp;
      GetWindowPlacement(&wp);
      MoveWindow(0, wp.rcNormalPosition[1], largeur, hauteurFixe, true);
    }
  } else if (r.Height() != hauteurFixe) {
    MoveWindow(r.left, r.top, r.Width(), hauteurFixe, true);
  }
  if (Scroller) Scroller->SetRange((LARGEUR_DESSIN - largeur) / 5, 0);
}

void TFenMach::WMLButtonDown(int, int, unsigned) { BringWindowToTop(); }

void TFenMach::Paint(TDC& dc, bool, const RECT&) { Print(dc, GetClientRect(), 0); }

void TFenMach::Print(TDC& dc, const RECT& r, int impression) {
  const int bas = r.bottom, axe = bas - 30;
  const COLORREF noir = TabCouleur[NOIR];
  const COLORREF ancienneCouleur = dc.SetTextColor(noir);
  const unsigned ancienAlignement = dc.GetTextAlign();
  Font.Select(dc, NORMAL);
  Pen.Select(dc, NOIR);

  int k = 0;
  if (pListeMach)
    PourChaque<TMachine>(*pListeMach, [&](TMachine* m) { m->PaintMachine(dc, 5, BaseLigne(bas, k++), impression); });

  dc.MoveTo(X_ORIGINE, axe);
  dc.LineTo(X_ORIGINE, r.top + 30);
  dc.MoveTo(X_ORIGINE, axe);
  dc.LineTo(X_FIN, axe);
  dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
  dc.TextOut(60, bas - 40, "minutes");
  dc.SetTextAlign(TA_RIGHT | TA_TOP);
  dc.TextOut(60, bas - 20, "jours");

  // Marks are pixels on screen; on paper, pen strokes (one pixel of a printer is invisible).
  auto trait = [&](int x, int y0, int y1) {
    if (impression) {
      dc.MoveTo(x, y0);
      dc.LineTo(x, y1 + 1);
    } else {
      for (int y = y0; y <= y1; ++y) dc.SetPixel(x, y, noir);
    }
  };
  EchelleTemps(dc, X_ORIGINE, axe, trait, [&](int x) {
    // A dot on every row's baseline, machines or not, up to the top.
    for (int y = BaseLigne(bas, 0); y > 0; y -= 44) trait(x, y, y);
  });
  dc.SetTextAlign(ancienAlignement);
  dc.SetTextColor(ancienneCouleur);
}

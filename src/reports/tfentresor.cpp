/*
 * Shows expenses and cash as two labelled bars and redraws them whenever the treasury reports a
 * change. The link is a callback that the window installs in the treasury through SetPTresor,
 * which the constructor and the destructor both use. Painting reads the figures afresh each time,
 * so the window keeps no copy of them. Resizing keeps the window a horizontal band and adapts the
 * scroll range to the visible width.
 */
#include "reports/tfentresor.h"

#include <algorithm>
#include <cstdio>

TFenTresor::TFenTresor(TWindow* parent, const char* titre, TTresor* tresor) : TWindow(parent, titre) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_HSCROLL | WS_THICKFRAME | WS_MINIMIZEBOX |
               WS_MAXIMIZEBOX;
  Attr.X = 211;
  Attr.Y = 10;
  Attr.W = 100;
  Attr.H = 130;
  // 226 steps of 5 pixels make up the content's 1130; WMSize later sets the range from the real
  // width.
  Scroller = new TScroller(this, 5, 5, 226, 0);
  SetPTresor(tresor);
}

TFenTresor::~TFenTresor() { SetPTresor(nullptr); }

// The former treasury is detached first, since its callback holds this window. It must therefore
// still exist when another replaces it or the window is destroyed.
void TFenTresor::SetPTresor(TTresor* t) {
  if (pTresor) pTresor->surChange = nullptr;
  pTresor = t;
  if (pTresor) pTresor->surChange = [this] { Invalidate(true); };
}

void TFenTresor::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.icon = "ICON_TRESOR";
}

void TFenTresor::Paint(TDC& dc, bool erase, const RECT& rc) {
  (void)erase;
  (void)rc;
  TresorStruct s;
  if (pTresor) pTresor->GetTresorStruct(s);
  const int32_t depenses = s.depenses, tresor = s.tresor;
  TPen noir(PS_SOLID, 1, RGB(0, 0, 0));
  TBrush rouge(RGB(255, 0, 0));
  TBrush jaune(RGB(255, 255, 0));
  TFont* ancienneFonte = dc.SelectObject(GetStockFont(ANSI_VAR_FONT));
  COLORREF ancienneCouleur = dc.SetTextColor(RGB(0, 0, 0));
  TPen* ancienPen = dc.SelectObject(&noir);
  unsigned ancienAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  TBrush* ancienBrush = dc.SelectObject(&rouge);

  // One pixel of bar is 20 units of money.
  char texte[64];
  std::snprintf(texte, sizeof texte, "Dépenses   : %ld", (long)depenses);
  dc.TextOut(5, 20, texte);
  // Expenses of 3000 give a bar from 110 to 260.
  dc.Rectangle(110, 20, 110 + depenses / 20, 32);

  std::snprintf(texte, sizeof texte, "Trésorerie : %ld", (long)tresor);
  dc.TextOut(5, 40, texte);
  // Negative cash has its figure but no bar.
  if (tresor >= 0) {
    dc.SelectObject(&jaune);
    dc.Rectangle(110, 40, 110 + tresor / 20, 52);
  }

  // The pen and brushes are locals, so they must leave the context before they are destroyed.
  dc.SelectObject(ancienBrush);
  dc.SetTextAlign(ancienAlign);
  dc.SelectObject(ancienPen);
  dc.SetTextColor(ancienneCouleur);
  dc.SelectObject(ancienneFonte);
}

void TFenTresor::WMSize(int type, int w, int h) {
  TWindow::WMSize(type, w, h);
  // MoveWindow below brings a new size message; the flag stops that nested call here.
  if (bande.dansWMSize || !Scroller) return;
  bande.dansWMSize = true;
  if (type == SIZE_MAXIMIZED) {
    // The whole width of the main window, keeping its own top and height.
    bande.Maximise(*this);
    // A client 630 wide leaves 100 steps; one wider than the content leaves none.
    Scroller->SetRange(std::max(0, (LARGEUR_CONTENU - GetClientRect().Width()) / 5), 0);
  } else if (type == SIZE_RESTORED) {
    // Back from maximized, the stored position and size; after a resize by the user, the new
    // width with the height it had.
    const RECT avant = bande.Normale();
    // Read before Restauree, so that it tells the state the window is coming from.
    const bool retour = bande.EstMaximisee();
    RECT r = bande.Restauree(*this);
    if (!retour && !avant.IsEmpty()) r.bottom = r.top + avant.Height();
    if (GetWindowRect() != r) MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
    bande.Retenue(r);
    Scroller->SetRange(std::max(0, (LARGEUR_CONTENU - GetClientRect().Width()) / 5), 0);
  }
  bande.dansWMSize = false;
}

void TFenTresor::WMLButtonDown(int x, int y, unsigned keys) {
  (void)x;
  (void)y;
  (void)keys;
  BringWindowToTop();
}

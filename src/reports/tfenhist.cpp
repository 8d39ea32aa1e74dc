#include "reports/tfenhist.h"

TFenTresor* TFenHisto::pFenTresor = nullptr;

TFenHisto::TFenHisto(TWindow* parent, const char* titre) : TWindow(parent, titre) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_HSCROLL | WS_THICKFRAME | WS_MINIMIZEBOX |
               WS_MAXIMIZEBOX;
  Attr.X = 311;
  Attr.Y = 300;
  Attr.W = 200;
  Attr.H = 130;
  Scroller = new TScroller(this, 5, 5, 182, 0);
}

void TFenHisto::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.icon = "ICON_HISTO";
}

void TFenHisto::WMLButtonDown(int, int, unsigned) { BringWindowToTop(); }

// The record of each minute is kept here once the history's table exists.
void TFenHisto::Top(int) {}
void TFenHisto::RAZHisto() {}

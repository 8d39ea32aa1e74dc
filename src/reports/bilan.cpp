#include "reports/bilan.h"

TFenBilan::TFenBilan(TWindow* parent) : TWindow(parent, "") {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL;
  Attr.X = 5;
  Attr.Y = 5;
  Attr.W = parent->Attr.W - 10;
  Attr.H = parent->Attr.H - 10;
}

TFenMereBilan::TFenMereBilan(TWindow* parent, const char* titre) : TWindow(parent, titre) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Attr.X = 312;
  Attr.Y = 10;
  Attr.W = 338;
  Attr.H = 130;
  pFenBilan = new TFenBilan(this);
}

void TFenMereBilan::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.icon = "ICON_BILAN";
}

// The week snapshots are taken here once the balance records exist.
void TFenMereBilan::MisAJour(int) {}
void TFenMereBilan::VideListe() {}

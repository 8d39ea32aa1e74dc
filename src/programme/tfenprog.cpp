#include "programme/tfenprog.h"

TFenProg::TFenProg(TWindow* parent, const char* titre, TFenMach* fenMach, TListeImage* images, TListeLiaison* liaisons)
    : TWindow(parent, titre), pFenMach(fenMach), pListeImage(images), pListeLiaison(liaisons) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_HSCROLL;
  Attr.X = 5;
  Attr.Y = 5;
  Attr.W = parent->Attr.W - 10;
  Attr.H = parent->Attr.H - 10;
  Scroller = new TScroller(this, 5, 5, 186, 0);
}

void TFenProg::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.style |= CS_DBLCLKS;
}

// The lots of the programme run here once the programme's lists exist.
void TFenProg::Top(int) {}
void TFenProg::RAZProg() {}
void TFenProg::InitProg() {}
void TFenProg::MisAJourTDebut() {}

TFenMereProg::TFenMereProg(TWindow* parent, const char* titre, TFenMach* fenMach, TListeImage* images,
                           TListeLiaison* liaisons)
    : TWindow(parent, titre) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Attr.X = 512;
  Attr.Y = 300;
  Attr.W = 100;
  Attr.H = 130;
  pFenProg = new TFenProg(this, "Programmation", fenMach, images, liaisons);
}

void TFenMereProg::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.icon = "ICON_PROG";
  wc.style |= CS_DBLCLKS;
}

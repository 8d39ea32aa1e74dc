#include "planning/bouton.h"

#include "platform/tdc.h"
#include "platform/ui.h"

TBoutPers::TBoutPers(TWindow* parent, int id, int x, int y, const char* bmpRelache, const char* bmpEnfonce,
                     int bistable)
    : TButton(parent, id, "", x, y, 0, 0), bistable((int16_t)bistable) {
  Attr.Style |= BS_OWNERDRAW;
  hRelache = LoadBitmap(bmpRelache);
  hEnfonce = LoadBitmap(bmpEnfonce);
  if (!hRelache || !hEnfonce)
    MessageBox(parent, "Chargement des ressources impossible", "Constructeur de TBoutPers", MB_OK);
  // The button takes the size of its released picture.
  if (hRelache) {
    Attr.W = hRelache->Width();
    Attr.H = hRelache->Height();
  }
}

void TBoutPers::Paint(TDC& dc, bool, const RECT&) {
  TBitmap* bmp = etat ? hEnfonce.get() : hRelache.get();
  if (!bmp) return;
  auto mem = dc.CreateCompatibleDC();
  TBitmap* ancien = mem->SelectObject(bmp);
  dc.BitBlt(0, 0, bmp->Width(), bmp->Height(), mem.get(), 0, 0, SRCCOPY);
  mem->SelectObject(ancien);
}

void TBoutPers::Enfonce() {
  etat = bistable ? (int16_t)!etat : (int16_t)1;
  Invalidate(false);
}

void TBoutPers::WMLButtonDown(int x, int y, unsigned keys) {
  Enfonce();
  TButton::WMLButtonDown(x, y, keys);
}

// A double click is a second click (the standard handling of a button would run the base
// press only, without the toggle).
void TBoutPers::WMLButtonDblClk(int x, int y, unsigned keys) { WMLButtonDown(x, y, keys); }

void TBoutPers::WMLButtonUp(int x, int y, unsigned keys) {
  if (!bistable) {
    etat = 0;
    Invalidate(false);
  }
  TButton::WMLButtonUp(x, y, keys);
}

void TBoutPers::SetEtat(int v) {
  const int16_t e = v != 0 ? 1 : 0;
  if (e == etat) return;
  etat = e;
  Invalidate(false);
}

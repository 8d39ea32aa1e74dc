#include "reports/tfenmach.h"

#include <algorithm>
#include <cstdio>

#include "engine/image.h"
#include "foundation/echelle.h"
#include "engine/poste.h"
#include "platform/metrics.h"

TFenMach::TFenMach(TWindow* parent, const char* titre) : TWindow(parent, titre) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_HSCROLL | WS_THICKFRAME |
               WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Attr.X = 10;
  Attr.Y = 300;
  Attr.W = 300;
  Attr.H = 130;
  Scroller = new TScroller(this, 5, 5, 186, 0);
}

TFenMach::~TFenMach() = default;

void TFenMach::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.icon = "ICON_MACHINE";
}

TMachine* TFenMach::TrouveMachine(int numero) const {
  for (int i = 0; i < listeMach.nbNoeud(); ++i) {
    TMachine* m = GetMachine(i);
    if (m->numero == numero) return m;
  }
  return nullptr;
}

void TFenMach::Ajoute(int numero) {
  if (TMachine* m = TrouveMachine(numero)) {
    ++m->nbPostes;
    return;
  }
  TMachine* m = new TMachine(numero);
  m->nbPostes = 1;
  listeMach.Ajoute(m);
}

void TFenMach::NewTabPoste() {
  for (int i = 0; i < listeMach.nbNoeud(); ++i) GetMachine(i)->NewTabPoste();
}

void TFenMach::AjoutePoste(int numero, TPoste* poste) {
  if (TMachine* m = TrouveMachine(numero)) m->AjoutePoste(poste);
}

void TFenMach::SetTabOccup(int t, int numero, char code) {
  if (TMachine* m = TrouveMachine(numero)) m->SetOccup(t, (int8_t)code);
}

void TFenMach::Top(int t) {
  // The last minute (4800) falls outside the table: it is not recorded.
  if (t < 0 || t >= TMachine::NB_MINUTES) return;
  if (suiviMachines.AChange(listeMach)) {
    machines.clear();
    PourChaque<TMachine>(listeMach, [this](TMachine* m) { machines.push_back(m); });
  }
  // The last station setting up or producing, in the machine's order, names the minute.
  for (TMachine* m : machines) {
    int code = 0;
    TPoste* const* postes = m->tabPoste.get();
    for (int i = 0; i < m->nbPostesAjoutes; ++i) {
      const TPoste* p = postes[i];
      if (!p) continue;
      const int etat = p->GetEtat();
      if (etat == REGLAGE)
        code = -(i + 1);
      else if (etat == PRODUCTION)
        code = i + 1;
    }
    m->tabOccup[t] = (int8_t)code;
  }
  if (t % 5 == 0) PaintColonne(t);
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
  PourChaque<TMachine>(listeMach, [&](TMachine* m) {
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

void TFenMach::RAZMachine() {
  for (int i = 0; i < listeMach.nbNoeud(); ++i) {
    TMachine* m = GetMachine(i);
    for (int t = 0; t < TMachine::NB_MINUTES; ++t) m->tabOccup[t] = 0;
  }
}

void TFenMach::GetEtatMachine(int index, int duree, int* numero, CouleurEnum* couleur, int* pctProduction,
                              int* pctReglage) {
  TMachine* m = GetMachine(index);
  if (!m) return;
  if (numero) *numero = m->numero;
  if (couleur) {
    if (TPoste* p = m->GetPoste(0)) *couleur = (CouleurEnum)p->GetImageStruct().couleur;
  }
  int32_t production = 0, reglage = 0;
  if (duree > 0) {
    int fin = duree < TMachine::NB_MINUTES ? duree : TMachine::NB_MINUTES;
    // Counts without branches, which the compiler turns into vector code.
    for (int t = 0; t < fin; ++t) {
      production += m->tabOccup[t] > 0;
      reglage += m->tabOccup[t] < 0;
    }
  }
  if (pctProduction) *pctProduction = duree > 0 ? (int)(production * 100 / duree) : 0;
  if (pctReglage) *pctReglage = duree > 0 ? (int)(reglage * 100 / duree) : 0;
}

void TFenMach::ListeMachVide() { listeMach.Vide(); }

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

void TFenMach::Reconstruit(TListeImage& images, ImageStruct& courante) {
  ListeMachVide();
  for (TNoeud* n = images.Premier(); n && n != images.FinMarqueur(); n = n->pSuivant) {
    courante = static_cast<TImage*>(n)->GetImageStruct();
    if (courante.type == 2) Ajoute(courante.numMachine);
  }
  CalculHFenMach();
  NewTabPoste();
  for (TNoeud* n = images.Premier(); n && n != images.FinMarqueur(); n = n->pSuivant) {
    courante = static_cast<TImage*>(n)->GetImageStruct();
    if (courante.type == 2) AjoutePoste(courante.numMachine, static_cast<TPoste*>(n));
  }
  // New rows, and the record is gone: even a window that did not move must be redrawn.
  Invalidate(true);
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
  PourChaque<TMachine>(listeMach, [&](TMachine* m) { m->PaintMachine(dc, 5, BaseLigne(bas, k++), impression); });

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

#include "reports/tfenmach.h"

#include "engine/image.h"
#include "engine/poste.h"

namespace {
// Frame elements around the chart: horizontal scroll bar, caption and two sizing frames.
// The platform gives no system metrics yet; these are the usual sizes.
constexpr int CY_HSCROLL = 17;
constexpr int CY_CAPTION = 20;
constexpr int CY_FRAME = 4;
}  // namespace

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
  for (int k = 0; k < listeMach.nbNoeud(); ++k) {
    TMachine* m = GetMachine(k);
    int code = 0;
    for (int i = 0; i < m->nbPostesAjoutes; ++i) {
      TPoste* p = m->tabPoste[i];
      if (!p) continue;
      int etat = p->GetEtat();
      if (etat == REGLAGE)
        code = -(i + 1);
      else if (etat == PRODUCTION)
        code = i + 1;
    }
    m->SetOccup(t, code);
  }
  if (t % 5 == 0) PaintColonne(t);
}

void TFenMach::PaintColonne(int t) {
  // The live drawing of the chart belongs with its painting; nothing is drawn yet.
  (void)t;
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
    for (int t = 0; t < fin; ++t) {
      if (m->tabOccup[t] > 0)
        ++production;
      else if (m->tabOccup[t] < 0)
        ++reglage;
    }
  }
  if (pctProduction) *pctProduction = duree > 0 ? (int)(production * 100 / duree) : 0;
  if (pctReglage) *pctReglage = duree > 0 ? (int)(reglage * 100 / duree) : 0;
}

int TFenMach::GetNumMachine(int index) {
  TMachine* m = GetMachine(index);
  return m ? m->numero : -1;
}

void TFenMach::ListeMachVide() { listeMach.Vide(); }

void TFenMach::CalculHFenMach() {
  int h = (GetNbMachine() + 2) * 44 + CY_HSCROLL + CY_CAPTION + 2 * CY_FRAME;
  Attr.H = h;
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
}

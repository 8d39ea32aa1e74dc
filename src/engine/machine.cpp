#include "engine/machine.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/image.h"
#include "engine/poste.h"
#include "foundation/outil.h"
#include "platform/tdc.h"

TMachine::TMachine(int n) : numero((int16_t)n) {}

TMachine::~TMachine() = default;

void TMachine::NewTabPoste() {
  // Codes are signed bytes: a machine holds at most 127 stations.
  tabPoste.reset(new TPoste*[std::max<int>(nbPostes, 0)]());
  nbPostesAjoutes = 0;
}

void TMachine::AjoutePoste(TPoste* poste) {
  if (!tabPoste || nbPostesAjoutes >= nbPostes || nbPostesAjoutes >= 127) return;
  tabPoste[nbPostesAjoutes++] = poste;
}

namespace {

// Pixels (x, y0) to (x, y1), y0 <= y1, both drawn, in the colour 'stylo': one by one, or as one
// stroke of the pen where a logical unit is a pixel (the same pixels, faster). On a page each
// pixel covers its whole logical unit: a stroke there is thinner than a unit, and the columns of
// a bar, one unit apart, would print as stripes.
void Trait(TDC& dc, int x, int y0, int y1, COLORREF c, CouleurEnum stylo, int impression) {
  if (impression) {
    dc.FillRect(RECT{x, y0, x + 1, y1 + 1}, Brush.Get(stylo));
    return;
  }
  if (y0 == y1 || dc.GetMapMode() != MM_TEXT) {
    for (int y = y0; y <= y1; ++y) dc.SetPixel(x, y, c);
    return;
  }
  Pen.Select(dc, stylo);
  dc.MoveTo(x, y0);
  dc.LineTo(x, y1 + 1);
}

// The station's name at a column: left-aligned, its top just under the baseline.
void EcritNom(TDC& dc, int x, int y, TPoste* poste, TFont* police, RECT* dessine = nullptr) {
  TFont* ancienne = police ? dc.SelectObject(police) : nullptr;
  const unsigned alignement = dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.TextOut(x + 1, y + 1, poste->GetNom());
  if (dessine) {
    const SIZE t = dc.GetTextExtent(poste->GetNom());
    dessine->right = std::max(dessine->right, x + 2 + (int)t.cx);  // a pixel for an overhang
    dessine->bottom = std::max(dessine->bottom, y + 1 + (int)t.cy);
  }
  dc.SetTextAlign(alignement);
  if (ancienne) dc.SelectObject(ancienne);
}

}  // namespace

void TMachine::PaintColonne(TDC& dc, int x, int y, int code, int impression, TFont* policeNom, RECT* dessine) {
  const int k = (code < 0 ? -code : code) - 1;
  TPoste* poste = GetPoste(k);
  if (dessine) *dessine = RECT{};
  if (code == 0 || !poste) return;
  if (dessine) *dessine = RECT{x, y - 14, x + 1, y + 10};
  const CouleurEnum couleur = (CouleurEnum)(poste->GetCouleur() & 15);
  const COLORREF noir = TabCouleur[NOIR], teinte = TabCouleur[couleur];
  TPen* ancienStylo = dc.GetPen();
  if (code < 0 && !impression && dc.GetMapMode() == MM_TEXT && dc.GetROP2() == R2_COPYPEN) {
    // Set-up: hatched, black on the even rows above the baseline; on the screen in one stroke,
    // a dotted black pen whose gaps take the station's colour.
    TPen pointille(PS_DOT, 1, noir);
    TPen* stylo = dc.SelectObject(&pointille);
    const COLORREF fond = dc.SetBkColor(teinte);
    const int mode = dc.SetBkMode(OPAQUE);
    dc.MoveTo(x, y);
    dc.LineTo(x, y - 14);
    dc.SetBkMode(mode);
    dc.SetBkColor(fond);
    dc.SelectObject(stylo);
  } else if (code < 0) {
    // Set-up: hatched, black on the even rows above the baseline.
    for (int j = 0; j < 7; ++j) {
      Trait(dc, x, y - 2 * j, y - 2 * j, noir, NOIR, impression);
      Trait(dc, x, y - 2 * j - 1, y - 2 * j - 1, teinte, couleur, impression);
    }
  } else {
    Trait(dc, x, y, y, noir, NOIR, impression);
    Trait(dc, x, y - 13, y - 1, teinte, couleur, impression);
  }
  Trait(dc, x, y - 14, y - 14, noir, NOIR, impression);
  if (k != dernierPoste) {
    Trait(dc, x, y - 14, y + 9, noir, NOIR, impression);
    EcritNom(dc, x, y, poste, policeNom, dessine);
    dernierPoste = (int16_t)k;
  }
  dc.SelectObject(ancienStylo);
}

void TMachine::PaintMachine(TDC& dc, int x, int y, int impression) {
  Font.Select(dc, NORMAL);
  char label[32];
  std::snprintf(label, sizeof label, "MACH N°%d  : ", numero);
  const unsigned alignement = dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
  dc.TextOut(x, y, label);
  dc.SetTextAlign(alignement);
  dernierPoste = -1;
  // Columns outside the clip would draw nothing; they only carry the last station, whose name
  // may reach into the clip from the left. Text is the costly part of a repaint.
  const RECT clip = dc.GetClipBox();
  std::vector<int> largeurNom(std::max<int>(nbPostesAjoutes, 0), -1);  // measured once a row
  for (int m = 0; m < NB_MINUTES; m += 5) {
    const int code = tabOccup[m];
    if (!code) continue;
    const int cx = m / 5 + 70;
    if (cx >= clip.left && cx < clip.right) {
      PaintColonne(dc, cx, y, code, impression);
      continue;
    }
    const int k = (code < 0 ? -code : code) - 1;
    TPoste* poste = GetPoste(k);
    if (!poste || k == dernierPoste) continue;
    dernierPoste = (int16_t)k;
    if (cx >= clip.left) continue;
    if (largeurNom[k] < 0) largeurNom[k] = dc.GetTextExtent(poste->GetNom()).cx;
    if (cx + 1 + largeurNom[k] > clip.left) EcritNom(dc, cx, y, poste, nullptr);
  }
}

int TListeMachine::GetNumMachine(int index) const {
  auto* m = static_cast<TMachine*>(GetPt(index));
  return m ? m->numero : -1;
}

void TListeMachine::AJourIndex() const {
  if (indexLu && generationIndex == GetGeneration()) return;
  parNumero.clear();
  // The first machine of a number in the list's order is the one found.
  PourChaque<TMachine>(*this, [this](TMachine* m) { parNumero.emplace(m->numero, m); });
  generationIndex = GetGeneration();
  indexLu = true;
}

TMachine* TListeMachine::TrouveMachine(int numero) const {
  AJourIndex();
  auto i = parNumero.find(numero);
  return i == parNumero.end() ? nullptr : i->second;
}

void TListeMachine::Ajoute(int numero) {
  if (TMachine* m = TrouveMachine(numero)) {
    ++m->nbPostes;
    return;
  }
  TMachine* m = new TMachine(numero);
  m->nbPostes = 1;
  TListe::Ajoute(m);
  // The index stays true: it follows this insertion without reading the list again.
  parNumero.emplace(m->numero, m);
  generationIndex = GetGeneration();
}

void TListeMachine::NewTabPoste() {
  PourChaque<TMachine>(*this, [](TMachine* m) { m->NewTabPoste(); });
  places.clear();
}

void TListeMachine::AjoutePoste(int numero, TPoste* poste) {
  TMachine* m = TrouveMachine(numero);
  if (!m) return;
  const int avant = m->nbPostesAjoutes;
  m->AjoutePoste(poste);
  if (m->nbPostesAjoutes > avant) places.emplace(poste, Place{m, (int16_t)avant});
}

void TListeMachine::SetTabOccup(int t, int numero, char code) {
  if (TMachine* m = TrouveMachine(numero)) m->SetOccup(t, (int8_t)code);
}

void TListeMachine::ListeMachVide() {
  Vide();
  places.clear();
}

void TListeMachine::Reconstruit(TListeImage& images, ImageStruct& courante) {
  ListeMachVide();
  for (TNoeud* n = images.Premier(); n && n != images.FinMarqueur(); n = n->pSuivant) {
    courante = static_cast<TImage*>(n)->GetImageStruct();
    if (courante.type == 2) Ajoute(courante.numMachine);
  }
  NewTabPoste();
  for (TNoeud* n = images.Premier(); n && n != images.FinMarqueur(); n = n->pSuivant) {
    courante = static_cast<TImage*>(n)->GetImageStruct();
    if (courante.type == 2) AjoutePoste(courante.numMachine, static_cast<TPoste*>(n));
  }
  if (surReconstruit) surReconstruit();
}

void TListeMachine::Top(int t, const std::vector<TPoste*>& actifs) {
  // The last minute (4800) falls outside the table: it is not recorded.
  if (t < 0 || t >= TMachine::NB_MINUTES) return;
  if (suiviMachines.AChange(*this)) {
    machines.clear();
    PourChaque<TMachine>(*this, [this](TMachine* m) { machines.push_back(m); });
  }
  for (TMachine* m : machines) m->tabOccup[t] = 0;
  // A machine's stations come in the workshop's order, as in the machine: the last one wins.
  if (!places.empty()) {
    for (const TPoste* p : actifs) {
      const int etat = p->GetEtat();
      if (etat != REGLAGE && etat != PRODUCTION) continue;
      auto i = places.find(p);
      if (i == places.end()) continue;
      const int k = i->second.index + 1;
      i->second.machine->tabOccup[t] = (int8_t)(etat == REGLAGE ? -k : k);
    }
  }
  if (surTop) surTop(t);
}

void TListeMachine::RAZMachine() {
  PourChaque<TMachine>(*this, [](TMachine* m) {
    for (int t = 0; t < TMachine::NB_MINUTES; ++t) m->tabOccup[t] = 0;
  });
}

void TListeMachine::GetEtatMachine(const TMachine& m, int duree, int* numero, CouleurEnum* couleur,
                                   int* pctProduction, int* pctReglage) {
  if (numero) *numero = m.numero;
  if (couleur) {
    if (TPoste* p = m.GetPoste(0)) *couleur = (CouleurEnum)p->GetImageStruct().couleur;
  }
  int32_t production = 0, reglage = 0;
  if (duree > 0) {
    int fin = duree < TMachine::NB_MINUTES ? duree : TMachine::NB_MINUTES;
    // Counts without branches, which the compiler turns into vector code.
    for (int t = 0; t < fin; ++t) {
      production += m.tabOccup[t] > 0;
      reglage += m.tabOccup[t] < 0;
    }
  }
  if (pctProduction) *pctProduction = duree > 0 ? (int)(production * 100 / duree) : 0;
  if (pctReglage) *pctReglage = duree > 0 ? (int)(reglage * 100 / duree) : 0;
}

void TListeMachine::GetEtatMachine(int index, int duree, int* numero, CouleurEnum* couleur, int* pctProduction,
                                   int* pctReglage) const {
  if (const TMachine* m = GetMachine(index)) GetEtatMachine(*m, duree, numero, couleur, pctProduction, pctReglage);
}

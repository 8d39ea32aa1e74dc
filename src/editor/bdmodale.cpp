/*
 * Edits one station record through a dialog: SetupWindow fills the fields from the record, and Ok
 * writes them back in one assignment. EtatCourant builds a record from the fields, both for Ok and
 * for each painting of the preview. A change in a list or an edit only invalidates the preview,
 * which reads the fields when painted. The chosen template gives the station type, which decides
 * the fields shown.
 */
#include "editor/bdmodale.h"

#include <cstdio>
#include <cstring>

#include "engine/poste.h"
#include "foundation/outil.h"
#include "platform/resources.h"
#include "platform/tdc.h"
#include "platform/window.h"

namespace {

constexpr int TAILLE_TEXTE = 30;  // the edits' buffers: 29 characters and the zero

std::string Texte(TDlgItem* it) { return it ? it->GetText() : std::string(); }
// Beyond the 16 bits of the record a number is held at the bound: 40000 FF typed must not become
// a price of -25536 FF.
int16_t Nombre(TDlgItem* it) { return TexteEnEntier16Borne(Texte(it)); }
void Ecrit(TDlgItem* it, const std::string& s) {
  if (it) it->SetText(s);
}
void EcritNombre(TDlgItem* it, int v) { Ecrit(it, std::to_string(v)); }
void Active(TDlgItem* it, bool oui) {
  if (it) it->Enable(oui);
}
void Montre(TDlgItem* it, bool oui) {
  if (it) it->Show(oui);
}

}  // namespace

// A parent whose restored corner is at (100, 50) puts the dialog at (120, 80), even while
// maximized. Without a parent the dialog stays where it is.
void PlaceDialogue(TDialog& dlg) {
  if (!dlg.Parent) return;
  WINDOWPLACEMENT wp;
  dlg.Parent->GetWindowPlacement(&wp);
  dlg.MoveWindow(wp.rcNormalPosition[0] + 20, wp.rcNormalPosition[1] + 30);
}

// ------------------------------------------------------------------ colour list

void TListeCouleur::SetupWindow() {
  if (!pItem) return;
  pItem->ClearList();
  // Position and colour index are the same number, so the selection can be used directly as the
  // colour.
  for (int c = 0; c < nbCouleurs; ++c) pItem->AddString(std::to_string(c));
}

void TListeCouleur::WMDrawItem(int item, TDC& dc, const RECT& rc, bool focus) {
  if (item < 0 || item >= nbCouleurs) return;
  TBrush brosse(TabCouleur[item]);
  TBrush* ancienne = dc.SelectObject(&brosse);
  dc.Rectangle(rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2);
  // The old brush goes back before brosse is destroyed, since a device context must not keep a
  // deleted object selected; the pen below follows the same rule.
  dc.SelectObject(ancienne);
  if (focus) {
    TPen pointille(PS_DOT, 1, RGB(0, 0, 0));
    TPen* ancien = dc.SelectObject(&pointille);
    // The dots run one pixel inside the swatch's edge. Rectangle excludes its right and bottom
    // bounds, so for rc from 0 to 100 the edge is at 2 and 97, the dots at 3 and 96.
    dc.MoveTo(rc.left + 3, rc.top + 3);
    dc.LineTo(rc.right - 4, rc.top + 3);
    dc.LineTo(rc.right - 4, rc.bottom - 4);
    dc.LineTo(rc.left + 3, rc.bottom - 4);
    dc.LineTo(rc.left + 3, rc.top + 3);
    dc.SelectObject(ancien);
  }
}

// ------------------------------------------------------------------ preview

void TZAff::Affiche() {
  if (pItem) pItem->Invalidate();
}

void TZAff::Paint(TDC& dc, const RECT& rc) {
  ImageStruct s = pDialogue->EtatCourant();
  std::unique_ptr<TImage> station;
  // A template index outside the table, such as -1, leaves the preview blank.
  if (s.modele >= 0 && s.modele < pDialogue->nbModeles) station.reset(CreeStation(nullptr, s));
  // With no pen, GDI fills one pixel less at the right and bottom, so the white runs from left + 1
  // to right - 2 and spares the frame.
  TPen* ancienPen = dc.SelectObject(GetStockPen(NULL_PEN));
  TBrush* ancienneBrosse = dc.SelectObject(GetStockBrush(WHITE_BRUSH));
  dc.Rectangle(rc.left + 1, rc.top + 1, rc.right, rc.bottom);
  if (station) {
    station->SetImageXY(10, 10);
    station->PaintImage(dc, 1, 1);
  }
  dc.SelectObject(ancienPen);
  dc.SelectObject(ancienneBrosse);
}

// ------------------------------------------------------------------ dialog

TBDModale::TBDModale(TWindow* parent, const char* ressource, ImageStruct* pImageStruct)
    : TDialog(parent, ressource),
      pImageStruct(pImageStruct),
      pListe(Item(ID_LISTE_MODELE)),
      listeCouleur(Item(ID_LISTE_COULEUR)),
      pEditNom(Item(ID_NOM_OPER)),
      pEditNum(Item(ID_NUM_MACHINE)),
      pEditReglage(Item(ID_TPS_REGLAGE)),
      pEditProduction(Item(ID_TPS_PRODUCTION)),
      pEditPrix(Item(ID_PRIX)),
      zAff(this, Item(ID_APERCU)),
      pLibNum(Item(ID_LIB_MACHINE)),
      pLibReglage(Item(ID_LIB_REGLAGE)),
      pLibProduction(Item(ID_LIB_PRODUCTION)),
      pLibPrix(Item(ID_LIB_PRIX)) {
  for (TDlgItem* e : {pEditNom, pEditNum, pEditReglage, pEditProduction, pEditPrix})
    if (e) e->TextLimit = TAILLE_TEXTE;
  if (zAff.pItem) zAff.pItem->OwnerPaint = true;

  // The templates, in resource order, up to the first one missing.
  for (int n = 1;; ++n) {
    // POSTE, up to ten digits and the zero fill the 16 characters exactly.
    char nom[16];
    std::snprintf(nom, sizeof nom, "POSTE%d", n);
    const std::vector<uint8_t>* data = FindRCData(nom);
    // A resource that is too short ends the list as a missing one does, so index and number stay
    // in step: POSTE1 is index 0, POSTE3 index 2.
    if (!data || data->size() < TAILLE_MODELE_POSTE) break;
    std::array<uint8_t, TAILLE_MODELE_POSTE> m;
    std::memcpy(m.data(), data->data(), TAILLE_MODELE_POSTE);
    tabModele.push_back(m);
  }
  nbModeles = (int16_t)tabModele.size();

  // The defaults go straight into the caller's record without waiting for Ok. With no template
  // found, modele becomes -1 and type keeps its value.
  if (pImageStruct && pImageStruct->nom[0] == 0) {
    pImageStruct->modele = (int16_t)(nbModeles - 1);
    CopieNom(pImageStruct->nom, "bidule");
    pImageStruct->couleur = JAUNE;
    pImageStruct->numMachine = 0;
    pImageStruct->tpsReglage = 0;
    pImageStruct->tpsProduction = 0;
    pImageStruct->prix = 0;
    if (nbModeles > 0) pImageStruct->type = (int16_t)TypeModele(nbModeles - 1);
  }
}

// Index -1, a list with no selection, gives 0, for which AppliqueType hides nothing.
int TBDModale::TypeModele(int modele) const {
  ModelePoste m;
  if (modele < 0 || modele >= nbModeles) return 0;
  DecodeModelePoste(tabModele[modele].data(), tabModele[modele].size(), m);
  return m.type;
}

std::string TBDModale::NomBitmap(int modele) const {
  ModelePoste m;
  if (modele < 0 || modele >= nbModeles) return {};
  DecodeModelePoste(tabModele[modele].data(), tabModele[modele].size(), m);
  return m.bitmap;
}

void TBDModale::SetupWindow() {
  TDialog::SetupWindow();
  listeCouleur.SetupWindow();
  if (pListe) {
    pListe->ClearList();
    for (int m = 0; m < nbModeles; ++m) pListe->AddString(NomBitmap(m));
  }
  const ImageStruct& s = *pImageStruct;
  Ecrit(pEditNom, s.nom);
  EcritNombre(pEditNum, s.numMachine);
  EcritNombre(pEditReglage, s.tpsReglage);
  EcritNombre(pEditProduction, s.tpsProduction);
  EcritNombre(pEditPrix, s.prix);
  if (pListe) pListe->SetSelIndex(s.modele);
  if (listeCouleur.pItem) listeCouleur.pItem->SetSelIndex(s.couleur);
  AppliqueType(TypeModele(pListe ? pListe->GetSelIndex() : -1));
  PlaceDialogue(*this);
}

// Only takes away, never gives back: callers must start with the labels enabled and the edits
// shown. Types 1 and 3 keep the price, type 2 keeps the machine and both times.
void TBDModale::AppliqueType(int type) {
  if (type == 1 || type == 3) {
    Active(pLibNum, false);
    Active(pLibReglage, false);
    Active(pLibProduction, false);
    Montre(pEditNum, false);
    Montre(pEditReglage, false);
    Montre(pEditProduction, false);
  } else if (type == 2) {
    Active(pLibPrix, false);
    Montre(pEditPrix, false);
  }
}

// Edits react when they lose the focus, so the preview follows a finished entry rather than each
// keystroke.
void TBDModale::Notify(int id, int code) {
  switch (id) {
    case ID_LISTE_MODELE:
      if (code == LBN_SELCHANGE) Trt_Liste();
      return;
    case ID_LISTE_COULEUR:
      if (code == CBN_SELCHANGE) Trt_ListeCouleur();
      return;
    case ID_NOM_OPER:
      if (code == EN_KILLFOCUS) Trt_Edit();
      return;
    case ID_NUM_MACHINE:
      if (code == EN_KILLFOCUS) Trt_Edit_Num();
      return;
    case ID_TPS_REGLAGE:
      if (code == EN_KILLFOCUS) Trt_Edit_Reglage();
      return;
    case ID_TPS_PRODUCTION:
      if (code == EN_KILLFOCUS) Trt_Edit_Production();
      return;
    case ID_PRIX:
      if (code == EN_KILLFOCUS) Trt_Edit_Prix();
      return;
    default: TDialog::Notify(id, code);
  }
}

void TBDModale::Trt_Liste() {
  zAff.Affiche();
  // The fields are restored before the new type is applied. Going from type 1 to type 2 without
  // this would leave machine and times hidden and then hide the price too.
  for (TDlgItem* l : {pLibNum, pLibReglage, pLibProduction, pLibPrix}) Active(l, true);
  for (TDlgItem* e : {pEditNum, pEditReglage, pEditProduction, pEditPrix}) Montre(e, true);
  AppliqueType(TypeModele(pListe ? pListe->GetSelIndex() : -1));
}

void TBDModale::Trt_ListeCouleur() { zAff.Affiche(); }
void TBDModale::Trt_Edit() { zAff.Affiche(); }
void TBDModale::Trt_Edit_Num() { zAff.Affiche(); }
void TBDModale::Trt_Edit_Reglage() { zAff.Affiche(); }
void TBDModale::Trt_Edit_Production() { zAff.Affiche(); }
void TBDModale::Trt_Edit_Prix() { zAff.Affiche(); }

ImageStruct TBDModale::EtatCourant() {
  ImageStruct s = *pImageStruct;
  CopieNom(s.nom, Texte(pEditNom).c_str());
  // With no item selected (a colour outside the table, or no template at all) the record keeps
  // its value rather than taking the list's "none".
  const int modele = pListe ? pListe->GetSelIndex() : -1;
  if (modele >= 0) s.modele = (int16_t)modele;
  const int couleur = listeCouleur.pItem ? listeCouleur.pItem->GetSelIndex() : -1;
  if (couleur >= 0) s.couleur = (int16_t)couleur;
  if (s.modele >= 0 && s.modele < nbModeles) s.type = (int16_t)TypeModele(s.modele);
  // Hidden edits are read as well: a price typed for an entry survives a change to type 2 and is
  // stored with it.
  s.numMachine = Nombre(pEditNum);
  s.tpsReglage = Nombre(pEditReglage);
  s.tpsProduction = Nombre(pEditProduction);
  s.prix = Nombre(pEditPrix);
  return s;
}

void TBDModale::Ok() {
  *pImageStruct = EtatCourant();
  CloseWindow(IDOK);
}

void TBDModale::DrawItem(int id, int item, TDC& dc, const RECT& rc, bool selected) {
  if (id == ID_LISTE_COULEUR) listeCouleur.WMDrawItem(item, dc, rc, selected);
}

// One text line high and ten times as wide: a font height of 16 gives 160 by 16. Other items leave
// width and height untouched.
void TBDModale::MeasureItem(int id, int fontHeight, int& width, int& height) {
  if (id != ID_LISTE_COULEUR) return;
  height = fontHeight;
  width = 10 * fontHeight;
}

void TBDModale::PaintItem(int id, TDC& dc, const RECT& rc) {
  if (id == ID_APERCU) zAff.Paint(dc, rc);
}

// The operation dialog: one station record edited (name, template, colour, machine, times,
// price), with a colour list drawn as swatches and a preview of the station.
#pragma once
#include <array>
#include <cstdint>
#include <memory>  // platform/dialog.h uses unique_ptr without including it
#include <string>
#include <vector>

#include "engine/image.h"
#include "platform/dialog.h"

class TBDModale;

enum : int {
  ID_NOM_OPER = 200,
  ID_LISTE_MODELE = 201,
  ID_LISTE_COULEUR = 202,
  ID_APERCU = 203,
  ID_NUM_MACHINE = 204,
  ID_TPS_REGLAGE = 205,
  ID_TPS_PRODUCTION = 206,
  ID_PRIX = 207,
  ID_LIB_MACHINE = 208,
  ID_LIB_REGLAGE = 209,
  ID_LIB_PRODUCTION = 210,
  ID_LIB_PRIX = 211,
};

// Places a dialog 20 pixels right of and 30 pixels below its parent's top-left corner, the one
// the parent had when last neither minimized nor maximized.
void PlaceDialogue(TDialog& dlg);

// The colour combo: sixteen items whose values are the colour indices, drawn as swatches.
class TListeCouleur {
 public:
  explicit TListeCouleur(TDlgItem* item) : pItem(item) {}
  void SetupWindow();
  void WMDrawItem(int item, TDC& dc, const RECT& rc, bool focus);
  TDlgItem* pItem;
  int16_t nbCouleurs = 16;
};

// The preview: the station as the dialog's fields stand, inside the black frame.
class TZAff {
 public:
  TZAff(TBDModale* dialogue, TDlgItem* item) : pDialogue(dialogue), pItem(item) {}
  // Asks for a repaint; the station is drawn when the frame is painted.
  void Affiche();
  void Paint(TDC& dc, const RECT& rc);
  TBDModale* pDialogue;
  TDlgItem* pItem;
};

class TBDModale : public TDialog {
 public:
  // A record never edited (empty name) is completed at once: the last template, "bidule",
  // yellow, zeros.
  TBDModale(TWindow* parent, const char* ressource, ImageStruct* pImageStruct);
  void SetupWindow() override;
  void Ok() override;
  void Notify(int id, int code) override;
  void DrawItem(int id, int item, TDC& dc, const RECT& rc, bool selected) override;
  void MeasureItem(int id, int fontHeight, int& width, int& height) override;
  void PaintItem(int id, TDC& dc, const RECT& rc) override;

  void Trt_Liste();
  void Trt_ListeCouleur();
  void Trt_Edit();
  void Trt_Edit_Num();
  void Trt_Edit_Reglage();
  void Trt_Edit_Production();
  void Trt_Edit_Prix();

  // The record as the fields stand (what OK would store).
  ImageStruct EtatCourant();
  // Station type of a template (1 entry, 2 operation or assembly, 3 exit), 0 outside the table.
  int TypeModele(int modele) const;
  std::string NomBitmap(int modele) const;

  std::vector<std::array<uint8_t, TAILLE_MODELE_POSTE>> tabModele;
  int16_t nbModeles = 0;
  ImageStruct* pImageStruct;
  TDlgItem* pListe;
  TListeCouleur listeCouleur;
  TDlgItem *pEditNom, *pEditNum, *pEditReglage, *pEditProduction, *pEditPrix;
  TZAff zAff;
  TDlgItem *pLibNum, *pLibReglage, *pLibProduction, *pLibPrix;

 private:
  // Greys the labels and hides the edits that the template's type has no use for.
  void AppliqueType(int type);
};

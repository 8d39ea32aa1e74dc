// The lot dialogs: a production lot on a station, a transfer lot on a link, a raw-material lot on
// an entry. Each edits one LotStruct in place while an area explains what the lot will do.
#pragma once
#include <cstddef>
#include <string>
#include "platform/dialog.h"
#include "programme/tlot.h"

class TEvent;
class TImage;
class TListeImage;
class TListeLiaison;
class TWindow;

// Controls shared by the three templates.
enum : int {
  ID_LOT_TAILLE = 260,
  ID_LOT_NB_PIECES = 261,
  ID_LOT_T = 262,
  ID_LOT_GROUPE = 266,
  ID_LOT_MESSAGE = 267,
  ID_LOT_BOUT_MODIF = 268,
  ID_LOT_LISTE_MATIERE = 275,
  ID_LOT_LISTE_TRANSFERT = 280,
  ID_LOT_AUTOMATIQUE = 281,
  ID_LOT_LISTE_PROD = 290,
  ID_LOT_AVEC_REGLAGE = 291,
};

// Results beyond OK (1) and Cancel (2): the lot changes and keeps its constraint lot; the dialog
// stays open (never returned).
enum : int { BD_LOT_CONTRAINTE_GARDEE = 269, BD_LOT_RESTE = 270 };

// The explanation area: keeps its own copy of the text and paints it with the kit's normal font.
class TStaticText {
 public:
  TStaticText(TDialog* dialog, int id);
  void SetText(const char* texte);
  const std::string& GetText() const { return pTexte; }
  void Paint(TDC& dc, const RECT& rc);
  TDlgItem* item;

 private:
  std::string pTexte;
};

class TBDLot;

// The launch-condition group: a click on one of its radio buttons.
class TGroupe {
 public:
  TGroupe(TBDLot* dialog, int id);
  void SelectionChanged(int id);
  TDlgItem* item;

 private:
  TBDLot* dialog;
};

class TBDLot : public TDialog {
 public:
  // ev: the event of the lot being modified; null when a lot is created.
  TBDLot(TWindow* parent, const char* nomRessource, LotStruct* ls, TEvent* ev = nullptr);
  ~TBDLot() override;

  void SetupWindow() override;
  void Ok() override;
  void Notify(int id, int code) override;
  void PaintItem(int id, TDC& dc, const RECT& rc) override;

  // Reads the controls into the record and judges it: 1, 2 or 270.
  virtual int FinBD();
  virtual void GetComment(char* texte, size_t taille) = 0;

  // The explanation, rebuilt after every change of the controls that it describes.
  void AfficheMessage();
  void Trt_BoutModif();
  void Trt_Edit_ZT();
  void Trt_Edit_ZNbPieces();
  // The id of the checked launch condition, 0 for none.
  int Condition() const;

  LotStruct* pLotStruct;
  TDlgItem* pRadioInstant;
  TDlgItem* pRadioNPieces;
  TDlgItem* pRadioLotFini;
  TGroupe* pGroupe;
  TDlgItem* pBoutModif;
  TDlgItem* pEditNbPieces;
  TDlgItem* pEditInstant;
  TDlgItem* pEditTaille;
  TStaticText* pMessage;
  TEvent* pEvent;

 protected:
  // The image of that type at a position of a list box that shows only images of that type.
  static TImage* ImageDeType(TListeImage* liste, int type, int rang);
  // Fills a list box with the names of the images of that type and selects `choisie`.
  static void RemplitImages(TDlgItem* liste, TListeImage* images, int type, const TImage* choisie);
  // Nothing chosen in the list: says what is missing and keeps the dialog open (270).
  int Manque(const char* texte, const char* titreCreation);
};

class TBDLotProd : public TBDLot {
 public:
  TBDLotProd(TWindow* parent, const char* nomRessource, LotStruct* ls, TListeImage* images, TEvent* ev = nullptr);
  void SetupWindow() override;
  void Notify(int id, int code) override;
  int FinBD() override;
  void GetComment(char* texte, size_t taille) override;
  void Trt_AvecReglage();

  LotStruct* pLotStructProd;
  TListeImage* pListeImage;
  TDlgItem* pAvecReglage;
  TDlgItem* pListe;
};

class TBDLotTransfert : public TBDLot {
 public:
  TBDLotTransfert(TWindow* parent, const char* nomRessource, LotStruct* ls, TListeLiaison* liaisons,
                  TEvent* ev = nullptr);
  void SetupWindow() override;
  void Notify(int id, int code) override;
  int FinBD() override;
  void GetComment(char* texte, size_t taille) override;
  void Trt_Automatique();

  LotStruct* pLotStructTransfert;
  TListeLiaison* pListeLiaison;
  TDlgItem* pAutomatique;
  TDlgItem* pListe;
};

class TBDLotMatiere : public TBDLot {
 public:
  TBDLotMatiere(TWindow* parent, const char* nomRessource, LotStruct* ls, TListeImage* images, TEvent* ev = nullptr);
  void SetupWindow() override;
  int FinBD() override;
  void GetComment(char* texte, size_t taille) override;

  LotStruct* pLotStructMatiere;
  TListeImage* pListeImage;
  TDlgItem* pListe;
};

// One modal run of a lot dialog on `ls`: creation without an event, modification with the lot's
// current event. Returns 1, 2 or 269.
int ExecuteLotProd(TWindow* parent, LotStruct& ls, TListeImage& images, TEvent* ev = nullptr);
int ExecuteLotTransfert(TWindow* parent, LotStruct& ls, TListeLiaison& liaisons, TEvent* ev = nullptr);
int ExecuteLotMatiere(TWindow* parent, LotStruct& ls, TListeImage& images, TEvent* ev = nullptr);

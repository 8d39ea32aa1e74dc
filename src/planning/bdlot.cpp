/*
 * Fills one LotStruct from a modal dialog. SetupWindow copies the record into the controls, clicks
 * and edits pass through Notify to rebuild the explanation, and OK and the constraint button both
 * call the virtual FinBD to read the controls back. The base FinBD reads the fields the three
 * kinds share; the derived ones add the chosen object, the kind of lot and their refusals.
 * BD_LOT_RESTE keeps the dialog open, while another verdict closes it and may become its result.
 * The record is written before it is judged, so it can have changed even when the user cancels
 * after a refusal.
 */
#include "planning/bdlot.h"

#include <cstdio>
#include <cstring>
#include "engine/image.h"
#include "engine/liaison.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "foundation/outil.h"
#include "platform/ui.h"
#include "programme/event.h"

namespace {

// The edits hold at most 29 characters.
constexpr int TAILLE_EDIT = 30;

// Ends the explanation of a new lot that waits for another one: that lot is not known until the
// dialog has closed.
const char* const kLotDeContrainte = "d'un lot de contrainte (à cliquer en sortie de boite de dialogue)";

// The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 bytes are
// enough.
std::string Entier(int v) {
  char t[16];
  std::snprintf(t, sizeof t, "%d", v);
  return t;
}

// Walks a list by position, without its cursor: a tick may be walking it while a dialog is open.
template <class F>
void PourChaqueNoeud(const TListe& liste, F f) {
  // The count bounds the walk as well as the null test, so it ends even if the last node has a
  // successor.
  TNoeud* n = liste.Premier();
  for (int i = 0; i < liste.nbNoeud() && n; ++i, n = n->pSuivant) f(n);
}

}  // namespace

// ---- Explanation area and launch-condition group ----------------------------------------------

TStaticText::TStaticText(TDialog* dialog, int id) : item(dialog->Item(id)) {
  // The dialog paints the text itself, over the white rectangle of the control.
  if (item) item->OwnerPaint = true;
}

// The text must be copied: AfficheMessage passes the characters of a temporary string, which is
// gone by the time the area is painted.
void TStaticText::SetText(const char* texte) {
  pTexte = texte ? texte : "";
  if (item) item->Invalidate();
}

// The words wrap inside a margin of 3 pixels on each side: a rectangle 200 wide leaves 194 for the
// text.
void TStaticText::Paint(TDC& dc, const RECT& rc) {
  Font.Select(dc, NORMAL);
  dc.SetTextColor(TabCouleur[NOIR]);
  dc.SetBkMode(TRANSPARENT);
  RECT r{rc.left + 3, rc.top + 3, rc.right - 3, rc.bottom - 3};
  dc.DrawText(pTexte, r, DT_LEFT | DT_WORDBREAK);
}

// The dialog is still under construction here: TBDLot creates its group in its initialiser list,
// before its edit pointers are set. The pointer may be kept, but those members must not be read
// yet.
TGroupe::TGroupe(TBDLot* d, int id) : item(d->Item(id)), dialog(d) {}

// The explanation follows the checked radio button, not id, so the button must already be checked
// when its click arrives. The focus then goes to the edit the condition uses, if it has one.
void TGroupe::SelectionChanged(int id) {
  dialog->AfficheMessage();
  switch (id) {
    case EVENT_LOT_FINI:
      dialog->pEditNbPieces->Enable(false);
      dialog->pEditInstant->Enable(false);
      break;
    case EVENT_INSTANT:
      dialog->pEditInstant->Enable(true);
      dialog->pEditNbPieces->Enable(false);
      dialog->pEditInstant->SetFocus();
      break;
    case EVENT_LOT_N_FINIES:
      dialog->pEditNbPieces->Enable(true);
      dialog->pEditInstant->Enable(false);
      dialog->pEditNbPieces->SetFocus();
      break;
    default: break;
  }
}

// ---- Common part ------------------------------------------------------------------------------

TBDLot::TBDLot(TWindow* parent, const char* nomRessource, LotStruct* ls, TEvent* ev)
    : TDialog(parent, nomRessource),
      pLotStruct(ls),
      pRadioInstant(Item(EVENT_INSTANT)),
      pRadioNPieces(Item(EVENT_LOT_N_FINIES)),
      pRadioLotFini(Item(EVENT_LOT_FINI)),
      pGroupe(new TGroupe(this, ID_LOT_GROUPE)),
      pBoutModif(Item(ID_LOT_BOUT_MODIF)),
      pEditNbPieces(Item(ID_LOT_NB_PIECES)),
      pEditInstant(Item(ID_LOT_T)),
      pEditTaille(Item(ID_LOT_TAILLE)),
      pMessage(new TStaticText(this, ID_LOT_MESSAGE)),
      pEvent(ev) {
  // The edits are used without a null test here and later, so each of the templates must contain
  // all three.
  for (TDlgItem* e : {pEditNbPieces, pEditInstant, pEditTaille}) e->TextLimit = TAILLE_EDIT;
}

// The group and the message area are owned; the record and the event are borrowed and must outlive
// the dialog.
TBDLot::~TBDLot() {
  delete pGroupe;
  delete pMessage;
}

// Derived versions call this first, then fill their own controls and build the explanation last.
// It cannot be built here, because GetComment reads controls that are not set yet.
void TBDLot::SetupWindow() {
  pEditTaille->SetText(Entier(pLotStruct->taille));
  pEditNbPieces->SetText(Entier(pLotStruct->nbPieces));
  pEditInstant->SetText(Entier(pLotStruct->instant));
  // Both edits stay enabled until a launch condition is clicked.
  pRadioLotFini->SetCheck(pLotStruct->typeEvent == EVENT_LOT_FINI);
  // A typeEvent that is none of the three leaves all the buttons clear, and Condition then returns
  // 0.
  pRadioInstant->SetCheck(pLotStruct->typeEvent == EVENT_INSTANT);
  pRadioNPieces->SetCheck(pLotStruct->typeEvent == EVENT_LOT_N_FINIES);
  // Only a lot that exists has a constraint lot to change.
  pBoutModif->Show(pEvent != nullptr);
}

int TBDLot::Condition() const {
  if (pRadioLotFini->GetCheck()) return EVENT_LOT_FINI;
  if (pRadioInstant->GetCheck()) return EVENT_INSTANT;
  if (pRadioNPieces->GetCheck()) return EVENT_LOT_N_FINIES;
  return 0;
}

// Joins the comment on the kind of lot, a blank line, the launch condition and the constraint lot.
// The numbers are shown as typed: 70000 appears as 70000, although FinBD will hold it at the
// 16-bit bound.
void TBDLot::AfficheMessage() {
  const int condition = Condition();
  std::string texteCondition;
  switch (condition) {
    case EVENT_LOT_FINI: texteCondition = "lancement du lot :\n  à la fin "; break;
    case EVENT_INSTANT:
      texteCondition = "lancement du lot :\n  à l'instant " + pEditInstant->GetText() + " minutes";
      break;
    case EVENT_LOT_N_FINIES:
      texteCondition = "lancement du lot :\n  après " + pEditNbPieces->GetText() + " pièces ";
      break;
    default: break;
  }
  // The derived class supplies this part; a text too long for the buffer is cut by its snprintf.
  char commentaire[TAILLE_TEXTE_COURT];
  GetComment(commentaire, sizeof commentaire);
  std::string contrainte;
  // A launch at an instant depends on no other lot, so none is named. Otherwise an existing lot
  // shows the constraint lot its event holds now, or nothing if it has none, as when it was
  // launched at an instant until now.
  if (condition != EVENT_INSTANT) {
    if (pEvent) {
      EventStruct es = pEvent->GetEventStruct();
      if (es.pLot) {
        char court[TAILLE_TEXTE_COURT];
        es.pLot->GetTextCourt(court, sizeof court);
        contrainte = std::string("du lot de ") + court;
      }
    } else {
      contrainte = kLotDeContrainte;
    }
  }
  pMessage->SetText((std::string(commentaire) + "\n\n" + texteCondition + contrainte).c_str());
}

// Accepts whatever is typed: refusing is left to the derived versions, which call this for the
// shared fields and ignore its result.
int TBDLot::FinBD() {
  // A number beyond 16 bits is held at the bound: wrapped, a size of 40000 would be a negative
  // one and an instant of 70000 a plausible 4464.
  pLotStruct->taille = TexteEnEntier16Borne(pEditTaille->GetText());
  // Both edits are read even when disabled, so the value that the condition does not use is stored
  // too.
  pLotStruct->nbPieces = TexteEnEntier16Borne(pEditNbPieces->GetText());
  pLotStruct->instant = TexteEnEntier16Borne(pEditInstant->GetText());
  // With no button checked the record keeps the condition it came with.
  if (int c = Condition()) pLotStruct->typeEvent = (int16_t)c;
  return 1;
}

// A creation returns FinBD's verdict unchanged, and so does a cancel (2) from a raw-material lot
// of size 0. Only an accepted modification goes on to the question of the constraint lot.
void TBDLot::Ok() {
  int r = FinBD();
  if (r == BD_LOT_RESTE) return;
  if (r == 1 && pEvent) {
    // A lot launched at an instant had no constraint lot: one must now be clicked. A lot that
    // had one keeps it.
    const EventStruct es = pEvent->GetEventStruct();
    // The event still holds the old condition and the record the new one. From EVENT_INSTANT to
    // EVENT_LOT_FINI the result is 1; from EVENT_LOT_FINI to EVENT_LOT_N_FINIES, or to
    // EVENT_INSTANT, it is 269.
    r = es.typeEvent == EVENT_INSTANT && pLotStruct->typeEvent != EVENT_INSTANT ? 1 : BD_LOT_CONTRAINTE_GARDEE;
  }
  CloseWindow(r);
}

// Makes the same checks as OK but never answers BD_LOT_CONTRAINTE_GARDEE: an accepted lot gives 1
// even if it had a constraint lot, which is how the user asks to choose another.
void TBDLot::Trt_BoutModif() {
  int r = FinBD();
  if (r != BD_LOT_RESTE) CloseWindow(r);
}

void TBDLot::Trt_Edit_ZT() { AfficheMessage(); }
void TBDLot::Trt_Edit_ZNbPieces() { AfficheMessage(); }

void TBDLot::Notify(int id, int code) {
  switch (id) {
    case ID_LOT_BOUT_MODIF:
      if (code == BN_CLICKED) Trt_BoutModif();
      break;
    // The notification code is not tested, so anything the edit reports rebuilds the text. The
    // rebuild does not write to the edits, so it cannot set itself off again.
    case ID_LOT_T: Trt_Edit_ZT(); break;
    case ID_LOT_NB_PIECES: Trt_Edit_ZNbPieces(); break;
    case EVENT_LOT_FINI:
    case EVENT_INSTANT:
    case EVENT_LOT_N_FINIES:
      if (code == BN_CLICKED) pGroupe->SelectionChanged(id);
      break;
    default: TDialog::Notify(id, code); break;
  }
}

void TBDLot::PaintItem(int id, TDC& dc, const RECT& rc) {
  if (id == ID_LOT_MESSAGE) pMessage->Paint(dc, rc);
}

// Returning the code here lets a FinBD show its refusal and leave in one statement.
int TBDLot::Manque(const char* texte, const char* titreCreation) {
  MessageBox(Parent, texte, pEvent ? " Modification de lot " : titreCreation, MB_OK | MB_ICONEXCLAMATION);
  return BD_LOT_RESTE;
}

// The rank counts images of the wanted type, not nodes. With types 1, 2, 1, 2 in the list, type 2
// and rank 1 give the fourth image. A list box without a selection passes -1 and gets null.
TImage* TBDLot::ImageDeType(TListeImage* liste, int type, int rang) {
  TImage* trouvee = nullptr;
  if (!liste || rang < 0) return nullptr;
  int k = 0;
  PourChaqueNoeud(*liste, [&](TNoeud* n) {
    auto* im = static_cast<TImage*>(n);
    // The visitor cannot stop the walk, so once an image is found the remaining nodes are passed
    // over.
    if (trouvee || im->GetImageStruct().type != type) return;
    if (k++ == rang) trouvee = im;
  });
  return trouvee;
}

// Rows are added in list order with the same filter as ImageDeType. The two must stay alike, or
// the selected row would give another image. When choisie is null or absent from the rows, the
// selection is set to -1.
void TBDLot::RemplitImages(TDlgItem* liste, TListeImage* images, int type, const TImage* choisie) {
  liste->ClearList();
  int sel = -1;
  if (images)
    PourChaqueNoeud(*images, [&](TNoeud* n) {
      auto* im = static_cast<TImage*>(n);
      if (im->GetImageStruct().type != type) return;
      int i = liste->AddString(im->GetNom());
      if (im == choisie) sel = i;
    });
  liste->SetSelIndex(sel);
}

// ---- Production lot ---------------------------------------------------------------------------

TBDLotProd::TBDLotProd(TWindow* parent, const char* nomRessource, LotStruct* ls, TListeImage* images, TEvent* ev)
    : TBDLot(parent, nomRessource, ls, ev),
      pLotStructProd(ls),
      pListeImage(images),
      pAvecReglage(Item(ID_LOT_AVEC_REGLAGE)),
      pListe(Item(ID_LOT_LISTE_PROD)) {}

void TBDLotProd::SetupWindow() {
  TBDLot::SetupWindow();
  // Type 2 selects the images that FinBD casts to TPoste; both calls must use the same number.
  RemplitImages(pListe, pListeImage, 2, pLotStructProd->pPoste);
  pAvecReglage->SetCheck(pLotStructProd->avecReglage != 0);
  AfficheMessage();
}

void TBDLotProd::Notify(int id, int code) {
  if (id == ID_LOT_AVEC_REGLAGE) {
    if (code == BN_CLICKED) Trt_AvecReglage();
    return;
  }
  TBDLot::Notify(id, code);
}

void TBDLotProd::Trt_AvecReglage() { AfficheMessage(); }

// Reads the check box, not the record, which is not updated until FinBD runs.
void TBDLotProd::GetComment(char* texte, size_t taille) {
  std::snprintf(texte, taille, "%s",
                pAvecReglage->GetCheck()
                    ? "Lot de production AVEC réglage : la durée du lot tient compte de la durée de réglage"
                    : "Lot de production SANS réglage ");
}

// The chosen station goes into the record before the test, so a refusal leaves a null pPoste there
// until the next attempt.
int TBDLotProd::FinBD() {
  pLotStructProd->pPoste = static_cast<TPoste*>(ImageDeType(pListeImage, 2, pListe->GetSelIndex()));
  pLotStructProd->avecReglage = pAvecReglage->GetCheck() ? 1 : 0;
  TBDLot::FinBD();
  pLotStructProd->typeLot = LOT_PROD;
  if (!pLotStructProd->pPoste)
    return Manque("Choisissez un poste de production dans la liste", " Création d'un lot de production");
  // The station is checked before the size, so a lot lacking both is refused without the question.
  // Declining the question gives BD_LOT_RESTE rather than a cancel, and the user can type another
  // size.
  if (pLotStructProd->taille != 0) return IDOK;
  return MessageBox(Parent, "Confirmer la création d'un lot de taille nulle ?\n ( permet de lancer le réglage)",
                    " Création d'un lot de production", MB_OKCANCEL | MB_ICONQUESTION) == IDOK
             ? (int)IDOK
             : (int)BD_LOT_RESTE;
}

// ---- Transfer lot -----------------------------------------------------------------------------

TBDLotTransfert::TBDLotTransfert(TWindow* parent, const char* nomRessource, LotStruct* ls, TListeLiaison* liaisons,
                                 TEvent* ev)
    : TBDLot(parent, nomRessource, ls, ev),
      pLotStructTransfert(ls),
      pListeLiaison(liaisons),
      pAutomatique(Item(ID_LOT_AUTOMATIQUE)),
      pListe(Item(ID_LOT_LISTE_TRANSFERT)) {}

// Links are listed without a filter, so row i is node i of the list; FinBD relies on this when it
// passes the row straight to GetPt.
void TBDLotTransfert::SetupWindow() {
  TBDLot::SetupWindow();
  pListe->ClearList();
  int sel = -1;
  if (pListeLiaison)
    PourChaqueNoeud(*pListeLiaison, [&](TNoeud* n) {
      auto* l = static_cast<TLiaison*>(n);
      char debut[30], fin[30];
      l->GetNomImage(debut, fin);
      int i = pListe->AddString(std::string(debut) + " -> " + fin);
      // The record holds a TTransfert, so both sides are compared as TLiaison pointers; a null one
      // matches no row.
      if (l == static_cast<TLiaison*>(pLotStructTransfert->pTransfert)) sel = i;
    });
  pListe->SetSelIndex(sel);
  pAutomatique->SetCheck(pLotStructTransfert->automatique != 0);
  AfficheMessage();
}

void TBDLotTransfert::Notify(int id, int code) {
  if (id == ID_LOT_AUTOMATIQUE) {
    if (code == BN_CLICKED) Trt_Automatique();
    return;
  }
  TBDLot::Notify(id, code);
}

void TBDLotTransfert::Trt_Automatique() { AfficheMessage(); }

void TBDLotTransfert::GetComment(char* texte, size_t taille) {
  std::snprintf(texte, taille, "%s",
                pAutomatique->GetCheck()
                    ? "Lot de Transfert AUTOMATIQUE : dès qu'une pièce arrive, elle est transférée dans la limite de "
                      "la taille du lot"
                    : "Lot de Transfert NON-AUTOMATIQUE : les pièces sont transférées  par paquet");
}

// The pointer is cleared first, so that no selection, no node at that row and a link that is not a
// TTransfert all end in the same refusal below.
int TBDLotTransfert::FinBD() {
  pLotStructTransfert->pTransfert = nullptr;
  const int rang = pListe->GetSelIndex();
  if (pListeLiaison && rang >= 0)
    if (TNoeud* n = pListeLiaison->GetPt(rang))
      pLotStructTransfert->pTransfert = dynamic_cast<TTransfert*>(static_cast<TLiaison*>(n));
  TBDLot::FinBD();
  pLotStructTransfert->typeLot = LOT_TRANSFERT;
  pLotStructTransfert->automatique = pAutomatique->GetCheck() ? 1 : 0;
  if (!pLotStructTransfert->pTransfert)
    return Manque("Choisissez un transfert dans la liste", " Création d'un lot de transfert");
  // A size of 0 is allowed after confirmation, since it serves to make a transfer non-automatic.
  if (pLotStructTransfert->taille != 0) return IDOK;
  return MessageBox(
             Parent,
             "Confirmer la création d'un lot de taille nulle ?\n ( permet de rendre le transfert non-automatique)",
             " Création d'un lot de transfert", MB_OKCANCEL | MB_ICONQUESTION) == IDOK
             ? (int)IDOK
             : (int)BD_LOT_RESTE;
}

// ---- Raw-material lot -------------------------------------------------------------------------

TBDLotMatiere::TBDLotMatiere(TWindow* parent, const char* nomRessource, LotStruct* ls, TListeImage* images,
                             TEvent* ev)
    : TBDLot(parent, nomRessource, ls, ev),
      pLotStructMatiere(ls),
      pListeImage(images),
      pListe(Item(ID_LOT_LISTE_MATIERE)) {}

void TBDLotMatiere::SetupWindow() {
  TBDLot::SetupWindow();
  // Type 1 selects the images that FinBD casts to TEntree.
  RemplitImages(pListe, pListeImage, 1, pLotStructMatiere->pEntree);
  AfficheMessage();
}

// This kind has nothing to add, but the buffer must still end in a zero because AfficheMessage
// reads it as a string.
void TBDLotMatiere::GetComment(char* texte, size_t taille) {
  if (taille) texte[0] = 0;
}

// A raw-material lot of size 0 buys nothing: it is dropped like a cancel, without a question.
int TBDLotMatiere::FinBD() {
  pLotStructMatiere->pEntree = static_cast<TEntree*>(ImageDeType(pListeImage, 1, pListe->GetSelIndex()));
  TBDLot::FinBD();
  pLotStructMatiere->typeLot = LOT_MATIERE;
  // A missing entry is refused before the size is looked at, so a size of 0 closes the dialog only
  // when an entry is selected.
  if (!pLotStructMatiere->pEntree)
    return Manque("Choisissez un poste d'achat dans la liste", " Création d'un lot de matière première");
  return pLotStructMatiere->taille != 0 ? IDOK : IDCANCEL;
}

// ---- Entry points -----------------------------------------------------------------------------

int ExecuteLotProd(TWindow* parent, LotStruct& ls, TListeImage& images, TEvent* ev) {
  // The template named here must hold the controls that this class looks up by id. The dialog
  // lives for this one call and writes directly into ls.
  TBDLotProd d(parent, "SAISIE_LOT_PROD", &ls, &images, ev);
  return d.Execute();
}

int ExecuteLotTransfert(TWindow* parent, LotStruct& ls, TListeLiaison& liaisons, TEvent* ev) {
  TBDLotTransfert d(parent, "SAISIE_LOT_TRANSFERT", &ls, &liaisons, ev);
  return d.Execute();
}

int ExecuteLotMatiere(TWindow* parent, LotStruct& ls, TListeImage& images, TEvent* ev) {
  TBDLotMatiere d(parent, "SAISIE_LOT_MATIERE", &ls, &images, ev);
  return d.Execute();
}

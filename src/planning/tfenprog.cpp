#include "planning/tfenprog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include "engine/machine.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "foundation/echelle.h"
#include "foundation/outil.h"
#include "planning/bdlot.h"
#include "planning/bouton.h"
#include "platform/ui.h"
#include "programme/event.h"
#include "programme/verification.h"

namespace {

// The chart is 1050 pixels wide; its time axis ends at minute 4800.
constexpr int LARGEUR_GRAPHIQUE = 1050;
constexpr int FIN_AXE = 4800;
// Height of the frame's band of buttons and status line.
constexpr int HAUTEUR_BANDEAU = 29;

}  // namespace

TFenProg::TFenProg(TWindow* parent, const char* titre, TProgramme* programme)
    : TWindow(parent, titre),
      hCurseurCroix(LoadSystemCursor(TCursor::Cross)),
      hCurseurFleche(LoadSystemCursor(TCursor::Arrow)),
      etat(SELECTION),
      pLotStruct(nullptr),
      pLotSelect(nullptr) {
  if (!programme) programmePropre = std::make_unique<TProgramme>(nullptr, nullptr, nullptr, nullptr);
  pProgramme = programme ? programme : programmePropre.get();
  pProgramme->SetVue(this);
  // The vertical bar only shows when the rows are taller than the window.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_HSCROLL | WS_VSCROLL;
  Attr.X = 5;
  Attr.Y = 5;
  Attr.W = parent ? parent->Attr.W - 10 : 90;
  Attr.H = parent ? parent->Attr.H - 10 : 120;
  Scroller = new TScroller(this, 5, 5, 186, 0);
  Scroller->MasqueSansPlage = true;
}

// The main window, which gets the keyboard focus back after a click here.
static TWindow* Principale(TWindow* w) {
  while (w && w->Parent) w = w->Parent;
  return w;
}

static void Texte(TDC& dc, int x, int y, unsigned align, const char* texte) {
  dc.SetTextAlign(align);
  dc.TextOut(x, y, texte);
}

TFenProg::~TFenProg() {
  if (pProgramme->GetVue() == this) pProgramme->SetVue(nullptr);
}

void TFenProg::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.style |= CS_DBLCLKS;
}

void TFenProg::SetCaptionFrame(const std::string& s) {
  if (Parent) Parent->SetCaption(s);
}

// ---- What the programme tells its chart ------------------------------------------------------

void TFenProg::MinuteJouee(int t) {
  // What really happened grows by a pixel every five minutes (for a lot under way, late or past
  // its planned end), and changes when a lot starts, ends its set-up, starts producing or ends.
  // A run without a display has nothing to redraw.
  if (!HasSurface()) return;
  PourChaque<TLotProd>(pProgramme->listeProd, [this, t](TLotProd* l) {
    const RealiseLot& r = l->GetRealise();
    const bool change = r.tLance == t || r.tFinReglage == t - 1 || r.tProduction == t - 1 || r.tFin == t;
    if (change || (t % 5 == 0 && r.tFin == -1 && (r.tLance != -1 || t >= l->GetTDebut()) && !l->IsFini()))
      InvalidateRect(l->RectRealise(t), true);
  });
}

void TFenProg::ProgrammeVide() {
  const bool attente = etat != SELECTION;
  pLotSelect = nullptr;
  etat = SELECTION;
  pLotStruct = nullptr;
  pLotModif = nullptr;
  // The status line no longer asks for a click.
  if (attente) MessageSelect();
  SetCaptionFrame("Programmation");
  Invalidate(true);
}

// ---- Creation, modification, deletion ------------------------------------------------------------

void TFenProg::Ajoute(LotStruct* ls) {
  if (!ls) return;
  switch (ls->typeEvent) {
    case EVENT_LOT_FINI:
    case EVENT_LOT_N_FINIES:
      pLotStruct = ls;
      etat = CREATION;
      MessageContrainte();
      break;
    case EVENT_INSTANT:
      // A creation waiting on this same record has just been overwritten by its dialog.
      if (etat == CREATION && pLotStruct == ls) {
        etat = SELECTION;
        pLotStruct = nullptr;
      }
      pLotSelect = pProgramme->ConstruitLot(ls, new TEInstant(pProgramme->GetPTemps(), ls->instant));
      MessageLot(pLotSelect);
      Invalidate(true);
      break;
    default: break;
  }
}

void TFenProg::SupprimeLotSelect() {
  TLot* sel = pLotSelect;
  if (!sel) return;
  pLotSelect = nullptr;
  pProgramme->Supprime(sel);
  if (etat == MODIFICATION) {
    etat = SELECTION;
    pLotModif = nullptr;
  }
  Invalidate(true);
  MessageSelect();
}

void TFenProg::Suivant() {
  TLot* l = pLotSelect ? pLotSelect->LotSuivant() : nullptr;
  if (!l) {
    MessageBeep(-1);
    return;
  }
  ChangeSelection(l);
  MessageSelect();
}

void TFenProg::Precedent() {
  TLot* l = pLotSelect ? pLotSelect->LotPrecedent() : nullptr;
  if (!l) {
    MessageBeep(-1);
    return;
  }
  ChangeSelection(l);
  MessageSelect();
}

void TFenProg::MessageSelect() {
  std::string s;
  if (pLotSelect) {
    char texte[TAILLE_TEXTE_LOT];
    pLotSelect->GetText(texte, sizeof texte);
    s = std::string("Lot sélectionné : ") + texte;
  } else {
    s = "Aucun lot sélectionné";
  }
  if (auto* mere = dynamic_cast<TFenMereProg*>(Parent)) mere->SetText(s.c_str());
}

void TFenProg::MessageLot(TLot* lot) {
  if (!SignaleConflit(lot)) MessageSelect();
}

void TFenProg::MessageContrainte() {
  char s[160];
  if (pLotStruct && pLotStruct->typeEvent == EVENT_LOT_N_FINIES)
    std::snprintf(
        s, sizeof s,
        "Cliquez le lot contrainte : le lot sera lancé quand %d de ses pièces seront finies (Echap pour abandonner)",
        pLotStruct->nbPieces);
  else
    std::snprintf(s, sizeof s,
                  "Cliquez le lot contrainte : le lot sera lancé quand il sera fini (Echap pour abandonner)");
  if (auto* mere = dynamic_cast<TFenMereProg*>(Parent)) mere->SetText(s);
}

bool TFenProg::SignaleConflit(TLot* lot) {
  ConflitMachine c;
  if (!pProgramme->ConflitATelle(lot, c)) return false;
  if (auto* mere = dynamic_cast<TFenMereProg*>(Parent)) mere->SetText(TexteConflit(c).c_str());
  return true;
}

// ---- Chart geometry ------------------------------------------------------------------------------

TLot* TFenProg::PtInLot(int x, int y) {
  TListe* listes[3] = {&pProgramme->listeProd, &pProgramme->listeMatiere, &pProgramme->listeTransfert};
  for (TListe* l : listes)
    if (TNoeud* n = Cherche(*l, [x, y](TNoeud* n) { return static_cast<TLot*>(n)->PtInLot(x, y) != 0; }))
      return static_cast<TLot*>(n);
  return nullptr;
}

int TFenProg::GetDecalage() const { return Scroller ? Scroller->XPos * Scroller->XUnit : 0; }

int TFenProg::GetDecalageY() const { return Scroller ? Scroller->YPos * Scroller->YUnit : 0; }

int TFenProg::GetBas() const { return GetClientRect().bottom + (Scroller ? Scroller->YRange * Scroller->YUnit : 0); }

int TFenProg::HauteurLignes() const {
  const int rangs = pProgramme->NbLignes();
  // A lot's bar or diamond rises 18 pixels above its baseline; the row's label stands on it.
  return rangs ? Y_PREMIERE_LIGNE + PAS_LIGNE * (rangs - 1) + 24 : 0;
}

void TFenProg::MisAJourDefilement() {
  if (!Scroller) return;
  const int unite = std::max(1, Scroller->YUnit);
  const int plage = std::max(0, (HauteurLignes() - GetClientRect().bottom + unite - 1) / unite);
  if (plage == Scroller->YRange) return;
  const bool enBas = Scroller->YPos >= Scroller->YRange;
  Scroller->SetRange(Scroller->XRange, plage);
  if (enBas) Scroller->ScrollTo(Scroller->XPos, plage);
  // The bottom edge moved in chart coordinates: everything is drawn elsewhere.
  Invalidate(true);
}

// ---- Drawing ---------------------------------------------------------------------------------------

namespace {

// Black pixels from (x, y0) to (x, y1), both included. On paper single pixels vanish, so the
// printer gets the same marks as pen strokes.
void Marque(TDC& dc, int x, int y0, int y1, int impression) {
  if (y1 < y0) std::swap(y0, y1);
  if (impression) {
    Pen.Select(dc, NOIR);
    dc.MoveTo(x, y0);
    dc.LineTo(x, y1 + 1);
    return;
  }
  for (int y = y0; y <= y1; ++y) dc.SetPixel(x, y, TabCouleur[NOIR]);
}

}  // namespace

void TFenProg::Print(TDC& dc, const RECT& zone, int impression) {
  const int b = zone.bottom;
  const int ya = b - 30;
  char texte[48];
  Font.Select(dc, NORMAL);
  dc.SetTextColor(TabCouleur[NOIR]);
  Pen.Select(dc, NOIR);

  TProgramme& p = *pProgramme;
  if (p.pListeMach)
    PourChaque<TMachine>(*p.pListeMach, [&](TMachine* m) {
      std::snprintf(texte, sizeof texte, "MACH N°%d", m->numero);
      Texte(dc, 60, b - p.GetYMachine(m->numero), TA_RIGHT | TA_BOTTOM, texte);
    });
  if (p.pListeImage)
    PourChaque<TImage>(*p.pListeImage, [&](TImage* im) {
      if (im->GetImageStruct().type == 1)
        Texte(dc, 60, b - p.GetYMatiere(static_cast<TEntree*>(im)), TA_RIGHT | TA_BOTTOM, im->GetNom());
    });
  dc.MoveTo(70, ya);
  dc.LineTo(70, zone.top);

  PourChaque<TLot>(p.listeTransfert, [&](TLot* l) { l->Paint(dc, zone, impression); });
  PourChaque<TLot>(p.listeProd, [&](TLot* l) { l->Paint(dc, zone, impression); });
  PourChaque<TLot>(p.listeMatiere, [&](TLot* l) { l->Paint(dc, zone, impression); });
  // The selected lot stays visible over the lots it overlaps.
  if (!impression && pLotSelect) pLotSelect->Paint(dc, zone, impression);
  PaintConflits(dc, zone);
  PourChaque<TLotProd>(p.listeProd, [&](TLotProd* l) { l->PaintRealise(dc, zone, p.GetTProg()); });

  Pen.Select(dc, NOIR);
  dc.MoveTo(70, ya);
  dc.LineTo(XTemps(FIN_AXE), ya);
  Font.Select(dc, NORMAL);
  dc.SetTextColor(TabCouleur[NOIR]);
  Texte(dc, 60, b - 40, TA_RIGHT | TA_BOTTOM, "minutes");
  Texte(dc, 60, b - 20, TA_RIGHT | TA_TOP, "jours");
  EchelleTemps(
      dc, XTemps(0), ya, [&](int x, int y0, int y1) { Marque(dc, x, y0, y1, impression); },
      [&](int x) {
        for (int yy = b - Y_PREMIERE_LIGNE; yy > zone.top; yy -= PAS_LIGNE) Marque(dc, x, yy, yy, impression);
      });
  dc.SetTextAlign(TA_LEFT | TA_TOP);
}

void TFenProg::PaintConflits(TDC& dc, const RECT& zone) {
  for (const ConflitMachine& c : pProgramme->Conflits()) {
    const int y = zone.bottom - c.premier->GetYLigne();
    const int x0 = XTemps(c.debut);
    dc.FillRect(RECT{x0, y - 17, std::max(XTemps(c.fin), x0 + 2), y - 15}, Brush.Get(ROUGE));
  }
}

// The paint pass has already shifted the origin by the scroll offset: chart coordinates.
void TFenProg::Paint(TDC& dc, bool, const RECT&) {
  const RECT rc = GetClientRect();
  Print(dc, RECT{rc.left, rc.top, rc.right, GetBas()}, 0);
}

// ---- Mouse, cursor, size ----------------------------------------------------------------------------

void TFenProg::RendFocus() {
  if (TWindow* p = Principale(this)) p->SetFocus();
}

void TFenProg::ChangeSelection(TLot* lot) {
  if (pLotSelect) pLotSelect->InvalidateLot();
  pLotSelect = lot;
  if (lot) lot->InvalidateLot();
}

TEvent* TFenProg::EventContrainte(const LotStruct* ls, TLot* contrainte) {
  switch (ls ? ls->typeEvent : 0) {
    case EVENT_LOT_FINI: return new TELotFini(contrainte);
    case EVENT_LOT_N_FINIES: return new TELotNFinies(contrainte, ls->nbPieces);
    default: return nullptr;
  }
}

void TFenProg::Applique(TLot* lot, LotStruct* ls, TEvent* nouveau) {
  if (pProgramme->Modifie(lot, ls, nouveau) == -1)
    MessageBox(this, "Modif impossible : ERREUR BOUCLE", " Modification de lot ", MB_OK | MB_ICONSTOP);
  MessageLot(lot);
  Invalidate(true);
}

void TFenProg::ClicContrainte(int x, int y) {
  const bool creation = etat == CREATION;
  TLot* c = PtInLot(x, y);
  if (!c) {
    if (MessageBox(this, "Cliquez un lot contrainte?",
                   creation ? "Programmation d'un Lot " : "Modification d'un Lot ",
                   MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
      AbandonneContrainte();
    return;
  }
  MessageBeep(-1);
  TEvent* ev = EventContrainte(pLotStruct, c);
  TLot* modifie = pLotModif;
  etat = SELECTION;
  pLotModif = nullptr;
  // The record no longer asks for a constraint lot (a later dialog launched it at an instant).
  if (!ev) return;
  if (creation) {
    pLotSelect = pProgramme->ConstruitLot(pLotStruct, ev);
    MessageLot(pLotSelect);
    Invalidate(true);
    return;
  }
  // The lot whose dialog asked for the click, even if the selection moved meanwhile.
  pLotSelect = modifie;
  Applique(modifie, pLotStruct, ev);
}

bool TFenProg::AbandonneContrainte() {
  if (etat != CREATION && etat != MODIFICATION) return false;
  etat = SELECTION;
  pLotModif = nullptr;
  // The pointer left still over the chart shows at once that no click is awaited any more.
  SetCursor(hCurseurFleche);
  MessageSelect();
  return true;
}

void TFenProg::WMLButtonDown(int mx, int my, unsigned) {
  if (Parent) Parent->BringWindowToTop();
  RendFocus();
  const int x = GetDecalage() + mx, y = GetDecalageY() + my;
  switch (etat) {
    case SELECTION:
      ChangeSelection(PtInLot(x, y));
      MessageSelect();
      break;
    case CREATION:
    case MODIFICATION: ClicContrainte(x, y); break;
    default: break;
  }
}

void TFenProg::WMRButtonDown(int mx, int my, unsigned) {
  if (etat != SELECTION) return;
  TLot* lot = PtInLot(GetDecalage() + mx, GetDecalageY() + my);
  if (!lot) return;
  ChangeSelection(lot);
  MessageSelect();
  Modif();
  // The keys stay the main window's, as after a left click: Delete then deletes this lot.
  RendFocus();
}

void TFenProg::WMLButtonDblClk(int mx, int my, unsigned) {
  if (etat != SELECTION) return;
  ChangeSelection(PtInLot(GetDecalage() + mx, GetDecalageY() + my));
  if (pLotSelect) Modif();
  RendFocus();
}

bool TFenProg::WMSetCursor() {
  SetCursor(etat == SELECTION ? hCurseurFleche : hCurseurCroix);
  return true;
}

void TFenProg::WMSize(int, int w, int) {
  // A window as wide as the chart does not scroll.
  if (Scroller) Scroller->SetRange((int32_t)(LARGEUR_GRAPHIQUE - w) / 5, Scroller->YRange);
  MisAJourDefilement();
}

// ---- Modification through the lot dialogs -------------------------------------------------------------

void TFenProg::Modif() {
  TLot* lot = pLotSelect;
  if (!lot) return;
  // The record of a modification waiting for its click is about to be rewritten: that
  // modification is given up.
  if (etat == MODIFICATION) {
    etat = SELECTION;
    pLotModif = nullptr;
  }
  lotStructModif = lot->GetLotStruct();
  TEvent* ancien = lot->GetEvent();
  int r = IDCANCEL;
  switch (lotStructModif.typeLot) {
    case LOT_MATIERE:
      if (pProgramme->pListeImage) r = ExecuteLotMatiere(this, lotStructModif, *pProgramme->pListeImage, ancien);
      break;
    case LOT_PROD:
      if (pProgramme->pListeImage) r = ExecuteLotProd(this, lotStructModif, *pProgramme->pListeImage, ancien);
      break;
    case LOT_TRANSFERT:
      if (pProgramme->pListeLiaison)
        r = ExecuteLotTransfert(this, lotStructModif, *pProgramme->pListeLiaison, ancien);
      break;
    default: return;
  }
  const EventStruct es = ancien ? ancien->GetEventStruct() : EventStruct{};
  auto attendClic = [&] {
    pLotStruct = &lotStructModif;
    pLotModif = lot;
    etat = MODIFICATION;
    MessageContrainte();
  };
  if (r == IDOK) {
    MessageBeep(-1);
    if (lotStructModif.typeEvent == EVENT_INSTANT)
      Applique(lot, &lotStructModif, new TEInstant(pProgramme->GetPTemps(), lotStructModif.instant));
    else if (lotStructModif.typeEvent == EVENT_LOT_FINI || lotStructModif.typeEvent == EVENT_LOT_N_FINIES)
      attendClic();
  } else if (r == BD_LOT_CONTRAINTE_GARDEE) {
    if (lotStructModif.typeEvent == EVENT_INSTANT)
      Applique(lot, &lotStructModif, new TEInstant(pProgramme->GetPTemps(), lotStructModif.instant));
    else if (!es.pLot) attendClic();  // no constraint lot to keep: one must be clicked
    else if (lotStructModif.typeEvent == EVENT_LOT_FINI) Applique(lot, &lotStructModif, new TELotFini(es.pLot));
    else if (lotStructModif.typeEvent == EVENT_LOT_N_FINIES)
      Applique(lot, &lotStructModif, new TELotNFinies(es.pLot, lotStructModif.nbPieces));
  }
}

// ---- The programme file's commands ----------------------------------------------------------------

int TFenProg::Charger_Prog(int idAtelier, const char* signature, const std::string& chemin, std::string& message,
                           const std::function<bool()>& confirme) {
  auto question = [&] {
    return confirme
               ? confirme()
               : MessageBox(this, "Le programme en cours sera perdu\n", kTitreOuvrirProg, MB_OKCANCEL) != IDCANCEL;
  };
  const int r = pProgramme->Charger_Prog(idAtelier, signature, chemin, message, question);
  if (r != 1) return r;
  SetCaptionFrame("Programmation  - [" + chemin + "]");
  SignaleConflit(nullptr);
  Invalidate(true);
  // Back to minute 0 with an empty record of manual actions.
  if (razFenPrinc) razFenPrinc();
  return 1;
}

int TFenProg::Sauver_Prog(int idAtelier, const char* signature, const std::string& chemin, std::string& message) {
  const int r = pProgramme->Sauver_Prog(idAtelier, signature, chemin, message, [this] {
    return MessageBox(this, "Ecraser le fichier ?", kTitreSauverProg, MB_OKCANCEL) != IDCANCEL;
  });
  if (r == 1) SetCaptionFrame("Programmation  - [" + chemin + "]");
  return r;
}

// ---- The frame -------------------------------------------------------------------------------------

TFenMereProg::TFenMereProg(TWindow* parent, const char* titre, TProgramme* programme) : TWindow(parent, titre) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Attr.X = 512;
  Attr.Y = 300;
  Attr.W = 100;
  Attr.H = 130;
  pFenProg = new TFenProg(this, "Programmation", programme);
  pBoutonPrecedent = new TBoutPers(this, ID_BOUTON_PRECEDENT, 0, 0, "PRECEDENT", "PRECEDENTA", 0);
  pBoutonSuivant = new TBoutPers(this, ID_BOUTON_SUIVANT, 20, 0, "SUIVANT", "SUIVANTA", 0);
  pBoutonModif = new TBoutPers(this, ID_BOUTON_MODIF, 0, 15, "MODIF", "MODIFA", 0);
}

void TFenMereProg::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.icon = "ICON_PROG";
  wc.style |= CS_DBLCLKS;
}

void TFenMereProg::SetText(const char* s) {
  texte = s ? s : "";
  InvalidateRect(RECT{42, 0, GetClientRect().right, 30}, true);
}

void TFenMereProg::SetupWindow() { PlaceGraphique(); }

void TFenMereProg::PlaceGraphique() {
  RECT rc = GetClientRect();
  pFenProg->MoveWindow(-1, HAUTEUR_BANDEAU, rc.right + 2, std::max(0, rc.bottom - (HAUTEUR_BANDEAU - 1)), true);
}

void TFenMereProg::Paint(TDC& dc, bool, const RECT&) {
  if (texte.empty()) return;
  Font.Select(dc, NORMAL);
  dc.SetTextColor(TabCouleur[NOIR]);
  dc.SetBkMode(TRANSPARENT);
  RECT rc = GetClientRect();
  RECT zone{43, 3, rc.right - 3, rc.bottom - 3};
  dc.DrawText(texte, zone, DT_LEFT | DT_WORDBREAK);
}

// Maximizing fills the main window's client area and restoring brings back the former place:
// the child frames of the platform do both themselves.
void TFenMereProg::WMSize(int, int, int) { PlaceGraphique(); }

void TFenMereProg::RendFocus() {
  if (TWindow* p = Principale(this)) p->SetFocus();
}

void TFenMereProg::WMLButtonDown(int, int, unsigned) {
  BringWindowToTop();
  RendFocus();
}

namespace {
const TMessageMap<TFenMereProg>& CarteMere() {
  static const TMessageMap<TFenMereProg> carte{
      {ID_BOUTON_SUIVANT, &TFenMereProg::Trt_BoutonSuivant},
      {ID_BOUTON_PRECEDENT, &TFenMereProg::Trt_BoutonPrecedent},
      {ID_BOUTON_MODIF, &TFenMereProg::Trt_BoutonModif},
  };
  return carte;
}
}  // namespace

void TFenMereProg::WMCommand(int id, int notifyCode) {
  if (!CarteMere().Dispatch(this, id)) TWindow::WMCommand(id, notifyCode);
}

void TFenMereProg::Trt_BoutonSuivant() {
  pFenProg->Suivant();
  RendFocus();
}

void TFenMereProg::Trt_BoutonPrecedent() {
  pFenProg->Precedent();
  RendFocus();
}

void TFenMereProg::Trt_BoutonModif() {
  pFenProg->Modif();
  RendFocus();
}

#include "programme/tfenprog.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include "engine/machine.h"
#include "engine/poste.h"
#include "clock/fentemps.h"
#include "engine/transfer.h"
#include "foundation/echelle.h"
#include "foundation/outil.h"
#include "platform/ui.h"
#include "programme/bdlot.h"
#include "programme/event.h"
#include "programme/verification.h"

namespace {

// Row pitch and first baseline of the chart.
constexpr int Y_PREMIERE_LIGNE = 74;
constexpr int PAS_LIGNE = 44;
// The chart is 1050 pixels wide; its time axis ends at minute 4800.
constexpr int LARGEUR_GRAPHIQUE = 1050;
constexpr int FIN_AXE = 4800;
// Height of the frame's band of buttons and status line.
constexpr int HAUTEUR_BANDEAU = 29;

}  // namespace

TFenProg::TFenProg(TWindow* parent, const char* titre, TListeMachine* machines, TListeImage* images,
                   TListeLiaison* liaisons)
    : TWindow(parent, titre),
      hCurseurCroix(LoadSystemCursor(TCursor::Cross)),
      hCurseurFleche(LoadSystemCursor(TCursor::Arrow)),
      pListeMach(machines),
      pListeImage(images),
      pListeLiaison(liaisons),
      etat(SELECTION),
      pLotStruct(nullptr),
      pLotSelect(nullptr) {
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
  // Transfer lots give their links back while the links still exist.
  VideListe(listeMatiere);
  VideListe(listeTransfert);
  VideListe(listeProd);
}

void TFenProg::GetWindowClass(TWindowClass& wc) {
  TWindow::GetWindowClass(wc);
  wc.style |= CS_DBLCLKS;
}

// A transfer lot being deleted looks through its list: each lot leaves the list before it is
// deleted, never in the middle of a sweep.
void TFenProg::VideListe(TListe& liste) {
  while (!liste.IsVide()) {
    liste.Init();
    liste.Supprime();
  }
}

void TFenProg::SetCaptionFrame(const std::string& s) {
  if (Parent) Parent->SetCaption(s);
}

// ---- The lots' minute and plans ----------------------------------------------------------------

namespace {

// An event at an instant cannot hold before it. An event on a lot can only change when that lot
// advances, except the end of a production lot of no fixed count, which is its station's.
template <class O>
O Ouvert(decltype(O::lot) lot) {
  O o{lot, nullptr, INT_MIN, 0, false};
  TEvent* ev = lot->GetEvent();
  if (auto* instant = dynamic_cast<TEInstant*>(ev)) {
    o.reveil = instant->GetT();
  } else if (auto* fini = dynamic_cast<TELotFini*>(ev)) {
    auto* prod = dynamic_cast<TLotProd*>(fini->GetLot());
    if (!prod || prod->GetTaille() != 0) o.suivi = fini->GetLot();
  } else if (auto* n = dynamic_cast<TELotNFinies*>(ev)) {
    o.suivi = n->GetLot();
  }
  return o;
}

template <class T, class O>
void Ouverts(const TListe& liste, std::vector<O>& ouverts) {
  ouverts.clear();
  PourChaque<T>(liste, [&](T* l) {
    if (!l->Clos()) ouverts.push_back(Ouvert<O>(l));
  });
}

// Whether a lot's minute does anything while its launch event does not hold: a production lot
// under way follows its station.
bool Lance(const TLotProd* l) { return l->IsLance(); }
bool Lance(const TLot*) { return false; }
bool SansEnvoi(const TLotTransfert* l) { return l->SansEnvoi(); }
bool SansEnvoi(const TLot*) { return false; }

// Whether the lot's minute is known to have nothing to do: its event does not hold now, or it
// sends and its link can take nothing.
template <class O>
bool Attend(O& o, int maintenant) {
  if (o.dort && o.suivi->GetAvancees() == o.vu) return true;
  if (Lance(o.lot)) return false;
  if (maintenant < o.reveil || SansEnvoi(o.lot)) return true;
  if (!o.suivi || o.lot->GetEvent()->Teste()) return false;
  o.dort = true;
  o.vu = o.suivi->GetAvancees();
  return true;
}

// Every open lot's minute, in order; those it closes leave the array.
template <class O>
void TopOuverts(std::vector<O>& ouverts, int t, int maintenant) {
  O* const debut = ouverts.data();
  O* const fin = debut + ouverts.size();
  O* garde = debut;
  for (O* o = debut; o != fin; ++o) {
    if (!Attend(*o, maintenant)) {
      o->dort = false;
      o->lot->Top(t);
      if (o->lot->Clos()) continue;
    }
    if (garde != o) *garde = *o;
    ++garde;
  }
  if (garde != fin) ouverts.resize((size_t)(garde - debut));
}

}  // namespace

void TFenProg::LitLotsOuverts() {
  Ouverts<TLotMatiere>(listeMatiere, matieresOuvertes);
  Ouverts<TLotTransfert>(listeTransfert, transfertsOuverts);
  Ouverts<TLotProd>(listeProd, prodsOuverts);
  lotsOuvertsAJour = true;
}

void TFenProg::Top(int t) {
  // A lot that is Clos stays so until RAZLot or a change of the programme.
  // Every list is asked, so that each follows its own changes.
  bool relire = !lotsOuvertsAJour || t != tProg + 1;
  relire |= suiviLots[0].AChange(listeMatiere);
  relire |= suiviLots[1].AChange(listeTransfert);
  relire |= suiviLots[2].AChange(listeProd);
  if (relire) LitLotsOuverts();
  const int maintenant = TEInstant::TempsCourant();
  TopOuverts(matieresOuvertes, t, maintenant);
  TopOuverts(transfertsOuverts, t, maintenant);
  TopOuverts(prodsOuverts, t, maintenant);
  tProg = (int16_t)t;
  // What really happened grows by a pixel every five minutes (for a lot under way, late or past
  // its planned end), and changes when a lot starts, ends its set-up, starts producing or ends.
  // A run without a display has nothing to redraw.
  if (!HasSurface()) return;
  PourChaque<TLotProd>(listeProd, [this, t](TLotProd* l) {
    const RealiseLot& r = l->GetRealise();
    const bool change = r.tLance == t || r.tFinReglage == t - 1 || r.tProduction == t - 1 || r.tFin == t;
    if (change || (t % 5 == 0 && r.tFin == -1 && t >= l->GetTDebut() && !l->IsFini()))
      InvalidateRect(l->RectRealise(t), true);
  });
}

void TFenProg::RAZProg() {
  tProg = -1;
  lotsOuvertsAJour = false;
  PourChaque<TLotMatiere>(listeMatiere, [](TLotMatiere* l) { l->RAZLot(); });
  PourChaque<TLotTransfert>(listeTransfert, [](TLotTransfert* l) { l->RAZLot(); });
  PourChaque<TLotProd>(listeProd, [](TLotProd* l) { l->RAZLot(); });
}

void TFenProg::InitProg() {
  pLotSelect = nullptr;
  VideListe(listeMatiere);
  VideListe(listeTransfert);
  VideListe(listeProd);
  etat = SELECTION;
  pLotStruct = nullptr;
  pLotModif = nullptr;
  nomFichier.clear();
  lotsEnregistres.clear();
  tProg = -1;
  SetCaptionFrame("Programmation");
  Invalidate(true);
}

void TFenProg::MisAJourTDebut() {
  TListe* listes[3] = {&listeProd, &listeMatiere, &listeTransfert};
  for (TListe* l : listes) PourChaque<TLot>(*l, [](TLot* lot) { lot->InitTDebut(); });
  for (TListe* l : listes) PourChaque<TLot>(*l, [](TLot* lot) { lot->GetTDebut(); });
}

// ---- Creation, modification, deletion ------------------------------------------------------------

void TFenProg::Ajoute(LotStruct* ls) {
  if (!ls) return;
  switch (ls->typeEvent) {
    case EVENT_LOT_FINI:
    case EVENT_LOT_N_FINIES:
      pLotStruct = ls;
      etat = CREATION;
      break;
    case EVENT_INSTANT:
      // A creation waiting on this same record has just been overwritten by its dialog.
      if (etat == CREATION && pLotStruct == ls) {
        etat = SELECTION;
        pLotStruct = nullptr;
      }
      pLotSelect = ConstruitLot(ls, new TEInstant(ls->instant));
      SignaleConflit(pLotSelect);
      Invalidate(true);
      break;
    default:
      break;
  }
}

TLot* TFenProg::ConstruitLot(LotStruct* ls, TEvent* ev) {
  TLot* lot = nullptr;
  // A lot without its station or link could neither run nor be saved.
  switch (ls ? ls->typeLot : 0) {
    case LOT_MATIERE:
      if (ls->pEntree) listeMatiere.Append(lot = new TLotMatiere(this, ls, ev));
      break;
    case LOT_PROD:
      if (ls->pPoste) listeProd.Append(lot = new TLotProd(this, ls, ev));
      break;
    case LOT_TRANSFERT:
      if (ls->pTransfert) listeTransfert.Append(lot = new TLotTransfert(this, ls, ev));
      break;
    default:
      break;
  }
  if (!lot) delete ev;
  return lot;
}

int TFenProg::Modifie(TLot* lot, LotStruct* ls, TEvent* nouveau) {
  if (!lot || !ls) {
    delete nouveau;
    return -1;
  }
  TEvent* ancien = lot->GetEvent();
  lotsOuvertsAJour = false;
  int r = lot->ModifieLot(ls, nouveau);
  if (r == -1) delete nouveau;
  else delete ancien;
  MisAJourTDebut();
  return r;
}

void TFenProg::SupprimeLien(TListe* liste, TLot* supprime) {
  lotsOuvertsAJour = false;
  PourChaque<TLot>(*liste, [supprime](TLot* l) { l->SupprimeLien(supprime); });
}

void TFenProg::SupprimeLotSelect() {
  TLot* sel = pLotSelect;
  if (!sel) return;
  SupprimeLien(&listeProd, sel);
  SupprimeLien(&listeMatiere, sel);
  SupprimeLien(&listeTransfert, sel);
  pLotSelect = nullptr;
  switch (sel->GetTypeLot()) {
    case LOT_MATIERE: listeMatiere.Supprime(sel); break;
    case LOT_PROD: listeProd.Supprime(sel); break;
    case LOT_TRANSFERT: listeTransfert.Supprime(sel); break;
    default: break;
  }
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

bool TFenProg::SignaleConflit(TLot* lot) {
  const std::vector<ConflitMachine> conflits = ConflitsMachine(listeProd);
  if (conflits.empty()) return false;
  const ConflitMachine* c = &conflits.front();
  for (const ConflitMachine& k : conflits)
    if (static_cast<TLot*>(k.premier) == lot || static_cast<TLot*>(k.second) == lot) {
      c = &k;
      break;
    }
  if (auto* mere = dynamic_cast<TFenMereProg*>(Parent)) mere->SetText(TexteConflit(*c).c_str());
  return true;
}

// ---- Chart geometry ------------------------------------------------------------------------------

int TFenProg::GetYMachine(int numMachine) {
  int nb = pListeMach ? pListeMach->GetNbMachine() : 0;
  for (int i = 0; i < nb; ++i)
    if (pListeMach->GetNumMachine(i) == numMachine) return Y_PREMIERE_LIGNE + PAS_LIGNE * i;
  return 100;
}

int TFenProg::GetYMatiere(TEntree* entree) {
  int y = Y_PREMIERE_LIGNE + PAS_LIGNE * (pListeMach ? pListeMach->GetNbMachine() : 0);
  if (!pListeImage) return 50;
  TNoeud* trouve = Cherche(*pListeImage, [&](TNoeud* n) {
    TImage* im = static_cast<TImage*>(n);
    if (im->GetImageStruct().type != 1) return false;
    if (static_cast<TImage*>(entree) == im) return true;
    y += PAS_LIGNE;
    return false;
  });
  return trouve ? y : 50;
}

TLot* TFenProg::PtInLot(int x, int y) {
  TListe* listes[3] = {&listeProd, &listeMatiere, &listeTransfert};
  for (TListe* l : listes)
    if (TNoeud* n = Cherche(*l, [x, y](TNoeud* n) { return static_cast<TLot*>(n)->PtInLot(x, y) != 0; }))
      return static_cast<TLot*>(n);
  return nullptr;
}

int TFenProg::GetDecalage() const { return Scroller ? Scroller->XPos * Scroller->XUnit : 0; }

int TFenProg::GetDecalageY() const { return Scroller ? Scroller->YPos * Scroller->YUnit : 0; }

int TFenProg::GetBas() const { return GetClientRect().bottom + (Scroller ? Scroller->YRange * Scroller->YUnit : 0); }

int TFenProg::HauteurLignes() const {
  int rangs = pListeMach ? pListeMach->GetNbMachine() : 0;
  if (pListeImage) PourChaque<TImage>(*pListeImage, [&](TImage* im) { rangs += im->GetImageStruct().type == 1; });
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

TEntree* TFenProg::GetEntree(int rang) const {
  TImage* im = pListeImage ? static_cast<TImage*>(pListeImage->GetPt(rang)) : nullptr;
  return im && im->GetImageStruct().type == 1 ? static_cast<TEntree*>(im) : nullptr;
}

TPoste* TFenProg::GetPoste(int rang) const {
  TImage* im = pListeImage ? static_cast<TImage*>(pListeImage->GetPt(rang)) : nullptr;
  return im && im->GetImageStruct().type == 2 ? static_cast<TPoste*>(im) : nullptr;
}

TTransfert* TFenProg::GetTransfert(int rang) const {
  TNoeud* n = pListeLiaison ? pListeLiaison->GetPt(rang) : nullptr;
  return n ? dynamic_cast<TTransfert*>(static_cast<TLiaison*>(n)) : nullptr;
}

int TFenProg::LiaisonUtilisee(TTransfert* liaison, TLot* sauf) const {
  return Cherche(listeTransfert, [&](TNoeud* n) {
           auto* l = static_cast<TLotTransfert*>(n);
           return l != sauf && l->GetTransfert() == liaison;
         }) != nullptr;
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

  const int nbMachines = pListeMach ? pListeMach->GetNbMachine() : 0;
  for (int i = 0; i < nbMachines; ++i) {
    const int numero = pListeMach->GetNumMachine(i);
    std::snprintf(texte, sizeof texte, "MACH N°%d", numero);
    Texte(dc, 60, b - GetYMachine(numero), TA_RIGHT | TA_BOTTOM, texte);
  }
  if (pListeImage)
    PourChaque<TImage>(*pListeImage, [&](TImage* im) {
      if (im->GetImageStruct().type == 1)
        Texte(dc, 60, b - GetYMatiere(static_cast<TEntree*>(im)), TA_RIGHT | TA_BOTTOM, im->GetNom());
    });
  dc.MoveTo(70, ya);
  dc.LineTo(70, zone.top);

  PourChaque<TLot>(listeTransfert, [&](TLot* l) { l->Paint(dc, zone, impression); });
  PourChaque<TLot>(listeProd, [&](TLot* l) { l->Paint(dc, zone, impression); });
  PourChaque<TLot>(listeMatiere, [&](TLot* l) { l->Paint(dc, zone, impression); });
  // The selected lot stays visible over the lots it overlaps.
  if (!impression && pLotSelect) pLotSelect->Paint(dc, zone, impression);
  PaintConflits(dc, zone);
  PourChaque<TLotProd>(listeProd, [&](TLotProd* l) { l->PaintRealise(dc, zone, tProg); });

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
  for (const ConflitMachine& c : ConflitsMachine(listeProd)) {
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
  Modifie(lot, ls, nouveau);
  MessageSelect();
  SignaleConflit(lot);
  Invalidate(true);
}

void TFenProg::ClicContrainte(int x, int y) {
  const bool creation = etat == CREATION;
  TLot* c = PtInLot(x, y);
  if (!c) {
    if (MessageBox(this, "Cliquez un lot contrainte?", creation ? "Programmation d'un Lot " : "Modification d'un Lot ",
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
    pLotSelect = ConstruitLot(pLotStruct, ev);
    SignaleConflit(pLotSelect);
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
    case MODIFICATION:
      ClicContrainte(x, y);
      break;
    default:
      break;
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
      if (pListeImage) r = ExecuteLotMatiere(this, lotStructModif, *pListeImage, ancien);
      break;
    case LOT_PROD:
      if (pListeImage) r = ExecuteLotProd(this, lotStructModif, *pListeImage, ancien);
      break;
    case LOT_TRANSFERT:
      if (pListeLiaison) r = ExecuteLotTransfert(this, lotStructModif, *pListeLiaison, ancien);
      break;
    default:
      return;
  }
  const EventStruct es = ancien ? ancien->GetEventStruct() : EventStruct{};
  auto attendClic = [&] {
    pLotStruct = &lotStructModif;
    pLotModif = lot;
    etat = MODIFICATION;
  };
  if (r == IDOK) {
    MessageBeep(-1);
    if (lotStructModif.typeEvent == EVENT_INSTANT)
      Applique(lot, &lotStructModif, new TEInstant(lotStructModif.instant));
    else if (lotStructModif.typeEvent == EVENT_LOT_FINI || lotStructModif.typeEvent == EVENT_LOT_N_FINIES)
      attendClic();
  } else if (r == BD_LOT_CONTRAINTE_GARDEE) {
    if (lotStructModif.typeEvent == EVENT_INSTANT)
      Applique(lot, &lotStructModif, new TEInstant(lotStructModif.instant));
    else if (!es.pLot)
      attendClic();  // no constraint lot to keep: one must be clicked
    else if (lotStructModif.typeEvent == EVENT_LOT_FINI)
      Applique(lot, &lotStructModif, new TELotFini(es.pLot));
    else if (lotStructModif.typeEvent == EVENT_LOT_N_FINIES)
      Applique(lot, &lotStructModif, new TELotNFinies(es.pLot, lotStructModif.nbPieces));
  }
}

// ---- The frame -------------------------------------------------------------------------------------

TFenMereProg::TFenMereProg(TWindow* parent, const char* titre, TListeMachine* machines, TListeImage* images,
                           TListeLiaison* liaisons)
    : TWindow(parent, titre) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Attr.X = 512;
  Attr.Y = 300;
  Attr.W = 100;
  Attr.H = 130;
  pFenProg = new TFenProg(this, "Programmation", machines, images, liaisons);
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

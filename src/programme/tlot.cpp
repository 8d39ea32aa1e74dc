/*
 * Implements the lots of a production programme: a common base holding the size, the launch event
 * and the planned start, and the raw-material, production and transfer kinds built on it. The
 * planned start is a cache filled from the event, which may depend on another lot, so a changed
 * event means clearing the plans of all three lists before computing again. During a run, Top
 * tests the event, drives the entry, station or link, and notes the real minutes in realise, which
 * the production chart compares with the plan. Loading takes two passes over the same records: the
 * constructors build the lots, then MiseAJourEvent rereads them to tie events to lots, so both
 * must consume the same fields in the order SauverLot writes them.
 */
#include "programme/tlot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include "engine/liaison.h"
#include "engine/machine.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "foundation/outil.h"
#include "programme/event.h"
#include "programme/programme.h"

namespace {

// Builds the launch event of a record being read; null for a code that is no launch condition
// (the reader refuses such files before it builds any lot).
TEvent* LitEvent(const TTemps* temps, TFicLecture& fichier, int typeEvent) {
  switch (typeEvent) {
    case EVENT_LOT_FINI: return new TELotFini(fichier);
    case EVENT_INSTANT: return new TEInstant(temps, fichier, 1);
    case EVENT_LOT_N_FINIES: return new TELotNFinies(fichier);
    default: return nullptr;
  }
}

// An empty name stands in for a missing image, so the result can go straight to a %s.
const char* NomImage(TImage* im) { return im ? im->GetNom() : ""; }

// The walk moves the list's own cursor, so a caller in the middle of a walk of the same list would
// lose its place.
void InitTDebutListe(TListe& liste) {
  for (liste.Init(); !liste.IsFin(); liste.Suivant()) static_cast<TLot*>(liste.Courant())->InitTDebut();
}

void TexteAligne(TDC& dc, int x, int y, unsigned align, const char* texte) {
  dc.SetTextAlign(align);
  dc.TextOut(x, y, texte);
}

void Ligne(TDC& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

}  // namespace

// ---- Common part ------------------------------------------------------------------------------

TLot::TLot(TProgramme* f, TEvent* ev, int t)
    : pProgramme(f), taille((int16_t)t), pEvent(ev), enCalcul(0), tDebut((int16_t)(ev ? ev->GetT() : -1)) {}

// First loading pass. The event may name a lot that has not been built yet, so the start stays at
// -1 and is computed only once MiseAJourEvent has resolved the references.
TLot::TLot(TProgramme* f, TFicLecture& fichier) : pProgramme(f), taille(0), pEvent(nullptr), enCalcul(0), tDebut(-1) {
  taille = fichier.Lit16();
  int16_t typeEvent = fichier.Lit16();
  pEvent = LitEvent(f->GetPTemps(), fichier, typeEvent);
}

// The lot owns its event. After an exchange in ModifieLot, the event that is no longer attached
// belongs to the caller.
TLot::~TLot() { delete pEvent; }

// Second loading pass, once every lot exists and can be found in the lists. Values already known
// are read again only to move the file forward; one field too many or too few would shift every
// lot that follows.
void TLot::MiseAJourEvent(TFicLecture& fichier) {
  taille = fichier.Lit16();
  fichier.Lit16();  // the launch condition, already known
  if (pEvent)
    pEvent->MisAJourPt(fichier, &pProgramme->listeProd, &pProgramme->listeMatiere, &pProgramme->listeTransfert);
  fichier.Lit16();  // the station's or link's position, already resolved
}

// Without an event the default EventStruct supplies the launch fields. The lot that an event
// follows is not carried into the record.
LotStruct TLot::LotStructCommun(int type) const {
  LotStruct ls;
  const EventStruct es = pEvent ? pEvent->GetEventStruct() : EventStruct{};
  ls.typeLot = (int16_t)type;
  ls.taille = taille;
  ls.typeEvent = es.typeEvent;
  ls.instant = es.instant;
  ls.nbPieces = es.nbPieces;
  return ls;
}

// The start is asked of the event only while the cache holds -1; afterwards the stored minute is
// returned, even if the event has changed since, unless InitTDebut was called. A result of -1 is
// not kept as an answer: the next call asks again.
int TLot::GetTDebut() {
  // Back at a lot whose plan is being computed: the constraint lots make a cycle.
  if (enCalcul) return -1;
  // Raised around the event's computation because that may come back here through other lots. If A
  // follows B and B follows A, asking A leads to B and then to A again, which answers -1 instead
  // of recursing without end.
  enCalcul = 1;
  if (tDebut == -1 && pEvent) tDebut = (int16_t)pEvent->GetT();
  enCalcul = 0;
  return tDebut;
}

void TLot::InitTDebut() { tDebut = -1; }

// The new event is put in place before the check, since a cycle shows only with it attached. All
// three lists are cleared because lots of other kinds may depend on this one, directly or through
// a chain. On refusal the old event comes back, but the plans stay cleared until GetTDebut is
// called on them. Neither event is deleted here.
int TLot::ModifieLot(LotStruct* ls, TEvent* nouveau) {
  TEvent* ancien = pEvent;
  pEvent = nouveau;
  InitTDebutListe(pProgramme->listeProd);
  InitTDebutListe(pProgramme->listeMatiere);
  InitTDebutListe(pProgramme->listeTransfert);
  if (GetTDebut() == -1) {
    pEvent = ancien;
    return -1;
  }
  taille = ls->taille;
  return 0;
}

void TLot::SauverLot(TFicEcriture& fichier) {
  fichier.Ecrit16(taille);
  if (pEvent) {
    fichier.Ecrit16(pEvent->GetEventStruct().typeEvent);
    pEvent->SauverEvent(fichier);
  } else {
    // Code 0 marks a lot without an event, and no event fields follow it.
    fichier.Ecrit16(0);
  }
}

// Called for a lot about to be deleted: a lot that waited for it keeps its planned minute as a
// fixed instant. For example, a lot planned at 120 behind the deleted one is then launched at
// instant 120. Events that do not refer to the deleted lot are left alone.
void TLot::SupprimeLien(TLot* supprime) {
  if (!pEvent) return;
  EventStruct es = pEvent->GetEventStruct();
  if ((es.typeEvent != EVENT_LOT_FINI && es.typeEvent != EVENT_LOT_N_FINIES) || es.pLot != supprime) return;
  // Must come before the delete: if the plan is not cached, it is computed from the old event,
  // which still needs the lot being removed.
  int t = GetTDebut();
  delete pEvent;
  pEvent = new TEInstant(pProgramme->GetPTemps(), t);
}

// The order is by planned start, then by place in the list. With starts 60, 30 and 60, the second
// lot leads to the first, the first to the third, and the third to null. Among equal starts the
// strict comparison with best keeps the lot met first.
TLot* TLot::LotSuivant(TListe* liste) {
  // One above the latest start that can be chosen: a lot planned at 4801 or later is not picked.
  int best = 4801;
  TLot* resultat = nullptr;
  bool apres = false;
  for (liste->Init(); !liste->IsFin(); liste->Suivant()) {
    TLot* l = static_cast<TLot*>(liste->Courant());
    if (l == this) {
      apres = true;
      continue;
    }
    int s = l->GetTDebut();
    // Lots before this one come next only when planned strictly later.
    if ((apres ? tDebut <= s : tDebut < s) && s < best) {
      best = s;
      resultat = l;
    }
  }
  return resultat;
}

// Mirror of LotSuivant. Walking from the end makes the last of several equal starts win, so going
// back retraces the same sequence.
TLot* TLot::LotPrecedent(TListe* liste) {
  // A lot without a plan answers -1, which is not above this bound, so it is skipped.
  int best = -1;
  TLot* resultat = nullptr;
  bool avant = false;
  for (liste->VaFin(); !liste->IsDebut(); liste->Precedent()) {
    TLot* l = static_cast<TLot*>(liste->Courant());
    if (l == this) {
      avant = true;
      continue;
    }
    int s = l->GetTDebut();
    if ((avant ? s <= tDebut : s < tDebut) && s > best) {
      best = s;
      resultat = l;
    }
  }
  return resultat;
}

void TLot::TexteEvent(char* texte, size_t t) {
  if (pEvent) pEvent->GetText(texte, t);
  else if (t) texte[0] = 0;
}

// The programme may have no view. Nothing is then selected, the offsets below are 0 and redraw
// requests are dropped.
int TLot::EstSelect() const {
  const TVueProgramme* v = pProgramme->GetVue();
  return v && v->GetLotSelect() == this;
}

int TLot::BasFenetre() const { return pProgramme->GetVue() ? pProgramme->GetVue()->GetBas() : 0; }

int TLot::Decalage() const { return pProgramme->GetVue() ? pProgramme->GetVue()->GetDecalage() : 0; }

int TLot::DecalageY() const { return pProgramme->GetVue() ? pProgramme->GetVue()->GetDecalageY() : 0; }

void TLot::Redessine(const RECT& r) const {
  if (TVueProgramme* v = pProgramme->GetVue()) v->Redessine(r);
}

// ---- Raw-material lots --------------------------------------------------------------------------

TLotMatiere::TLotMatiere(TProgramme* f, LotStruct* ls, TEvent* ev)
    : TLot(f, ev, ls->taille), pEntree(ls->pEntree), fini(0), yLigne((int16_t)f->GetYMatiere(ls->pEntree)) {}

TLotMatiere::TLotMatiere(TProgramme* f, TFicLecture& fichier)
    : TLot(f, fichier), pEntree(nullptr), fini(0), yLigne(0) {
  pEntree = f->GetEntree(fichier.Lit16());
  yLigne = (int16_t)f->GetYMatiere(pEntree);
}

// Takes the scroll offsets off because the redraw works in window coordinates while Paint works in
// chart coordinates. The margins enclose the selection frame, which reaches 10 pixels to each
// side, 17 up and 3 down.
void TLotMatiere::InvalidateLot() {
  int x = XTemps(tDebut) - Decalage();
  int b = BasFenetre() - DecalageY();
  Redessine(RECT{x - 11, b - yLigne - 18, x + 11, b - yLigne + 4});
}

void TLotMatiere::Paint(TDC& dc, const RECT& zone, int impression) {
  Pen.Select(dc, NOIR);
  Brush.Select(dc, pEntree ? pEntree->GetCouleur() : BLANC);
  Font.Select(dc, NORMAL);
  dc.SetTextColor(TabCouleur[NOIR]);
  int x = XTemps(tDebut);
  int y = zone.bottom - yLigne;
  POINT losange[4] = {{x, y}, {x - 7, y - 7}, {x, y - 14}, {x + 7, y - 7}};
  dc.Polygon(losange, 4);
  char texte[16];
  std::snprintf(texte, sizeof texte, "%d", taille);
  TexteAligne(dc, x, y + 1, TA_LEFT | TA_TOP, texte);
  if (EstSelect() && !impression) {
    POINT cadre[5] = {{x, y + 3}, {x - 10, y - 7}, {x, y - 17}, {x + 10, y - 7}, {x, y + 3}};
    dc.Polyline(cadre, 5);
  }
}

// The whole box around the diamond reacts, corners included. The point is in chart coordinates, so
// no scroll offset is taken off.
int TLotMatiere::PtInLot(int x, int y) {
  int xl = XTemps(tDebut);
  int b = BasFenetre();
  return RECT{xl - 7, b - yLigne - 14, xl + 7, b - yLigne}.Contains(x, y) ? 1 : 0;
}

int TLotMatiere::GetNumLot() { return pProgramme->RangLot(this); }

LotStruct TLotMatiere::GetLotStruct() {
  LotStruct ls = LotStructCommun(LOT_MATIERE);
  ls.pEntree = pEntree;
  return ls;
}

// The base goes first because it alone can refuse; the entry and its row then remain as they were.
int TLotMatiere::ModifieLot(LotStruct* ls, TEvent* nouveau) {
  if (TLot::ModifieLot(ls, nouveau) == -1) return -1;
  pEntree = ls->pEntree;
  yLigne = (int16_t)pProgramme->GetYMatiere(pEntree);
  return 0;
}

void TLotMatiere::GetText(char* texte, size_t t) {
  if (!texte || !t) return;
  char ev[TAILLE_TEXTE_EVENT];
  TexteEvent(ev, sizeof ev);
  std::snprintf(texte, t, "matière 1ère %s (taille = %d) ---  Lancement %s  ==> %d mn ", NomImage(pEntree), taille,
                ev, tDebut);
}

void TLotMatiere::GetTextCourt(char* texte, size_t t) {
  if (!texte || !t) return;
  std::snprintf(texte, t, "matière 1ère %s (%d mn)", NomImage(pEntree), tDebut);
}

void TLotMatiere::SauverLot(TFicEcriture& fichier) {
  int rang = pProgramme->RangImage(pEntree);
  TLot::SauverLot(fichier);
  fichier.Ecrit16(rang);
}

TLot* TLotMatiere::LotSuivant() { return TLot::LotSuivant(&pProgramme->listeMatiere); }
TLot* TLotMatiere::LotPrecedent() { return TLot::LotPrecedent(&pProgramme->listeMatiere); }

void TLotMatiere::Top(int t) {
  if (fini || !pEvent || !pEvent->Teste()) return;
  // One purchase attempt: the entry buys what the treasury allows.
  if (pEntree) pEntree->Achete(taille);
  // The lot closes whatever quantity was bought, so its event is not tested again.
  fini = 1;
  // A lot whose event waits on this one can sleep until this counter moves, so each step that may
  // satisfy such an event has to raise it.
  ++avancees;
  realise.tLance = realise.tFin = (int16_t)t;
}

// ---- Production lots ---------------------------------------------------------------------------

TLotProd::TLotProd(TProgramme* f, LotStruct* ls, TEvent* ev)
    : TLot(f, ev, ls->taille), avecReglage(ls->avecReglage), pPoste(ls->pPoste), nFini(0), lance(0), yLigne(0) {
  yLigne = (int16_t)YMachine();
}

TLotProd::TLotProd(TProgramme* f, TFicLecture& fichier)
    : TLot(f, fichier), avecReglage(0), pPoste(nullptr), nFini(0), lance(0), yLigne(0) {
  // The station's position comes right after the event's fields. The row is computed last because
  // YMachine needs the station.
  pPoste = f->GetPoste(fichier.Lit16());
  avecReglage = fichier.Lit16();
  yLigne = (int16_t)YMachine();
}

int TLotProd::YMachine() const { return pProgramme->GetYMachine(pPoste ? pPoste->GetImageStruct().numMachine : -1); }

void TLotProd::MiseAJourEvent(TFicLecture& fichier) {
  TLot::MiseAJourEvent(fichier);
  // Rereads the set-up flag mainly to leave the file at the start of the next lot.
  avecReglage = fichier.Lit16();
}

void TLotProd::InvalidateLot() {
  int x0 = XTemps(tDebut) - Decalage();
  int b = BasFenetre() - DecalageY();
  Redessine(RECT{x0, b - yLigne - 14, x0 + GetDureeMini() / 5, b - yLigne + 11});
}

void TLotProd::Paint(TDC& dc, const RECT& zone, int impression) {
  ImageStruct is = pPoste ? pPoste->GetImageStruct() : ImageStruct{};
  Font.Select(dc, NORMAL);
  dc.SetTextColor(TabCouleur[NOIR]);
  Pen.Select(dc, NOIR);
  Brush.Select(dc, (CouleurEnum)is.couleur);
  int x0 = XTemps(tDebut);
  int y = zone.bottom - yLigne;
  // One pixel stands for five minutes: 10 pieces of 12 minutes with a set-up of 30 last 150
  // minutes and give a bar 30 pixels wide.
  int w = GetDureeMini() / 5;
  dc.Rectangle(x0, y - 14, x0 + w + 1, y + 1);
  Ligne(dc, x0, y, x0, y + 10);
  char texte[48];
  if (impression) std::snprintf(texte, sizeof texte, "%s(%d)", is.nom, taille);
  else std::snprintf(texte, sizeof texte, "%s", is.nom);
  TexteAligne(dc, x0 + 1, y + 1, TA_LEFT | TA_TOP, texte);
  if (avecReglage) {
    int x1 = XTemps((int16_t)(tDebut + is.tpsReglage));
    // Seven horizontal lines, one pixel apart, hatch the part of the bar taken by the set-up and
    // leave the station's colour visible between them.
    for (int i = 1; i <= 13; i += 2) Ligne(dc, x0, y - i, x1, y - i);
  }
  if (EstSelect() && !impression) {
    // Inverting the pixels keeps the frame visible on any station colour. The normal mode must be
    // restored afterwards, or later drawing on the same context would be inverted too.
    dc.SetROP2(R2_NOT);
    POINT cadre[5] = {{x0 + 2, y - 2}, {x0 + 2, y - 12}, {x0 + w - 2, y - 12}, {x0 + w - 2, y - 2}, {x0 + 2, y - 2}};
    dc.Polyline(cadre, 5);
    dc.SetROP2(R2_COPYPEN);
  }
}

// Geometry of what really happened, below the label under the planned bar (y: the row's
// baseline): the bar of the run, the delay under it, the cross right of the planned bar.
namespace {
constexpr int Y_REALISE = 15, H_REALISE = 4, Y_RETARD = 20, H_RETARD = 2;
}

int TLotProd::IsEnRetard(int tCourant) { return DebutEnRetard(tCourant) || FinEnRetard(tCourant); }

int TLotProd::DebutEnRetard(int tCourant) {
  if (tCourant < 0 || tDebut < 0) return 0;
  // A lot not yet launched counts as starting now, so its delay grows each minute: planned at 60
  // and still waiting at 75, it is late. One that is finished without a launch minute is taken as
  // on time.
  const int debut = realise.tLance != -1 ? realise.tLance : (IsFini() ? tDebut : tCourant);
  return debut > tDebut;
}

// Judged only once the real end is known; a lot still open past its planned end is the business of
// IsNonFini. Planned at 60 for 150 minutes, a lot that ends at 230 is late because 230 is above
// 210.
int TLotProd::FinEnRetard(int tCourant) {
  return tCourant >= 0 && tDebut >= 0 && realise.tFin != -1 && realise.tFin > tDebut + GetDureeMini();
}

int TLotProd::IsNonFini(int tCourant) {
  return tCourant >= 0 && tDebut >= 0 && tCourant >= tDebut + GetDureeMini() && !IsFini();
}

// Spans from the earlier of the planned and real starts to the later of t and the planned end. The
// 12 pixels added on the right make room for the cross, whose second stroke reaches 11 pixels past
// the planned bar.
RECT TLotProd::RectRealise(int t) {
  const int s = Decalage();
  const int b = BasFenetre();
  const int debut = realise.tLance != -1 ? std::min<int>(realise.tLance, tDebut) : tDebut;
  const int fin = std::max(t, tDebut + GetDureeMini());
  return RECT{XTemps(debut) - s - 1, b - yLigne - 15, XTemps(fin) - s + 12, b - yLigne + Y_RETARD + H_RETARD};
}

namespace {

// The machine whose minute record holds the station, and the station's code in it (k + 1 for
// its k-th station; minus that while it sets up); null when no machine of the list holds it.
const TMachine* MachineDuPoste(const TListeMachine* machines, TPoste* poste, int& code) {
  if (!machines || !poste) return nullptr;
  const int numero = poste->GetImageStruct().numMachine;
  const TMachine* trouvee = nullptr;
  PourChaque<TMachine>(*machines, [&](TMachine* m) {
    // Returning from the lambda ends only the visit to this machine, not the walk, so the visits
    // after a match must do nothing. A machine with the right number that does not hold the
    // station lets the search go on.
    if (trouvee || m->numero != numero) return;
    for (int k = 0; k < m->nbPostesAjoutes; ++k)
      if (m->GetPoste(k) == poste) {
        trouvee = m;
        code = k + 1;
        return;
      }
  });
  return trouvee;
}

}  // namespace

void TLotProd::PaintRealise(TDC& dc, const RECT& zone, int tCourant) {
  if (tCourant < 0 || !pPoste) return;
  const int y = zone.bottom - yLigne;
  Pen.Select(dc, NOIR);
  if (realise.tLance != -1) {
    // While the lot is still running, its bar ends at the current minute.
    const int fin = realise.tFin != -1 ? realise.tFin : tCourant;
    const int xa = XTemps(realise.tLance), xf = XTemps(fin);
    Brush.Select(dc, BLANC);
    dc.Rectangle(xa, y + Y_REALISE, xf + 1, y + Y_REALISE + H_REALISE);
    // Inside the outline each column is what the station did at the minute the machine chart
    // shows in that column, read from the machines' minute record: its set-up (grey), its
    // production (its colour), anything else (waiting, or the machine taken by another station)
    // white.
    int code = 0;
    if (const TMachine* m = MachineDuPoste(pProgramme->pListeMach, pPoste, code)) {
      const CouleurEnum production = (CouleurEnum)(pPoste->GetCouleur() & 15);
      auto couleur = [&](int x) {
        // Inverse of the chart's time scale: column 90 shows minute (90 - 70) * 5 = 100. For the
        // third station, code 3 means production and -3 set-up.
        const int occ = m->GetOccup((x - 70) * 5);
        return occ == code ? production : occ == -code ? GRIS_CLAIR : BLANC;
      };
      // Neighbouring columns of one colour are filled as a single rectangle. White runs are
      // skipped because the outline's brush has already painted the inside white.
      for (int x = xa + 1; x < xf;) {
        const CouleurEnum c = couleur(x);
        int x2 = x + 1;
        while (x2 < xf && couleur(x2) == c) ++x2;
        if (c != BLANC) dc.FillRect(RECT{x, y + Y_REALISE + 1, x2, y + Y_REALISE + H_REALISE - 1}, Brush.Get(c));
        x = x2;
      }
    }
  }
  if (DebutEnRetard(tCourant)) {
    const int x0 = XTemps(tDebut);
    const int debut = realise.tLance != -1 ? realise.tLance : tCourant;
    // At least two pixels wide, so that a delay of a few minutes, which may fall within one
    // column, still shows.
    dc.FillRect(RECT{x0, y + Y_RETARD, std::max(XTemps(debut), x0 + 2), y + Y_RETARD + H_RETARD}, Brush.Get(ROUGE));
  }
  // The same red line from the planned end to the real one.
  if (FinEnRetard(tCourant)) {
    const int x0 = XTemps(tDebut + GetDureeMini());
    dc.FillRect(RECT{x0, y + Y_RETARD, std::max(XTemps(realise.tFin), x0 + 2), y + Y_RETARD + H_RETARD},
                Brush.Get(ROUGE));
  }
  if (IsNonFini(tCourant)) {
    const int xe = XTemps(tDebut) + GetDureeMini() / 5;
    Pen.Select(dc, ROUGE);
    // The second pass, shifted by one pixel, thickens the strokes of the cross.
    for (int d = 0; d < 2; ++d) {
      Ligne(dc, xe + 3 + d, y - 12, xe + 10 + d, y - 5);
      Ligne(dc, xe + 3 + d, y - 5, xe + 10 + d, y - 12);
    }
    Pen.Select(dc, NOIR);
  }
}

int TLotProd::PtInLot(int x, int y) {
  int x0 = XTemps(tDebut);
  int b = BasFenetre();
  return RECT{x0, b - yLigne - 14, x0 + GetDureeMini() / 5, b - yLigne}.Contains(x, y) ? 1 : 0;
}

// With a fixed size the answer rests on the count and stays true once reached. With size 0 it
// follows the station's present state, so it can change from one minute to the next.
int TLotProd::IsFini() {
  if (taille != 0) return nFini >= taille;
  // No fixed count: finished when the station waits for input pieces.
  return pPoste && pPoste->GetEtat() == ATTENTE;
}

int TLotProd::GetDureeMini() { return GetDureeNMini(taille); }

// Ten pieces of 12 minutes with a set-up of 30 give 150; size 0 leaves only the set-up, if there
// is one. The result is narrowed to 16 bits, which bounds the durations that can be represented.
int TLotProd::GetDureeNMini(int n) {
  if (!pPoste) return 0;
  ImageStruct is = pPoste->GetImageStruct();
  return (int16_t)(n * is.tpsProduction + (avecReglage ? is.tpsReglage : 0));
}

int TLotProd::GetNumLot() { return pProgramme->RangLot(this); }

LotStruct TLotProd::GetLotStruct() {
  LotStruct ls = LotStructCommun(LOT_PROD);
  ls.pPoste = pPoste;
  ls.avecReglage = avecReglage;
  return ls;
}

int TLotProd::ModifieLot(LotStruct* ls, TEvent* nouveau) {
  if (TLot::ModifieLot(ls, nouveau) == -1) return -1;
  pPoste = ls->pPoste;
  avecReglage = ls->avecReglage;
  // The row depends on the station just assigned, so it is recomputed after it.
  yLigne = (int16_t)YMachine();
  return 0;
}

void TLotProd::GetText(char* texte, size_t t) {
  if (!texte || !t) return;
  char ev[TAILLE_TEXTE_EVENT];
  TexteEvent(ev, sizeof ev);
  const char* format = avecReglage ? "production avec réglage  %s (taille = %d) ---  Lancement %s  ==> %d / %d mn"
                                   : "production sans réglage  %s (taille = %d) ---  Lancement %s  ==> %d / %d mn";
  std::snprintf(texte, t, format, NomImage(pPoste), taille, ev, tDebut, (int16_t)(tDebut + GetDureeMini()));
}

void TLotProd::GetTextCourt(char* texte, size_t t) {
  if (!texte || !t) return;
  std::snprintf(texte, t, "production  %s (%d mn)", NomImage(pPoste), tDebut);
}

void TLotProd::SauverLot(TFicEcriture& fichier) {
  int rang = pProgramme->RangImage(pPoste);
  TLot::SauverLot(fichier);
  fichier.Ecrit16(rang);
  fichier.Ecrit16(avecReglage);
}

TLot* TLotProd::LotSuivant() { return TLot::LotSuivant(&pProgramme->listeProd); }
TLot* TLotProd::LotPrecedent() { return TLot::LotPrecedent(&pProgramme->listeProd); }

void TLotProd::Top(int t) {
  if (!pPoste) return;
  // The event is tested only until the launch; from then on lance carries the lot, even if the
  // condition no longer holds.
  if (!lance && pEvent && !IsFini() && pEvent->Teste()) {
    lance = 1;
    realise.tLance = (int16_t)t;
    // A station already producing goes on at once, without a set-up.
    if (pPoste->GetEtat() == PRODUCTION) realise.tFinReglage = realise.tProduction = (int16_t)t;
    pPoste->LanceProd();
  }
  if (lance && !IsFini()) {
    // Read once into a variable because both the count and the production minute below depend on
    // the same answer.
    const int piece = pPoste->Is1PieceFinie() == 1;
    if (piece) {
      nFini = (int16_t)(nFini + 1);
      ++avancees;
    }
    // The station's second phase of the minute before ended the set-up, or started the production.
    const int avant = std::max(t - 1, (int)realise.tLance);
    // A change seen now took place in the minute before, but never earlier than the launch.
    // Launched at 100, a set-up found ended at 131 is dated 130, while one found ended at 100
    // itself is dated 100, not 99.
    if (realise.tFinReglage == -1 && pPoste->GetEtat() != REGLAGE) realise.tFinReglage = (int16_t)avant;
    // A finished piece proves that production began, even if the station has already left that
    // state.
    if (realise.tProduction == -1 && (piece || pPoste->GetEtat() == PRODUCTION)) realise.tProduction = (int16_t)avant;
    if (IsFini()) {
      // Releases the station as soon as the last piece is counted. With a fixed size, the count
      // then keeps the launch test above from starting the lot again.
      pPoste->Pause();
      lance = 0;
      realise.tFin = (int16_t)t;
    }
  }
}

// ---- Transfer lots -----------------------------------------------------------------------------

TLotTransfert::TLotTransfert(TProgramme* f, LotStruct* ls, TEvent* ev)
    : TLot(f, ev, ls->taille),
      automatique(ls->automatique),
      pTransfert(ls->pTransfert),
      rectDepart{},
      rectArrivee{},
      fini(0),
      nFini(0) {
  PrendLiaison();
}

TLotTransfert::TLotTransfert(TProgramme* f, TFicLecture& fichier)
    : TLot(f, fichier), automatique(0), pTransfert(nullptr), rectDepart{}, rectArrivee{}, fini(0), nFini(0) {
  pTransfert = f->GetTransfert(fichier.Lit16());
  automatique = fichier.Lit16();
  // Needs both the link and the flag just read, since the flag decides the mode given to the link.
  PrendLiaison();
}

// Runs while the programme is still usable, because releasing the link asks it whether the link
// exists and whether other lots need it.
TLotTransfert::~TLotTransfert() { RelacheLiaison(pTransfert); }

// The mode is held by the link, not by the lot: 1 sends automatically, 2 sends one batch, and 0
// means that no lot claims it. Lots sharing a link therefore share the mode set last.
void TLotTransfert::PrendLiaison() {
  if (pTransfert) pTransfert->SetEtatProg(automatique ? 1 : 2);
}

void TLotTransfert::RelacheLiaison(TTransfert* liaison) {
  // A link already gone from the workshop is not touched.
  if (!liaison || pProgramme->RangLiaison(liaison) < 0) return;
  // This lot is left out of the question, since it is giving the link up. The mode drops to 0 only
  // when no other transfer lot relies on it.
  if (!pProgramme->LiaisonUtilisee(liaison, this)) liaison->SetEtatProg(0);
}

void TLotTransfert::Noms(char* source, char* destination) {
  source[0] = destination[0] = 0;
  if (pTransfert) pTransfert->GetNomImage(source, destination);
}

void TLotTransfert::MiseAJourEvent(TFicLecture& fichier) {
  TLot::MiseAJourEvent(fichier);
  automatique = fichier.Lit16();
}

// Relies on the rectangles stored by the last Paint, so before the first one there is nothing
// useful to redraw. The margins cover the selection boxes, which are drawn 5 pixels further right
// and slightly beyond the text's height.
void TLotTransfert::InvalidateLot() {
  int s = Decalage(), v = DecalageY();
  Redessine(RECT{rectDepart.left - s, rectDepart.top - 2 - v, rectDepart.right - s + 5, rectDepart.bottom - v});
  Redessine(RECT{rectArrivee.left - s, rectArrivee.top - v, rectArrivee.right - s + 5, rectArrivee.bottom + 5 - v});
}

// Besides drawing, stores the two rectangles that PtInLot and InvalidateLot use, so a transfer lot
// can be clicked only after it has been painted. The departure arrow stands on the source's row
// and the arrival arrow on the destination's, one transfer time further right.
void TLotTransfert::Paint(TDC& dc, const RECT& zone, int impression) {
  Font.Select(dc, automatique ? NORMAL : SYSTEME);
  Pen.Select(dc, NOIR);
  Brush.Select(dc, NOIR);
  TImage* images[2] = {nullptr, nullptr};
  if (pTransfert) pTransfert->GetPtImage(&images[0], &images[1]);
  int yRang[2];
  for (int i = 0; i < 2; ++i) {
    ImageStruct is = images[i] ? images[i]->GetImageStruct() : ImageStruct{};
    // The type decides which row applies and is also what allows the cast to an entry.
    if (is.type == 1) yRang[i] = zone.bottom - pProgramme->GetYMatiere(static_cast<TEntree*>(images[i]));
    else if (is.type == 2) yRang[i] = zone.bottom - pProgramme->GetYMachine(is.numMachine);
    else yRang[i] = -1;  // an exit has no row
  }
  const int ys = yRang[0], yd = yRang[1];
  const int tpsTransfert = pTransfert ? pTransfert->GetTempsTransfert() : 0;
  const int x0 = XTemps(tDebut);
  const int x1 = x0 + tpsTransfert / 5;

  char source[30], destination[30], texte[80];
  Noms(source, destination);
  if (impression) std::snprintf(texte, sizeof texte, "%s->%s(%d)", source, destination, taille);
  else std::snprintf(texte, sizeof texte, "%s->%s", source, destination);
  SIZE ext = dc.GetTextExtent(texte);
  const int tw = ext.cx, th = ext.cy;
  const bool marque = EstSelect() && !impression;

  rectDepart = RECT{x0 - 3, ys - 28, x0 + tw + 5, ys - 14};
  if (marque) {
    Brush.Select(dc, BLANC);
    dc.Rectangle(rectDepart.left + 5, rectDepart.top - 1, rectDepart.right + 5, rectDepart.bottom);
    Brush.Select(dc, NOIR);
  }
  Ligne(dc, x0, ys, x0, ys - 28);
  POINT fleche[3] = {{x0 - 3, ys - 23}, {x0, ys - 28}, {x0 + 3, ys - 23}};
  dc.Polygon(fleche, 3);
  TexteAligne(dc, x0 + 5, ys - 28, TA_LEFT | TA_TOP, texte);

  // Emptied first so that the place of an earlier arrival mark does not stay clickable when none
  // is drawn, as for an exit or an immediate transfer.
  rectArrivee = RECT{};
  if (yd == -1 || tpsTransfert == 0) return;
  rectArrivee = RECT{x1 - 3, yd + 14 - th, x1 + tw + 5, yd + 14};
  if (marque) {
    Brush.Select(dc, BLANC);
    dc.Rectangle(rectArrivee.left + 5, rectArrivee.top, rectArrivee.right + 5, rectArrivee.bottom + 3);
    Brush.Select(dc, NOIR);
  }
  Ligne(dc, x1, yd, x1, yd + 14);
  POINT arrivee[3] = {{x1 - 3, yd + 14}, {x1, yd + 9}, {x1 + 3, yd + 14}};
  dc.Polygon(arrivee, 3);
  TexteAligne(dc, x1 + 5, yd + 15, TA_LEFT | TA_BOTTOM, texte);
}

int TLotTransfert::PtInLot(int x, int y) { return rectDepart.Contains(x, y) || rectArrivee.Contains(x, y) ? 1 : 0; }

int TLotTransfert::GetDureeMini() { return pTransfert ? pTransfert->GetTempsTransfert() : 0; }
// The number of pieces is ignored: a transfer's duration is that of its link.
int TLotTransfert::GetDureeNMini(int) { return GetDureeMini(); }

int TLotTransfert::GetNumLot() { return pProgramme->RangLot(this); }

LotStruct TLotTransfert::GetLotStruct() {
  LotStruct ls = LotStructCommun(LOT_TRANSFERT);
  ls.pTransfert = pTransfert;
  ls.automatique = automatique;
  return ls;
}

int TLotTransfert::ModifieLot(LotStruct* ls, TEvent* nouveau) {
  if (TLot::ModifieLot(ls, nouveau) == -1) return -1;
  TTransfert* ancienne = pTransfert;
  pTransfert = ls->pTransfert;
  automatique = ls->automatique;
  // When the link stays the same, it is not released, only its mode is refreshed. The flag is
  // already updated here because PrendLiaison derives the mode from it.
  if (ancienne != pTransfert) RelacheLiaison(ancienne);
  PrendLiaison();
  return 0;
}

void TLotTransfert::GetText(char* texte, size_t t) {
  if (!texte || !t) return;
  char source[30], destination[30], ev[TAILLE_TEXTE_EVENT], fin[32];
  Noms(source, destination);
  TexteEvent(ev, sizeof ev);
  int duree = GetDureeMini();
  // An immediate transfer shows a single minute; otherwise the start is followed by the arrival,
  // such as 60 / 75 for a link that takes 15 minutes.
  if (duree != 0) std::snprintf(fin, sizeof fin, "%d / %d mn", tDebut, (int16_t)(tDebut + duree));
  else std::snprintf(fin, sizeof fin, "%d mn", tDebut);
  const char* format = automatique ? "transfert automatique de %s à %s (taille = %d) ---  Lancement %s  ==> %s"
                                   : "transfert non-automatique de %s à %s (taille = %d) ---  Lancement %s  ==> %s";
  std::snprintf(texte, t, format, source, destination, taille, ev, fin);
}

void TLotTransfert::GetTextCourt(char* texte, size_t t) {
  if (!texte || !t) return;
  char source[30], destination[30];
  Noms(source, destination);
  std::snprintf(texte, t, "transfert de %s à %s (%d mn)", source, destination, tDebut);
}

void TLotTransfert::SauverLot(TFicEcriture& fichier) {
  int rang = pProgramme->RangLiaison(pTransfert);
  TLot::SauverLot(fichier);
  fichier.Ecrit16(rang);
  fichier.Ecrit16(automatique);
}

TLot* TLotTransfert::LotSuivant() { return TLot::LotSuivant(&pProgramme->listeTransfert); }
TLot* TLotTransfert::LotPrecedent() { return TLot::LotPrecedent(&pProgramme->listeTransfert); }

// True for a launched automatic lot with pieces left of which the link can send none at present.
// The launch minute is tested before the link is used, because Top sets it only when there is a
// link.
bool TLotTransfert::SansEnvoi() const {
  return !Clos() && realise.tLance != -1 && pTransfert->GetEtatProg() == 1 && nFini < taille &&
         pTransfert->PiecesEnvoyables(taille - nFini) == 0;
}

void TLotTransfert::Top(int t) {
  // Unlike a production lot, the event must hold at every minute until the lot closes, not just at
  // the launch.
  if (!pTransfert || fini || !pEvent || !pEvent->Teste()) return;
  // The link's mode decides, not the lot's own flag; with any value other than 1 or 2 the lot
  // stays open and does nothing.
  const int mode = pTransfert->GetEtatProg();
  if (realise.tLance == -1 && (mode == 1 || mode == 2)) realise.tLance = (int16_t)t;
  switch (mode) {
    case 1:  // automatic: keeps sending until the whole lot has left
      // Asks only for what remains: for a size of 50 and sends of 20, 20 and 10, the requests are
      // 50, 30 and 10 over three minutes. A minute that sends nothing leaves the lot and its
      // counter unchanged.
      if (const int n = pTransfert->Transfert(taille - nFini)) {
        nFini = (int16_t)(nFini + n);
        ++avancees;
      }
      if (nFini >= taille) fini = 1;
      break;
    case 2:  // one batch, whatever it moves
      // The quantity moved is not added to nFini; the lot closes even if the batch was short or
      // empty.
      pTransfert->Transfert(taille);
      fini = 1;
      break;
    default: break;
  }
  if (fini) {
    // The end is the minute of the last send; the link's transfer time is not added.
    realise.tFin = (int16_t)t;
    ++avancees;
  }
}

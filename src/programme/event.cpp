/*
 * Implements conditions tested on the simulation's time or on a lot's progress, actions that call
 * the engine, and the recorder that pairs the two and replays them. A pair owns its event and its
 * action, while these only point to lots, stations, links and the time, which must outlive them.
 * Lot events are read from a file in two passes over the same words: the constructor consumes
 * them, then MisAJourPt reads them again to find the lot. Both must follow the order in which
 * SauverEvent writes.
 */
#include "programme/event.h"

#include <cstdio>
#include "engine/atelier.h"
#include "engine/poste.h"
#include "engine/temps.h"
#include "engine/transfer.h"
#include "programme/tlot.h"

// ---- Events -------------------------------------------------------------------------------

TEvent::TEvent(const char* n) : nom(n ? n : "") {}
TEvent::~TEvent() = default;

// Maintenant() reads pTemps, which is set by then because it is declared before t; the order of
// the two fields matters.
TEInstant::TEInstant(const TTemps* temps) : TEvent(" à l'instant"), pTemps(temps), t((int16_t)Maintenant()) {}

// At minute 12, -1 gives 13; any other value is kept as it is.
TEInstant::TEInstant(const TTemps* temps, int nt)
    : TEvent(" à l'instant t"), pTemps(temps), t((int16_t)(nt == -1 ? Maintenant() + 1 : nt)) {}

TEInstant::TEInstant(const TTemps* temps, TFicLecture& fichier, int)
    : TEvent("à l'instant t"), pTemps(temps), t(fichier.Lit16()) {}

TEInstant::TEInstant(const char* n, const TTemps* temps, int nt) : TEvent(n), pTemps(temps), t((int16_t)nt) {}

int TEInstant::Maintenant() const { return pTemps ? pTemps->GetTemps() : 0; }

void TEInstant::MisAJourPt(TFicLecture& fichier, TListe*, TListe*, TListe*) { t = fichier.Lit16(); }

// Stays true once reached: with t = 120 it still holds at 125.
int TEInstant::Teste() { return Maintenant() >= t; }

int TEInstant::GetT() { return t; }

EventStruct TEInstant::GetEventStruct() {
  EventStruct e;
  e.typeEvent = EVENT_INSTANT;
  e.instant = t;
  return e;
}

void TEInstant::SauverEvent(TFicEcriture& fichier) { fichier.Ecrit16(t); }

void TEInstant::GetText(char* texte, size_t taille) {
  if (texte && taille) std::snprintf(texte, taille, "à l'instant %d", t);
}

TEInstantPile::TEInstantPile(const TTemps* temps) : TEInstant(temps) {}

TEInstantPile::TEInstantPile(const TTemps* temps, int nt) : TEInstant(temps, nt) {}

// Equality, so that a replayed action runs in its own minute and not again at each later one. A
// minute that is never tested is missed for good.
int TEInstantPile::Teste() { return Maintenant() == t; }

EventStruct TEInstantPile::GetEventStruct() {
  EventStruct e;
  e.typeEvent = EVENT_INSTANT_PILE;
  e.instant = t;
  return e;
}

void TEInstantPile::GetText(char* texte, size_t taille) {
  if (texte && taille) std::snprintf(texte, taille, "à l'instant pile %d", t);
}

// ---- Lot events ---------------------------------------------------------------------------

TListe* ListeDuType(int typeLot, TListe* listeProd, TListe* listeMatiere, TListe* listeTransfert) {
  // The codes do not follow the order of the parameters: 1 is the second list, 2 the first.
  switch (typeLot) {
    case 1: return listeMatiere;
    case 2: return listeProd;
    case 3: return listeTransfert;
    default: return nullptr;
  }
}

// Reads (kind, position) and resolves it; a kind outside 1..3 leaves the lot as it was.
static void LitReferenceLot(TFicLecture& fichier, TLot*& pLot, TListe* listeProd, TListe* listeMatiere,
                            TListe* listeTransfert) {
  // Both words are read before the kind is looked at, so the file moves on by the same amount even
  // when no list matches.
  int16_t type = fichier.Lit16();
  int16_t num = fichier.Lit16();
  if (TListe* l = ListeDuType(type, listeProd, listeMatiere, listeTransfert))
    pLot = static_cast<TLot*>(l->GetPt(num));
}

static void EcritReferenceLot(TFicEcriture& fichier, TLot* pLot) {
  // No lot is written as (0, -1); kind 0 matches no list, so reading it back resolves nothing.
  fichier.Ecrit16(pLot ? pLot->GetTypeLot() : 0);
  fichier.Ecrit16(pLot ? pLot->GetNumLot() : -1);
}

static void TexteCourtLot(TLot* pLot, char* texte, size_t taille) {
  if (pLot) pLot->GetTextCourt(texte, taille);
  else if (taille) texte[0] = 0;
}

TELotFini::TELotFini(TLot* lot) : TEvent(" quand Lot  fini"), pLot(lot) {}

TELotFini::TELotFini(TFicLecture& fichier) : TEvent(" quand Lot fini"), pLot(nullptr) {
  fichier.Lit16();
  fichier.Lit16();
}

void TELotFini::MisAJourPt(TFicLecture& fichier, TListe* listeProd, TListe* listeMatiere, TListe* listeTransfert) {
  LitReferenceLot(fichier, pLot, listeProd, listeMatiere, listeTransfert);
}

int TELotFini::Teste() { return pLot && pLot->IsFini() ? 1 : 0; }

// The earliest end: a lot starting at 100 with a minimum duration of 45 gives 145. A start of -1
// means there is no instant to compute from, and is passed on.
int TELotFini::GetT() {
  if (!pLot) return -1;
  int d = pLot->GetTDebut();
  if (d == -1) return -1;
  return (int16_t)(d + pLot->GetDureeMini());
}

EventStruct TELotFini::GetEventStruct() {
  EventStruct e;
  e.typeEvent = EVENT_LOT_FINI;
  e.pLot = pLot;
  return e;
}

void TELotFini::SauverEvent(TFicEcriture& fichier) { EcritReferenceLot(fichier, pLot); }

void TELotFini::GetText(char* texte, size_t taille) {
  if (!texte || !taille) return;
  char court[TAILLE_TEXTE_COURT];
  TexteCourtLot(pLot, court, sizeof court);
  std::snprintf(texte, taille, "quand lot de %s fini", court);
}

TELotNFinies::TELotNFinies(TLot* lot, int n)
    : TEvent(" quand N pieces du lot finies"), pLot(lot), nbPieces((int16_t)n) {}

// The count is read in the initialiser list, before the two words of the lot reference dropped in
// the body, as SauverEvent writes them.
TELotNFinies::TELotNFinies(TFicLecture& fichier)
    : TEvent(" quand N pièces du lot finies"), pLot(nullptr), nbPieces(fichier.Lit16()) {
  fichier.Lit16();
  fichier.Lit16();
}

void TELotNFinies::MisAJourPt(TFicLecture& fichier, TListe* listeProd, TListe* listeMatiere, TListe* listeTransfert) {
  nbPieces = fichier.Lit16();
  LitReferenceLot(fichier, pLot, listeProd, listeMatiere, listeTransfert);
}

// Reaching the count is enough: with nbPieces = 10, it holds at 10 finished pieces and beyond.
int TELotNFinies::Teste() { return pLot && pLot->GetNFini() >= nbPieces ? 1 : 0; }

int TELotNFinies::GetT() {
  if (!pLot) return -1;
  int d = pLot->GetTDebut();
  if (d == -1) return -1;
  // Same reckoning as TELotFini::GetT, but with the minimum time for nbPieces pieces only.
  return (int16_t)(d + pLot->GetDureeNMini(nbPieces));
}

EventStruct TELotNFinies::GetEventStruct() {
  EventStruct e;
  e.typeEvent = EVENT_LOT_N_FINIES;
  e.nbPieces = nbPieces;
  e.pLot = pLot;
  return e;
}

void TELotNFinies::SauverEvent(TFicEcriture& fichier) {
  fichier.Ecrit16(nbPieces);
  EcritReferenceLot(fichier, pLot);
}

void TELotNFinies::GetText(char* texte, size_t taille) {
  if (!texte || !taille) return;
  char court[TAILLE_TEXTE_COURT];
  TexteCourtLot(pLot, court, sizeof court);
  std::snprintf(texte, taille, "quand %d piece(s) finie(s) du lot de %s", nbPieces, court);
}

// ---- Actions ------------------------------------------------------------------------------

namespace {
// True for either end of the link, so a transfer is matched by its source station as well as by
// its destination.
int LiaisonTouche(TLiaison* l, TImage* pImage) {
  if (!l || !pImage) return 0;
  TImage *debut = nullptr, *fin = nullptr;
  l->GetPtImage(&debut, &fin);
  return debut == pImage || fin == pImage;
}
}  // namespace

TAction::TAction(const char* n) : nom(n ? n : "") {}
TAction::~TAction() = default;

TALanceProd::TALanceProd(TPoste* p) : TAction("Lancement Production"), pPoste(p) {}
void TALanceProd::Execute() {
  if (pPoste) pPoste->LanceProd();
}
int TALanceProd::ConcerneImage(TImage* pImage) { return pPoste && static_cast<TImage*>(pPoste) == pImage; }

// The number of pieces is fixed here, on 16 bits, and used again at each Execute; TATransfertTout
// carries no number.
TATransfert::TATransfert(TTransfert* p, int n) : TAction("Transfert"), pTransfert(p), nbPieces((int16_t)n) {}
void TATransfert::Execute() {
  if (pTransfert) pTransfert->Transfert(nbPieces);
}
int TATransfert::ConcerneImage(TImage* pImage) { return LiaisonTouche(pTransfert, pImage); }
int TATransfert::ConcerneLiaison(TLiaison* pLiaison) {
  return pTransfert && static_cast<TLiaison*>(pTransfert) == pLiaison;
}

TATransfertTout::TATransfertTout(TTransfert* p) : TAction("Transfert tout"), pTransfert(p) {}
void TATransfertTout::Execute() {
  if (pTransfert) pTransfert->Transfert();
}
int TATransfertTout::ConcerneImage(TImage* pImage) { return LiaisonTouche(pTransfert, pImage); }
int TATransfertTout::ConcerneLiaison(TLiaison* pLiaison) {
  return pTransfert && static_cast<TLiaison*>(pTransfert) == pLiaison;
}

TAMatiere::TAMatiere(TEntree* p, int n) : TAction("Matière 1ère"), pEntree(p), quantite((int16_t)n) {}
void TAMatiere::Execute() {
  if (pEntree) pEntree->Achete(quantite);
}
int TAMatiere::ConcerneImage(TImage* pImage) { return pEntree && static_cast<TImage*>(pEntree) == pImage; }

// Names no station and no link, so the deletions by station or by link leave it in the recorder.
TABeep::TABeep(TAtelier* a) : TAction("Beep"), atelier(a) {}
void TABeep::Execute() {
  if (atelier) atelier->Bip(-1);
}

// ---- Pairs and the recorder ---------------------------------------------------------------

TEA::~TEA() {
  delete pEvent;
  delete pAction;
}

TPerroquet::TPerroquet(const TTemps* temps) : pTemps(temps), tempsArret(4800) {}

// The pairs are tested on pTemps; t serves only for the stop. With tempsArret at 4800, 4799
// returns false and 4800 true, after the pairs of that minute have run. Outside repeat mode the
// answer is false whatever t is. The walk uses the list's own cursor, so an action run from here
// must not walk this same list.
bool TPerroquet::Top(int t) {
  if (!pTemps || pTemps->GetEtatExec() != BIS) return false;
  for (Init(); !IsFin(); Suivant()) {
    TEA* ea = static_cast<TEA*>(Courant());
    if (ea->Teste()) ea->Execute();
  }
  return t >= tempsArret;
}

// The new pair takes ownership of the action: the caller must not delete it. The minute is the one
// at the time of this call.
void TPerroquet::Enregistre(TAction* action) { Append(new TEA(new TEInstantPile(pTemps), action)); }

void TPerroquet::SupprimeEA(int t) {
  for (Init(); !IsFin(); Suivant()) {
    TEA* ea = static_cast<TEA*>(Courant());
    // Strictly after: with t = 200, a pair at 200 stays and one at 201 goes.
    if (ea->GetE() && ea->GetE()->GetT() > t) Supprime();
  }
}

void TPerroquet::SupprimeEA(TImage* pImage) {
  if (!pImage) return;
  for (Init(); !IsFin(); Suivant()) {
    TEA* ea = static_cast<TEA*>(Courant());
    // A transfer follows its link to compare the two ends, so the links must still exist when this
    // runs, not just the station.
    if (ea->GetA() && ea->GetA()->ConcerneImage(pImage)) Supprime();
  }
}

void TPerroquet::SupprimeEA(TLiaison* pLiaison) {
  if (!pLiaison) return;
  for (Init(); !IsFin(); Suivant()) {
    TEA* ea = static_cast<TEA*>(Courant());
    // Only the two transfer actions answer for a link; the others keep the base class's 0 and
    // stay.
    if (ea->GetA() && ea->GetA()->ConcerneLiaison(pLiaison)) Supprime();
  }
}

#include "programme/event.h"

#include <cstdio>
#include "clock/fentemps.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "platform/ui.h"

// ---- Events -------------------------------------------------------------------------------

TEvent::TEvent(const char* n) : nom(n ? n : "") {}
TEvent::~TEvent() = default;

TFenTemps* TEInstant::pFenTemps = nullptr;

int TEInstant::TempsCourant() { return pFenTemps ? pFenTemps->GetTemps() : 0; }

TEInstant::TEInstant() : TEvent(" à l'instant"), t((int16_t)TempsCourant()) {}

TEInstant::TEInstant(int nt) : TEvent(" à l'instant t"), t((int16_t)(nt == -1 ? TempsCourant() + 1 : nt)) {}

TEInstant::TEInstant(TFicLecture& fichier, int) : TEvent("à l'instant t"), t(fichier.Lit16()) {}

TEInstant::TEInstant(const char* n, int nt) : TEvent(n), t((int16_t)nt) {}

void TEInstant::MisAJourPt(TFicLecture& fichier, TListe*, TListe*, TListe*) { t = fichier.Lit16(); }

int TEInstant::Teste() { return TempsCourant() >= t; }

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

TEInstantPile::TEInstantPile() : TEInstant(" à l'instant", TempsCourant()) {}

TEInstantPile::TEInstantPile(int nt) : TEInstant(nt) {}

int TEInstantPile::Teste() { return TempsCourant() == t; }

EventStruct TEInstantPile::GetEventStruct() {
  EventStruct e;
  e.typeEvent = EVENT_INSTANT_PILE;
  e.instant = t;
  return e;
}

void TEInstantPile::GetText(char* texte, size_t taille) {
  if (texte && taille) std::snprintf(texte, taille, "à l'instant pile %d", t);
}

// ---- Actions ------------------------------------------------------------------------------

namespace {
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
int TALanceProd::ConcerneImage(TImage* pImage) {
  return pPoste && static_cast<TImage*>(pPoste) == pImage;
}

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
int TAMatiere::ConcerneImage(TImage* pImage) {
  return pEntree && static_cast<TImage*>(pEntree) == pImage;
}

TABeep::TABeep() : TAction("Beep") {}
void TABeep::Execute() { MessageBeep(-1); }

// ---- Pairs and the recorder ---------------------------------------------------------------

TEA::~TEA() {
  delete pEvent;
  delete pAction;
}

TPerroquet::TPerroquet(TFenTemps* p) : pFenTemps(p), tempsArret(4800) {}

void TPerroquet::Top(int t) {
  if (!pFenTemps || pFenTemps->GetEtatExec() != BIS) return;
  for (Init(); !IsFin(); Suivant()) {
    TEA* ea = static_cast<TEA*>(Courant());
    if (ea->Teste()) ea->Execute();
  }
  if (t >= tempsArret) pFenTemps->Pause();
}

void TPerroquet::SupprimeEA(int t) {
  for (Init(); !IsFin(); Suivant()) {
    TEA* ea = static_cast<TEA*>(Courant());
    if (ea->GetE() && ea->GetE()->GetT() > t) Supprime();
  }
}

void TPerroquet::SupprimeEA(TImage* pImage) {
  if (!pImage) return;
  for (Init(); !IsFin(); Suivant()) {
    TEA* ea = static_cast<TEA*>(Courant());
    if (ea->GetA() && ea->GetA()->ConcerneImage(pImage)) Supprime();
  }
}

void TPerroquet::SupprimeEA(TLiaison* pLiaison) {
  if (!pLiaison) return;
  for (Init(); !IsFin(); Suivant()) {
    TEA* ea = static_cast<TEA*>(Courant());
    if (ea->GetA() && ea->GetA()->ConcerneLiaison(pLiaison)) Supprime();
  }
}

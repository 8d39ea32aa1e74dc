#include "programme/programme.h"

#include <climits>
#include "engine/image.h"
#include "engine/liaison.h"
#include "engine/machine.h"
#include "engine/poste.h"
#include "engine/temps.h"
#include "engine/transfer.h"
#include "programme/event.h"

TProgramme::TProgramme(TListeMachine* machines, TListeImage* images, TListeLiaison* liaisons, const TTemps* temps)
    : pListeMach(machines), pListeImage(images), pListeLiaison(liaisons), pTemps(temps) {}

TProgramme::~TProgramme() {
  // Transfer lots give their links back while the links still exist.
  VideListe(listeMatiere);
  VideListe(listeTransfert);
  VideListe(listeProd);
}

// A transfer lot being deleted looks through its list: each lot leaves the list before it is
// deleted, never in the middle of a sweep.
void TProgramme::VideListe(TListe& liste) {
  while (!liste.IsVide()) {
    liste.Init();
    liste.Supprime();
  }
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

void TProgramme::LitLotsOuverts() {
  Ouverts<TLotMatiere>(listeMatiere, matieresOuvertes);
  Ouverts<TLotTransfert>(listeTransfert, transfertsOuverts);
  Ouverts<TLotProd>(listeProd, prodsOuverts);
  lotsOuvertsAJour = true;
}

void TProgramme::Top(int t) {
  // A lot that is Clos stays so until RAZLot or a change of the programme.
  // Every list is asked, so that each follows its own changes.
  bool relire = !lotsOuvertsAJour || t != tProg + 1;
  relire |= suiviLots[0].AChange(listeMatiere);
  relire |= suiviLots[1].AChange(listeTransfert);
  relire |= suiviLots[2].AChange(listeProd);
  if (relire) LitLotsOuverts();
  const int maintenant = pTemps ? pTemps->GetTemps() : 0;
  TopOuverts(matieresOuvertes, t, maintenant);
  TopOuverts(transfertsOuverts, t, maintenant);
  TopOuverts(prodsOuverts, t, maintenant);
  tProg = (int16_t)t;
  if (pVue) pVue->MinuteJouee(t);
}

void TProgramme::RAZProg() {
  tProg = -1;
  lotsOuvertsAJour = false;
  PourChaque<TLotMatiere>(listeMatiere, [](TLotMatiere* l) { l->RAZLot(); });
  PourChaque<TLotTransfert>(listeTransfert, [](TLotTransfert* l) { l->RAZLot(); });
  PourChaque<TLotProd>(listeProd, [](TLotProd* l) { l->RAZLot(); });
}

void TProgramme::InitProg() {
  // The chart lets go of the lots before they go.
  if (pVue) pVue->ProgrammeVide();
  VideListe(listeMatiere);
  VideListe(listeTransfert);
  VideListe(listeProd);
  nomFichier.clear();
  lotsEnregistres.clear();
  tProg = -1;
}

void TProgramme::MisAJourTDebut() {
  TListe* listes[3] = {&listeProd, &listeMatiere, &listeTransfert};
  for (TListe* l : listes) PourChaque<TLot>(*l, [](TLot* lot) { lot->InitTDebut(); });
  for (TListe* l : listes) PourChaque<TLot>(*l, [](TLot* lot) { lot->GetTDebut(); });
}

// ---- Creation, modification, deletion ------------------------------------------------------------

TLot* TProgramme::ConstruitLot(LotStruct* ls, TEvent* ev) {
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
    default: break;
  }
  if (!lot) delete ev;
  return lot;
}

int TProgramme::Modifie(TLot* lot, LotStruct* ls, TEvent* nouveau) {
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

void TProgramme::SupprimeLien(TListe* liste, TLot* supprime) {
  lotsOuvertsAJour = false;
  PourChaque<TLot>(*liste, [supprime](TLot* l) { l->SupprimeLien(supprime); });
}

void TProgramme::Supprime(TLot* lot) {
  if (!lot) return;
  SupprimeLien(&listeProd, lot);
  SupprimeLien(&listeMatiere, lot);
  SupprimeLien(&listeTransfert, lot);
  switch (lot->GetTypeLot()) {
    case LOT_MATIERE: listeMatiere.Supprime(lot); break;
    case LOT_PROD: listeProd.Supprime(lot); break;
    case LOT_TRANSFERT: listeTransfert.Supprime(lot); break;
    default: break;
  }
}

std::vector<ConflitMachine> TProgramme::Conflits() const { return ConflitsMachine(listeProd); }

bool TProgramme::ConflitATelle(TLot* lot, ConflitMachine& c) const {
  for (const ConflitMachine& k : Conflits())
    if (!lot || static_cast<TLot*>(k.premier) == lot || static_cast<TLot*>(k.second) == lot) {
      c = k;
      return true;
    }
  return false;
}

// ---- Rows and the workshop's objects -------------------------------------------------------------

int TProgramme::GetYMachine(int numMachine) {
  if (!pListeMach) return 100;
  // A workshop of thousands of stations asks for every lot's row: the rows are read once per
  // change of the machine list, the first machine of a number giving its row.
  if (suiviMachines.AChange(*pListeMach)) {
    rangMachine.clear();
    int i = 0;
    PourChaque<TMachine>(*pListeMach, [&](TMachine* m) { rangMachine.try_emplace(m->numero, i++); });
  }
  auto it = rangMachine.find(numMachine);
  return it == rangMachine.end() ? 100 : Y_PREMIERE_LIGNE + PAS_LIGNE * it->second;
}

int TProgramme::GetYMatiere(TEntree* entree) const {
  if (!pListeImage) return 50;
  // The entries' rows come after the machines', in the image list's order; the chart asks for
  // every entry's row as it draws.
  if (suiviEntrees.AChange(*pListeImage)) {
    rangEntree.clear();
    int i = 0;
    PourChaque<TImage>(*pListeImage, [&](TImage* im) {
      if (im->GetImageStruct().type == 1) rangEntree.emplace(im, i++);
    });
  }
  auto it = rangEntree.find(static_cast<TImage*>(entree));
  if (it == rangEntree.end()) return 50;
  return Y_PREMIERE_LIGNE + PAS_LIGNE * ((pListeMach ? pListeMach->GetNbMachine() : 0) + it->second);
}

int TProgramme::NbLignes() const {
  int rangs = pListeMach ? pListeMach->GetNbMachine() : 0;
  if (pListeImage) PourChaque<TImage>(*pListeImage, [&](TImage* im) { rangs += im->GetImageStruct().type == 1; });
  return rangs;
}

TEntree* TProgramme::GetEntree(int rang) const {
  TImage* im = pListeImage ? static_cast<TImage*>(rangsImages.Noeud(*pListeImage, rang)) : nullptr;
  return im && im->GetImageStruct().type == 1 ? static_cast<TEntree*>(im) : nullptr;
}

TPoste* TProgramme::GetPoste(int rang) const {
  TImage* im = pListeImage ? static_cast<TImage*>(rangsImages.Noeud(*pListeImage, rang)) : nullptr;
  return im && im->GetImageStruct().type == 2 ? static_cast<TPoste*>(im) : nullptr;
}

TTransfert* TProgramme::GetTransfert(int rang) const {
  TNoeud* n = pListeLiaison ? rangsLiaisons.Noeud(*pListeLiaison, rang) : nullptr;
  return n ? dynamic_cast<TTransfert*>(static_cast<TLiaison*>(n)) : nullptr;
}

int TProgramme::RangImage(TNoeud* image) const { return pListeImage ? rangsImages.Rang(*pListeImage, image) : -1; }

int TProgramme::RangLiaison(TNoeud* liaison) const {
  return pListeLiaison ? rangsLiaisons.Rang(*pListeLiaison, liaison) : -1;
}

int TProgramme::RangLot(TLot* lot) const {
  switch (lot ? lot->GetTypeLot() : 0) {
    case LOT_MATIERE: return rangsLots[0].Rang(listeMatiere, lot);
    case LOT_PROD: return rangsLots[1].Rang(listeProd, lot);
    case LOT_TRANSFERT: return rangsLots[2].Rang(listeTransfert, lot);
    default: return -1;
  }
}

int TProgramme::LiaisonUtilisee(TTransfert* liaison, TLot* sauf) const {
  return Cherche(listeTransfert, [&](TNoeud* n) {
           auto* l = static_cast<TLotTransfert*>(n);
           return l != sauf && l->GetTransfert() == liaison;
         }) != nullptr;
}

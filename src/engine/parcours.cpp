#include "engine/parcours.h"

#include <algorithm>
#include <unordered_map>

#include "engine/liaison.h"
#include "engine/poste.h"
#include "engine/transfer.h"

// Operation stations and exits do not reach one another in Top1 (a station moves its own
// pieces, an exit sells its own and adds to the treasury), so each kind keeps the list's order
// among its own.

void TParcours::LitImages() {
  postes.clear();
  sorties.clear();
  PourChaque<TImage>(images, [this](TImage* im) {
    if (auto* p = dynamic_cast<TPoste*>(im)) postes.push_back(p);
    else if (auto* s = dynamic_cast<TSortie*>(im)) sorties.push_back(s);
  });
  LitVivants();
}

void TParcours::LitVivants() {
  vivants.clear();
  for (TPoste* p : postes)
    if (!p->Immobile()) vivants.push_back(p);
  lancements = TPoste::GetNbLancements();
}

namespace {

bool PointDe(const TImage* im, const ConnexionStruct* c) {
  return im && c >= im->connexions && c < im->connexions + 4;
}

}  // namespace

// Pieces reach a link's start only through its station's points (TImage::AjouteN, SetN, the
// transfers' deliveries and returns), and a link becomes able to send only through itself (end
// of transit, end of its lot, reset), which marks its start station: the links of the stations
// not marked since the last sending have nothing to send.
void TParcours::LitLiaisons() {
  transferts.clear();
  PourChaque<TTransfert>(liaisons, [this](TTransfert* l) { transferts.push_back(l); });
  std::unordered_map<TImage*, int32_t> rangs;
  std::vector<std::vector<int32_t>> parSource;
  toujours.clear();
  for (size_t i = 0; i < transferts.size(); ++i) {
    TTransfert* l = transferts[i];
    TImage *debut, *fin;
    l->GetPtImage(&debut, &fin);
    // A link's end that is no point of its own station would bring pieces unseen.
    if (!PointDe(debut, l->GetCDebut()) || !PointDe(fin, l->GetCFin())) {
      toujours.push_back((int32_t)i);
      continue;
    }
    const auto [it, nouveau] = rangs.try_emplace(debut, (int32_t)parSource.size());
    if (nouveau) parSource.emplace_back();
    parSource[(size_t)it->second].push_back((int32_t)i);
  }
  // A station whose points other links' points share is not a source of its own then: every
  // link is watched through its start station, which holds the count it sends.
  if (!toujours.empty()) {
    toujours.clear();
    for (size_t i = 0; i < transferts.size(); ++i) toujours.push_back((int32_t)i);
    parSource.clear();
    rangs.clear();
  }
  debutSources.assign(1, 0);
  liensSources.clear();
  for (const auto& liens : parSource) {
    liensSources.insert(liensSources.end(), liens.begin(), liens.end());
    debutSources.push_back((int32_t)liensSources.size());
  }
  // A fresh board: the stations of an older one may have gone.
  marques = std::make_shared<MarquesSources>();
  marques->marquee.assign(parSource.size(), 0);
  for (const auto& [im, rang] : rangs) {
    im->suivi = marques;
    im->rangSuivi = rang;
  }
  toutVoir = true;
}

void TParcours::Top1() {
  AJourImages();
  if (lancements != TPoste::GetNbLancements()) LitVivants();
  for (TPoste* p : vivants) p->Top1();
  for (TSortie* s : sorties)
    if (s->connexions[0].n > 0) s->Top1();
}

void TParcours::TransfertsAutomatiques() {
  AJourLiaisons();
  MarquesSources& m = *marques;
  if (toutVoir) {
    toutVoir = false;
    for (int32_t r : m.rangs) m.marquee[(size_t)r] = 0;
    m.rangs.clear();
    for (TTransfert* l : transferts)
      if (l->GetEtatProg() == 0 && l->PiecesAEnvoyer()) l->Transfert();
    return;
  }
  // The links of the marked stations and those always looked at, in list order.
  aVoir.assign(toujours.begin(), toujours.end());
  for (int32_t r : m.rangs) {
    m.marquee[(size_t)r] = 0;
    aVoir.insert(aVoir.end(), liensSources.begin() + debutSources[(size_t)r],
                 liensSources.begin() + debutSources[(size_t)r + 1]);
  }
  m.rangs.clear();
  std::sort(aVoir.begin(), aVoir.end());
  for (int32_t i : aVoir) {
    TTransfert* l = transferts[(size_t)i];
    if (l->GetEtatProg() == 0 && l->PiecesAEnvoyer()) l->Transfert();
  }
}

void TParcours::TopLiaisons() {
  AJourLiaisons();
  for (TTransfert* l : transferts)
    if (l->IsEnCours()) l->Top();
}

void TParcours::Top2() {
  AJourImages();
  if (lancements != TPoste::GetNbLancements()) LitVivants();
  // The stations that end the minute Immobile leave the array; the order of the others stays.
  size_t n = 0;
  for (TPoste* p : vivants) {
    p->Top2();
    if (!p->Immobile()) vivants[n++] = p;
  }
  vivants.resize(n);
}

void TParcours::RAZPoste(int numMachine, TPoste* sauf) {
  AJourImages();
  for (TPoste* p : postes)
    if (p != sauf) p->RAZPoste(numMachine);
}

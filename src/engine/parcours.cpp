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
  lancements = Lancements();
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
  // The marks would miss what such a link moves: then every link is looked at every minute.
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
  marques->envois.marquee.assign(parSource.size(), 0);
  marques->departs.marquee.assign(parSource.size(), 0);
  for (const auto& [im, rang] : rangs) {
    im->suivi = marques;
    im->rangSuivi = rang;
  }
  toutVoir = toutVoirTransit = true;
}

template <class F>
void TParcours::PourLesLiens(Marques& m, F f) const {
  for (int32_t r : m.rangs)
    for (int32_t k = debutSources[(size_t)r]; k < debutSources[(size_t)r + 1]; ++k) f(liensSources[(size_t)k]);
  m.Efface();
}

void TParcours::Top1() {
  AJourImages();
  if (Relance()) LitVivants();
  for (TPoste* p : vivants) p->Top1();
  for (TSortie* s : sorties)
    if (s->connexions[0].n > 0) s->Top1();
}

void TParcours::TransfertsAutomatiques() {
  AJourLiaisons();
  Marques& m = marques->envois;
  if (toutVoir) {
    toutVoir = false;
    m.Efface();
    for (TTransfert* l : transferts)
      if (l->GetEtatProg() == 0 && l->PiecesAEnvoyer()) l->Transfert();
    return;
  }
  if (m.rangs.empty() && toujours.empty()) return;
  auto envoie = [this](int32_t i) {
    TTransfert* l = transferts[(size_t)i];
    if (l->GetEtatProg() == 0 && l->PiecesAEnvoyer()) l->Transfert();
  };
  // One station's links are in list order already.
  if (m.rangs.size() == 1 && toujours.empty()) {
    PourLesLiens(m, envoie);
    return;
  }
  // The links of the marked stations and those always looked at, in list order.
  aVoir.assign(toujours.begin(), toujours.end());
  PourLesLiens(m, [this](int32_t i) { aVoir.push_back(i); });
  std::sort(aVoir.begin(), aVoir.end());
  for (int32_t i : aVoir) envoie(i);
}

// A link's Top reaches no other link, so the links in transit at the start of the walk are those
// the walk over every link moves. A transit starts only through the link itself (TTransfert marks
// its start station's departs).
void TParcours::TopLiaisons() {
  AJourLiaisons();
  if (!toujours.empty()) {
    for (TTransfert* l : transferts)
      if (l->IsEnCours()) l->Top();
    return;
  }
  Marques& m = marques->departs;
  const size_t avant = enTransit.size();
  auto rejoint = [this](int32_t i) {
    if (!dansTransit[(size_t)i] && transferts[(size_t)i]->IsEnCours()) {
      dansTransit[(size_t)i] = 1;
      enTransit.push_back(i);
    }
  };
  if (toutVoirTransit) {
    toutVoirTransit = false;
    m.Efface();
    enTransit.clear();
    dansTransit.assign(transferts.size(), 0);
    for (size_t i = 0; i < transferts.size(); ++i) rejoint((int32_t)i);
  } else if (!m.rangs.empty()) {
    PourLesLiens(m, rejoint);
    if (enTransit.size() != avant) std::sort(enTransit.begin(), enTransit.end());
  }
  // Those that arrive leave the array; the order of the others stays.
  size_t n = 0;
  for (int32_t i : enTransit) {
    TTransfert* l = transferts[(size_t)i];
    if (l->IsEnCours()) l->Top();
    if (l->IsEnCours()) enTransit[n++] = i;
    else dansTransit[(size_t)i] = 0;
  }
  enTransit.resize(n);
}

void TParcours::Top2() {
  AJourImages();
  if (Relance()) LitVivants();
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

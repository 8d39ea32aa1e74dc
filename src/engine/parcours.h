// The walks of one minute over a workshop's stations and links, in the order of their lists:
// Top1, the automatic sending, the transit, Top2. The nodes are held in arrays, read again when a
// list changes; only what a minute can change is visited: operation stations that are not
// Immobile, exits with pieces at their input, links in transit or with pieces to send. Each walk
// does what the same walk over every node of the list would.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/atelier.h"
#include "engine/image.h"
#include "engine/liaison.h"

class TPoste;
class TSortie;
class TTransfert;

// Start stations marked once each, in the order they were.
struct Marques {
  void Marque(int32_t rang) {
    if (rang < 0 || (size_t)rang >= marquee.size() || marquee[(size_t)rang]) return;
    marquee[(size_t)rang] = 1;
    rangs.push_back(rang);
  }
  void Efface() {
    for (int32_t r : rangs) marquee[(size_t)r] = 0;
    rangs.clear();
  }
  std::vector<char> marquee;  // per source
  std::vector<int32_t> rangs;
};

// What the minute's walks are told by the stations and links. envois: the start stations whose
// links may have something to send since the last automatic sending, marked when pieces arrive
// at them and when one of their links becomes free, is let go by its lot, or gets pieces back
// (TImage::SignaleArrivee). departs: those with a link that started a transit since the last
// walk of the transits.
struct MarquesSources {
  void Marque(int32_t rang) { envois.Marque(rang); }
  Marques envois, departs;
};

class TParcours {
 public:
  TParcours(const TListeImage& images, const TListeLiaison& liaisons) : images(images), liaisons(liaisons) {}

  // Every station's Top1 (entries have none).
  void Top1();
  // Transfert() of every link whose etatProg is 0 (no transfer lot drives it): only the links of
  // the start stations marked since the last call can send anything.
  void TransfertsAutomatiques();
  // Every link's Top: only the links in transit do anything.
  void TopLiaisons();
  // Every station's Top2.
  void Top2();
  // The operation stations that may be setting up or producing, in the list's order: after
  // Top2, at least every station that is not Immobile.
  const std::vector<TPoste*>& Vivants() const { return vivants; }
  // TPoste::RAZPoste(numMachine) of every operation station but sauf.
  void RAZPoste(int numMachine, TPoste* sauf);

 private:
  // The arrays, read again only when their list has changed since.
  void AJourImages() {
    if (suiviImages.AChange(images)) LitImages();
  }
  void AJourLiaisons() {
    // The sources follow the stations too: a station replaced keeps its links' list unchanged.
    const bool images = suiviSources.AChange(this->images);
    if (suiviLiaisons.AChange(liaisons) || images) LitLiaisons();
  }
  void LitImages();
  void LitLiaisons();
  // The operation stations that are not Immobile, after a launch.
  void LitVivants();
  // The launches counted by the stations' workshop. Stations outside a workshop count none: the
  // array is then read again every time.
  uint32_t Lancements() const {
    const TAtelier* a = images.GetAtelier();
    return a ? a->GetNbLancements() : 0;
  }
  bool Relance() const { return !images.GetAtelier() || lancements != Lancements(); }

  const TListeImage& images;
  const TListeLiaison& liaisons;
  TSuiviListe suiviImages, suiviLiaisons, suiviSources;
  uint32_t lancements = 0;
  std::vector<TPoste*> postes;
  std::vector<TSortie*> sorties;
  std::vector<TTransfert*> transferts;
  // A subset of postes in the same order, holding at least every station that is not Immobile.
  std::vector<TPoste*> vivants;
  // The links by start station: those of source k are liensSources[debutSources[k]] up to
  // debutSources[k + 1], as indices in transferts, in list order.
  std::shared_ptr<MarquesSources> marques = std::make_shared<MarquesSources>();
  std::vector<int32_t> debutSources, liensSources;
  // Links whose ends are not points of their own stations: looked at every minute.
  std::vector<int32_t> toujours;
  // After the links are read again, every link is looked at once by each walk.
  bool toutVoir = true, toutVoirTransit = true;
  std::vector<int32_t> aVoir;
  // The links in transit, in list order, and a mark per link of those held there.
  std::vector<int32_t> enTransit;
  std::vector<char> dansTransit;
  // f(index in transferts) for every link of the sources marked in m, which are then unmarked.
  template <class F>
  void PourLesLiens(Marques& m, F f) const;
};

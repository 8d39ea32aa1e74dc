#include "fuzz/lecteur_atelier.h"

#include <cstring>
#include <vector>

#include "engine/atelier.h"
#include "engine/fichier_atelier.h"
#include "engine/parcours.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"

namespace {

// Enough minutes for pieces to move through a few stations; little enough to keep the target fast.
constexpr int MINUTES = 45;

// The workshop of the stations built without a window: machine exclusivity through the walks,
// its treasury and its reference exit (which its exit clears when it goes).
class TAtelierDeFuzz : public TAtelier {
 public:
  explicit TAtelierDeFuzz(TParcours& p) : parcours(p) {}
  void RAZPoste(int numMachine, TPoste* sauf) override { parcours.RAZPoste(numMachine, sauf); }
  TTresor* GetTresor() override { return &tresor; }
  TTresor tresor;

 private:
  TParcours& parcours;
};

// Every station launched and pieces bought at every entry, as a student's play would, then the
// minute's walks in their order (the automatic sending of PROG included).
void Tourne(TListeImage& images, TParcours& parcours) {
  PourChaque<TImage>(images, [](TImage* im) {
    if (auto* e = dynamic_cast<TEntree*>(im)) e->Achete(5);
    if (auto* p = dynamic_cast<TPoste*>(im)) p->LanceProd();
  });
  for (int t = 1; t <= MINUTES; ++t) {
    parcours.Top1();
    parcours.TransfertsAutomatiques();
    parcours.TopLiaisons();
    parcours.Top2();
  }
}

bool MemePlacement(const WINDOWPLACEMENT& a, const WINDOWPLACEMENT& b) {
  return a.length == b.length && a.flags == b.flags && a.showCmd == b.showCmd &&
         std::memcmp(a.ptMinPosition, b.ptMinPosition, sizeof a.ptMinPosition) == 0 &&
         std::memcmp(a.ptMaxPosition, b.ptMaxPosition, sizeof a.ptMaxPosition) == 0 &&
         std::memcmp(a.rcNormalPosition, b.rcNormalPosition, sizeof a.rcNormalPosition) == 0;
}

// What a station keeps of its record: an operation station has no price, the others no machine
// and no times (GetImageStruct gives 0 for them).
bool MemeStation(const StationFichier& a, const StationFichier& b) {
  const ImageStruct &s = a.image, &t = b.image;
  if (s.couleur != t.couleur || std::strcmp(s.nom, t.nom) != 0 || s.modele != t.modele || s.type != t.type ||
      a.x != b.x || a.y != b.y)
    return false;
  if (s.type == 2)
    return s.numMachine == t.numMachine && s.tpsReglage == t.tpsReglage && s.tpsProduction == t.tpsProduction;
  return s.prix == t.prix;
}

// Only x and y of a point record are the point's: the first bytes are not information.
bool MemeLiaison(const LiaisonFichier& a, const LiaisonFichier& b) {
  const FicheLiaisonStruct &f = a.fiche, &g = b.fiche;
  if (f.rangDebut != g.rangDebut || f.numCDebut != g.numCDebut || f.rangFin != g.rangFin || f.numCFin != g.numCFin ||
      f.nbPoints != g.nbPoints || f.tpsTransfert != g.tpsTransfert || f.lotTransfert != g.lotTransfert ||
      a.points.size() != b.points.size())
    return false;
  for (size_t p = 0; p < a.points.size(); p += TAILLE_FICHE_POINT)
    if (std::memcmp(&a.points[p + 10], &b.points[p + 10], 4) != 0) return false;
  return true;
}

bool MemeAtelier(const DescriptionSimulation& a, const DescriptionSimulation& b) {
  if (a.idAtelier != b.idAtelier || a.tresorInit != b.tresorInit || a.depenses != b.depenses ||
      a.rangSortieMax != b.rangSortieMax || a.stations.size() != b.stations.size() ||
      a.liaisons.size() != b.liaisons.size())
    return false;
  for (int i = 0; i < 6; ++i)
    if (!MemePlacement(a.placement[i], b.placement[i])) return false;
  for (size_t i = 0; i < a.stations.size(); ++i)
    if (!MemeStation(a.stations[i], b.stations[i])) return false;
  for (size_t i = 0; i < a.liaisons.size(); ++i)
    if (!MemeLiaison(a.liaisons[i], b.liaisons[i])) return false;
  return true;
}

// A workshop built from a checked description, without a window, and run.
class TAtelierLu {
 public:
  explicit TAtelierLu(const DescriptionSimulation& d) {
    tresor.tresorInit = d.tresorInit;
    tresor.depenses = d.depenses;
    atelier.tresor.SetTresorStruct(tresor);
    atelier.tresor.RAZTresor();
    images.SetAtelier(&atelier);
    liaisons.SetAtelier(&atelier);
    ConstruitLiaisons(d, nullptr, ConstruitStations(d, nullptr, images), liaisons);
    Tourne(images, parcours);
  }
  // The file of the workshop; false as EcritFichierAtelier.
  bool Ecrit(const DescriptionSimulation& d, TFicEcriture& e) {
    return EcritFichierAtelier(e, d.idAtelier, d.placement, tresor, images, liaisons);
  }

 private:
  TresorStruct tresor{};
  // The workshop outlives its stations (an exit tells it when it goes); the links go before the
  // stations they join.
  TParcours parcours{images, liaisons};
  TAtelierDeFuzz atelier{parcours};
  TListeImage images;
  TListeLiaison liaisons;
};

}  // namespace

std::string EssaieAtelier(const uint8_t* data, size_t n) {
  TFicLecture f(std::vector<uint8_t>(data, data + n));
  DescriptionSimulation d;
  MessageFichier m;
  if (!LitSimulation(f, d, m)) return m.texte.empty() ? "atelier refusé sans message" : "";
  TFicEcriture e;
  if (!TAtelierLu(d).Ecrit(d, e)) return "un atelier lu ne s'enregistre pas";
  TFicLecture relu(e.data);
  DescriptionSimulation d2;
  if (!LitSimulation(relu, d2, m)) return "l'atelier enregistré est refusé : " + m.texte;
  if (!MemeAtelier(d, d2)) return "l'atelier enregistré n'est plus le même";
  // What was saved once is saved again byte for byte.
  TFicEcriture e2;
  if (!TAtelierLu(d2).Ecrit(d2, e2) || e2.data != e.data) return "l'atelier enregistré ne s'enregistre plus pareil";
  return "";
}

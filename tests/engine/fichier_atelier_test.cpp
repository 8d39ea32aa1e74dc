// The simulation file below the editor: the example and generated workshops read, built and
// written again byte for byte with the engine alone; the ranks a save gives; the fuzz corpus.
#include "engine/fichier_atelier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/atelier.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "fuzz/lecteur_atelier.h"
#include "support/fiches.h"

namespace fs = std::filesystem;

namespace {

int16_t Lit16(const std::vector<uint8_t>& b, size_t o) { return (int16_t)(uint16_t)(b[o] | (b[o + 1] << 8)); }

std::vector<uint8_t> Octets(const fs::path& p) {
  TFicLecture f;
  EXPECT_TRUE(f.Ouvre(p.string())) << p;
  return f.data;
}

// A workshop built from a file, on no window; the reference exit is its workshop's.
struct AtelierLu {
  explicit AtelierLu(const DescriptionSimulation& d) {
    images.SetAtelier(&atelier);
    liaisons.SetAtelier(&atelier);
    parRang = ConstruitStations(d, nullptr, images);
    ConstruitLiaisons(d, nullptr, parRang, liaisons);
  }
  TAtelier atelier;
  TListeImage images;
  TListeLiaison liaisons;
  std::vector<TImage*> parRang;
};

TEST(FichierAtelier, ChaqueAtelierLuEtReecritALIdentique) {
  std::vector<fs::path> fichiers = {fs::path(KAV_SOURCE_DIR) / "examples/atelier.kav"};
  for (const auto& e : fs::directory_iterator(fs::path(KAV_SOURCE_DIR) / "tests/donnees"))
    if (fs::exists(e.path() / "atelier.kav")) fichiers.push_back(e.path() / "atelier.kav");
  ASSERT_GE(fichiers.size(), 5u);
  for (const fs::path& p : fichiers) {
    const std::vector<uint8_t> octets = Octets(p);
    TFicLecture f(octets);
    DescriptionSimulation d;
    MessageFichier m;
    ASSERT_TRUE(LitSimulation(f, d, m)) << p << " : " << m.texte;
    AtelierLu a(d);
    ASSERT_EQ(a.images.nbNoeud(), (int)d.stations.size()) << p;
    ASSERT_EQ(a.liaisons.nbNoeud(), (int)d.liaisons.size()) << p;
    if (d.rangSortieMax != -1) {
      EXPECT_EQ(a.atelier.GetSortieMax(), a.parRang[(size_t)d.rangSortieMax]) << p;
    }
    TresorStruct tresor{};
    tresor.tresorInit = d.tresorInit;
    tresor.depenses = d.depenses;
    TFicEcriture e;
    ASSERT_TRUE(EcritFichierAtelier(e, d.idAtelier, d.placement, tresor, a.images, a.liaisons)) << p;
    EXPECT_EQ(e.data, octets) << p;
  }
}

// The ranks are the list's order at the save, whatever the stations held before; a station that
// is not in the list is never named, even when its old rank is a rank written.
TEST(FichierAtelier, LesRangsSontCeuxDeLaListeEcrite) {
  TAtelier atelier;
  TListeImage images;
  TListeLiaison liaisons;
  auto* e = new TEntree(nullptr, FicheEntree("E", 10));
  auto* p = new TPoste(nullptr, FicheOperation("P", 1, 1, 1));
  auto* s = new TSortie(nullptr, FicheSortie("S", 20));
  images.Append(e);
  images.Append(s);
  images.Ajoute(p);  // at the front: P, E, S
  e->SetRang(7);
  p->SetRang(2);
  s->SetRang(0);
  atelier.SetSortieMax(s);
  liaisons.Append(new TTransfert(nullptr, e, e->GetPConnexion(3), p, p->GetPConnexion(0)));
  liaisons.Append(new TTransfert(nullptr, p, p->GetPConnexion(3), s, s->GetPConnexion(0)));

  TFicEcriture f;
  std::vector<TImage*> parRang = EcritStations(f, images);
  EXPECT_EQ(parRang, (std::vector<TImage*>{p, e, s}));
  EXPECT_EQ(p->GetRang(), 0);
  EXPECT_EQ(e->GetRang(), 1);
  EXPECT_EQ(s->GetRang(), 2);
  EcritSortieMax(f, parRang, atelier.GetSortieMax());
  ASSERT_TRUE(EcritLiaisons(f, parRang, liaisons));
  const size_t max = 2 + 3 * TAILLE_FICHE_POSTE, l1 = max + 4, l2 = l1 + TAILLE_FICHE_LIAISON;
  ASSERT_EQ(f.data.size(), l2 + TAILLE_FICHE_LIAISON);
  EXPECT_EQ(Lit16(f.data, max), 2);
  EXPECT_EQ(Lit16(f.data, l1), 1);      // E
  EXPECT_EQ(Lit16(f.data, l1 + 4), 0);  // P
  EXPECT_EQ(Lit16(f.data, l2), 0);
  EXPECT_EQ(Lit16(f.data, l2 + 4), 2);  // S

  // An exit and a station outside the list, holding ranks that the list's stations hold too.
  TSortie ailleurs(nullptr, FicheSortie("Ailleurs", 5));
  TPoste seul(nullptr, FicheOperation("Seul", 2, 1, 1));
  ailleurs.SetRang(2);
  seul.SetRang(0);
  atelier.SetSortieMax(&ailleurs);
  liaisons.Append(new TTransfert(nullptr, &seul, seul.GetPConnexion(3), &ailleurs, ailleurs.GetPConnexion(0)));
  TFicEcriture g;
  parRang = EcritStations(g, images);
  EcritSortieMax(g, parRang, atelier.GetSortieMax());
  EXPECT_EQ(Lit16(g.data, max), -1);
  // The links before it are written, then the writer stops.
  EXPECT_FALSE(EcritLiaisons(g, parRang, liaisons));
  EXPECT_EQ(g.data.size(), l2 + TAILLE_FICHE_LIAISON);
  liaisons.Vide();
  atelier.SetSortieMax(nullptr);
}

void Ecrit16(std::vector<uint8_t>& b, size_t o, int v) {
  b[o] = (uint8_t)(v & 0xFF);
  b[o + 1] = (uint8_t)((v >> 8) & 0xFF);
}

// The records are read one after the other, but the refusals keep their order: a file cut
// before its stations is incomplete whatever it holds, and the placements number their windows
// as the main window keeps them (the file's first, the treasury's, is window 3).
TEST(FichierAtelier, LesRefusGardentLeurOrdreEtLeursNumeros) {
  const std::vector<uint8_t> bon = Octets(fs::path(KAV_SOURCE_DIR) / "examples/atelier.kav");
  const size_t tresor = 10, temps = 10 + TAILLE_PLACEMENT, postes = 150;
  struct {
    const char* nom;
    std::vector<std::pair<size_t, int>> valeurs;
    size_t longueur;  // 0: whole
    const char* texte;
  } cas[] = {
      {"placement du trésor", {{tresor + 18, -5}}, 0, "Fichier KAV endommagé : placement de fenêtre 3 impossible"},
      {"placement de l'horloge", {{temps + 20, -5}}, 0, "Fichier KAV endommagé : placement de fenêtre 1 impossible"},
      {"les deux",
       {{tresor + 18, -5}, {temps + 20, -5}},
       0,
       "Fichier KAV endommagé : placement de fenêtre 1 impossible"},
      {"placement et coupe avant les postes", {{tresor + 18, -5}}, postes + 1, "Fichier KAV incomplet"},
      {"placement et nombre de postes",
       {{tresor + 18, -5}, {postes, -1}},
       0,
       "Fichier KAV endommagé : placement de fenêtre 3 impossible"},
      {"nombre de postes", {{postes, -1}}, 0, "Fichier KAV endommagé : nombre de postes -1"},
      {"coupe avant l'identifiant", {}, 9, "Fichier KAV incomplet"},
  };
  for (const auto& c : cas) {
    std::vector<uint8_t> b = bon;
    for (const auto& [o, v] : c.valeurs) Ecrit16(b, o, v);
    if (c.longueur) b.resize(c.longueur);
    TFicLecture f(b);
    DescriptionSimulation d;
    MessageFichier m;
    EXPECT_FALSE(LitSimulation(f, d, m)) << c.nom;
    EXPECT_EQ(m.texte, c.texte) << c.nom;
    EXPECT_EQ(m.titre, TITRE_OUVRIR) << c.nom;
    EXPECT_EQ(m.style, (unsigned)(MB_OK | MB_ICONEXCLAMATION)) << c.nom;
  }
}

TEST(CorpusDeFuzz, AteliersLusSansEditeur) {
  std::vector<fs::path> v;
  for (const char* dossier : {"atelier", "programme"})
    for (const auto& e : fs::directory_iterator(fs::path(KAV_SOURCE_DIR) / "tests/fuzz/corpus" / dossier))
      if (e.is_regular_file()) v.push_back(e.path());
  std::sort(v.begin(), v.end());
  ASSERT_GE(v.size(), 8u);
  int lus = 0;
  for (const fs::path& p : v) {
    const std::vector<uint8_t> b = Octets(p);
    EXPECT_EQ(EssaieAtelier(b.data(), b.size()), "") << p;
    TFicLecture f(b);
    DescriptionSimulation d;
    MessageFichier m;
    lus += LitSimulation(f, d, m);
  }
  // The corpus holds good workshops, not only refusals.
  EXPECT_GE(lus, 3);
}

}  // namespace

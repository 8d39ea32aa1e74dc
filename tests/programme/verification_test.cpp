// The check of a workshop before class: every kind of surprise named with its objects, a clean
// workshop said to be clean, the same list in the configuration menu's dialog.
#include <gtest/gtest.h>

#include "editor/menu.h"
#include "programme/lots.h"
#include "programme/verification.h"

namespace {

std::vector<std::string> Textes(const std::vector<Anomalie>& v) {
  std::vector<std::string> r;
  for (auto& a : v) r.push_back(a.texte);
  return r;
}

}  // namespace

// The programme fixture's workshop is clean: everything linked, one exit, prices set.
TEST_F(ProgTest, AtelierPropre) {
  auto v = VerifieAtelier(a.fen().GetListeImage(), a.fen().GetListeLiaison(), &programme().listeProd);
  EXPECT_TRUE(v.empty()) << TexteVerification(v);
  EXPECT_EQ(TexteVerification(v), kAtelierSansAnomalie);
  a.fen().WMCommand(ID_VERIFIER, 0);
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  EXPECT_EQ(a.ui().boxes[0].caption, "Vérifier l'atelier");
  EXPECT_EQ(a.ui().boxes[0].text, "Aucune anomalie : l'atelier est prêt pour la classe.");
  EXPECT_EQ(a.ui().boxes[0].icon, (unsigned)MB_ICONINFORMATION);
}

TEST_F(ProgTest, ChaqueSurpriseNommeeAvecSesObjets) {
  // Free raw material with nowhere to go; a second station on machine 1 with no time, linked
  // to nothing; a second exit that sells for nothing; no reference exit.
  a.AjouteEntree("Cuivre", 0, 20, 200);
  a.AjouteOperation("Perçage", 1, 5, 0, 150, 200);
  TSortie* rebut = a.AjouteSortie("Rebut", 0, 450, 200);
  a.Relie(fraise, rebut, 0, 1);  // linked in: only its price is wrong
  a.fen().simulation.SetSortieMax(nullptr);
  // Two lots of Fraise over the same minutes.
  AInstant(programme(), RecProd(fraise, 3), 100);
  AInstant(programme(), RecProd(fraise, 2), 105);

  auto v = VerifieAtelier(a.fen().GetListeImage(), a.fen().GetListeLiaison(), &programme().listeProd);
  EXPECT_EQ(Textes(v), (std::vector<std::string>{
                           "Entrée Cuivre non reliée en sortie",
                           "Entrée Cuivre : matière 1ère à prix nul",
                           "Poste Perçage non relié en entrée",
                           "Poste Perçage non relié en sortie",
                           "Poste Perçage : temps de production nul",
                           "Sortie Rebut sans prix de vente",
                           "Machine N° 1 partagée par Tour, Perçage : lancer l'un remet les autres à zéro",
                           "Plusieurs sorties (Vente, Rebut) et pas de sortie de référence",
                           "Conflit machine N° 2 : production  Fraise (100 mn) et production  Fraise (105 mn)",
                       }));
  // The dialog lists the same lines, one a line, as a warning.
  a.fen().WMCommand(ID_VERIFIER, 0);
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  EXPECT_EQ(a.ui().boxes[0].text, TexteVerification(v));
  EXPECT_EQ(a.ui().boxes[0].icon, (unsigned)MB_ICONEXCLAMATION);

  // A reference exit removes that line only.
  a.fen().simulation.SetSortieMax(vente);
  auto w = VerifieAtelier(a.fen().GetListeImage(), a.fen().GetListeLiaison(), nullptr);
  EXPECT_EQ(w.size(), v.size() - 2);  // no programme given, reference exit chosen
  for (auto& x : w) {
    EXPECT_NE(x.type, Anomalie::SANS_SORTIE_REFERENCE);
    EXPECT_NE(x.type, Anomalie::CONFLIT_PROGRAMME);
  }
  a.fen().simulation.SetSortieMax(nullptr);
}

// The conflicts come pair by pair in the order of the production list (first lot, then second),
// lots of different machines interleaved, as over every pair of the list.
TEST_F(ProgTest, ConflitsDansLOrdreDeLaListe) {
  const struct {
    TPoste* poste;
    int taille, instant;
  } lots[] = {{fraise, 3, 100}, {tour, 10, 90},  {fraise, 2, 105}, {tour, 5, 95},   {fraise, 1, 400},
              {tour, 4, 92},    {fraise, 6, 90}, {tour, 0, 93},    {fraise, 2, 101}};
  for (const auto& l : lots) AInstant(programme(), RecProd(l.poste, l.taille), l.instant);
  programme().MisAJourTDebut();

  std::vector<std::tuple<TLotProd*, TLotProd*, int, int>> attendus;
  std::vector<TLotProd*> prods;
  PourChaque<TLotProd>(programme().listeProd, [&](TLotProd* l) { prods.push_back(l); });
  for (size_t i = 0; i < prods.size(); ++i)
    for (size_t j = i + 1; j < prods.size(); ++j) {
      TLotProd *a = prods[i], *b = prods[j];
      const int da = a->GetTDebut(), fa = da + a->GetDureeMini(), db = b->GetTDebut(), fb = db + b->GetDureeMini();
      if (a->GetDureeMini() <= 0 || b->GetDureeMini() <= 0 || a->GetPoste() != b->GetPoste() || da >= fb || db >= fa)
        continue;
      attendus.emplace_back(a, b, std::max(da, db), std::min(fa, fb));
    }
  ASSERT_GE(attendus.size(), 6u);
  std::vector<std::tuple<TLotProd*, TLotProd*, int, int>> trouves;
  for (const ConflitMachine& c : ConflitsMachine(programme().listeProd)) {
    EXPECT_EQ(c.numMachine, c.premier->GetPoste()->GetImageStruct().numMachine);
    trouves.emplace_back(c.premier, c.second, c.debut, c.fin);
  }
  EXPECT_EQ(trouves, attendus);
}

// Lots of two machines mixed in the list: each pair that meets once, in the order of the lots
// (the earlier lot first, then the later one), lots of other machines never paired.
TEST_F(ProgTest, ConflitsDansLOrdreDesLots) {
  TLot* f1 = AInstant(programme(), RecProd(fraise, 3), 100);
  TLot* t1 = AInstant(programme(), RecProd(tour, 3), 100);
  TLot* f2 = AInstant(programme(), RecProd(fraise, 2), 105);
  AInstant(programme(), RecProd(tour, 2), 2000);  // meets nothing
  TLot* f3 = AInstant(programme(), RecProd(fraise, 2), 101);
  TLot* t3 = AInstant(programme(), RecProd(tour, 2), 102);
  programme().MisAJourTDebut();
  std::vector<std::pair<TLot*, TLot*>> paires;
  for (const ConflitMachine& c : ConflitsMachine(programme().listeProd)) {
    EXPECT_EQ(c.numMachine, c.premier == f1 || c.premier == f2 || c.premier == f3 ? 2 : 1);
    paires.emplace_back(c.premier, c.second);
  }
  EXPECT_EQ(paires, (std::vector<std::pair<TLot*, TLot*>>{{f1, f2}, {f1, f3}, {t1, t3}, {f2, f3}}));
}

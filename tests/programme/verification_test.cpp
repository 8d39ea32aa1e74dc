// The check of a workshop before class: every kind of surprise named with its objects, a clean
// workshop said to be clean, the same list in the configuration menu's dialog.
#include <gtest/gtest.h>

#include "programme/lots.h"
#include "programme/verification.h"
#include "editor/menu.h"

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
  TSortie::SetSortieMax(nullptr);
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
  TSortie::SetSortieMax(vente);
  auto w = VerifieAtelier(a.fen().GetListeImage(), a.fen().GetListeLiaison(), nullptr);
  EXPECT_EQ(w.size(), v.size() - 2);  // no programme given, reference exit chosen
  for (auto& x : w) {
    EXPECT_NE(x.type, Anomalie::SANS_SORTIE_REFERENCE);
    EXPECT_NE(x.type, Anomalie::CONFLIT_PROGRAMME);
  }
  TSortie::SetSortieMax(nullptr);
}

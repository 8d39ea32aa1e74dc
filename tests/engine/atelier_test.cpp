// What stations and links ask of their workshop, seen from a workshop of the test's own: no main
// window, no recorder, only the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "engine/atelier.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "platform/window.h"
#include "support/fiches.h"
#include "support/ui_script.h"

namespace {

// Writes down every request, and owns the stations of one window only.
class AtelierTemoin : public TAtelier {
 public:
  explicit AtelierTemoin(const TWindow* f) : fenetre(f) {}
  bool Contient(const TVue* f) const override { return f == fenetre; }
  void RAZPoste(int numMachine, TPoste* sauf) override {
    demandes.push_back("RAZPoste " + std::to_string(numMachine) + " " + sauf->GetNom());
  }
  void SaisieAchat(TEntree* entree) override { demandes.push_back(std::string("SaisieAchat ") + entree->GetNom()); }
  void EnregistreLanceProd(TPoste* poste) override { demandes.push_back(std::string("LanceProd ") + poste->GetNom()); }
  void EnregistreMatiere(TEntree* entree, int n) override {
    demandes.push_back(std::string("Matiere ") + entree->GetNom() + " " + std::to_string(n));
  }
  void EnregistreTransfertTout(TTransfert*) override { demandes.push_back("TransfertTout"); }
  void EnregistreTransfert(TTransfert*, int n) override { demandes.push_back("Transfert " + std::to_string(n)); }
  const TWindow* fenetre;
  std::vector<std::string> demandes;
};

class AtelierDesPostes : public ::testing::Test {
 protected:
  AtelierDesPostes() {
    TImage::SetPAtelier(&atelier);
    TTransfert::SetPAtelier(&atelier);
  }
  ~AtelierDesPostes() override {
    TImage::SetPAtelier(nullptr);
    TTransfert::SetPAtelier(nullptr);
  }
  using Demandes = std::vector<std::string>;
  TWindow fenetre{nullptr, "Atelier"};
  TWindow ailleurs{nullptr, "Aperçu"};
  AtelierTemoin atelier{&fenetre};
};

TEST_F(AtelierDesPostes, LancerUnPosteRemetAZeroLesAutresPostesDeSaMachine) {
  TPoste p(&fenetre, FicheOperation("Tour", 3, 0, 2));
  p.LanceProd();
  EXPECT_EQ(atelier.demandes, (Demandes{"RAZPoste 3 Tour"}));
  // Already waiting for pieces: launching again asks nothing.
  p.Top2();
  ASSERT_EQ(p.GetEtat(), ATTENTE);
  p.LanceProd();
  EXPECT_EQ(atelier.demandes.size(), 1u);
  // A station drawn elsewhere (the operation dialog's preview) is none of the workshop's.
  TPoste apercu(&ailleurs, FicheOperation("Apercu", 3, 2, 2));
  apercu.LanceProd();
  apercu.Action();
  EXPECT_EQ(atelier.demandes.size(), 1u);
  EXPECT_EQ(apercu.GetEtat(), REGLAGE);
}

TEST_F(AtelierDesPostes, SeulesLesActionsFaitesSontEnregistrees) {
  TPoste p(&fenetre, FicheOperation("Tour", 1, 2, 2));
  TEntree e(&fenetre, FicheEntree("Acier", 0));
  TEntree apercu(&ailleurs, FicheEntree("Apercu", 0));
  TTransfert l(&fenetre, &e, e.GetPConnexion(3), &p, p.GetPConnexion(0));
  p.Action();
  // The number to buy is asked of the workshop: the engine opens nothing.
  e.Action();
  apercu.Action();
  l.LanceTransfert();  // nothing waiting: refused
  e.GetPConnexion(3)->n = 4;
  l.LanceTransfert();
  l.LanceTransfert();  // a batch travels: refused
  EXPECT_TRUE(ScriptedUi().dialogsSeen.empty());
  EXPECT_TRUE(ScriptedUi().boxes.empty());
  EXPECT_EQ(ScriptedUi().BeepCount(0), 2);
  EXPECT_EQ(atelier.demandes, (Demandes{"RAZPoste 1 Tour", "LanceProd Tour", "SaisieAchat Acier", "TransfertTout"}));
}

TEST_F(AtelierDesPostes, SansAtelierLesPostesTournentSansRienDemander) {
  TImage::SetPAtelier(nullptr);
  TTransfert::SetPAtelier(nullptr);
  TPoste p(&fenetre, FicheOperation("Tour", 1, 1, 1));
  p.SetN(p.GetPConnexion(0), 1);
  p.Action();
  p.Top2();
  EXPECT_EQ(p.GetEtat(), REGLAGE);
  EXPECT_TRUE(atelier.demandes.empty());
}

}  // namespace

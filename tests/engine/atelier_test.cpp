// What stations and links ask of their workshop, seen from a workshop of the test's own: no main
// window, no recorder, only the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "engine/atelier.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "platform/window.h"
#include "support/fiches.h"
#include "support/ui_script.h"

namespace {

// Writes down every request; its treasury is empty.
class AtelierTemoin : public TAtelier {
 public:
  void RAZPoste(int numMachine, TPoste* sauf) override {
    demandes.push_back("RAZPoste " + std::to_string(numMachine) + " " + sauf->GetNom());
  }
  void SaisieAchat(TEntree* entree) override { demandes.push_back(std::string("SaisieAchat ") + entree->GetNom()); }
  void EnregistreLanceProd(TPoste* poste) override {
    demandes.push_back(std::string("LanceProd ") + poste->GetNom());
  }
  void EnregistreMatiere(TEntree* entree, int n) override {
    demandes.push_back(std::string("Matiere ") + entree->GetNom() + " " + std::to_string(n));
  }
  void EnregistreTransfertTout(TTransfert*) override { demandes.push_back("TransfertTout"); }
  void EnregistreTransfert(TTransfert*, int n) override { demandes.push_back("Transfert " + std::to_string(n)); }
  void Bip(int kind) override { demandes.push_back("Bip " + std::to_string(kind)); }
  TTresor* GetTresor() override { return &tresor; }
  TTresor tresor;
  std::vector<std::string> demandes;
};

class AtelierDesPostes : public ::testing::Test {
 protected:
  using Demandes = std::vector<std::string>;
  TWindow fenetre{nullptr, "Atelier"};
  TWindow ailleurs{nullptr, "Aperçu"};
  AtelierTemoin atelier;
};

TEST_F(AtelierDesPostes, LancerUnPosteRemetAZeroLesAutresPostesDeSaMachine) {
  TPoste p(&fenetre, FicheOperation("Tour", 3, 0, 2));
  p.SetPAtelier(&atelier);
  p.LanceProd();
  EXPECT_EQ(atelier.GetNbLancements(), 1u);
  EXPECT_EQ(atelier.demandes, (Demandes{"RAZPoste 3 Tour"}));
  // Already waiting for pieces: launching again asks nothing.
  p.Top2();
  ASSERT_EQ(p.GetEtat(), ATTENTE);
  p.LanceProd();
  EXPECT_EQ(atelier.demandes.size(), 1u);
  EXPECT_EQ(atelier.GetNbLancements(), 2u) << "every launch counts";
  // A station outside the workshop (the operation dialog's preview) asks it nothing.
  TPoste apercu(&ailleurs, FicheOperation("Apercu", 3, 2, 2));
  apercu.LanceProd();
  apercu.Action();
  EXPECT_EQ(atelier.demandes.size(), 1u);
  EXPECT_EQ(atelier.GetNbLancements(), 2u);
  EXPECT_EQ(apercu.GetEtat(), REGLAGE);
}

TEST_F(AtelierDesPostes, SeulesLesActionsFaitesSontEnregistrees) {
  TPoste p(&fenetre, FicheOperation("Tour", 1, 2, 2));
  TEntree e(&fenetre, FicheEntree("Acier", 0));
  TEntree apercu(&ailleurs, FicheEntree("Apercu", 0));
  TTransfert l(&fenetre, &e, e.GetPConnexion(3), &p, p.GetPConnexion(0));
  // The preview is in no workshop.
  p.SetPAtelier(&atelier);
  e.SetPAtelier(&atelier);
  l.SetPAtelier(&atelier);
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
  // The refused clicks beep through the workshop too; the preview, in none, is silent.
  EXPECT_EQ(ScriptedUi().BeepCount(0), 0);
  EXPECT_EQ(atelier.demandes,
            (Demandes{"RAZPoste 1 Tour", "LanceProd Tour", "SaisieAchat Acier", "Bip 0", "TransfertTout", "Bip 0"}));
}

TEST_F(AtelierDesPostes, SansAtelierLesPostesTournentSansRienDemander) {
  TPoste p(&fenetre, FicheOperation("Tour", 1, 1, 1));
  p.SetN(p.GetPConnexion(0), 1);
  p.Action();
  p.Top2();
  EXPECT_EQ(p.GetEtat(), REGLAGE);
  EXPECT_TRUE(atelier.demandes.empty());
}

}  // namespace

namespace {

// The lists of a workshop give it every station and link they take, before and after it is set.
TEST(AtelierDesListes, LesListesDonnentLeurAtelierAChaqueNoeud) {
  TWindow fenetre{nullptr, "Atelier"};
  AtelierTemoin atelier;
  TListeImage images;
  TListeLiaison liaisons;
  auto* avant = new TPoste(&fenetre, FicheOperation("Avant", 1, 1, 1));
  images.Append(avant);
  images.SetAtelier(&atelier);
  auto* apres = new TEntree(&fenetre, FicheEntree("Apres", 0));
  images.Ajoute(apres);
  auto* l = new TTransfert(&fenetre, apres, apres->GetPConnexion(3), avant, avant->GetPConnexion(0));
  liaisons.SetAtelier(&atelier);
  liaisons.Append(l);
  EXPECT_EQ(avant->Atelier(), &atelier);
  EXPECT_EQ(apres->Atelier(), &atelier);
  EXPECT_EQ(l->Atelier(), &atelier);
  EXPECT_EQ(images.GetAtelier(), &atelier);
  // Bought through the workshop's treasury, which is empty: only a free piece.
  EXPECT_EQ(apres->Achete(2), 2);
  avant->LanceProd();
  EXPECT_EQ(atelier.GetNbLancements(), 1u);
  images.SetAtelier(nullptr);
  EXPECT_EQ(avant->Atelier(), nullptr);
}

}  // namespace

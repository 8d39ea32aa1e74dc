// The questions of the manual actions: the purchase dialog of an entry, the number dialog of a
// link's right click, the box that starts the choice of the reference exit; what each does and
// records, on stations of no main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/actions_manuelles.h"
#include "engine/atelier.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "platform/window.h"
#include "support/fiches.h"
#include "support/ui_script.h"

namespace {

int Sortie(TImage& im) { return im.GetN(im.GetPConnexion(3)); }

// Writes down what is recorded; the treasury the entries pay with.
class AtelierTemoin : public TAtelier {
 public:
  void SaisieAchat(TEntree* entree) override { ::SaisieAchat(*entree); }
  void EnregistreMatiere(TEntree* entree, int n) override {
    demandes.push_back(std::string("Matiere ") + entree->GetNom() + " " + std::to_string(n));
  }
  void EnregistreTransfert(TTransfert*, int n) override { demandes.push_back("Transfert " + std::to_string(n)); }
  void Bip(int kind) override { bips.push_back(kind); }
  TTresor* GetTresor() override { return &tresor; }
  TTresor tresor;
  std::vector<std::string> demandes;
  std::vector<int> bips;
};

class ActionsManuelles : public ::testing::Test {
 protected:
  void Tresor(int32_t montant) {
    TresorStruct s;
    s.tresorInit = montant;
    tresor.SetTresorStruct(s);
  }
  using Demandes = std::vector<std::string>;
  TWindow fenetre{nullptr, "Atelier"};
  AtelierTemoin atelier;
  TTresor& tresor = atelier.tresor;
  TScriptedUi& ui = ScriptedUi();
};

TEST_F(ActionsManuelles, AchatDemandeLeNombreAuNomDuPoste) {
  Tresor(1000);
  TEntree e(&fenetre, FicheEntree("Acier", 300));
  e.SetPAtelier(&atelier);
  ui.QueueInput("5");
  // The click on the entry: the engine asks its workshop, which opens the dialog.
  e.Action();
  ASSERT_EQ(ui.dialogsSeen.size(), 1u);
  EXPECT_EQ(ui.dialogsSeen[0].caption, " Acier : achat matière première");
  EXPECT_EQ(Sortie(e), 3);
  // Cut down by the treasury: the number typed is recorded.
  EXPECT_EQ(atelier.demandes, (Demandes{"Matiere Acier 5"}));

  ui.QueueInputCancel();
  SaisieAchat(e);
  EXPECT_EQ(Sortie(e), 3);
  EXPECT_TRUE(atelier.bips.empty());

  // Refused: a beep of the workshop, nothing recorded.
  ui.QueueInput("abc");
  SaisieAchat(e);
  EXPECT_EQ(Sortie(e), 3);
  EXPECT_EQ(atelier.bips, std::vector<int>{0});
  EXPECT_EQ(atelier.demandes.size(), 1u);

  // An entry in no workshop has no treasury to pay with: it buys and records nothing, and its
  // refusal is heard by no workshop.
  TEntree ailleurs(nullptr, FicheEntree("Cuivre", 0));
  ui.QueueInput("2");
  SaisieAchat(ailleurs);
  EXPECT_EQ(Sortie(ailleurs), 0);
  EXPECT_EQ(atelier.bips, std::vector<int>{0});
  EXPECT_EQ(ui.BeepCount(0), 0);
  EXPECT_EQ(atelier.demandes.size(), 1u);
}

TEST_F(ActionsManuelles, AchatAuDelaDeSeizeBitsTenuALaBorne) {
  Tresor(0);
  TEntree e(&fenetre, FicheEntree("Gratuit", 0));
  e.SetPAtelier(&atelier);
  ui.QueueInput("99999");  // would wrap to a negative number
  SaisieAchat(e);
  EXPECT_EQ(Sortie(e), 32767);
  EXPECT_EQ(ui.BeepCount(0), 0);
  EXPECT_EQ(atelier.demandes, (Demandes{"Matiere Gratuit 32767"}));
}

TEST_F(ActionsManuelles, DialogueDuClicDroit) {
  TEntree entree(&fenetre, FicheEntree("E", 0));
  TPoste poste(&fenetre, FicheOperation("P", 1, 1, 1));
  TTransfert lien(&fenetre, &entree, entree.GetPConnexion(3), &poste, poste.GetPConnexion(0));
  lien.SetPAtelier(&atelier);
  entree.GetPConnexion(3)->n = 5;
  poste.GetPConnexion(0)->n = 4;
  ui.QueueInput("3");
  MessageBoxTransfert(lien);
  ASSERT_EQ(ui.dialogsSeen.size(), 1u);
  EXPECT_EQ(ui.dialogsSeen[0].caption, "Transfert pièces");
  EXPECT_EQ(entree.GetPConnexion(3)->n, 2);
  EXPECT_EQ(lien.GetNbEnCours(), 3);
  EXPECT_EQ(ui.BeepCount(0), 1);

  // A batch in transit: no dialog, only the beep.
  MessageBoxTransfert(lien);
  EXPECT_EQ(ui.dialogsSeen.size(), 1u);
  EXPECT_EQ(ui.BeepCount(0), 2);

  // Delivered; a number that moves nothing is recorded all the same, a cancel is not.
  lien.Top();
  lien.Top();
  ui.QueueInputCancel();
  MessageBoxTransfert(lien);
  ui.QueueInput("0");
  MessageBoxTransfert(lien);
  EXPECT_EQ(atelier.demandes, (Demandes{"Transfert 3", "Transfert 0"}));
}

TEST_F(ActionsManuelles, DialogueNombresHorsBornesEtTexte) {
  TEntree entree(nullptr, FicheEntree("E", 0));
  TPoste poste(nullptr, FicheOperation("P", 1, 1, 1));
  struct Cas {
    const char* texte;
    bool annule;
    int source, nbEnCours, destination;
  } cas[] = {
      // Beyond the 16-bit range: clamped, so it still sends forward (wrapped, it would
      // have taken pieces back from the destination).
      {"99999", false, 0, 5, 4},
      {"-99999", false, 9, 0, 0},
      {"abc", false, 5, 0, 4},
      {"", true, 5, 0, 4},
  };
  for (const Cas& c : cas) {
    TTransfert l(nullptr, &entree, entree.GetPConnexion(3), &poste, poste.GetPConnexion(0));
    entree.GetPConnexion(3)->n = 5;
    poste.GetPConnexion(0)->n = 4;
    ui.Clear();
    if (c.annule) ui.QueueInputCancel();
    else ui.QueueInput(c.texte);
    MessageBoxTransfert(l);
    EXPECT_EQ(entree.GetPConnexion(3)->n, c.source) << c.texte;
    EXPECT_EQ(l.GetNbEnCours(), c.nbEnCours) << c.texte;
    EXPECT_EQ(poste.GetPConnexion(0)->n, c.destination) << c.texte;
    EXPECT_EQ(ui.BeepCount(0), 1) << c.texte;
  }
}

TEST_F(ActionsManuelles, ChoixDeLaSortieMaxiNommeLaSortieActuelle) {
  TSortie a(nullptr, FicheSortie("Vente Est", 1));
  ui.QueueAnswer(IDCANCEL);
  EXPECT_EQ(MBSetSortieMax(nullptr, nullptr), IDCANCEL);
  EXPECT_EQ(MBSetSortieMax(nullptr, &a), IDOK);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, "Aucune Sortie Maxi actuelle. Cliquez une autre sortie");
  EXPECT_EQ(ui.boxes[1].text, "Sortie Maxi actuelle : Vente Est .Cliquez une autre sortie");
  for (auto& b : ui.boxes) {
    EXPECT_EQ(b.caption, "Sortie Max");
    EXPECT_EQ(b.buttons, (unsigned)MB_OKCANCEL);
  }
}

}  // namespace

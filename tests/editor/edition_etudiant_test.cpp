// What the student edition changes: its menu, no teacher command however it is reached, and the
// mouse that only drives the simulation. Both editions are built from the same code.
#include <gtest/gtest.h>
#include <QString>

#include <set>

#include "support/atelier.h"
#include "support/processus.h"

namespace {

std::set<int> Commandes(const std::vector<TMenuTemplate::Item>& items) {
  std::set<int> r;
  for (auto& i : items) {
    if (i.id) r.insert(i.id);
    for (int c : Commandes(i.popup)) r.insert(c);
  }
  return r;
}

std::vector<std::string> Popups(const TMenu& m) {
  std::vector<std::string> r;
  for (auto& i : m.Template.items) r.push_back(i.text);
  return r;
}

const std::set<int> kCommandesProf = {31, 32, 33, 34, 40, 41, 42};

class EditionEtudiant : public ::testing::Test {
 protected:
  // Given to the main window as it is built, as the program's entry does.
  Atelier a{2};
};

}  // namespace

TEST(EditionProf, MenuProfAvecConfigurationEtOptions) {
  Atelier a;
  ASSERT_EQ(a.fen().GetSimulMode(), 1);
  EXPECT_EQ(Popups(*a.fen().menu), (std::vector<std::string>{"&Fichier", "F&enêtre", "&Programmation",
                                                             "\b&Configuration", "\b&Options", "\b&?"}));
  const std::set<int> c = Commandes(a.fen().menu->Template.items);
  for (int id : kCommandesProf) EXPECT_TRUE(c.count(id)) << id;
}

TEST_F(EditionEtudiant, MenuEtudiantSansConfigurationNiOptions) {
  ASSERT_EQ(a.fen().GetSimulMode(), 2);
  EXPECT_EQ(Popups(*a.fen().menu), (std::vector<std::string>{"&Fichier", "F&enêtre", "&Programmation", "\b&?"}));
  const std::set<int> c = Commandes(a.fen().menu->Template.items);
  for (int id : kCommandesProf) EXPECT_FALSE(c.count(id)) << id;
  // Everything the student needs stays: files, printing, windows, lots.
  for (int id : {30, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 70, 71, 72, 75})
    EXPECT_TRUE(c.count(id)) << id;
}

// A teacher command sent anyway (no menu item carries it) does nothing: no teacher mode, no
// station dialog, no exit choice, no treasury dialog, no save.
TEST_F(EditionEtudiant, CommandesProfSansEffet) {
  TFenPrinc& f = a.fen();
  a.AjouteEntree("Acier", 30, 20, 20);
  a.ui().Clear();
  for (int id : kCommandesProf) f.WMCommand(id, 0);
  EXPECT_EQ(f.prof, 0);
  EXPECT_EQ(f.coVisible, 0);
  EXPECT_EQ(f.voirParam, 0);
  EXPECT_EQ(f.grille, 1);
  EXPECT_TRUE(a.ui().boxes.empty());
  EXPECT_TRUE(a.ui().dialogsSeen.empty());
  EXPECT_TRUE(a.ui().fileTitles.empty());
  EXPECT_TRUE(a.ui().beeps.empty());
  // The commands both menus have still work.
  f.WMCommand(21, 0);
  EXPECT_FALSE(f.pFenTresor->IsWindowVisible());
}

// The mouse drives the simulation: a press on an entry buys raw material (its dialog), a double
// click edits nothing, and a drag moves no station.
TEST_F(EditionEtudiant, LaSourisNEditePas) {
  TFenPrinc& f = a.fen();
  TEntree* e = a.AjouteEntree("Acier", 30, 20, 20);
  f.WMCommand(42, 0);
  a.ui().Clear();
  const RECT avant = e->GetImageRect();
  f.WMLButtonDblClk(avant.left + 5, avant.top + 5, MK_LBUTTON);
  EXPECT_TRUE(a.ui().dialogsSeen.empty());
  f.WMLButtonDown(avant.left + 5, avant.top + 5, MK_LBUTTON);
  f.WMMouseMove(avant.left + 105, avant.top + 105, MK_LBUTTON);
  f.WMLButtonUp(avant.left + 105, avant.top + 105, 0);
  EXPECT_EQ(e->GetImageRect().left, avant.left);
  EXPECT_EQ(e->GetImageRect().top, avant.top);
  ASSERT_EQ(a.ui().dialogsSeen.size(), 1u);  // the purchase, offered by the press
  EXPECT_EQ(a.ui().dialogsSeen[0].caption, " Acier : achat matière première");
}

// The built program of the student edition comes up with the same windows.
TEST(EditionEtudiantProgramme, SOuvreEtSeFerme) {
  const Execution e = LanceFenetre(KAV_ETUDIANT_BINARY,
                                   {KAV_SOURCE_DIR "/examples/atelier.kav", "--fermer-apres", "300"});
  EXPECT_EQ(e.code, 0) << e.err;
  const QString out = QString::fromStdString(e.out);
  EXPECT_TRUE(out.startsWith("V.U.Z. - [")) << out.toStdString();
  EXPECT_TRUE(out.contains("Programmation")) << out.toStdString();
}

// Simulated input reaches a window's handlers the way the toolkit's own events do: the random
// run's clicks, keys, menus and timers are not lost on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/menu_bar.h"
#include "platform/saisie_simulee.h"
#include "support/ui_script.h"

namespace {

// Drives a shown window through the simulated input functions and checks the trace that its
// handlers leave. Each overridden handler appends one line of text to recus, with the coordinates
// and key flags or the id it received. The test creates the window, gives it its menu and shows it
// before sending anything. The whole trace is compared once at the end, so a lost, extra or
// reordered event fails as surely as a wrong argument.
class Temoin : public TWindow {
 public:
  Temoin() : TWindow(nullptr, "témoin") {
    Attr.W = 300;
    Attr.H = 200;
  }
  void GetWindowClass(TWindowClass& wc) override {
    TWindow::GetWindowClass(wc);
    // By the Windows convention, a window whose class lacks CS_DBLCLKS gets no double-click
    // messages, so the "double" line of the trace depends on this style.
    wc.style |= CS_DBLCLKS;
  }
  void Note(const char* quoi, int x, int y, unsigned k) {
    recus.push_back(std::string(quoi) + " " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(k));
  }
  void WMLButtonDown(int x, int y, unsigned k) override { Note("bas", x, y, k); }
  void WMLButtonUp(int x, int y, unsigned k) override { Note("haut", x, y, k); }
  void WMLButtonDblClk(int x, int y, unsigned k) override { Note("double", x, y, k); }
  void WMRButtonDown(int x, int y, unsigned k) override { Note("droit", x, y, k); }
  void WMMouseMove(int x, int y, unsigned k) override { Note("va", x, y, k); }
  void WMKeyDown(int vk) override { recus.push_back("touche " + std::to_string(vk)); }
  void WMKeyUp(int vk) override { recus.push_back("lâche " + std::to_string(vk)); }
  void WMTimer(int id) override { recus.push_back("minuterie " + std::to_string(id)); }
  void WMCommand(int id, int) override { recus.push_back("commande " + std::to_string(id)); }
  std::vector<std::string> recus;
};

}  // namespace

TEST(SaisieSimulee, SourisClavierMenusEtMinuteriesArriventAuxGestionnaires) {
  Temoin w;
  using Item = TMenuTemplate::Item;
  // The second popup sits at the right end of the bar.
  TMenuTemplate modele{{Item{"&Fichier", 0, false, {Item{"&Un", 7, false, {}}, Item{}, Item{"&Deux", 9, true, {}}}},
                        Item{"\b&Options", 0, false, {Item{"&Trois", 4, false, {}}}}}};
  TMenu menu(modele);
  w.Create();
  w.SetMenu(&menu);
  w.Show(SW_SHOW);
  ASSERT_EQ(FenetresVisibles(&w), std::vector<TWindow*>{&w});

  SimuleSouris(&w, TSouris::Presse, 10, 20, false, MK_SHIFT);
  // The final true stands for a held button: the expected flags are MK_LBUTTON although 0 is
  // passed here.
  SimuleSouris(&w, TSouris::Deplace, 30, 40, false, 0, true);
  SimuleSouris(&w, TSouris::Relache, 30, 40);
  SimuleSouris(&w, TSouris::DoubleClic, 5, 6);
  SimuleSouris(&w, TSouris::Presse, 50, 60, true, MK_CONTROL);
  SimuleTouche(&w, VK_DELETE, true);
  SimuleTouche(&w, 'A', false);
  // Ids come in menu order across both popups, and the empty Item between 7 and 9, a separator,
  // gives none.
  EXPECT_EQ(CommandesMenu(&w), (std::vector<int>{7, 9, 4}));
  EXPECT_TRUE(SimuleCommande(&w, 9));
  EXPECT_TRUE(SimuleCommande(&w, 4));
  // No item has the id 8, so the call answers false and no "commande 8" appears in the expected
  // trace.
  EXPECT_FALSE(SimuleCommande(&w, 8));
  w.SetTimer(3, 100000);  // far from due: only the simulated time runs it
  DeclencheMinuteries(&w);
  w.KillTimer(3);
  // The timer is gone by now: this second round must add nothing, which is why "minuterie 3" is
  // expected once.
  DeclencheMinuteries(&w);
  const std::vector<std::string> attendu = {"bas 10,20 " + std::to_string(MK_LBUTTON | MK_SHIFT),
                                            "va 30,40 " + std::to_string(MK_LBUTTON),
                                            "haut 30,40 0",
                                            "double 5,6 " + std::to_string(MK_LBUTTON),
                                            "droit 50,60 " + std::to_string(MK_RBUTTON | MK_CONTROL),
                                            "touche " + std::to_string(VK_DELETE),
                                            "lâche 65",
                                            "commande 9",
                                            "commande 4",
                                            "minuterie 3"};
  EXPECT_EQ(w.recus, attendu);
}

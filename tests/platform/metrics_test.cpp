// System metrics: the frame elements they give are the ones the child windows really have, and
// the old platform's.
#include <gtest/gtest.h>

#include <vector>

#include "platform/metrics.h"
#include "platform/window.h"

TEST(Metriques, CadreDesFenetresEnfants) {
  TWindow principale(nullptr, "essai");
  principale.Attr.W = 800;
  principale.Attr.H = 600;
  struct {
    uint32_t style;
    int largeur, hauteur;  // what the frame takes from 300 x 200
  } cas[] = {
      {WS_CAPTION, 2 * GetSystemMetrics(SM_CXBORDER),
       GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER)},
      {WS_CAPTION | WS_THICKFRAME, 2 * GetSystemMetrics(SM_CXFRAME),
       GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME)},
      {WS_CAPTION | WS_THICKFRAME | WS_HSCROLL, 2 * GetSystemMetrics(SM_CXFRAME),
       GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYHSCROLL)},
      {WS_CAPTION | WS_THICKFRAME | WS_VSCROLL, 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL),
       GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME)},
  };
  std::vector<TWindow*> enfants;
  for (auto& c : cas) {
    auto* e = new TWindow(&principale, "enfant");  // deleted with its parent
    e->Attr.Style = WS_CHILD | WS_VISIBLE | c.style;
    enfants.push_back(e);
  }
  ASSERT_TRUE(principale.Create());
  principale.Show(SW_SHOWNORMAL);  // sizes are applied to shown windows
  for (size_t i = 0; i < enfants.size(); ++i) {
    enfants[i]->MoveWindow(10, 10, 300, 200);
    RECT r = enfants[i]->GetClientRect();
    EXPECT_EQ(r.right, 300 - cas[i].largeur) << i;
    EXPECT_EQ(r.bottom, 200 - cas[i].hauteur) << i;
  }
  // The old platform's elements, which the system's frame sizes count on.
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
  EXPECT_EQ(GetSystemMetrics(-1), 0);
}

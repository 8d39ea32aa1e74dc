// The treasury window inside the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "reports/tfentresor.h"
#include "support/atelier.h"

// Maximized, the treasury takes the main window's width at its own top and height; restored,
// it goes back to where it was.
TEST(TresorFenetre, MaximiseePuisRestauree) {
  Atelier a;
  a.fen().Show(SW_SHOWNORMAL);
  TFenTresor& t = *a.fen().pFenTresor;
  RECT avant = t.GetWindowRect();
  t.Show(SW_SHOWMAXIMIZED);
  QApplication::processEvents();
  // A band across the main window, whose frame keeps its borders.
  EXPECT_EQ(t.GetWindowRect().Width(), a.fen().GetClientRect().Width());
  EXPECT_EQ(t.Scroller->XRange, std::max(0, (1130 - t.GetClientRect().Width()) / 5));
  t.Show(SW_RESTORE);
  QApplication::processEvents();
  EXPECT_EQ(t.GetWindowRect(), avant);
  EXPECT_EQ(t.Attr.X, 211);
  EXPECT_EQ(t.Attr.W, 100);
}

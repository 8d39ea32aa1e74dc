#include "reports/tfenhist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/imprimante.h"
#include "platform/qt_dc.h"
#include "reports/impression.h"
#include "support/atelier.h"

namespace {

constexpr COLORREF NOIR_RGB = RGB(0, 0, 0);

TEST(Historique, ValeursParMinute) {
  Atelier at;
  at.Tresorerie(10000, 3000);
  TFenHisto* h = at.fen().pFenHisto;
  EXPECT_EQ(h->GetPHisto()->tabTresor[0], 10000);
  EXPECT_EQ(h->GetPHisto()->tabTresor[1], -1);
  EXPECT_EQ(h->GetPHisto()->tabTresor[4799], -1);

  TEntree* e = at.AjouteEntree("E", 100, 10, 10);
  e->Achete(2);  // before the first tick: entry 0 keeps the initial treasury
  at.JusquA(3);
  e->Achete(1);
  at.JusquA(6);
  EXPECT_EQ(h->GetPHisto()->tabTresor[0], 10000);
  EXPECT_EQ(h->GetPHisto()->tabTresor[1], 9800);
  EXPECT_EQ(h->GetPHisto()->tabTresor[3], 9800);
  EXPECT_EQ(h->GetPHisto()->tabTresor[4], 9700);
  EXPECT_EQ(h->GetPHisto()->tabTresor[6], 9700);
  EXPECT_EQ(h->GetPHisto()->tabTresor[7], -1);
  EXPECT_EQ(h->GetPHisto()->dernierT, 5);

  at.fen().RAZFenPrinc();
  EXPECT_EQ(h->GetPHisto()->tabTresor[0], 10000);
  EXPECT_EQ(h->GetPHisto()->tabTresor[1], -1);
  EXPECT_EQ(h->GetPHisto()->tabTresor[6], -1);
  EXPECT_EQ(h->GetPHisto()->dernierT, 0);
}

TEST(Historique, Echelle) {
  Atelier at;
  TFenHisto* h = at.fen().pFenHisto;
  const struct {
    int32_t init, echelle;
  } cas[] = {{13000, 300}, {0, 10},   {-500, 10},     {433, 10},
             {434, 10},    {500, 11}, {100000, 2307}, {2000000000, 46153846}};
  for (const auto& c : cas) {
    at.Tresorerie(c.init, 0);
    h->CalculEchelle();
    EXPECT_EQ(h->echelle, c.echelle) << c.init;
    EXPECT_EQ(h->GetPHisto()->tabTresor[0], c.init);
  }
}

// The last tick has no entry: nothing is written past the table (echelle follows it in memory).
TEST(Historique, Minute4800NonEcrite) {
  Atelier at;
  at.Tresorerie(10000, 3000);
  TFenHisto* h = at.fen().pFenHisto;
  at.JusquA(4800);
  ASSERT_EQ(at.Minute(), 4800);
  EXPECT_EQ(h->GetPHisto()->tabTresor[4799], 7000);  // the second week's expenses come at 4800
  EXPECT_EQ(h->GetPHisto()->dernierT, 4795);
  h->echelle = 12345;
  h->GetPHisto()->Top(4800);
  EXPECT_EQ(h->echelle, 12345);
  EXPECT_EQ(h->GetPHisto()->dernierT, 4795);
}

TEST(Historique, PointsEnDirect) {
  Atelier at;
  at.Tresorerie(13000, 0);  // 300 per pixel
  TFenHisto* h = at.fen().pFenHisto;
  TEntree* e = at.AjouteEntree("E", 100, 10, 10);
  const int bas = h->GetClientRect().bottom;
  ASSERT_GT(bas, 80);
  at.JusquA(12);
  e->Achete(30);  // 13000 -> 10000
  at.JusquA(15);
  h->UpdateWindow();
  const TBitmap& surface = h->Surface();
  EXPECT_EQ(surface.GetPixel(51, bas - 30 - 43), NOIR_RGB);  // minute 5
  EXPECT_EQ(surface.GetPixel(52, bas - 30 - 43), NOIR_RGB);  // minute 10
  // Minute 15: a stroke from the old height down to the new one.
  EXPECT_EQ(surface.GetPixel(53, bas - 30 - 43), NOIR_RGB);
  EXPECT_EQ(surface.GetPixel(53, bas - 30 - 38), NOIR_RGB);
  EXPECT_NE(surface.GetPixel(53, bas - 30 - 20), NOIR_RGB);
}

// Graduation and grid end whatever the scale: above 1000 per pixel a single level is drawn.
TEST(Historique, GraduationAvecGrandeEchelle) {
  Atelier at;
  TFenHisto* h = at.fen().pFenHisto;
  const RECT r{0, 0, 1100, 600};
  const int axe = r.bottom - 30;
  for (int32_t init : {13000, 100000}) {
    at.Tresorerie(init, 0);
    TBitmap page(1100, 600);
    TQtDC dc(page);
    h->Print(dc, r);
    for (int x = 45; x <= 49; ++x) EXPECT_EQ(page.GetPixel(x, axe), NOIR_RGB) << init;
    EXPECT_EQ(page.GetPixel(70, axe - 2), NOIR_RGB) << init;   // tick of minute 100
    EXPECT_EQ(page.GetPixel(146, axe + 3), NOIR_RGB) << init;  // day 1 at minute 480
    // Graduation every 1000 / scale pixels: 3 pixels at 300, none above the axis at 2307.
    const bool niveaux = init == 13000;
    EXPECT_EQ(page.GetPixel(47, axe - 3) == NOIR_RGB, niveaux) << init;
    EXPECT_EQ(page.GetPixel(70, axe - 6) == NOIR_RGB, niveaux) << init;
  }
}

// The user gives the size; maximized, the window spans the main window's width on its own row.
// The scroll range follows the width either way.
TEST(Historique, Dimensionnement) {
  Atelier at;
  at.fen().Show(SW_SHOWNORMAL);
  TApplication::ProcessMessages();
  TFenHisto* h = at.fen().pFenHisto;
  const int largeur = at.fen().GetClientRect().right;
  ASSERT_GT(largeur, 500);

  h->MoveWindow(300, 50, 500, 300);
  TApplication::ProcessMessages();
  const RECT choisi{300, 50, 800, 350};
  EXPECT_EQ(h->GetWindowRect(), choisi);
  const int portee = (TFenHisto::LARGEUR_DESSIN - h->GetClientRect().right) / 5;
  EXPECT_GT(portee, 0);
  EXPECT_EQ(h->Scroller->XRange, portee);

  h->Show(SW_SHOWMAXIMIZED);
  TApplication::ProcessMessages();
  EXPECT_EQ(h->GetWindowRect(), (RECT{0, 50, largeur, 350}));
  EXPECT_EQ(h->Scroller->XRange, std::max(0, (TFenHisto::LARGEUR_DESSIN - largeur) / 5));

  h->Show(SW_RESTORE);
  TApplication::ProcessMessages();
  EXPECT_EQ(h->GetWindowRect(), choisi);
  EXPECT_EQ(h->Scroller->XRange, portee);

  // Narrower than the drawing, the chart scrolls; as wide, it does not.
  h->MoveWindow(0, 50, 1100, 300);
  TApplication::ProcessMessages();
  EXPECT_EQ(h->Scroller->XRange, 0);
}

}  // namespace

namespace {

bool EstUnMontant(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// At 20 000 a level comes every 2 or 3 pixels: every level keeps its tick, but a label is written
// only where it clears the one below, on screen and on paper alike.
TEST(Historique, MontantsLisiblesSansChevauchement) {
  Atelier at;
  at.Tresorerie(20000, 0);  // scale 461: a level every 2.17 pixels
  TFenHisto* h = at.fen().pFenHisto;
  const RECT r{0, 0, 1100, 600};
  const int axe = r.bottom - 30;
  for (const bool papier : {false, true}) {
    SCOPED_TRACE(papier ? "papier" : "écran");
    std::vector<TTextDrawn> montants;
    SetTextHook([&](const TTextDrawn& t) {
      if (EstUnMontant(t.text) && t.box.left < t.box.right && t.box.right <= (papier ? 220 + 40 * 3 : 40))
        montants.push_back(t);
    });
    TBitmap ecran(1100, 600);
    std::unique_ptr<TImprimante> page;
    if (papier) {
      page = TImprimante::SurImage(3300, 2400, 280, 203);
      PageHistorique(*h, page->DC());
      page->Termine();
    } else {
      TQtDC dc(ecran);
      h->Print(dc, r);
    }
    SetTextHook({});
    ASSERT_GE(montants.size(), 10u);
    std::sort(montants.begin(), montants.end(), [](auto& a, auto& b) { return a.box.bottom > b.box.bottom; });
    EXPECT_EQ(montants.front().text, "0");
    for (size_t i = 1; i < montants.size(); ++i) {
      EXPECT_LE(montants[i].box.bottom, montants[i - 1].box.top)
          << montants[i].text << " over " << montants[i - 1].text;
      EXPECT_GT(std::stol(montants[i].text), std::stol(montants[i - 1].text));
    }
    if (!papier) {
      // Each level stands where the curve draws its amount, even far up the axis: 56000 is
      // 121 pixels up (56000 / 461), not 112 (28 steps of 1000 / 461 = 2 pixels).
      for (int k = 0; k * 1000 / 461 < axe; ++k)
        EXPECT_EQ(ecran.GetPixel(47, axe - k * 1000 / 461), NOIR_RGB) << k * 1000;
      for (const TTextDrawn& m : montants) EXPECT_EQ(m.box.bottom, h->Y(std::stol(m.text), r.bottom)) << m.text;
    }
  }
}

// Whatever the window's height, no amount is cut by the top of the chart: the last levels keep
// their ticks without a label.
TEST(Historique, AucunMontantCoupeEnHaut) {
  Atelier at;
  at.Tresorerie(20000, 0);
  TFenHisto* h = at.fen().pFenHisto;
  for (int hauteur = 100; hauteur < 140; ++hauteur) {
    int plusHaut = hauteur;
    SetTextHook([&](const TTextDrawn& t) {
      if (EstUnMontant(t.text) && t.box.right <= 40) plusHaut = std::min(plusHaut, (int)t.box.top);
    });
    TBitmap ecran(1100, hauteur);
    TQtDC dc(ecran);
    h->Print(dc, RECT{0, 0, 1100, hauteur});
    SetTextHook({});
    EXPECT_GE(plusHaut, 0) << hauteur;
    EXPECT_LT(plusHaut, 20) << hauteur;  // the labels still go up the axis
  }
}

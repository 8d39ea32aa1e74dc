// The child windows' frames: the client areas the system's sizes give, their boxes, readable
// captions, and the maximized bands.
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWheelEvent>
#include <map>

#include "planning/tfenprog.h"
#include "platform/qt_dc.h"
#include "platform/qt_peer.h"
#include "reports/bilan.h"
#include "reports/tfenhist.h"
#include "support/atelier.h"

namespace {

QMdiSubWindow* Cadre(TWindow* w) { return qobject_cast<QMdiSubWindow*>(w->peer->frame.data()); }

QStyleOptionTitleBar OptionTitre(QMdiSubWindow* sub) {
  QStyleOptionTitleBar opt;
  opt.initFrom(sub);
  opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
  opt.titleBarFlags = sub->windowFlags();
  opt.subControls = QStyle::SC_All;
  return opt;
}

// Right end of the title's room: left of the first box.
int FinDuTitre(QMdiSubWindow* sub) {
  const QStyleOptionTitleBar opt = OptionTitre(sub);
  int fin = sub->width() - 4;
  for (auto b : {QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarMaxButton}) {
    QRect r = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, b, sub);
    if (!r.isEmpty()) fin = std::min(fin, r.left() - 1);
  }
  return fin;
}

// The title's room: from 2 pixels inside the frame to 2 pixels before the first box.
int LargeurDeLaBandeDeTitre(QMdiSubWindow* sub) { return FinDuTitre(sub) - 1 - 2 + 1; }

// Width of the dark pixels of the title, between the frame's left border and its first box.
int LargeurEncreDuTitre(QMdiSubWindow* sub) {
  const QStyleOptionTitleBar opt = OptionTitre(sub);
  const int fin = FinDuTitre(sub);
  const QImage im = sub->grab().toImage();
  int gauche = -1, droite = -1;
  for (int y = 4; y < opt.rect.height() - 1; ++y)
    for (int x = 4; x < fin; ++x)
      if (qGray(im.pixel(x, y)) < 110) {
        if (gauche < 0 || x < gauche) gauche = x;
        droite = std::max(droite, x);
      }
  return gauche < 0 ? 0 : droite - gauche + 1;
}

}  // namespace

TEST(Cadres, LaZoneClienteEstLeCadreMoinsLeTitreEtLesBordsDeLAncienSysteme) {
  Atelier a;
  TFenPrinc& f = a.fen();
  struct {
    TWindow* w;
    const char* nom;
    RECT cadre;      // the constructors' places
    int larg, haut;  // 20-pixel caption, 1-pixel border (4 with a sizing border), 17-pixel bar
  } cas[] = {
      {f.pFenTemps, "horloge", {10, 10, 210, 140}, 198, 108},
      {f.pFenTresor, "trésorerie", {211, 10, 311, 140}, 92, 85},
      {f.pFenMereBilan, "bilan", {312, 10, 650, 140}, 330, 102},
      {f.pFenHisto, "historique", {311, 300, 511, 430}, 192, 85},
      {f.pFenMereProg, "programmation", {512, 300, 612, 430}, 92, 102},
  };
  for (auto& c : cas) {
    EXPECT_EQ(c.w->GetWindowRect(), c.cadre) << c.nom;
    RECT r = c.w->GetClientRect();
    EXPECT_EQ(r.right, c.larg) << c.nom;
    EXPECT_EQ(r.bottom, c.haut) << c.nom;
  }
  // The clock's lowest buttons (y 85, 20 high) lie wholly inside.
  EXPECT_GE(f.pFenTemps->GetClientRect().bottom, 105);
}

TEST(Cadres, BoitesDesFenetresEnfants) {
  Atelier a;
  TFenPrinc& f = a.fen();
  for (TWindow* w : f.Children()) {
    QMdiSubWindow* sub = Cadre(w);
    ASSERT_NE(sub, nullptr) << w->GetCaption();
    const Qt::WindowFlags fl = sub->windowFlags();
    EXPECT_FALSE(fl & Qt::WindowCloseButtonHint) << w->GetCaption();
    EXPECT_FALSE(fl & Qt::WindowSystemMenuHint) << w->GetCaption();
    EXPECT_TRUE(fl & Qt::WindowMinimizeButtonHint) << w->GetCaption();
    EXPECT_EQ(bool(fl & Qt::WindowMaximizeButtonHint), w != f.pFenTemps) << w->GetCaption();
  }
}

TEST(Cadres, LesTitresSeLisentEnEntier) {
  Atelier a;
  TFenPrinc& f = a.fen();
  f.Show(SW_SHOWNORMAL);
  f.pFenMach->BringWindowToTop();  // the others are drawn inactive: dark titles
  QApplication::processEvents();
  struct {
    TWindow* w;
    const char* titre;
  } cas[] = {{f.pFenTemps, "Sem 2 - Jour 5   -  7 h 59"},
             {f.pFenTresor, "Trésorerie"},
             // 100 pixels wide with two boxes: narrower letters, still readable.
             {f.pFenMereProg, "Programmation"}};
  for (auto& c : cas) {
    c.w->SetCaption(c.titre);
    QMdiSubWindow* sub = Cadre(c.w);
    const QString titre = QString::fromUtf8(c.titre);
    const QFont police = kavqt::PoliceDuTitre(sub->font(), titre, LargeurDeLaBandeDeTitre(sub));
    EXPECT_GE(police.pixelSize(), kavqt::TAILLE_TITRE_MIN) << c.titre;
    EXPECT_GE(police.stretch(), (int)kavqt::ETIREMENT_TITRE_MIN) << c.titre;
    const int entier = QFontMetrics(police).horizontalAdvance(titre);
    EXPECT_LE(entier, LargeurDeLaBandeDeTitre(sub)) << c.titre;
    EXPECT_NEAR(LargeurEncreDuTitre(sub), entier, 3) << c.titre;
  }
}

TEST(Cadres, UneFenetreAgrandieGardeSonTitreEtSesBoutonsEtRemplitSaBande) {
  Atelier a;
  TFenPrinc& f = a.fen();
  f.Show(SW_SHOWNORMAL);
  QApplication::processEvents();
  const RECT zone = f.GetClientRect();
  struct {
    TWindow* w;
    bool horizontale;
  } cas[] = {{f.pFenTresor, true}, {f.pFenMach, true}, {f.pFenMereBilan, false}};
  for (auto& c : cas) {
    const RECT avant = c.w->GetWindowRect();
    c.w->Show(SW_SHOWMAXIMIZED);
    QApplication::processEvents();
    QMdiSubWindow* sub = Cadre(c.w);
    EXPECT_TRUE(sub->isMaximized()) << c.w->GetCaption();
    EXPECT_EQ(sub->contentsMargins().top(), 24) << c.w->GetCaption();
    const RECT r = c.w->GetWindowRect();
    const RECT attendu = c.horizontale ? RECT{0, avant.top, zone.right, avant.bottom}
                                       : RECT{avant.left, 0, avant.right, zone.bottom};
    EXPECT_EQ(r, attendu) << c.w->GetCaption();
    c.w->Show(SW_SHOWNORMAL);
    QApplication::processEvents();
    EXPECT_EQ(c.w->GetWindowRect(), avant) << c.w->GetCaption();
  }
}

// A simulation file keeps, for a maximized child, its restored rectangle: loading the file and
// restoring the window puts it back where it was, not across the whole band.
TEST(Cadres, LaPlacementDUneFenetreAgrandieGardeSonRectangleRestaure) {
  Atelier a;
  TFenPrinc& f = a.fen();
  f.Show(SW_SHOWNORMAL);
  QApplication::processEvents();
  for (TWindow* w : {(TWindow*)f.pFenTresor, (TWindow*)f.pFenMach, (TWindow*)f.pFenMereBilan, (TWindow*)f.pFenHisto,
                     (TWindow*)f.pFenMereProg}) {
    const RECT avant = w->GetWindowRect();
    w->Show(SW_SHOWMAXIMIZED);
    QApplication::processEvents();
    WINDOWPLACEMENT wp;
    w->GetWindowPlacement(&wp);
    EXPECT_EQ(wp.showCmd, SW_SHOWMAXIMIZED) << w->GetCaption();
    const RECT normal{wp.rcNormalPosition[0], wp.rcNormalPosition[1], wp.rcNormalPosition[2], wp.rcNormalPosition[3]};
    EXPECT_EQ(normal, avant) << w->GetCaption();
    w->Show(SW_SHOWNORMAL);
    QApplication::processEvents();
  }
}

// The popups whose text begins with a backspace sit at the right end of the menu bar.
TEST(Cadres, ConfigurationEtOptionsAuBoutDeLaBarreDeMenus) {
  Atelier a;
  TFenPrinc& f = a.fen();
  f.Show(SW_SHOWNORMAL);
  QApplication::processEvents();
  QMenuBar* barre = f.peer->menuBar;
  ASSERT_NE(barre, nullptr);
  std::map<QString, QRect> places;  // in the bar's coordinates
  QList<QMenuBar*> barres = barre->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly);
  barres << barre;
  for (QMenuBar* b : barres)
    for (QAction* act : b->actions())
      if (b->isVisible()) places[act->text()] = b->actionGeometry(act).translated(b->mapTo(barre, QPoint(0, 0)));
  ASSERT_TRUE(places.count("&Configuration"));
  ASSERT_TRUE(places.count("&Options"));
  ASSERT_TRUE(places.count("&Programmation"));
  ASSERT_TRUE(places.count("&?"));
  // The help popup last, at the very end.
  EXPECT_GE(places["&?"].right(), barre->width() - 12);
  EXPECT_LT(places["&Options"].right(), places["&?"].left() + 1);
  EXPECT_LT(places["&Configuration"].right(), places["&Options"].left() + 1);
  // Between them and the left-hand popups, the empty middle of the bar.
  EXPECT_GT(places["&Configuration"].left() - places["&Programmation"].right(), barre->width() / 4);
}

// The treasury's lines fill its 92-pixel client area in the old font: the face standing for it
// must not be wider.
TEST(Cadres, LesMontantsDeLaTresorerieTiennentDansSaFenetre) {
  Atelier a;
  const int largeur = a.fen().pFenTresor->GetClientRect().right;
  ASSERT_EQ(largeur, 92);
  TBitmap b(200, 20);
  TQtDC dc(b);
  dc.SelectObject(GetStockFont(ANSI_VAR_FONT));
  for (const char* t : {"Trésorerie : 20000", "Trésorerie : -25536", "Dépenses   : 9000"})
    EXPECT_LE(5 + dc.GetTextExtent(t).cx, largeur) << t;
}

// The wheel scrolls a window as its bars do: upright where it scrolls upright (the balance, the
// workshop), sideways where it scrolls only sideways (the charts). A window with nothing left
// to scroll keeps the wheel: the workshop behind it does not move.
TEST(Cadres, LaMoletteFaitDefilerLaFenetreSousLePointeur) {
  Atelier a;
  TFenPrinc& f = a.fen();
  f.Show(SW_SHOWNORMAL);
  for (int i = 0; i < 8; ++i) a.AjouteOperation("P", i + 1, 1, 1, 10 + 60 * i, 10);
  const RECT zone = f.GetClientRect();
  a.AjouteOperation("Loin", 9, 1, 1, zone.right + 300, zone.bottom + 200);
  f.pFenMereBilan->Trt_BoutMisAJour();
  TApplication::ProcessMessages();
  auto molette = [](TWindow* w, int dy) {
    QWidget* cible = w->peer->box->surface ? static_cast<QWidget*>(w->peer->box->surface)
                                           : static_cast<QWidget*>(w->peer->mdi->viewport());
    const QPointF p(10, 10);
    QWheelEvent e(p, cible->mapToGlobal(p), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QCoreApplication::sendEvent(cible, &e);
  };
  TScroller* bilan = f.pFenBilan->Scroller;
  ASSERT_GT(bilan->YRange, 0);
  molette(f.pFenBilan, -120);
  EXPECT_GT(bilan->YPos, 0);
  const int y = bilan->YPos;
  molette(f.pFenBilan, 120);
  EXPECT_LT(bilan->YPos, y);

  TScroller* mach = f.pFenMach->Scroller;
  ASSERT_GT(mach->XRange, 0);
  molette(f.pFenMach, -120);
  EXPECT_GT(mach->XPos, 0);
  EXPECT_EQ(mach->YPos, 0);

  ASSERT_GT(f.Scroller->YRange, 0);
  molette(&f, -120);
  EXPECT_GT(f.Scroller->YPos, 0);
  const int yAtelier = f.Scroller->YPos;
  // At the end of its range the chart keeps the wheel.
  mach->ScrollTo(mach->XRange, 0);
  molette(f.pFenMach, -120);
  EXPECT_EQ(f.Scroller->YPos, yAtelier);
}

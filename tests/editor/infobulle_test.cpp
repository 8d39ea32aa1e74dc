// The details of the object under the pointer: after half a second on a station, an entry, an
// exit or a link, a tooltip with its state and counters, following the run minute by minute.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>

#include "editor/infobulle.h"
#include "platform/qt_peer.h"
#include "support/atelier.h"

namespace {

class InfoBulleTest : public ::testing::Test {
 protected:
  InfoBulleTest() {
    acier = a.AjouteEntree("Acier", 10, 20, 20);
    tour = a.AjouteOperation("Tour", 1, 3, 2, 150, 20);
    vente = a.AjouteSortie("Vente", 100, 300, 20);
    l1 = a.Relie(acier, tour, 0, 4);
    a.Relie(tour, vente, 0, 1);
    a.Tresorerie(10000, 0);
  }
  static POINT Centre(TImage* im) {
    RECT r = im->GetImageRect();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The pointer rests: the delay runs out.
  void Attend() {
    ASSERT_TRUE(a.fen().HasTimer(TInfoBulle::ID_TIMER));
    EXPECT_EQ(a.fen().TimerPeriod(TInfoBulle::ID_TIMER), 500);
    a.fen().WMTimer(TInfoBulle::ID_TIMER);
  }
  bool Visible() { return a.fen().IsInfoBulleVisible(); }
  const std::string& Texte() { return a.fen().GetInfoBulle(); }

  Atelier a;
  TEntree* acier;
  TPoste* tour;
  TSortie* vente;
  TTransfert* l1;
};

}  // namespace

TEST_F(InfoBulleTest, PosteApresUneDemiSecondeEtEnDirectPendantLaMarche) {
  const POINT c = Centre(tour);
  a.fen().WMMouseMove(c.x, c.y, 0);
  EXPECT_FALSE(Visible());
  Attend();
  ASSERT_TRUE(Visible());
  EXPECT_EQ(Texte(),
            "Tour\nÉtat : arrêté\nMachine N° 1\nRéglage : 3 mn    Production : 2 mn/pièce\n"
            "Entrées : 0    Sortie : 0    Produites : 0");

  // Pieces come, the station is launched, the clock runs: the tooltip follows each minute, and
  // the clock goes on.
  tour->SetN(tour->GetPConnexion(0), 2);
  tour->LanceProd();
  a.JusquA(2);
  EXPECT_TRUE(a.temps().pAffTemps->enMarche);
  EXPECT_EQ(Texte(),
            "Tour\nÉtat : réglage\nMachine N° 1\nRéglage : 3 mn    Production : 2 mn/pièce\n"
            "Temps en cours : 2 mn\nEntrées : 2    Sortie : 0    Produites : 0");
  a.JusquA(6);
  EXPECT_NE(Texte().find("État : production"), std::string::npos);
  EXPECT_NE(Texte().find("Entrées : 1    Sortie : 1    Produites : 1"), std::string::npos) << Texte();
  EXPECT_TRUE(Visible());
}

TEST_F(InfoBulleTest, BougerSurLeMemeObjetNeChangeRien) {
  const POINT c = Centre(tour);
  a.fen().WMMouseMove(c.x, c.y, 0);
  Attend();
  const std::string avant = Texte();
  a.Peint();
  ASSERT_FALSE(a.fen().HasPendingPaint());
  for (int d = 1; d <= 4; ++d) a.fen().WMMouseMove(c.x + d, c.y - d, 0);
  EXPECT_TRUE(Visible());
  EXPECT_EQ(Texte(), avant);
  EXPECT_FALSE(a.fen().HasTimer(TInfoBulle::ID_TIMER));  // no new delay
  EXPECT_FALSE(a.fen().HasPendingPaint());               // nothing to redraw
  EXPECT_FALSE(a.temps().pAffTemps->enMarche);           // the clock is not touched

  // Off the object: the tooltip goes; a press hides it too.
  a.fen().WMMouseMove(5, 400, 0);
  EXPECT_FALSE(Visible());
  EXPECT_FALSE(a.fen().HasTimer(TInfoBulle::ID_TIMER));
  a.fen().WMMouseMove(c.x, c.y, 0);
  Attend();
  EXPECT_TRUE(Visible());
  a.fen().WMMouseLeave();
  EXPECT_FALSE(Visible());
  // A drag shows nothing.
  a.fen().WMMouseMove(c.x, c.y, MK_LBUTTON);
  EXPECT_FALSE(a.fen().HasTimer(TInfoBulle::ID_TIMER));
}

TEST_F(InfoBulleTest, EntreeSortieEtLiaison) {
  a.fen().simulation.SetSortieMax(vente);
  acier->Achete(3);
  struct Cas {
    POINT pt;
    const char* texte;
  } cas[] = {
      {Centre(acier), "Acier (entrée)\nPrix : 10 FF\nAchetées : 3    En sortie : 3"},
      {Centre(vente), "Vente (sortie de référence)\nPrix : 100 FF\nVendues : 0    En attente : 0"},
  };
  for (const Cas& k : cas) {
    a.fen().WMMouseMove(k.pt.x, k.pt.y, 0);
    Attend();
    EXPECT_EQ(Texte(), k.texte);
  }
  // On the link's line, half way.
  const std::vector<POINT> p = l1->GetPolyligne();
  const POINT m{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
  ASSERT_EQ(a.fen().GetListeImage().PtInImage(m.x, m.y), nullptr);
  a.fen().WMMouseMove(m.x, m.y, 0);
  Attend();
  EXPECT_EQ(Texte(), "Acier -> Tour\nTransfert : 4 mn    Lot mini : 1\nEn attente au départ : 3");
  l1->Transfert(2);
  a.fen().infoBulle.Rafraichit();
  EXPECT_EQ(Texte(),
            "Acier -> Tour\nTransfert : 4 mn    Lot mini : 1\nEn attente au départ : 1\n"
            "En transfert : 2 pièce(s), depuis 0 mn");
  a.fen().simulation.SetSortieMax(nullptr);
}

// Through the toolkit: the pointer's moves reach the workshop, its leaving hides the tooltip, and
// a press makes the window pressed the active one (the export's choice).
TEST_F(InfoBulleTest, ParLaBoiteAOutils) {
  a.fen().Show(SW_SHOWNORMAL);
  QWidget* atelier = a.fen().peer->mdi->viewport();
  const POINT c = Centre(tour);
  const QPointF pt(c.x, c.y);
  QMouseEvent bouge(QEvent::MouseMove, pt, atelier->mapToGlobal(pt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(atelier, &bouge);
  Attend();
  EXPECT_TRUE(Visible());
  QEvent quitte(QEvent::Leave);
  QApplication::sendEvent(atelier, &quitte);
  EXPECT_FALSE(Visible());

  QWidget* machines = a.fen().pFenMach->peer->client;
  const QPointF p(10, 10);
  QMouseEvent appui(QEvent::MouseButtonPress, p, machines->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(machines, &appui);
  EXPECT_EQ(GetFenetreActive(), a.fen().pFenMach);
  QMouseEvent appui2(QEvent::MouseButtonPress, QPointF(5, 400), atelier->mapToGlobal(QPoint(5, 400)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(atelier, &appui2);
  EXPECT_EQ(GetFenetreActive(), &a.fen());
}

// A scrolled workshop: the object is found where the workshop is drawn, the tooltip stands at
// the pointer.
TEST_F(InfoBulleTest, AtelierDefile) {
  TPoste* loin = a.AjouteOperation("Loin", 5, 1, 1, 1500, 900);
  a.fen().MisAJourDefilement();
  ASSERT_NE(a.fen().Scroller, nullptr);
  a.fen().Scroller->ScrollTo(a.fen().Scroller->XRange, a.fen().Scroller->YRange);
  const int dx = a.fen().Scroller->XPos * a.fen().Scroller->XUnit,
            dy = a.fen().Scroller->YPos * a.fen().Scroller->YUnit;
  ASSERT_GT(dx, 0);
  const POINT c = Centre(loin);
  a.fen().WMMouseMove(c.x - dx, c.y - dy, 0);
  Attend();
  EXPECT_EQ(Texte().rfind("Loin\n", 0), 0u) << Texte();
}

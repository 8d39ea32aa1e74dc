// The programme window as the user sees it: the chart, clicks, the constraint-lot wait, the
// lot dialogs opened from the chart, the frame's buttons and status line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <vector>

#include "clock/fentemps.h"
#include "planning/bdlot.h"
#include "platform/dialog.h"
#include "platform/qt_dc.h"
#include "platform/qt_peer.h"
#include "platform/saisie_simulee.h"
#include "programme/lots.h"

namespace {

const COLORREF NOIR_ = RGB(0, 0, 0);
const COLORREF BLANC_ = RGB(255, 255, 255);

// Every string drawn while it lives.
struct Textes {
  Textes() {
    SetTextHook([this](const TTextDrawn& t) { vus.push_back(t); });
  }
  ~Textes() { SetTextHook(nullptr); }
  const TTextDrawn* Cherche(const std::string& s, const TBitmap* sur) const {
    for (const auto& t : vus)
      if (t.text == s && t.target == sur) return &t;
    return nullptr;
  }
  std::vector<TTextDrawn> vus;
};

// The scripts of the lot dialogs act on the items as a user would.
int ClicRadio(TDialog& d, int id) {
  d.Item(id)->UserClick();
  return 0;
}

class FenProgTest : public ProgEcranTest {
 protected:
  // A click at chart coordinates (x, y from the bottom edge) with no scrolling.
  void Clic(int x, int hauteur) { prog().WMLButtonDown(x, Bas() - hauteur, 0); }
  void Appuie(TBoutPers* b) {
    b->WMLButtonDown(1, 1, 0);
    b->WMLButtonUp(1, 1, 0);
  }
  std::string Selection() { return "Lot sélectionné : " + Texte(prog().pLotSelect); }
};

}  // namespace

TEST_F(FenProgTest, CadreBoutonsEtDefilement) {
  RECT c = mere().GetClientRect();
  RECT g = prog().GetWindowRect();
  EXPECT_EQ(g, (RECT{-1, 29, c.right + 1, c.bottom + 1}));
  EXPECT_EQ(mere().pBoutonPrecedent->GetWindowRect(), (RECT{0, 0, 20, 15}));
  EXPECT_EQ(mere().pBoutonSuivant->GetWindowRect(), (RECT{20, 0, 40, 15}));
  EXPECT_EQ(mere().pBoutonModif->GetWindowRect(), (RECT{0, 15, 40, 30}));
  // Scroll range in units of 5 pixels, none once the window is as wide as the chart.
  const int w = prog().GetClientRect().right;
  ASSERT_LT(w, 1050);
  EXPECT_EQ(prog().Scroller->XRange, (1050 - w) / 5);
  mere().MoveWindow(0, 0, 1200, 400, true);
  ASSERT_GE(prog().GetClientRect().right, 1050);
  EXPECT_EQ(prog().Scroller->XRange, 0);
}

TEST_F(FenProgTest, GraphiqueAxesGraduationsLignesEtLots) {
  TLot* p = AInstant(programme(), RecProd(fraise, 10, 1), 100);  // machine 2: the lowest row
  TLot* m = AInstant(programme(), RecMatiere(acier, 3), 1000);
  Textes textes;
  TBitmap& s = Peint();
  const int b = Bas(), ya = b - 30;
  const TTextDrawn* t;

  // Row labels, right- and bottom-aligned at x 60 on their baselines.
  struct Etiquette {
    const char* texte;
    int hauteur;
  } etiquettes[] = {{"MACH N°2", 74}, {"MACH N°1", 118}, {"Acier", 162}};
  for (auto& e : etiquettes) {
    ASSERT_NE(t = textes.Cherche(e.texte, &s), nullptr) << e.texte;
    EXPECT_EQ(t->box.right, 60) << e.texte;
    EXPECT_EQ(t->box.bottom, b - e.hauteur) << e.texte;
  }
  ASSERT_NE(t = textes.Cherche("minutes", &s), nullptr);
  EXPECT_EQ(t->box.right, 60);
  EXPECT_EQ(t->box.bottom, b - 40);
  ASSERT_NE(t = textes.Cherche("jours", &s), nullptr);
  EXPECT_EQ(t->box.top, b - 20);
  // Day 2 under the axis at x(960) = 262, minute 1500 above it at x 370.
  ASSERT_NE(t = textes.Cherche("2", &s), nullptr);
  EXPECT_NEAR((t->box.left + t->box.right) / 2.0, 262, 1);
  EXPECT_EQ(t->box.top, b - 20);
  ASSERT_NE(t = textes.Cherche("1500", &s), nullptr);
  EXPECT_NEAR((t->box.left + t->box.right) / 2.0, 370, 1);
  EXPECT_EQ(t->box.bottom, b - 40);
  EXPECT_EQ(textes.Cherche("0", &s) != nullptr, true);  // day 0; minute 0 has no label
  EXPECT_EQ(textes.Cherche("5000", &s), nullptr);

  // Axes.
  EXPECT_EQ(s.GetPixel(70, ya), NOIR_);
  EXPECT_EQ(s.GetPixel(600, ya), NOIR_);
  EXPECT_EQ(s.GetPixel(70, b - 250), NOIR_);
  EXPECT_EQ(s.GetPixel(71, b - 250), BLANC_);
  // A day at x(2400) = 550: 7 pixels down from the axis.
  EXPECT_EQ(s.GetPixel(550, ya + 6), NOIR_);
  EXPECT_EQ(s.GetPixel(550, ya + 7), BLANC_);
  // Every 100 minutes (x(300) = 130): 4 pixels up and a dot on each row's baseline.
  EXPECT_EQ(s.GetPixel(130, ya - 3), NOIR_);
  EXPECT_EQ(s.GetPixel(130, ya - 4), BLANC_);
  EXPECT_EQ(s.GetPixel(130, b - 118), NOIR_);
  EXPECT_EQ(s.GetPixel(131, b - 118), BLANC_);
  EXPECT_EQ(s.GetPixel(130, b - 119), BLANC_);
  // Every 500 minutes (x(3500) = 770): the mark runs on from b - 34 to b - 36.
  EXPECT_EQ(s.GetPixel(770, b - 36), NOIR_);
  EXPECT_EQ(s.GetPixel(770, b - 37), BLANC_);
  EXPECT_EQ(s.GetPixel(780, b - 36), BLANC_);

  // The production lot on machine 2's row from x(100) = 90 to 104; the raw-material lot on the
  // entry's row at x(1000) = 270.
  EXPECT_EQ(s.GetPixel(90, b - 74 - 6), NOIR_);
  EXPECT_EQ(s.GetPixel(100, b - 74 - 6), TabCouleur[BLEU]);
  EXPECT_EQ(s.GetPixel(104, b - 74 - 6), NOIR_);
  EXPECT_EQ(s.GetPixel(270, b - 162 - 7), TabCouleur[VERT]);

  // Narrower, scrolled by 20 units: chart x 270 is at window x 170.
  mere().MoveWindow(0, 0, 700, 400, true);
  prog().Scroller->ScrollTo(20, 0);
  ASSERT_EQ(prog().GetDecalage(), 100);
  Peint();
  EXPECT_EQ(s.GetPixel(170, b - 162 - 7), TabCouleur[VERT]);
  EXPECT_EQ(s.GetPixel(270, b - 162 - 7), BLANC_);
  prog().Scroller->ScrollTo(0, 0);
  mere().MoveWindow(0, 0, 1000, 400, true);

  // The selected lot carries its mark on screen, not on paper.
  prog().pLotSelect = p;
  Peint();
  EXPECT_EQ(s.GetPixel(92, b - 74 - 8), RGB(255, 255, 0));  // inverted blue
  TBitmap papier(1100, 600);
  {
    TQtDC dc(papier);
    prog().Print(dc, RECT{0, 0, 1100, 600}, 1);
  }
  EXPECT_EQ(papier.GetPixel(92, 600 - 74 - 8), TabCouleur[BLEU]);
  EXPECT_EQ(papier.GetPixel(90, 600 - 74 - 6), NOIR_);
  EXPECT_EQ(papier.GetPixel(1030, 600 - 30 + 6), NOIR_);      // last day's mark, drawn with the pen
  EXPECT_NE(textes.Cherche("Fraise(10)", &papier), nullptr);  // sizes in the labels on paper
  (void)m;
}

TEST_F(FenProgTest, SelectionParClicEtLigneDEtat) {
  TLot* p = AInstant(programme(), RecProd(tour, 10), 650);  // chart x 200 to 204 on machine 1
  TLot* m = AInstant(programme(), RecMatiere(acier, 3), 0);
  programme().MisAJourTDebut();
  EXPECT_EQ(Etat(), "");

  Clic(72, 162 + 7);
  EXPECT_EQ(prog().pLotSelect, m);
  EXPECT_EQ(Etat(), Selection());
  // Scrolled by 20 units, a click at window x 100 hits chart x 200.
  mere().MoveWindow(0, 0, 700, 400, true);
  prog().Scroller->ScrollTo(20, 0);
  ASSERT_EQ(prog().GetDecalage(), 100);
  prog().WMLButtonDown(100, Bas() - 118 - 5, 0);
  EXPECT_EQ(prog().pLotSelect, p);
  EXPECT_EQ(Etat(),
            "Lot sélectionné : production sans réglage  Tour (taille = 10) ---  Lancement à l'instant 650  "
            "==> 650 / 670 mn");
  prog().WMLButtonDown(200, Bas() - 118 - 5, 0);  // chart x 300: nothing there
  EXPECT_EQ(prog().pLotSelect, nullptr);
  EXPECT_EQ(Etat(), "Aucun lot sélectionné");
  prog().Scroller->ScrollTo(0, 0);

  // The status line is drawn in the band right of the buttons.
  Textes textes;
  mere().Invalidate(true);
  mere().UpdateWindow();
  const TTextDrawn* t = textes.Cherche("Aucun lot sélectionné", &mere().Surface());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->box.left, 43);
  EXPECT_EQ(t->box.top, 3);

  // A right click selects and opens the dialog at once; on empty chart it does nothing.
  prog().WMRButtonDown(300, Bas() - 118 - 5, 0);
  EXPECT_TRUE(a.ui().dialogsSeen.empty());
  prog().WMRButtonDown(201, Bas() - 118 - 5, 0);
  EXPECT_EQ(prog().pLotSelect, p);
  ASSERT_EQ(a.ui().dialogsSeen.size(), 1u);
  EXPECT_EQ(a.ui().dialogsSeen[0].name, "SAISIE_LOT_PROD");
  // A double click opens the dialog of the lot under it.
  prog().WMLButtonDblClk(72, Bas() - 162 - 7, 0);
  EXPECT_EQ(prog().pLotSelect, m);
  ASSERT_EQ(a.ui().dialogsSeen.size(), 2u);
  EXPECT_EQ(a.ui().dialogsSeen[1].name, "SAISIE_LOT_MATIERE");
}

TEST_F(FenProgTest, CreationAttendLeClicSurLeLotContrainte) {
  TLot* c = AInstant(programme(), RecProd(fraise, 5, 1), 100);  // 100 to 150
  LotStruct ls = RecProd(tour, 4);
  ls.typeEvent = EVENT_LOT_FINI;
  prog().Ajoute(&ls);
  ASSERT_EQ(prog().GetEtatProg(), CREATION);

  // Right and double clicks do nothing meanwhile.
  prog().WMRButtonDown(95, Bas() - 80, 0);
  prog().WMLButtonDblClk(300, Bas() - 80, 0);
  EXPECT_TRUE(a.ui().dialogsSeen.empty());
  EXPECT_EQ(prog().GetEtatProg(), CREATION);

  // Empty chart: the question; OK keeps waiting, Cancel gives up.
  a.ui().Clear();
  a.ui().QueueAnswer(IDOK);
  Clic(400, 80);
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  EXPECT_EQ(a.ui().boxes[0].text, "Cliquez un lot contrainte?");
  EXPECT_EQ(a.ui().boxes[0].caption, "Programmation d'un Lot ");
  EXPECT_EQ(a.ui().boxes[0].icon, (unsigned)MB_ICONQUESTION);
  EXPECT_EQ(a.ui().boxes[0].buttons, (unsigned)MB_OKCANCEL);
  EXPECT_EQ(prog().GetEtatProg(), CREATION);
  Clic(95, 80);
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);
  EXPECT_EQ(a.ui().BeepCount(-1), 1);
  ASSERT_EQ(programme().listeProd.nbNoeud(), 2);
  TLot* n = prog().pLotSelect;
  ASSERT_EQ(n, programme().listeProd.GetPt(1));
  EXPECT_EQ(n->GetEvent()->GetEventStruct().typeEvent, EVENT_LOT_FINI);
  EXPECT_EQ(n->GetEvent()->GetEventStruct().pLot, c);
  EXPECT_EQ(n->GetTDebut(), 150);

  // N pieces of the constraint lot, taken from the record.
  ls.typeEvent = EVENT_LOT_N_FINIES;
  ls.nbPieces = 2;
  prog().Ajoute(&ls);
  Clic(95, 80);
  TLot* q = prog().pLotSelect;
  ASSERT_EQ(programme().listeProd.nbNoeud(), 3);
  EXPECT_EQ(q->GetEvent()->GetEventStruct().typeEvent, EVENT_LOT_N_FINIES);
  EXPECT_EQ(q->GetEvent()->GetEventStruct().nbPieces, 2);
  EXPECT_EQ(q->GetTDebut(), 100 + 30 + 2 * 4);

  // Cancel at the question creates nothing and the next click only selects.
  prog().Ajoute(&ls);
  a.ui().QueueAnswer(IDCANCEL);
  Clic(400, 80);
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);
  Clic(95, 80);
  EXPECT_EQ(programme().listeProd.nbNoeud(), 3);
  EXPECT_EQ(prog().pLotSelect, c);

  // Deleting every lot forgets the wait as well.
  prog().Ajoute(&ls);
  programme().InitProg();
  AInstant(programme(), RecProd(fraise, 5, 1), 100);
  Clic(95, 80);
  EXPECT_EQ(programme().listeProd.nbNoeud(), 1);
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);
}

// Escape, pressed while the chart awaits a constraint lot, gives the wait up as Cancel in the
// question box does: nothing created or changed, and the next click only selects.
TEST_F(FenProgTest, EchapAbandonneLAttenteDuLotContrainte) {
  TLot* c = AInstant(programme(), RecProd(fraise, 5, 1), 100);  // 100 to 150, x 90 to 100
  TLot* l = AInstant(programme(), RecProd(tour, 4), 300);
  auto echap = [&] {
    // The chart hands the keys to the main window, where the key lands.
    SimuleTouche(&a.fen(), VK_ESCAPE, true);
    SimuleTouche(&a.fen(), VK_ESCAPE, false);
  };
  for (int attente : {EVENT_LOT_FINI, EVENT_LOT_N_FINIES}) {
    LotStruct ls = RecProd(tour, 4);
    ls.typeEvent = attente;
    ls.nbPieces = 2;
    prog().Ajoute(&ls);
    ASSERT_EQ(prog().GetEtatProg(), CREATION);
    echap();
    EXPECT_EQ(prog().GetEtatProg(), SELECTION) << attente;
    Clic(95, 80);
    EXPECT_EQ(programme().listeProd.nbNoeud(), 2) << attente;
    EXPECT_EQ(prog().pLotSelect, c) << attente;
  }
  prog().pLotSelect = l;
  a.ui().QueueDialog([](TDialog& d) {
    ClicRadio(d, EVENT_LOT_FINI);
    d.Item(ID_LOT_TAILLE)->UserSetText("9");
    d.Notify(IDOK, BN_CLICKED);
    return 0;
  });
  prog().Modif();
  ASSERT_EQ(prog().GetEtatProg(), MODIFICATION);
  echap();
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);
  Clic(95, 80);
  EXPECT_EQ(prog().pLotSelect, c);
  EXPECT_EQ(l->GetEvent()->GetEventStruct().typeEvent, EVENT_INSTANT);
  EXPECT_EQ(l->GetTDebut(), 300);
  EXPECT_EQ(l->GetTaille(), 4);
  EXPECT_TRUE(a.ui().boxes.empty());
  // With nothing awaited, Escape leaves the chart as it is.
  echap();
  EXPECT_EQ(prog().pLotSelect, c);
  EXPECT_EQ(programme().listeProd.nbNoeud(), 2);
}

TEST_F(FenProgTest, ModificationParLeDialogue) {
  TLot* c = AInstant(programme(), RecProd(fraise, 5, 1), 100);  // 100 to 150, x 90 to 100
  TLot* l = AInstant(programme(), RecProd(tour, 4), 300);
  prog().pLotSelect = l;

  // Cancel changes nothing.
  Appuie(mere().pBoutonModif);
  EXPECT_EQ(a.ui().dialogsSeen.back().name, "SAISIE_LOT_PROD");
  EXPECT_EQ(l->GetTDebut(), 300);

  // A new instant applies at once.
  a.ui().QueueDialog([](TDialog& d) {
    d.Item(ID_LOT_T)->UserSetText("400");
    d.Item(ID_LOT_TAILLE)->UserSetText("6");
    d.Notify(IDOK, BN_CLICKED);
    return 0;
  });
  Appuie(mere().pBoutonModif);
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);
  EXPECT_EQ(l->GetTDebut(), 400);
  EXPECT_EQ(l->GetTaille(), 6);
  EXPECT_EQ(Etat(), Selection());

  // From an instant to "when a lot is finished": the dialog gives 1 and the click on the
  // constraint lot completes the change.
  a.ui().QueueDialog([](TDialog& d) {
    ClicRadio(d, EVENT_LOT_FINI);
    d.Notify(IDOK, BN_CLICKED);
    return 0;
  });
  Appuie(mere().pBoutonModif);
  ASSERT_EQ(prog().GetEtatProg(), MODIFICATION);
  EXPECT_EQ(l->GetTDebut(), 400);  // nothing changed yet
  a.ui().QueueAnswer(IDOK);
  Clic(500, 80);  // empty chart
  EXPECT_EQ(a.ui().boxes.back().caption, "Modification d'un Lot ");
  EXPECT_EQ(prog().GetEtatProg(), MODIFICATION);
  Clic(95, 80);
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);
  EXPECT_EQ(l->GetEvent()->GetEventStruct().pLot, c);
  EXPECT_EQ(l->GetTDebut(), 150);
  EXPECT_EQ(prog().pLotSelect, l);
  EXPECT_EQ(Etat(), Selection());

  // "When N pieces": the dialog gives 269 and the same constraint lot is kept, no click.
  a.ui().QueueDialog([](TDialog& d) {
    ClicRadio(d, EVENT_LOT_N_FINIES);
    d.Item(ID_LOT_NB_PIECES)->UserSetText("3");
    d.Notify(IDOK, BN_CLICKED);
    return 0;
  });
  prog().Modif();
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);
  EXPECT_EQ(l->GetEvent()->GetEventStruct().typeEvent, EVENT_LOT_N_FINIES);
  EXPECT_EQ(l->GetEvent()->GetEventStruct().pLot, c);
  EXPECT_EQ(l->GetTDebut(), 100 + 30 + 3 * 4);

  // A constraint lot that would close a loop: c waits for l, which waits for c.
  prog().pLotSelect = c;
  a.ui().QueueDialog([](TDialog& d) {
    ClicRadio(d, EVENT_LOT_FINI);
    d.Notify(IDOK, BN_CLICKED);
    return 0;
  });
  prog().Modif();
  ASSERT_EQ(prog().GetEtatProg(), MODIFICATION);
  Clic(XTemps(l->GetTDebut()) + 1, 118 + 5);
  EXPECT_EQ(a.ui().boxes.back().text, "Modif impossible : ERREUR BOUCLE");
  EXPECT_EQ(a.ui().boxes.back().caption, " Modification de lot ");
  EXPECT_EQ(a.ui().boxes.back().icon, (unsigned)MB_ICONSTOP);
  EXPECT_EQ(a.ui().boxes.back().owner, &prog());
  EXPECT_EQ(c->GetEvent()->GetEventStruct().typeEvent, EVENT_INSTANT);
  EXPECT_EQ(c->GetTDebut(), 100);
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);

  // The pending change belongs to the lot whose dialog asked for it, even if the next button
  // moved the selection meanwhile.
  TLot* autre = AInstant(programme(), RecProd(fraise, 2), 600);
  programme().MisAJourTDebut();
  prog().pLotSelect = c;
  a.ui().QueueDialog([](TDialog& d) {
    ClicRadio(d, EVENT_LOT_FINI);
    d.Item(ID_LOT_TAILLE)->UserSetText("9");
    d.Notify(IDOK, BN_CLICKED);
    return 0;
  });
  prog().Modif();
  Appuie(mere().pBoutonSuivant);
  Appuie(mere().pBoutonSuivant);
  ASSERT_EQ(prog().pLotSelect, autre);
  Clic(XTemps(600), 74 + 5);  // the constraint lot is `autre` itself
  EXPECT_EQ(c->GetTaille(), 9);
  EXPECT_EQ(c->GetEvent()->GetEventStruct().pLot, autre);
  EXPECT_EQ(autre->GetTaille(), 2);
  EXPECT_EQ(prog().pLotSelect, c);

  // Opening another lot's dialog gives up a pending modification, whose record it rewrites.
  a.ui().QueueDialog([](TDialog& d) {
    ClicRadio(d, EVENT_LOT_FINI);
    d.Notify(ID_LOT_BOUT_MODIF, BN_CLICKED);
    return 0;
  });
  prog().pLotSelect = l;
  prog().Modif();
  ASSERT_EQ(prog().GetEtatProg(), MODIFICATION);
  prog().pLotSelect = autre;
  prog().Modif();  // cancelled
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);
  Clic(95, 80);
  EXPECT_EQ(l->GetEvent()->GetEventStruct().typeEvent, EVENT_LOT_N_FINIES);
  prog().pLotSelect = c;

  // Deleting the selected lot ends a pending modification.
  a.ui().QueueDialog([](TDialog& d) {
    ClicRadio(d, EVENT_LOT_FINI);
    d.Notify(ID_LOT_BOUT_MODIF, BN_CLICKED);
    return 0;
  });
  prog().Modif();
  ASSERT_EQ(prog().GetEtatProg(), MODIFICATION);
  prog().SupprimeLotSelect();
  EXPECT_EQ(prog().GetEtatProg(), SELECTION);
  EXPECT_EQ(Etat(), "Aucun lot sélectionné");
}

TEST_F(FenProgTest, SuivantEtPrecedentParLesBoutons) {
  TLot* p1 = AInstant(programme(), RecProd(tour, 1), 300);
  TLot* p2 = AInstant(programme(), RecProd(fraise, 1), 100);
  TLot* m = AInstant(programme(), RecMatiere(acier, 1), 200);
  programme().MisAJourTDebut();
  // Without a selection: a beep only.
  Appuie(mere().pBoutonSuivant);
  EXPECT_EQ(a.ui().BeepCount(-1), 1);
  EXPECT_EQ(prog().pLotSelect, nullptr);

  prog().pLotSelect = p2;
  Appuie(mere().pBoutonSuivant);  // planned order, within the production lots
  EXPECT_EQ(prog().pLotSelect, p1);
  EXPECT_EQ(Etat(), Selection());
  Appuie(mere().pBoutonSuivant);  // the last: a beep, the selection stays
  EXPECT_EQ(prog().pLotSelect, p1);
  EXPECT_EQ(a.ui().BeepCount(-1), 2);
  Appuie(mere().pBoutonPrecedent);
  EXPECT_EQ(prog().pLotSelect, p2);
  Appuie(mere().pBoutonPrecedent);
  EXPECT_EQ(prog().pLotSelect, p2);
  EXPECT_EQ(a.ui().BeepCount(-1), 3);
  EXPECT_NE(prog().pLotSelect, m);
  // The push buttons are up again after the click.
  EXPECT_EQ(mere().pBoutonPrecedent->GetEtat(), 0);
}

// Through the toolkit, as the user does it: after a right click or a double click that opened a
// lot's dialog (cancelled), the Delete key reaches the main window and deletes the lot.
TEST_F(FenProgTest, SuppressionApresDialogueOuvertParClicDroitOuDoubleClic) {
  for (const bool droit : {true, false}) {
    SCOPED_TRACE(droit ? "clic droit" : "double clic");
    TLot* p = AInstant(programme(), RecProd(tour, 10), 650);  // chart x 200 to 204 on machine 1
    programme().MisAJourTDebut();
    QWidget* principale = a.fen().peer->frame;
    principale->activateWindow();
    QApplication::setActiveWindow(principale);
    a.fen().SetFocus();
    ASSERT_TRUE(a.fen().HasFocus());
    QWidget* graphique = prog().peer->client;
    const QPointF pt(201, Bas() - 118 - 5);
    auto souris = [&](QEvent::Type type, Qt::MouseButton b) {
      // A press gives the window under the mouse the focus before it is delivered.
      if (type != QEvent::MouseButtonRelease) graphique->setFocus(Qt::MouseFocusReason);
      QMouseEvent e(type, pt, graphique->mapToGlobal(pt), b, type == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                    Qt::NoModifier);
      QApplication::sendEvent(graphique, &e);
    };
    if (droit) {
      souris(QEvent::MouseButtonPress, Qt::RightButton);
      souris(QEvent::MouseButtonRelease, Qt::RightButton);
    } else {
      souris(QEvent::MouseButtonPress, Qt::LeftButton);
      souris(QEvent::MouseButtonRelease, Qt::LeftButton);
      souris(QEvent::MouseButtonDblClick, Qt::LeftButton);
      souris(QEvent::MouseButtonRelease, Qt::LeftButton);
    }
    ASSERT_EQ(a.ui().dialogsSeen.size(), 1u);  // opened, then cancelled
    ASSERT_EQ(prog().pLotSelect, p);
    QWidget* cible = QApplication::focusWidget();
    ASSERT_NE(cible, nullptr);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent e(type, Qt::Key_Delete, Qt::NoModifier);
      QApplication::sendEvent(cible, &e);
    }
    EXPECT_EQ(programme().listeProd.nbNoeud(), 0);
    EXPECT_EQ(prog().pLotSelect, nullptr);
    programme().InitProg();
    a.ui().Clear();
  }
}

// Rows taller than the chart window: a vertical bar reaches them, the rows stay measured from the
// chart's bottom edge, which starts in view; the horizontal scroll keeps its range and unit.
TEST_F(FenProgTest, DefilementVerticalQuandLesLignesDepassent) {
  TLot* m = AInstant(programme(), RecMatiere(acier, 3), 500);  // diamond on the entry's row, 162
  prog().MisAJourDefilement();
  QScrollBar* vbar = prog().peer->box->vbar;
  ASSERT_NE(vbar, nullptr);
  EXPECT_EQ(prog().Scroller->YRange, 0);
  EXPECT_FALSE(vbar->isVisible());
  EXPECT_EQ(prog().GetBas(), Bas());

  mere().MoveWindow(0, 0, 600, 150, true);
  const int h = Bas(), w = prog().GetClientRect().right;
  ASSERT_LT(h, 162 + 24);
  EXPECT_TRUE(vbar->isVisible());
  EXPECT_GT(prog().Scroller->YRange, 0);
  EXPECT_EQ(prog().Scroller->YPos, prog().Scroller->YRange);  // the time axis in view
  EXPECT_EQ(prog().Scroller->XUnit, 5);
  EXPECT_EQ(prog().Scroller->XRange, (1050 - w) / 5);
  TBitmap& s = Peint();
  for (int x = 80; x < 200; ++x) EXPECT_EQ(s.GetPixel(x, h - 30), NOIR_) << x;  // time axis

  // Up to the top: the entry's row comes into view; its lot is drawn and clicked there.
  prog().Scroller->ScrollTo(0, 0);
  const int ym = prog().GetBas() - 162 - prog().GetDecalageY();
  ASSERT_GT(ym - 14, 0);
  Peint();
  EXPECT_EQ(s.GetPixel(170, ym - 7), TabCouleur[VERT]);
  prog().WMLButtonDown(170, ym - 7, 0);
  EXPECT_EQ(prog().pLotSelect, m);
  // Every row fits again: no vertical bar.
  mere().MoveWindow(0, 0, 600, 400, true);
  EXPECT_EQ(prog().Scroller->YRange, 0);
  EXPECT_FALSE(vbar->isVisible());
}

// The dialogs in the toolkit's windows, driven by keys and clicks as a user would: what is
// selected when they open, where the focus goes and what Enter does.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "clock/bdtemps.h"
#include "planning/bdlot.h"
#include "platform/dialog.h"
#include "platform/qt_dialogue.h"
#include "programme/lots.h"
#include "support/attente.h"

namespace {

// A dialog open on the screen, as the modal run opens it, without its event loop.
class Ouvert {
 public:
  explicit Ouvert(TDialog& d) : dlg(d), fen(kavqt::FenetreDialogue(d, nullptr)) {
    d.BeginModal();
    fen->show();
    fen->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(fen.get(), LIMITE_ATTENTE_MS)) << "the dialog never became active";
    QApplication::processEvents();
  }
  ~Ouvert() {
    if (dlg.IsOpen()) dlg.CloseWindow(IDCANCEL);
  }
  template <class W>
  W* Widget(const QString& texte = QString()) {
    for (W* w : fen->findChildren<W*>())
      if (texte.isNull() || w->property("text").toString() == texte) return w;
    return nullptr;
  }
  // Keys typed into whatever has the focus.
  void Tape(const char* texte) { QTest::keyClicks(QApplication::focusWidget(), texte); }
  void Entree() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
  TDialog& dlg;
  std::unique_ptr<QDialog> fen;
};

class DialoguesEcran : public ProgTest {};

}  // namespace

TEST_F(DialoguesEcran, LaListeNeChoisitRienPourLUtilisateur) {
  // First creation: nothing chosen, and the list that takes the focus chooses nothing either.
  LotStruct ls;
  ls.typeLot = LOT_PROD;
  ls.typeEvent = EVENT_INSTANT;
  ls.taille = 5;
  {
    TBDLotProd d(&a.fen(), "SAISIE_LOT_PROD", &ls, &a.fen().listeImage);
    Ouvert o(d);
    auto* liste = o.Widget<QListWidget>();
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 2);
    liste->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(liste->hasFocus());
    EXPECT_TRUE(liste->selectedItems().isEmpty());
    EXPECT_EQ(d.Item(ID_LOT_LISTE_PROD)->GetSelIndex(), -1);
    a.ui().Clear();
    o.Entree();  // OK without a choice says what is missing, and the dialog stays
    EXPECT_TRUE(d.IsOpen());
    ASSERT_EQ(a.ui().boxes.size(), 1u);
    EXPECT_EQ(a.ui().boxes[0].text, "Choisissez un poste de production dans la liste");
    EXPECT_EQ(ls.pPoste, nullptr);
  }
  // Modification of the lot on the second station: that entry only.
  ls.pPoste = fraise;
  TBDLotProd d(&a.fen(), "SAISIE_LOT_PROD", &ls, &a.fen().listeImage);
  Ouvert o(d);
  auto* liste = o.Widget<QListWidget>();
  liste->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(liste->selectedItems().size(), 1);
  EXPECT_EQ(liste->row(liste->selectedItems().front()), 1);
  // The keyboard still chooses: the row above.
  QTest::keyClick(liste, Qt::Key_Up);
  EXPECT_EQ(d.Item(ID_LOT_LISTE_PROD)->GetSelIndex(), 0);
  o.Entree();
  EXPECT_EQ(d.Result(), IDOK);
  EXPECT_EQ(ls.pPoste, tour);
}

TEST_F(DialoguesEcran, LesBoutonsRadioMettentLeCurseurDansLeurChamp) {
  struct {
    const char* radio;
    int champ;
  } cas[] = {{"à l'instant  :", ID_LOT_T}, {"quand", ID_LOT_NB_PIECES}};
  for (auto& c : cas) {
    LotStruct ls;
    ls.typeLot = LOT_TRANSFERT;
    ls.typeEvent = EVENT_LOT_FINI;
    ls.pTransfert = l2;
    ls.taille = 3;
    TBDLotTransfert d(&a.fen(), "SAISIE_LOT_TRANSFERT", &ls, &a.fen().listeLiaison);
    Ouvert o(d);
    auto* r = o.Widget<QRadioButton>(QString::fromUtf8(c.radio));
    ASSERT_NE(r, nullptr) << c.radio;
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, r->height() / 2));
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << c.radio;
    o.Tape("50");  // replaces the proposed 0
    EXPECT_EQ(d.GetItemText(c.champ), "50") << c.radio;
    o.Entree();
    EXPECT_FALSE(d.IsOpen()) << c.radio;
    EXPECT_EQ(c.champ == ID_LOT_T ? ls.instant : ls.nbPieces, 50) << c.radio;
  }
}

TEST(DialoguesEcranSaisie, LeTexteProposeEstRemplaceParCeQuOnTape) {
  struct {
    const char* propose;
    const char* tape;
  } cas[] = {{"0", "-3"}, {"0", "7"}, {"20000", "15000"}};
  for (auto& c : cas) {
    TInputDialog d(nullptr, "Trésorerie Initiale", "Entrez un nombre : ", c.propose, 10);
    Ouvert o(d);
    auto* champ = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(champ, nullptr);
    EXPECT_EQ(champ->selectedText().toStdString(), c.propose);
    o.Tape(c.tape);
    o.Entree();
    EXPECT_EQ(d.Result(), IDOK);
    EXPECT_EQ(d.Buffer, c.tape);
  }
}

TEST(DialoguesEcranSaisie, OKEstLeBoutonParDefautDeChaqueDialogue) {
  for (const char* nom : {"SAISIE_LOT_PROD", "SAISIE_LOT_TRANSFERT", "SAISIE_LOT_MATIERE", "SAISIE_TEMPS",
                          "SAISIE_OPER", "SAISIE_LIAISON", "32514"}) {
    TDialog d(nullptr, nom);
    ASSERT_NE(d.Item(IDOK), nullptr) << nom;
    auto fen = kavqt::FenetreDialogue(d, nullptr);
    QPushButton* ok = nullptr;
    for (QPushButton* b : fen->findChildren<QPushButton*>())
      if (b->text() == QString::fromStdString(d.Item(IDOK)->Text)) ok = b;
    ASSERT_NE(ok, nullptr) << nom;
    EXPECT_TRUE(ok->isDefault()) << nom;
  }
  // Enter in the run-until dialog, the focus in a field, accepts the proposed instant.
  int16_t t = 2400;
  TBDTemps d(nullptr, "SAISIE_TEMPS", &t);
  Ouvert o(d);
  ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
  o.Entree();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(d.Result(), IDOK);
}

// The arrow keys go round the launch conditions and choose the one they reach: the explanation
// and the fields follow, as after a click.
TEST_F(DialoguesEcran, LesFlechesChoisissentLaCondition) {
  LotStruct ls;
  ls.typeLot = LOT_PROD;
  ls.typeEvent = EVENT_INSTANT;
  ls.pPoste = tour;
  ls.taille = 5;
  TBDLotProd d(&a.fen(), "SAISIE_LOT_PROD", &ls, &a.fen().listeImage);
  Ouvert o(d);
  auto* instant = o.Widget<QRadioButton>(QString::fromUtf8("à l'instant  :"));
  ASSERT_NE(instant, nullptr);
  instant->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  const struct {
    Qt::Key touche;
    int choisi;
  } cas[] = {{Qt::Key_Down, EVENT_LOT_FINI},
             {Qt::Key_Up, EVENT_INSTANT},
             {Qt::Key_Up, EVENT_LOT_N_FINIES},
             {Qt::Key_Right, EVENT_INSTANT}};
  for (const auto& c : cas) {
    // Back on a radio button: choosing one may put the focus in its field.
    if (!qobject_cast<QRadioButton*>(QApplication::focusWidget())) {
      for (QRadioButton* r : o.fen->findChildren<QRadioButton*>())
        if (r->isChecked()) r->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
    }
    QTest::keyClick(QApplication::focusWidget(), c.touche);
    for (int id : {EVENT_LOT_FINI, EVENT_INSTANT, EVENT_LOT_N_FINIES})
      EXPECT_EQ(d.Item(id)->GetCheck() != 0, id == c.choisi) << c.choisi << " " << id;
    EXPECT_EQ(d.Item(ID_LOT_T)->IsEnabled(), c.choisi == EVENT_INSTANT) << c.choisi;
    EXPECT_EQ(d.Item(ID_LOT_NB_PIECES)->IsEnabled(), c.choisi == EVENT_LOT_N_FINIES) << c.choisi;
  }
  o.Entree();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(ls.typeEvent, EVENT_INSTANT);
}

// Tab stops once on the launch conditions, on the one chosen, whichever it is; the arrow keys
// move inside them. Shift+Tab from a condition's field comes back to that condition.
TEST_F(DialoguesEcran, LesConditionsSontUnSeulArretDeTabulation) {
  struct {
    int evenement;
    const char* coche;
  } cas[] = {{EVENT_INSTANT, "à l'instant  :"}, {EVENT_LOT_FINI, "quand lot fini"}, {EVENT_LOT_N_FINIES, "quand"}};
  for (const auto& c : cas) {
    LotStruct ls;
    ls.typeLot = LOT_PROD;
    ls.typeEvent = c.evenement;
    ls.pPoste = tour;
    ls.taille = 5;
    TBDLotProd d(&a.fen(), "SAISIE_LOT_PROD", &ls, &a.fen().listeImage);
    Ouvert o(d);
    auto* liste = o.Widget<QListWidget>();
    ASSERT_NE(liste, nullptr);
    liste->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Round the whole chain once, back to the list.
    std::vector<std::string> radios;
    for (int i = 0; i < 30; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* f = QApplication::focusWidget();
      if (f == liste) break;
      if (auto* r = qobject_cast<QRadioButton*>(f)) radios.push_back(r->text().toStdString());
    }
    EXPECT_TRUE(liste->hasFocus()) << c.coche;
    EXPECT_EQ(radios, std::vector<std::string>{c.coche}) << c.coche;
    EXPECT_TRUE(d.Item(c.evenement)->GetCheck()) << c.coche;  // Tab chose nothing
  }
  // Another condition chosen by the mouse becomes the stop: Shift+Tab from its field reaches it.
  LotStruct ls;
  ls.typeLot = LOT_PROD;
  ls.typeEvent = EVENT_INSTANT;
  ls.pPoste = tour;
  ls.taille = 5;
  TBDLotProd d(&a.fen(), "SAISIE_LOT_PROD", &ls, &a.fen().listeImage);
  Ouvert o(d);
  auto* quand = o.Widget<QRadioButton>(QString::fromUtf8("quand"));
  ASSERT_NE(quand, nullptr);
  QTest::mouseClick(quand, Qt::LeftButton, {}, QPoint(5, quand->height() / 2));
  ASSERT_EQ(d.FocusId, ID_LOT_NB_PIECES);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), quand);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(qobject_cast<QRadioButton*>(QApplication::focusWidget()), nullptr);
}

// The transfer dialog's list shows the links' whole names (two stations each), several at once,
// without a sideways bar.
TEST_F(DialoguesEcran, LaListeDesTransfertsMontreLesNomsEntiers) {
  TPoste* montage = a.AjouteMontage("Montage", 3, 40, 5, 300, 200);
  TPoste* controle = a.AjouteOperation("Contrôle", 4, 10, 2, 400, 200);
  TPoste* ebavurage = a.AjouteOperation("Ebavurage", 5, 10, 2, 200, 200);
  a.Relie(fraise, montage, 0);
  a.Relie(montage, controle, 0);
  a.Relie(ebavurage, montage, 1);
  LotStruct ls;
  ls.typeLot = LOT_TRANSFERT;
  ls.typeEvent = EVENT_INSTANT;
  TBDLotTransfert d(&a.fen(), "SAISIE_LOT_TRANSFERT", &ls, &a.fen().listeLiaison);
  Ouvert o(d);
  auto* liste = o.Widget<QListWidget>();
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->count(), 6);
  EXPECT_FALSE(liste->horizontalScrollBar()->isVisible());
  const QFontMetrics fm(liste->font());
  for (int i = 0; i < liste->count(); ++i) {
    const QString nom = liste->item(i)->text();
    EXPECT_LE(fm.horizontalAdvance(nom), liste->visualItemRect(liste->item(i)).width()) << nom.toStdString();
    EXPECT_LE(liste->visualItemRect(liste->item(i)).right(), liste->viewport()->width()) << nom.toStdString();
  }
  EXPECT_EQ(liste->item(4)->text().toStdString(), "Montage -> Contrôle");
  EXPECT_GE(liste->viewport()->height() / liste->sizeHintForRow(0), 5);
}

// The play window: its rows, the replay it follows (pixels of the highlighted rows), and the
// changes and deletions of rows that the next replay performs.
#include <gtest/gtest.h>
#include <QApplication>

#include "foundation/outil.h"
#include "planning/bdaction.h"
#include "planning/tfenjeu.h"
#include "programme/jeu.h"
#include "support/atelier.h"

namespace {

class FenJeuTest : public ::testing::Test {
 protected:
  FenJeuTest() {
    a.Tresorerie(10000, 0);
    e = a.AjouteEntree("Acier", 10, 20, 100);
    p = a.AjouteOperation("Tour", 1, 3, 2, 150, 100);
    s = a.AjouteSortie("Vente", 40, 300, 100);
    l0 = a.Relie(e, p);
    l1 = a.Relie(p, s);
    a.fen().WMCommand(92, 0);  // "Partie enregistrée"
  }
  TFenJeu& fj() { return *a.fen().GetFenJeu(); }
  TPerroquet& perroquet() { return *a.fen().GetPerroquet(); }
  void Enregistre(int t, TAction* action) {
    perroquet().Append(new TEA(new TEInstantPile(perroquet().GetPTemps(), t), action));
  }
  std::vector<ActionJeu> Lignes() {
    std::vector<ActionJeu> v;
    LitPerroquet(perroquet(), a.fen().listeImage, a.fen().listeLiaison, v);
    return v;
  }
  // The colour in the middle of the left margin of a row, after a paint pass.
  COLORREF FondLigne(int i) {
    fj().UpdateWindow();
    return fj().Surface().GetPixel(1, TFenJeu::HAUTEUR_ENTETE + i * TFenJeu::HAUTEUR_LIGNE + 8);
  }
  // The row's dialog: types a minute and a quantity, presses a button.
  void QueueSaisie(std::string minute, std::string quantite, int bouton) {
    a.ui().QueueDialog([=](TDialog& d) {
      d.Item(ID_ACTION_MINUTE)->UserSetText(minute);
      if (d.Item(ID_ACTION_QUANTITE)->IsEnabled()) d.Item(ID_ACTION_QUANTITE)->UserSetText(quantite);
      d.Notify(bouton, BN_CLICKED);
      return bouton;
    });
  }

  Atelier a;
  TEntree* e;
  TPoste* p;
  TSortie* s;
  TTransfert *l0, *l1;
};

}  // namespace

// What is not a number of the field's range is refused, not read as 0 or as its leading digits:
// a message in the dialog's name, the dialog open, the focus in the field; the row unchanged.
TEST_F(FenJeuTest, LeDialogueRefuseCeQuiNEstPasUnNombre) {
  a.ui().QueueInput("12");
  a.fen().WMLButtonDown(40, 120, MK_LBUTTON);  // a purchase of 12 at minute 0
  ASSERT_EQ(perroquet().nbNoeud(), 1);
  const std::string minute = "La minute doit être un nombre entier de 0 à 4800.";
  const std::string quantite = "La quantité doit être un nombre entier de 1 à 32767.";
  const struct {
    const char *minute, *quantite;
    std::string message;  // empty: accepted
    int champ;
  } cas[] = {
      {"", "5", minute, ID_ACTION_MINUTE},           {"abc", "5", minute, ID_ACTION_MINUTE},
      {"12abc", "5", minute, ID_ACTION_MINUTE},      {"1.5", "5", minute, ID_ACTION_MINUTE},
      {"-1", "5", minute, ID_ACTION_MINUTE},         {"4801", "5", minute, ID_ACTION_MINUTE},
      {"70000", "5", minute, ID_ACTION_MINUTE},      {"10", "", quantite, ID_ACTION_QUANTITE},
      {"10", "0", quantite, ID_ACTION_QUANTITE},     {"10", "3x", quantite, ID_ACTION_QUANTITE},
      {"10", "40000", quantite, ID_ACTION_QUANTITE}, {" 4800 ", "+7", "", 0},
  };
  for (const auto& c : cas) {
    a.ui().Clear();
    bool ouvert = false;
    int focus = 0;
    std::string instant;
    a.ui().QueueDialog([&](TDialog& d) {
      d.Item(ID_ACTION_MINUTE)->UserSetText(c.minute);
      d.Item(ID_ACTION_QUANTITE)->UserSetText(c.quantite);
      d.Notify(IDOK, BN_CLICKED);
      ouvert = d.IsOpen();
      focus = d.FocusId;
      instant = d.GetItemText(ID_ACTION_INSTANT);
      if (ouvert) d.Notify(IDCANCEL, BN_CLICKED);
      return d.Result();
    });
    fj().SetSelection(0);
    fj().ModifieSelection();
    if (c.message.empty()) {
      EXPECT_FALSE(ouvert) << c.minute;
      EXPECT_TRUE(a.ui().boxes.empty()) << c.minute;
      EXPECT_EQ(Lignes()[0], (ActionJeu{4800, JEU_MATIERE, 0, 7}));
      continue;
    }
    EXPECT_TRUE(ouvert) << c.minute << " " << c.quantite;
    ASSERT_EQ(a.ui().boxes.size(), 1u) << c.minute << " " << c.quantite;
    EXPECT_EQ(a.ui().boxes[0].text, c.message) << c.minute << " " << c.quantite;
    EXPECT_EQ(a.ui().boxes[0].caption, "Action enregistrée");
    EXPECT_EQ(focus, c.champ) << c.minute << " " << c.quantite;
    if (c.champ == ID_ACTION_MINUTE) {
      EXPECT_EQ(instant, "minute de 0 à 4800") << c.minute;
    }
    EXPECT_EQ(Lignes()[0], (ActionJeu{0, JEU_MATIERE, 0, 12})) << c.minute << " " << c.quantite;
  }
}

TEST_F(FenJeuTest, MontreEtCacheParLeMenu) {
  EXPECT_TRUE(fj().IsWindowVisible());
  EXPECT_EQ(fj().GetCaption(), "Partie enregistrée");
  a.fen().WMCommand(92, 0);
  EXPECT_FALSE(fj().IsWindowVisible());
}

TEST_F(FenJeuTest, LignesDesActionsManuelles) {
  // Real manual actions: a purchase, then a send of all at minute 0, a launch at minute 3.
  a.ui().QueueInput("12");
  a.fen().WMLButtonDown(40, 120, MK_LBUTTON);
  a.fen().WMLButtonDown(110, 130, MK_LBUTTON);
  a.JusquA(3);
  a.fen().WMLButtonDown(185, 125, MK_LBUTTON);
  ASSERT_EQ(perroquet().nbNoeud(), 3);
  auto ligne = [&](int i) { return DecritTexteEA(static_cast<TEA*>(perroquet().GetPt(i))); };
  EXPECT_EQ(ligne(0).action, "Matière 1ère");
  EXPECT_EQ(ligne(0).objet, "Acier");
  EXPECT_EQ(ligne(0).quantite, "12");
  EXPECT_EQ(ligne(1).action, "Transfert tout");
  EXPECT_EQ(ligne(1).objet, "Acier -> Tour");
  EXPECT_EQ(ligne(1).quantite, "tout");
  EXPECT_EQ(ligne(2).action, "Lancement Production");
  EXPECT_EQ(ligne(2).objet, "Tour");
  EXPECT_EQ(ligne(2).quantite, "");
  EXPECT_EQ(TexteInstant(2883), "Sem. 2 - Jour 2 - 0 h 3 mn");

  // A press selects the row under it; the selected row is drawn navy.
  const int y1 = TFenJeu::HAUTEUR_ENTETE + TFenJeu::HAUTEUR_LIGNE + 4;
  fj().WMLButtonDown(50, y1, MK_LBUTTON);
  EXPECT_EQ(fj().GetSelection(), 1);
  EXPECT_EQ(FondLigne(1), TabCouleur[BLEU_MARINE]);
  EXPECT_EQ(FondLigne(0), TabCouleur[BLANC]);
  EXPECT_EQ(fj().LigneEn(50, 5), -1);  // the column titles
  EXPECT_EQ(fj().LigneEn(50, TFenJeu::HAUTEUR_ENTETE + 3 * TFenJeu::HAUTEUR_LIGNE + 2), -1);
}

TEST_F(FenJeuTest, SuitLeRejeu) {
  Enregistre(0, new TAMatiere(e, 10));
  Enregistre(0, new TATransfertTout(l0));
  Enregistre(0, new TALanceProd(p));
  Enregistre(40, new TATransfertTout(l1));
  Enregistre(120, new TATransfert(l1, 2));
  EXPECT_EQ(fj().Prochaine(), -1);  // manual mode: nothing is being replayed

  a.ui().QueueAnswer(IDOK);
  Clique(a.temps().pBoutBis);
  ASSERT_EQ(a.temps().GetEtatExec(), BIS);
  EXPECT_EQ(fj().Prochaine(), 0);
  EXPECT_EQ(FondLigne(0), TabCouleur[JAUNE]);
  a.JusquA(1);  // the pairs of minute 0 run during the first tick
  EXPECT_EQ(fj().Prochaine(), 3);
  EXPECT_EQ(FondLigne(3), TabCouleur[JAUNE]);
  EXPECT_EQ(FondLigne(0), TabCouleur[BLANC]);
  // Minutes that replay nothing leave the window as it is.
  fj().UpdateWindow();
  a.JusquA(39);
  EXPECT_FALSE(fj().HasPendingPaint());
  a.JusquA(40);
  EXPECT_TRUE(fj().HasPendingPaint());
  EXPECT_EQ(fj().Prochaine(), 4);
  a.JusquA(120);
  EXPECT_EQ(fj().Prochaine(), -1);
}

TEST_F(FenJeuTest, RejeuSuitLaLigneVisible) {
  for (int t = 0; t < 60; ++t) Enregistre(t * 10, new TATransfertTout(l0));
  a.fen().Show(SW_SHOWNORMAL);      // the toolkit sizes a child shown late only in a shown window
  fj().MoveWindow(0, 0, 400, 120);  // a few rows in sight
  QApplication::processEvents();
  a.ui().QueueAnswer(IDOK);
  Clique(a.temps().pBoutBis);
  a.JusquA(400);
  ASSERT_NE(fj().Scroller, nullptr);
  const int prochaine = fj().Prochaine();
  ASSERT_EQ(prochaine, 41);
  // The next row is among the rows in sight, which the clock moved far down the list.
  const int vus = (fj().GetClientRect().Height() - TFenJeu::HAUTEUR_ENTETE) / TFenJeu::HAUTEUR_LIGNE;
  EXPECT_LE(fj().Scroller->YPos, prochaine);
  EXPECT_GT(fj().Scroller->YPos + vus, prochaine);
  EXPECT_GT(fj().Scroller->YPos, 30);
}

// The keys of a list: Home and End, a page of rows in sight up and down, held at the ends; the
// row chosen stays in sight.
TEST_F(FenJeuTest, LesTouchesDeListeChoisissentLaLigne) {
  for (int t = 0; t < 60; ++t) Enregistre(t * 10, new TATransfertTout(l0));
  a.fen().Show(SW_SHOWNORMAL);
  fj().MoveWindow(0, 0, 400, 120);
  QApplication::processEvents();
  const int vus = (fj().GetClientRect().Height() - TFenJeu::HAUTEUR_ENTETE) / TFenJeu::HAUTEUR_LIGNE;
  ASSERT_GT(vus, 1);
  ASSERT_LT(vus, 20);
  ASSERT_EQ(fj().GetSelection(), -1);
  const struct {
    int touche, ligne;
  } cas[] = {{VK_NEXT, 0}, {VK_NEXT, vus}, {VK_END, 59}, {VK_NEXT, 59},     {VK_PRIOR, 59 - vus},
             {VK_HOME, 0}, {VK_PRIOR, 0},  {VK_DOWN, 1}, {VK_NEXT, 1 + vus}};
  for (const auto& c : cas) {
    fj().WMKeyDown(c.touche);
    EXPECT_EQ(fj().GetSelection(), c.ligne) << c.touche;
    ASSERT_NE(fj().Scroller, nullptr);
    EXPECT_LE(fj().Scroller->YPos, c.ligne) << c.touche;
    EXPECT_GT(fj().Scroller->YPos + vus, c.ligne) << c.touche;
  }
}

TEST_F(FenJeuTest, LigneModifieeOuSupprimeeAvantLeRejeu) {
  Enregistre(0, new TAMatiere(e, 10));
  Enregistre(0, new TATransfertTout(l0));
  Enregistre(0, new TALanceProd(p));
  Enregistre(200, new TATransfertTout(l1));

  // The purchase: 4 pieces instead of 10, at minute 0 still (it keeps its place).
  fj().SetSelection(0);
  QueueSaisie("0", "4", IDOK);
  fj().ModifieSelection();
  EXPECT_EQ(Lignes()[0], (ActionJeu{0, JEU_MATIERE, 0, 4}));
  // The send to the exit moved to minute 100; a launch has no quantity to change.
  fj().SetSelection(3);
  QueueSaisie("100", "", IDOK);
  fj().ModifieSelection();
  EXPECT_EQ(Lignes()[3], (ActionJeu{100, JEU_TRANSFERT_TOUT, 1, 0}));
  // The send of all to the lathe moved after the launch: it goes after the pairs of minute 0.
  fj().SetSelection(1);
  QueueSaisie("0", "", IDOK);
  fj().ModifieSelection();
  QueueSaisie("5", "", IDOK);
  fj().SetSelection(1);
  fj().ModifieSelection();
  EXPECT_EQ(Lignes()[1].type, JEU_LANCE_PROD);
  EXPECT_EQ(Lignes()[2], (ActionJeu{5, JEU_TRANSFERT_TOUT, 0, 0}));
  EXPECT_EQ(fj().GetSelection(), 2);  // the selection follows the row

  // Out of range: a message, the dialog stays open, nothing changes; then Cancel.
  a.ui().Clear();
  a.ui().QueueDialog([](TDialog& d) {
    d.Item(ID_ACTION_MINUTE)->UserSetText("4801");
    d.Notify(IDOK, BN_CLICKED);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.GetItemText(ID_ACTION_INSTANT), "minute de 0 à 4800");
    d.Item(ID_ACTION_MINUTE)->UserSetText("2883");
    EXPECT_EQ(d.GetItemText(ID_ACTION_INSTANT), "Sem. 2 - Jour 2 - 0 h 3 mn");
    d.Notify(IDCANCEL, BN_CLICKED);
    return IDCANCEL;
  });
  fj().ModifieSelection();
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  EXPECT_EQ(a.ui().boxes[0].text, "La minute doit être un nombre entier de 0 à 4800.");
  EXPECT_EQ(Lignes()[2].minute, 5);

  // Deleted: with the dialog's button, and with the Delete key.
  fj().SetSelection(3);
  QueueSaisie("100", "", ID_ACTION_SUPPRIMER);
  fj().ModifieSelection();
  ASSERT_EQ(perroquet().nbNoeud(), 3);
  fj().SetSelection(1);
  fj().WMKeyDown(VK_DELETE);
  EXPECT_EQ(Lignes(), (std::vector<ActionJeu>{{0, JEU_MATIERE, 0, 4}, {5, JEU_TRANSFERT_TOUT, 0, 0}}));

  // The replay performs the edited play: 4 pieces bought, sent at minute 5, never launched.
  a.ui().QueueAnswer(IDOK);
  Clique(a.temps().pBoutBis);
  a.JusquA(100);
  EXPECT_EQ(e->GetImageStruct().prix, 10);
  TresorStruct t{};
  a.tresor().GetTresorStruct(t);
  EXPECT_EQ(t.achats, -40);
  EXPECT_EQ(p->GetPConnexion(0)->n, 4);
  EXPECT_EQ(p->GetEtat(), ARRETE);
}

// The link dialog, run through the scripted user.
#include <gtest/gtest.h>
#include <QDialog>
#include <QLabel>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/bdliaison.h"
#include "platform/qt_dc.h"
#include "platform/qt_dialogue.h"
#include "support/atelier.h"

namespace {

TEST(BDLiaison, TempsDeTransfert) {
  struct Cas {
    const char* texte;  // nullptr: the text is changed to "99", then Cancel
    int attendu;
  } cas[] = {{"15", 15}, {"", 0}, {"-4", -4}, {"7 mn", 7}, {"40000", 32767}, {nullptr, 6}};
  // Each case gets a new workshop, so the link starts again from a time of 6 and no case sees the
  // value an earlier one left.
  for (const Cas& c : cas) {
    Atelier a;
    TEntree* e = a.AjouteEntree("bidule", 10, 20, 100);
    TPoste* p = a.AjouteOperation("PERCAGE", 1, 2, 3, 300, 100);
    TTransfert* l = a.Relie(e, p, 0, 6);
    std::vector<std::string> vus;
    // Queued before Execute, which runs it while the dialog is open; the texts are copied into vus
    // there and compared once the dialog has closed.
    a.ui().QueueDialog([&](TDialog& d) {
      vus = {d.Template.caption, d.GetItemText(ID_POSTE_DEBUT), d.GetItemText(ID_POSTE_FIN),
             d.GetItemText(ID_TPS_TRANSFERT)};
      // The edit to 99 followed by Cancel must leave the link at 6: the field reaches the link
      // through OK alone.
      if (!c.texte) {
        d.Item(ID_TPS_TRANSFERT)->UserSetText("99");
        d.Notify(IDCANCEL, BN_CLICKED);
        return IDCANCEL;
      }
      // The text is read as a leading number held to 16 bits: "7 mn" gives 7, an empty field 0,
      // and 40000 stops at 32767.
      d.Item(ID_TPS_TRANSFERT)->UserSetText(c.texte);
      d.Notify(IDOK, BN_CLICKED);
      return IDOK;
    });
    TBDLiaison dlg(&a.fen(), "SAISIE_LIAISON", l);
    EXPECT_EQ(dlg.Execute(), c.texte ? IDOK : IDCANCEL);
    EXPECT_EQ(vus, (std::vector<std::string>{"Saisie d'un transfert", "Poste de début: bidule",
                                             "Poste de fin: PERCAGE", "6"}));
    EXPECT_EQ(l->GetTempsTransfert(), c.attendu) << (c.texte ? c.texte : "annulé");
    WINDOWPLACEMENT wp;
    a.fen().GetWindowPlacement(&wp);
    EXPECT_EQ(dlg.Position, (POINT{wp.rcNormalPosition[0] + 20, wp.rcNormalPosition[1] + 30}));
  }
}

// After OK the link's label shows the new time when the parameters are displayed.
TEST(BDLiaison, LeLibelleMontreLeNouveauTemps) {
  Atelier a;
  TEntree* e = a.AjouteEntree("E", 10, 20, 100);
  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 300, 100);
  a.Relie(e, p, 0, 6);
  a.fen().WMCommand(42, 0);  // teacher mode shows the parameters
  a.ui().QueueDialog([](TDialog& d) {
    d.Item(ID_TPS_TRANSFERT)->UserSetText("15");
    d.Notify(IDOK, BN_CLICKED);
    return IDOK;
  });
  // The point lies between the two stations, on the link; press, release, then double click is the
  // order in which Windows sends these messages.
  a.fen().WMLButtonDown(120, 130, MK_LBUTTON);
  a.fen().WMLButtonUp(120, 130, 0);
  a.fen().WMLButtonDblClk(120, 130, MK_LBUTTON);
  std::vector<std::string> textes;
  // The hook holds a reference to the local textes, so it is removed right after the painting,
  // before the list goes away.
  SetTextHook([&](const TTextDrawn& t) { textes.push_back(t.text); });
  a.Peint();
  SetTextHook(nullptr);
  EXPECT_NE(std::find(textes.begin(), textes.end(), "15"), textes.end());
  // Whole texts are compared, and the stations' own values (1, 2, 3, 100) are neither 6 nor 15, so
  // a match can only come from the link's label.
  EXPECT_EQ(std::find(textes.begin(), textes.end(), "6"), textes.end());
}

}  // namespace

// On the screen, a start station's name of 29 characters is read whole on its line: the label
// and the dialog widen; a short one leaves the dialog as its template draws it.
TEST(BDLiaison, UnLongNomDePosteSeLitEnEntier) {
  for (const char* nom : {"bidule", "Tournage et fraisage de l'axe"}) {
    SCOPED_TRACE(nom);
    Atelier a;
    TEntree* e = a.AjouteEntree(nom, 10, 20, 100);
    TPoste* p = a.AjouteOperation("PERCAGE", 1, 2, 3, 300, 100);
    TTransfert* l = a.Relie(e, p, 0, 6);
    TBDLiaison dlg(&a.fen(), "SAISIE_LIAISON", l);
    std::unique_ptr<QDialog> fen = kavqt::FenetreDialogue(dlg, nullptr);
    // Read before BeginModal, which fills in the texts and may widen the window; later it would no
    // longer be the template's width.
    const int largeurModele = fen->width();
    dlg.BeginModal();
    const QString texte = QString::fromUtf8("Poste de début: ") + QString::fromUtf8(nom);
    QLabel* debut = nullptr;
    for (QLabel* lb : fen->findChildren<QLabel*>())
      if (lb->text() == texte) debut = lb;
    ASSERT_NE(debut, nullptr);
    EXPECT_GE(debut->width(), debut->fontMetrics().horizontalAdvance(texte));
    // The margin on the right is at least the one on the left: starting at x 10 in a window 300
    // wide, the label may reach 290.
    EXPECT_LE(debut->geometry().right(), fen->width() - debut->x());
    if (std::string(nom) == "bidule") EXPECT_EQ(fen->width(), largeurModele);
    else EXPECT_GT(fen->width(), largeurModele);
    // Execute is not used here, so the test itself closes what BeginModal opened.
    dlg.CloseWindow(IDCANCEL);
  }
}

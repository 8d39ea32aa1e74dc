// The main window's menu commands: options, stored layout, treasury parameters, lots.
#include <gtest/gtest.h>

#include <memory>

#include "planning/tfenprog.h"
#include "platform/dialog.h"
#include "platform/menu_bar.h"
#include "reports/bilan.h"
#include "reports/tfenhist.h"
#include "support/atelier.h"

namespace {

bool Coche(Atelier& a, int commande) { return a.fen().menu->IsChecked(commande); }

// The teacher mode switches the connections and the parameters on and off, and their check
// marks follow: the next "Connexions visibles" or "Voir Paramètres" does what its mark says.
TEST(Commandes, ProfAllumeEtEteintMetLesCochesDesOptionsAuDiapason) {
  Atelier a;
  TFenPrinc& f = a.fen();
  EXPECT_FALSE(Coche(a, 41));  // in step with the option, off at start
  f.etat = 3;
  f.WMCommand(42, 0);
  EXPECT_EQ(f.prof, 1);
  EXPECT_TRUE(Coche(a, 42));
  EXPECT_EQ(f.coVisible, 1);
  EXPECT_EQ(f.voirParam, 1);
  EXPECT_TRUE(Coche(a, 41));
  EXPECT_TRUE(Coche(a, 27));
  f.WMCommand(41, 0);  // the connections hidden, as the mark promised
  EXPECT_EQ(f.coVisible, 0);
  EXPECT_FALSE(Coche(a, 41));
  f.WMCommand(42, 0);
  EXPECT_EQ(f.prof, 0);
  EXPECT_EQ(f.coVisible, 0);
  EXPECT_EQ(f.voirParam, 0);
  EXPECT_FALSE(Coche(a, 42));
  EXPECT_FALSE(Coche(a, 41));
  EXPECT_FALSE(Coche(a, 27));
  f.WMCommand(27, 0);  // and shown again from there
  EXPECT_EQ(f.voirParam, 1);
  EXPECT_TRUE(Coche(a, 27));
  EXPECT_EQ(f.etat, 3);
}

TEST(Commandes, GrilleEtParametres) {
  Atelier a;
  TFenPrinc& f = a.fen();
  ASSERT_TRUE(Coche(a, 40));
  f.WMCommand(40, 0);
  EXPECT_EQ(f.grille, 0);
  EXPECT_FALSE(Coche(a, 40));
  EXPECT_EQ(f.Arrondi(37), 37);
  f.WMCommand(40, 0);
  EXPECT_EQ(f.Arrondi(37), 35);

  // Parameters on while the clock runs pause it; off does not restart it.
  a.Message();
  ASSERT_EQ(a.temps().pAffTemps->enMarche, 1);
  f.WMCommand(27, 0);
  EXPECT_EQ(f.voirParam, 1);
  EXPECT_EQ(a.temps().pAffTemps->enMarche, 0);
  f.WMCommand(27, 0);
  EXPECT_EQ(f.voirParam, 0);
  EXPECT_FALSE(Coche(a, 27));
  EXPECT_EQ(a.temps().pAffTemps->enMarche, 0);
}

TEST(Commandes, TresorerieInitialeEtDepenses) {
  struct Cas {
    const char* init;  // nullptr: Cancel
    const char* depenses;
    int32_t tresorInit, depensesAttendues;
  } cas[] = {
      // Amounts beyond 16 bits are kept whole (9 characters at most are typed).
      {"40000", "3000", 40000, 3000},
      {"50000", "-5", 50000, -5},
      {"999999999", "-99999999", 999999999, -99999999},
      {"12a", "x", 12, 0},
      {nullptr, "700", 8000, 700},
      {"900", nullptr, 900, 1500},
  };
  for (const Cas& c : cas) {
    Atelier a;
    a.Tresorerie(8000, 1500);
    a.tresor().Ajoute(-300);
    std::vector<std::string> vus;
    auto saisie = [&](const char* texte) {
      a.ui().QueueDialog([texte, &vus](TDialog& d) {
        vus.push_back(d.Template.caption + "|" + d.GetItemText(4091) + "|" + d.GetItemText(4090));
        if (!texte) {
          d.Notify(IDCANCEL, BN_CLICKED);
          return IDCANCEL;
        }
        d.Item(4090)->UserSetText(texte);
        d.Notify(IDOK, BN_CLICKED);
        return IDOK;
      });
    };
    saisie(c.init);
    saisie(c.depenses);
    a.fen().WMCommand(34, 0);
    ASSERT_EQ(vus.size(), 2u);
    EXPECT_EQ(vus[0], "Trésorerie Initiale|Entrez un nombre : |8000");
    EXPECT_EQ(vus[1], "Depense Opérationnelles|Entrez un nombre : |1500");
    TresorStruct s{};
    a.tresor().GetTresorStruct(s);
    EXPECT_EQ(s.tresorInit, c.tresorInit) << (c.init ? c.init : "annulé");
    EXPECT_EQ(s.depenses, c.depensesAttendues);
    EXPECT_EQ(s.tresor, c.tresorInit);  // written back in every case, which resets the treasury
  }
}

TEST(Commandes, DispositionMemoriseeDesFenetres) {
  Atelier a;
  TFenPrinc& f = a.fen();
  TWindow* fenetres[6] = {f.pFenTemps, f.pFenMach, f.pFenTresor, f.pFenMereBilan, f.pFenHisto, f.pFenMereProg};
  const int commandes[6] = {20, 22, 21, 23, 24, 25};
  // No layout stored yet: the command puts the windows back at their start-up places, shown.
  RECT avant = f.pFenTresor->GetWindowRect();
  f.pFenTresor->MoveWindow(300, 200, 120, 90);
  f.WMCommand(24, 0);  // the history hidden through its menu item
  ASSERT_FALSE(f.pFenHisto->IsWindowVisible());
  f.WMCommand(26, 0);
  EXPECT_EQ(f.pFenTresor->GetWindowRect(), avant);
  for (TWindow* w : fenetres) EXPECT_TRUE(w->IsWindowVisible());
  for (int c : commandes) EXPECT_TRUE(Coche(a, c)) << c;

  // Leaving the teacher mode stores the layout.
  f.WMCommand(42, 0);
  f.pFenHisto->Show(SW_HIDE);
  f.WMCommand(42, 0);
  EXPECT_EQ(f.placement[4].showCmd, SW_HIDE);
  EXPECT_EQ(f.placement[2].rcNormalPosition[0], avant.left);
  EXPECT_EQ(f.placement[2].rcNormalPosition[1], avant.top);

  f.pFenTresor->MoveWindow(300, 200, 120, 90);
  f.pFenHisto->Show(SW_SHOWNORMAL);  // by other means: the check mark stays as it was
  f.WMCommand(20, 0);
  ASSERT_FALSE(Coche(a, 20));
  f.WMCommand(26, 0);
  EXPECT_EQ(f.pFenTresor->GetWindowRect(), avant);
  EXPECT_FALSE(f.pFenHisto->IsWindowVisible());
  EXPECT_TRUE(f.pFenTemps->IsWindowVisible());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Coche(a, commandes[i]), i != 4) << commandes[i];
}

TEST(Commandes, Lots) {
  Atelier a;
  TFenPrinc& f = a.fen();
  EXPECT_EQ(f.lotStructProd.typeLot, 2);
  EXPECT_EQ(f.lotStructTransfert.typeLot, 3);
  EXPECT_EQ(f.lotStructMatiere.typeLot, 1);
  for (const LotStruct* l : {&f.lotStructProd, &f.lotStructTransfert, &f.lotStructMatiere}) {
    EXPECT_EQ(l->typeEvent, 264);
    EXPECT_EQ(l->automatique, l == &f.lotStructTransfert ? 1 : 0);
    EXPECT_EQ(l->taille, 0);
  }
  // Each creation command opens its dialog; cancelled, nothing is created and nothing sounds.
  for (int c : {70, 71, 72}) f.WMCommand(c, 0);
  ASSERT_EQ(a.ui().dialogsSeen.size(), 3u);
  EXPECT_EQ(a.ui().dialogsSeen[0].name, "SAISIE_LOT_PROD");
  EXPECT_EQ(a.ui().dialogsSeen[1].name, "SAISIE_LOT_TRANSFERT");
  EXPECT_EQ(a.ui().dialogsSeen[2].name, "SAISIE_LOT_MATIERE");
  EXPECT_TRUE(a.ui().beeps.empty());

  TPoste* p = a.AjouteOperation("P", 1, 2, 3, 100, 100);
  // Confirmed, the lot joins the programme with the standard beep, and the record keeps the
  // values for the next creation.
  a.ui().QueueDialog([](TDialog& d) {
    d.Item(290)->UserSelect(0);
    d.Item(260)->UserSetText("4");
    d.Notify(IDOK, BN_CLICKED);
    return IDOK;
  });
  f.WMCommand(70, 0);
  ASSERT_EQ(f.pProgramme->listeProd.nbNoeud(), 1);
  EXPECT_EQ(a.ui().BeepCount(-1), 1);
  EXPECT_EQ(f.lotStructProd.taille, 4);
  EXPECT_EQ(f.lotStructProd.pPoste, p);
  f.pProgramme->InitProg();
  LotStruct ls{};
  ls.typeLot = LOT_PROD;
  ls.taille = 2;
  ls.typeEvent = 264;
  ls.pPoste = p;
  f.pFenProg->Ajoute(&ls);
  ASSERT_EQ(f.pProgramme->listeProd.nbNoeud(), 1);
  // As if just loaded: unchanged, the command asks its own question only.
  f.pProgramme->RetientProgramme();
  a.ui().QueueAnswer(IDCANCEL);
  f.WMCommand(75, 0);
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  EXPECT_EQ(a.ui().boxes[0].text, "Confirmer la destruction de TOUS les lots ?");
  EXPECT_EQ(a.ui().boxes[0].caption, " Initialisation programme");
  EXPECT_EQ(a.ui().boxes[0].icon, (unsigned)MB_ICONQUESTION);
  EXPECT_EQ(a.ui().boxes[0].buttons, (unsigned)MB_OKCANCEL);
  EXPECT_EQ(f.pProgramme->listeProd.nbNoeud(), 1);
  f.WMCommand(75, 0);
  EXPECT_EQ(f.pProgramme->listeProd.nbNoeud(), 0);
}

}  // namespace

// The print commands reach their documents (the tests run without a printer: each asks for a PDF).
TEST(Commandes, Impression) {
  Atelier a;
  const struct {
    int commande;
    const char* document;
  } cas[] = {{15, "KAV : Atelier"}, {16, "KAV : Programmation"}, {17, "KAV : Historique"}, {18, "KAV : Machines"}};
  for (auto& c : cas) {
    a.ui().QueueAnswer(IDCANCEL);
    a.fen().WMCommand(c.commande, 0);
    ASSERT_FALSE(a.ui().boxes.empty());
    EXPECT_EQ(a.ui().boxes.back().caption, c.document);
  }
}

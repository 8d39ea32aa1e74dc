// The balance as the user sees it: the three buttons, the caption, and where every text of the
// pane is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/qt_dc.h"
#include "reports/bilan.h"
#include "support/atelier.h"

namespace {

constexpr COLORREF NOIR_RGB = RGB(0, 0, 0);

// Every text drawn on one window's surface, with its box in surface pixels.
class Textes {
 public:
  explicit Textes(TWindow& w) : cible(&w.Surface()) {
    SetTextHook([this](const TTextDrawn& t) {
      if (t.target == cible) vus.push_back(t);
    });
  }
  ~Textes() { SetTextHook({}); }
  const TTextDrawn* Cherche(const std::string& texte) const {
    for (const TTextDrawn& t : vus)
      if (t.text == texte) return &t;
    return nullptr;
  }
  // Left edges of the texts standing on the line y (bottom on y), left to right.
  std::vector<int> Colonnes(int y) const {
    std::vector<int> x;
    for (const TTextDrawn& t : vus)
      if (t.box.bottom == y) x.push_back(t.box.left);
    std::sort(x.begin(), x.end());
    return x;
  }
  std::vector<TTextDrawn> vus;

 private:
  const TBitmap* cible;
};

void Clique(TButton* b) {
  b->WMLButtonDown(5, 5, MK_LBUTTON);
  b->WMLButtonUp(5, 5, 0);
}

void Peins(TWindow* w) {
  w->Invalidate(true);
  w->UpdateWindow();
}

class BilanFenetre : public ::testing::Test {
 protected:
  TFenMereBilan* mere() { return at.fen().pFenMereBilan; }
  TFenBilan* pane() { return at.fen().pFenBilan; }
  // A frame tall enough to show the rows on its surface.
  void Agrandit() {
    at.fen().Show(SW_SHOWNORMAL);
    mere()->MoveWindow(312, 10, 338, 650);
    TApplication::ProcessMessages();
    ASSERT_GT(pane()->GetClientRect().bottom, 500);
  }
  Atelier at;
};

TEST_F(BilanFenetre, BoutonsEtLegende) {
  at.Tresorerie(10000, 3000);
  at.AjouteOperation("P", 1, 10, 20, 100, 10);
  const struct {
    TButton* bouton;
    int id, x;
    const char* texte;
  } boutons[] = {{mere()->pBoutMisAJour, 400, 0, "Mise à jour"},
                 {mere()->pBoutSemaine1, 401, 110, "1ère Semaine"},
                 {mere()->pBoutSemaine2, 402, 220, "2ème Semaine"}};
  for (const auto& b : boutons) {
    EXPECT_EQ(b.bouton->Attr.Id, b.id);
    EXPECT_EQ(b.bouton->Title, b.texte);
    EXPECT_EQ(b.bouton->GetWindowRect(), (RECT{b.x, -1, b.x + 110, 21})) << b.texte;
  }
  // The pane fills the frame below the buttons from the start.
  const RECT c = mere()->GetClientRect();
  EXPECT_EQ(pane()->GetWindowRect(), (RECT{-1, 20, c.right + 1, c.bottom + 1}));

  // Minute 0: the current snapshot, week 1 day 1, and no load yet.
  {
    Textes textes(*pane());
    Clique(mere()->pBoutMisAJour);
    Peins(pane());
    EXPECT_EQ(pane()->GetBilan(), mere()->GetBilan(0));
    EXPECT_EQ(mere()->GetCaption(), "Bilan  : Sem. : 1 - Jour : 1  -  0 h 0 mn");
    const TTextDrawn* machine = textes.Cherche("Machine N°1");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(textes.Colonnes(machine->box.bottom), (std::vector<int>{26, 110, 190}));
    int zeros = 0;
    for (const TTextDrawn& t : textes.vus) zeros += t.text == "0%";
    EXPECT_EQ(zeros, 2);
  }
  EXPECT_EQ(at.ui().beeps.size(), 0u);

  // Weeks not taken yet: a beep each, and the pane keeps what it showed.
  Clique(mere()->pBoutSemaine1);
  Clique(mere()->pBoutSemaine2);
  EXPECT_EQ(at.ui().BeepCount(0), 2);
  EXPECT_EQ(pane()->GetBilan(), mere()->GetBilan(0));
  EXPECT_EQ(mere()->GetCaption(), "Bilan  : Sem. : 1 - Jour : 1  -  0 h 0 mn");

  // Only "Mise à jour" takes a snapshot; the week ones are those the tick took.
  at.JusquA(2400 + 60 * 3 + 7);
  Clique(mere()->pBoutSemaine1);
  EXPECT_EQ(at.ui().BeepCount(0), 2);
  EXPECT_EQ(pane()->GetBilan(), mere()->GetBilan(1));
  EXPECT_EQ(mere()->GetCaption(), "Bilan  : Sem. : 2 - Jour : 1  -  0 h 0 mn");
  EXPECT_EQ(mere()->GetBilan(0)->GetTemps(), 0);
  Clique(mere()->pBoutMisAJour);
  EXPECT_EQ(mere()->GetCaption(), "Bilan  : Sem. : 2 - Jour : 1  -  3 h 7 mn");
  Clique(mere()->pBoutSemaine2);
  EXPECT_EQ(at.ui().BeepCount(0), 3);
  EXPECT_EQ(pane()->GetBilan(), mere()->GetBilan(0));
}

TEST_F(BilanFenetre, MontantsFinanciers) {
  at.Tresorerie(10000, 1000);
  TEntree* e = at.AjouteEntree("E", 100, 10, 10);
  e->Achete(12);
  at.JusquA(2400);
  Textes textes(*pane());
  Clique(mere()->pBoutSemaine1);
  Peins(pane());
  // Values right-aligned at 160 with their bottom on the line.
  const struct {
    int y;
    const char* texte;
  } valeurs[] = {{35, "7800"}, {50, "10000"}, {65, "______"}, {80, "-2200"},
                 {110, "0"},   {125, "1200"}, {140, "1000"}};
  for (const auto& v : valeurs) {
    bool vu = false;
    for (const TTextDrawn& t : textes.vus)
      if (t.box.right == 160 && t.box.bottom == v.y) {
        EXPECT_EQ(t.text, v.texte) << v.y;
        vu = true;
      }
    EXPECT_TRUE(vu) << v.texte;
  }
  const TTextDrawn* titre = textes.Cherche(" Bilan Financier ");
  ASSERT_NE(titre, nullptr);
  EXPECT_EQ(titre->box.bottom, 20);
  EXPECT_NEAR((titre->box.left + titre->box.right) / 2, pane()->GetClientRect().right / 2, 1);
  // The title's rule runs across the whole pane.
  const TBitmap& s = pane()->Surface();
  EXPECT_EQ(s.GetPixel(0, 20), NOIR_RGB);
  EXPECT_EQ(s.GetPixel(pane()->GetClientRect().right - 1, 20), NOIR_RGB);
  EXPECT_NE(s.GetPixel(0, 21), NOIR_RGB);
}

// One row per station, the workshop's order reversed, from y 215: counts only where a point exists.
TEST_F(BilanFenetre, ComptesParGenreDePoste) {
  at.Tresorerie(10000, 0);
  TEntree* e = at.AjouteEntree("E", 10, 10, 10);
  TPoste* op = at.AjouteOperation("Op", 1, 10, 20, 100, 10);
  TPoste* mo = at.AjouteMontage("Mo", 2, 10, 20, 200, 10);
  TSortie* s = at.AjouteSortie("S", 50, 300, 10);
  e->Achete(4);
  op->SetN(op->GetPConnexion(0), 3);
  mo->SetN(mo->GetPConnexion(1), 6);
  s->SetN(s->GetPConnexion(0), 2);
  Agrandit();
  Textes textes(*pane());
  Clique(mere()->pBoutMisAJour);
  Peins(pane());
  const struct {
    int y;
    std::vector<int> colonnes;  // name, counts, total
  } lignes[] = {
      {215, {26, 110, 250}}, {230, {26, 110, 130, 190, 250}}, {245, {26, 110, 190, 250}}, {260, {26, 190, 250}}};
  for (const auto& l : lignes) EXPECT_EQ(textes.Colonnes(l.y), l.colonnes) << l.y;
  auto texteEn = [&](int x, int y) {
    for (const TTextDrawn& t : textes.vus)
      if (t.box.left == x && t.box.bottom == y) return t.text;
    return std::string("?");
  };
  EXPECT_EQ(texteEn(26, 215), "S");
  EXPECT_EQ(texteEn(110, 215), " 2 ");
  EXPECT_EQ(texteEn(130, 230), " 6 ");
  EXPECT_EQ(texteEn(110, 245), " 3 ");
  EXPECT_EQ(texteEn(190, 260), " 4 ");  // bought, waiting at the output
  EXPECT_EQ(texteEn(250, 260), "4");
  // The colour box of a row: 20 x 15 ending on the row's line, in the station's colour.
  const TBitmap& px = pane()->Surface();
  EXPECT_EQ(px.GetPixel(5, 200), TabCouleur[JAUNE]);
  EXPECT_EQ(px.GetPixel(24, 214), TabCouleur[JAUNE]);
  EXPECT_NE(px.GetPixel(25, 214), TabCouleur[JAUNE]);
  EXPECT_NE(px.GetPixel(5, 199), TabCouleur[JAUNE]);
}

// Where the sales and the machines begin: after the stations, the pieces on the links, the
// longer of the exit and entry columns.
TEST(BilanPositions, PartiesSuccessives) {
  const struct { int sorties, entrees, enTransfert; } cas[] = {{1, 1, 0}, {1, 1, 2}, {3, 1, 0}, {1, 3, 0}, {0, 0, 0}};
  for (const auto& c : cas) {
    Atelier a;
    a.Tresorerie(10000, 0);
    std::vector<TEntree*> entrees;
    for (int i = 0; i < c.entrees; ++i) entrees.push_back(a.AjouteEntree("E", 10, 10, 10 + 60 * i));
    for (int i = 0; i < c.sorties; ++i) a.AjouteSortie("S", 10, 300, 10 + 60 * i);
    TPoste* p = a.AjouteOperation("P", 7, 1, 1, 150, 10);
    if (c.enTransfert) {
      TTransfert* l = a.Relie(entrees[0], p, 0, 50);
      entrees[0]->Achete(c.enTransfert);
      l->Transfert(c.enTransfert);
    }
    TFenBilan* vue = a.fen().pFenBilan;
    Textes textes(*vue);
    Clique(a.fen().pFenMereBilan->pBoutMisAJour);
    Peins(vue);
    const int nbPostes = c.sorties + c.entrees + 1;
    const int derniere = 215 + 15 * (nbPostes - 1);
    const TTextDrawn* transfert = textes.Cherche("Pièces en cours de transfert : 2 ");
    const TTextDrawn* ventes = textes.Cherche(" Ventes - Achats");
    const TTextDrawn* machines = textes.Cherche("Taux de charge des machines");
    const TTextDrawn* machine = textes.Cherche("Machine N°7");
    ASSERT_TRUE(ventes && machines && machine);
    EXPECT_EQ(transfert != nullptr, c.enTransfert != 0);
    if (transfert) {
      EXPECT_EQ(transfert->box.bottom, derniere + 30);
    }
    EXPECT_EQ(ventes->box.bottom, derniere + (c.enTransfert ? 60 : 45));
    const int premiere = ventes->box.bottom + 45;
    const TTextDrawn* tete = textes.Cherche("Achat Matière 1ère");
    ASSERT_NE(tete, nullptr);
    EXPECT_EQ(tete->box.left, 190);
    EXPECT_EQ(tete->box.bottom, ventes->box.bottom + 15);
    // Machine title 15 below the row after the longer column.
    const int lignes = std::max(c.sorties, c.entrees);
    EXPECT_EQ(machines->box.bottom, premiere + 15 * lignes + 15);
    if (c.sorties == 3) {
      EXPECT_EQ(machines->box.bottom, premiere + 30 + 30);  // 30 below the third exit
    }
    EXPECT_EQ(textes.Cherche("% Production")->box.left, 110);
    EXPECT_EQ(textes.Cherche("% Réglage")->box.left, 190);
    EXPECT_EQ(machine->box.bottom, machines->box.bottom + 45);
    // The drawing's height: the last machine row plus 25.
    EXPECT_EQ(vue->etendue, machine->box.bottom + 25);
    EXPECT_EQ(vue->CalculEtendue(), vue->etendue);
  }
}

TEST_F(BilanFenetre, EtendueEtDefilement) {
  EXPECT_EQ(pane()->CalculEtendue(), 260);
  // Nothing shown: nothing drawn.
  {
    Textes textes(*pane());
    Peins(pane());
    EXPECT_TRUE(textes.vus.empty());
  }
  for (int i = 0; i < 5; ++i) at.AjouteOperation("P", i + 1, 1, 1, 10 + 60 * i, 10);
  at.AjouteSortie("S", 10, 10, 100);
  Clique(mere()->pBoutMisAJour);
  // 215 + 6 rows, sales, one exit, machine heads, 5 machines, 10.
  EXPECT_EQ(pane()->etendue, 215 + 90 + 75 + 15 + 60 + 75 + 10);
  const int h = pane()->GetClientRect().bottom;
  EXPECT_EQ(pane()->Scroller->YUnit, 5);
  EXPECT_EQ(pane()->Scroller->YRange, (pane()->etendue - h) / 5);
  EXPECT_EQ(pane()->Scroller->XRange, 0);
  // Sizing the pane follows the height of the drawing.
  pane()->WMSize(SIZE_RESTORED, 300, 200);
  EXPECT_EQ(pane()->Scroller->YRange, (pane()->etendue - 200) / 5);
  pane()->WMSize(SIZE_RESTORED, 300, 900);
  EXPECT_EQ(pane()->Scroller->YRange, 0);
  // Scrolled, the drawing moves up by the position.
  pane()->WMSize(SIZE_RESTORED, 300, 100);
  pane()->Scroller->ScrollTo(0, 4);
  Textes textes(*pane());
  Peins(pane());
  const TTextDrawn* titre = textes.Cherche(" Etat des Stocks ");
  ASSERT_NE(titre, nullptr);
  EXPECT_EQ(titre->box.bottom, 170 - 20);
}

// A new workshop empties the rows: the pane shown follows at once.
TEST_F(BilanFenetre, ViderLesLignesDuBilanAffiche) {
  at.AjouteOperation("P", 1, 1, 1, 10, 10);
  at.AjouteSortie("S", 10, 100, 10);
  Clique(mere()->pBoutMisAJour);
  EXPECT_EQ(pane()->etendue, 215 + 30 + 75 + 15 + 60 + 15 + 10);
  mere()->VideListe();
  EXPECT_EQ(pane()->etendue, 215 + 75 + 60 + 10);
  Textes textes(*pane());
  pane()->UpdateWindow();
  EXPECT_EQ(textes.Cherche("P"), nullptr);
  EXPECT_NE(textes.Cherche(" Bilan Financier "), nullptr);
}

// The user may change the frame's height only; maximized it takes the main window's height and
// keeps its column. The pane always fills the frame below the buttons.
TEST_F(BilanFenetre, Dimensionnement) {
  at.fen().Show(SW_SHOWNORMAL);
  TApplication::ProcessMessages();
  const RECT zone = at.fen().GetClientRect();
  auto paneSousLesBoutons = [&] {
    const RECT c = mere()->GetClientRect();
    EXPECT_EQ(pane()->GetWindowRect(), (RECT{-1, 20, c.right + 1, c.bottom + 1}));
  };
  mere()->MoveWindow(300, 50, 500, 300);
  TApplication::ProcessMessages();
  EXPECT_EQ(mere()->GetWindowRect(), (RECT{300, 50, 638, 350}));
  paneSousLesBoutons();

  mere()->Show(SW_SHOWMAXIMIZED);
  TApplication::ProcessMessages();
  EXPECT_EQ(mere()->GetWindowRect(), (RECT{300, 0, 638, zone.bottom}));
  paneSousLesBoutons();

  mere()->Show(SW_RESTORE);
  TApplication::ProcessMessages();
  EXPECT_EQ(mere()->GetWindowRect(), (RECT{300, 50, 638, 350}));
  paneSousLesBoutons();
  EXPECT_EQ(pane()->GetClientRect().bottom, mere()->GetClientRect().bottom - 19);
}

}  // namespace

// A week's snapshot taken again (a new run reaching minute 2400) while the pane shows it: the
// pane shows the new figures at once, not the last run's until something covers it.
TEST_F(BilanFenetre, LeBilanDeLaSemaineAfficheSuitSaNouvellePrise) {
  at.Tresorerie(10000, 0);
  at.AjouteSortie("S", 10, 100, 10);
  at.fen().pFenTemps->SetTemps(2400);
  mere()->MisAJour(1);
  Clique(mere()->pBoutSemaine1);
  Peins(pane());
  at.fen().tresor.Ajoute(2345);
  Textes textes(*pane());
  mere()->MisAJour(1);
  pane()->UpdateWindow();
  EXPECT_NE(textes.Cherche("12345"), nullptr);
  // Another snapshot than the one shown changes nothing on screen.
  textes.vus.clear();
  mere()->MisAJour(2);
  pane()->UpdateWindow();
  EXPECT_TRUE(textes.vus.empty());
}

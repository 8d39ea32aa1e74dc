// The machine occupation chart: rows, axes and texts on the window's surface, the live column of
// the tick, the fixed height and the sizing, and the same drawing on another context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/capture.h"
#include "platform/metrics.h"
#include "platform/qt_dc.h"
#include "support/atelier.h"

namespace {

const COLORREF NOIR_ = TabCouleur[NOIR], BLANC_ = TabCouleur[BLANC];

// The strings drawn on one bitmap while it lives.
class Textes {
 public:
  explicit Textes(const TBitmap* cible) {
    SetTextHook([this, cible](const TTextDrawn& t) {
      if (t.target == cible) vus.push_back(t);
    });
  }
  ~Textes() { SetTextHook({}); }
  std::vector<TTextDrawn> Nommes(const std::string& texte) const {
    std::vector<TTextDrawn> r;
    for (auto& t : vus)
      if (t.text == texte) r.push_back(t);
    return r;
  }
  std::vector<TTextDrawn> vus;
};

class Occupation : public ::testing::Test {
 protected:
  // Child windows follow their sizes only inside a shown main window.
  void SetUp() override { a.fen().Show(SW_SHOWNORMAL); }
  TFenMach& fen() { return *a.fen().GetFenMach(); }
  // Wide enough for the whole chart, at the height the window keeps.
  void Elargit() {
    RECT r = fen().GetWindowRect();
    fen().MoveWindow(r.left, r.top, 1100, r.Height());
  }
  TBitmap& Peint() {
    fen().Invalidate(true);
    fen().UpdateWindow();
    if (const char* f = std::getenv("KAV_CAPTURE_MACH")) SavePng(fen().Surface(), f);
    return fen().Surface();
  }
  int Bas() { return fen().GetClientRect().bottom; }
  // A lathe on machine 1 with pieces waiting, launched now: set-up for 20 minutes, then production.
  TPoste* Tour() {
    TPoste* p = a.AjouteOperation("Tour", 1, 20, 5, 100, 100);
    p->SetN(p->GetPConnexion(0), 100);
    return p;
  }
  Atelier a;
};

struct Pixel {
  int x, dy;  // dy from the row's baseline
  COLORREF c;
};

void VerifiePixels(const TBitmap& b, int y, const std::vector<Pixel>& attendus) {
  for (const Pixel& p : attendus)
    EXPECT_EQ(b.GetPixel(p.x, y + p.dy), p.c) << "x " << p.x << ", baseline " << (p.dy >= 0 ? "+" : "") << p.dy;
}

}  // namespace

TEST_F(Occupation, ColonnesDeReglageEtDeProductionDuneMachine) {
  TPoste* tour = Tour();
  a.Ajoute(Operation("Fraise", 2, 10, 5, ROUGE), 250, 100);  // machine 2, never launched
  tour->LanceProd();
  a.JusquA(100);
  // Machine 2 came second among the stations: it is first in the list, the lowest row.
  ASSERT_EQ(fen().GetListeMach()->GetNumMachine(0), 2);
  TMachine* m = fen().GetListeMach()->GetMachine(1);
  ASSERT_EQ(m->GetOccup(5), -1);
  ASSERT_EQ(m->GetOccup(15), -1);
  ASSERT_EQ(m->GetOccup(50), 1);
  Elargit();
  const TBitmap& b = Peint();
  const int y = Bas() - 118;
  const COLORREF bleu = TabCouleur[BLEU];

  std::vector<Pixel> attendus;
  // Minute 5, the first column of the station: a black line from the top of the bar down to 9
  // below the baseline, before the name.
  for (int dy = -14; dy <= 9; ++dy) attendus.push_back({71, dy, NOIR_});
  attendus.push_back({71, -15, BLANC_});
  attendus.push_back({71, 10, BLANC_});
  // Minute 10, set-up: black on the baseline and every other pixel, the colour between.
  for (int j = 0; j < 7; ++j) {
    attendus.push_back({72, -2 * j, NOIR_});
    attendus.push_back({72, -2 * j - 1, bleu});
  }
  attendus.push_back({72, -14, NOIR_});
  attendus.push_back({72, -15, BLANC_});
  // Minute 50, production: a full bar between a black baseline and a black top.
  attendus.push_back({80, 0, NOIR_});
  for (int dy = -13; dy <= -1; ++dy) attendus.push_back({80, dy, bleu});
  attendus.push_back({80, -14, NOIR_});
  attendus.push_back({80, -15, BLANC_});
  // Minute 100 is the last tick: nothing after it.
  attendus.push_back({90, -1, bleu});
  attendus.push_back({91, -1, BLANC_});
  VerifiePixels(b, y, attendus);
  // The idle machine's row holds only the graduation's dots on its baseline.
  VerifiePixels(b, Bas() - 74, {{80, 0, BLANC_}, {80, -1, BLANC_}, {90, 0, NOIR_}, {91, 0, BLANC_}});
}

TEST_F(Occupation, SansMachineSeulsLesAxesEtLaGraduation) {
  a.AjouteEntree("Acier", 10, 20, 100);
  EXPECT_EQ(fen().GetNbMachine(), 0);
  Elargit();
  ASSERT_EQ(Bas(), 2 * 44);
  Textes textes(&fen().Surface());
  const TBitmap& b = Peint();
  const int bas = Bas(), axe = bas - 30;

  std::vector<Pixel> attendus = {
      // The vertical axis stops short of 30 from the top; the time axis ends at minute 4800.
      {70, 0, NOIR_},
      {70, -27, NOIR_},
      {70, -28, BLANC_},
      {71, 0, NOIR_},
      {1029, 0, NOIR_},
      {1030, 0, NOIR_},
      {1031, 0, BLANC_},
      // Minute 100: three pixels above the axis, and a dot on the first row's baseline.
      {90, -3, NOIR_},
      {90, -4, BLANC_},
      {90, 1, BLANC_},
      {90, -44, NOIR_},
      {91, -44, BLANC_},
      // Minute 500: three more above; minute 480, the end of day 1: six below.
      {170, -6, NOIR_},
      {170, -7, BLANC_},
      {166, 6, NOIR_},
      {166, 7, BLANC_},
      {166, -1, BLANC_},
      // Minute 4800 is a day and a hundred but not a five hundred.
      {1030, 6, NOIR_},
      {1030, -3, NOIR_},
      {1030, -4, BLANC_},
  };
  VerifiePixels(b, axe, attendus);

  EXPECT_TRUE(textes.Nommes("MACH N°0  : ").empty());
  auto minutes = textes.Nommes("minutes"), jours = textes.Nommes("jours");
  ASSERT_EQ(minutes.size(), 1u);
  EXPECT_EQ(minutes[0].box.right, 60);
  EXPECT_EQ(minutes[0].box.bottom, bas - 40);
  ASSERT_EQ(jours.size(), 1u);
  EXPECT_EQ(jours[0].box.right, 60);
  EXPECT_EQ(jours[0].box.top, bas - 20);
  auto centre = [](const TTextDrawn& t) { return (t.box.left + t.box.right) / 2; };
  for (int jour = 0; jour <= 10; ++jour) {
    auto t = textes.Nommes(std::to_string(jour));
    ASSERT_FALSE(t.empty()) << jour;
    EXPECT_EQ(t.back().box.top, bas - 20) << jour;
    EXPECT_NEAR(centre(t.back()), jour * 96 + 70, 1) << jour;
  }
  for (int m = 500; m <= 4500; m += 500) {
    auto t = textes.Nommes(std::to_string(m));
    ASSERT_EQ(t.size(), 1u) << m;
    EXPECT_EQ(t[0].box.bottom, bas - 40) << m;
    EXPECT_NEAR(centre(t[0]), m / 5 + 70, 1) << m;
  }
  // Day numbers 0 to 10, minute labels 500 to 4500 (none for 0), the two axis names.
  EXPECT_EQ(textes.vus.size(), 11u + 9u + 2u);
}

TEST_F(Occupation, LaHauteurSuitLeNombreDeMachinesLaPremiereEnBas) {
  const int cadre = GetSystemMetrics(SM_CYHSCROLL) + GetSystemMetrics(SM_CYCAPTION) +
                    2 * GetSystemMetrics(SM_CYFRAME);
  ASSERT_GT(GetSystemMetrics(SM_CYCAPTION), 0);
  a.AjouteEntree("Acier", 10, 20, 100);
  const int machines[] = {5, 7, 9, 7};
  int n = 0;
  for (int numero : machines) {
    a.AjouteOperation("P", numero, 1, 1, 100 + 60 * n, 100);
    ++n;
    const int attendu = fen().GetNbMachine();
    EXPECT_EQ(Bas(), (attendu + 2) * 44) << n;
    EXPECT_EQ(fen().GetWindowRect().Height(), (attendu + 2) * 44 + cadre) << n;
    EXPECT_EQ(fen().GetHauteurFixe(), (attendu + 2) * 44 + cadre) << n;
  }
  ASSERT_EQ(fen().GetNbMachine(), 3);
  Textes textes(&fen().Surface());
  Peint();
  const int bas = Bas();
  struct {
    const char* label;
    int base;
  } rangs[] = {{"MACH N°9  : ", bas - 74}, {"MACH N°7  : ", bas - 118}, {"MACH N°5  : ", bas - 162}};
  for (auto& r : rangs) {
    auto t = textes.Nommes(r.label);
    ASSERT_EQ(t.size(), 1u) << r.label;
    EXPECT_EQ(t[0].box.left, 5) << r.label;
    EXPECT_EQ(t[0].box.bottom, r.base) << r.label;
  }
}

TEST_F(Occupation, LaColonneEnDirectAuxSeulesMinutesMultiplesDeCinq) {
  TPoste* tour = Tour();
  a.JusquA(5);
  tour->LanceProd();  // set-up from minute 6: the column of minute 5 stays empty
  const TBitmap& b = Peint();
  ASSERT_FALSE(fen().HasPendingPaint());
  const int y = Bas() - 74;
  Textes textes(&b);

  a.JusquA(9);
  ASSERT_EQ(fen().GetListeMach()->GetMachine(0)->GetOccup(9), -1);
  // Minutes 6 to 9 are recorded, but no column is drawn for them.
  VerifiePixels(b, y, {{71, -1, BLANC_}, {71, -14, BLANC_}, {72, -1, BLANC_}, {72, 0, BLANC_}});
  EXPECT_TRUE(textes.vus.empty());

  a.Message();
  ASSERT_EQ(a.Minute(), 10);
  EXPECT_FALSE(fen().HasPendingPaint()) << "drawn at the tick, not by a paint pass";
  VerifiePixels(b, y,
                {{72, 0, NOIR_},
                 {72, -1, NOIR_},
                 {72, -14, NOIR_},
                 {72, 9, NOIR_},
                 {72, -15, BLANC_},
                 {72, 10, BLANC_},
                 {73, -1, BLANC_}});
  auto noms = textes.Nommes("Tour");
  ASSERT_EQ(noms.size(), 1u);
  EXPECT_EQ(noms[0].box.left, 73);
  EXPECT_EQ(noms[0].box.top, y + 1);
  // Live, the name is in the stock variable-width font; a repaint writes it in the kit's font.
  TBitmap essai(10, 10);
  TQtDC mesure(essai);
  mesure.SelectObject(GetStockFont(ANSI_VAR_FONT));
  const SIZE direct = mesure.GetTextExtent("Tour");
  Font.Select(mesure, NORMAL);
  const SIZE peint = mesure.GetTextExtent("Tour");
  ASSERT_NE(direct, peint);
  EXPECT_EQ(noms[0].box.right - noms[0].box.left, direct.cx);
  EXPECT_EQ(noms[0].box.bottom - noms[0].box.top, direct.cy);

  a.JusquA(15);
  VerifiePixels(b, y,
                {{73, 0, NOIR_}, {73, -1, TabCouleur[BLEU]}, {73, -2, NOIR_}, {73, -14, NOIR_}, {74, -1, BLANC_}});
  a.JusquA(30);
  // Minute 30, in production.
  VerifiePixels(b, y, {{76, -1, TabCouleur[BLEU]}, {76, -2, TabCouleur[BLEU]}, {76, -14, NOIR_}});
  EXPECT_EQ(textes.Nommes("Tour").size(), 1u) << "the same station writes its name once";

  // Scrolled by two units, the live column lands ten pixels to the left.
  fen().Scroller->ScrollTo(2, 0);
  fen().UpdateWindow();
  noms = textes.Nommes("Tour");
  ASSERT_EQ(noms.size(), 2u);
  EXPECT_EQ(noms[1].box.left, 63);
  EXPECT_EQ(noms[1].box.right - noms[1].box.left, peint.cx);
  a.JusquA(35);
  VerifiePixels(b, y, {{67, -1, TabCouleur[BLEU]}, {68, -1, BLANC_}, {62, 9, NOIR_}});
}

TEST_F(Occupation, LesNomsSeulementAuxChangementsDePoste) {
  a.Ajoute(Operation("A", 3, 1, 1, VERT), 100, 100);
  a.Ajoute(Operation("B", 3, 1, 1, ROUGE), 200, 100);
  struct {
    int debut, fin, code;
  } plages[] = {{100, 200, 1}, {200, 300, 2}, {300, 400, -2}, {400, 500, 1}};
  for (auto& p : plages)
    for (int t = p.debut; t < p.fin; ++t) fen().GetListeMach()->SetTabOccup(t, 3, (char)p.code);
  Elargit();
  const int y = Bas() - 74;
  for (int passe = 0; passe < 2; ++passe) {
    Textes textes(&fen().Surface());
    const TBitmap& b = Peint();
    std::vector<std::pair<std::string, int>> noms;
    for (auto& t : textes.vus)
      if (t.text == "A" || t.text == "B") {
        noms.push_back({t.text, t.box.left});
        EXPECT_EQ(t.box.top, y + 1);
      }
    const std::vector<std::pair<std::string, int>> attendus = {{"A", 91}, {"B", 111}, {"A", 151}};
    EXPECT_EQ(noms, attendus) << "pass " << passe;
    VerifiePixels(b, y,
                  {{90, 9, NOIR_},
                   {89, 9, BLANC_},
                   {110, 9, NOIR_},
                   {150, 9, NOIR_},
                   // B's set-up follows its production without a new name.
                   {130, 9, BLANC_},
                   {130, -1, TabCouleur[ROUGE]},
                   {130, -2, NOIR_},
                   {100, -1, TabCouleur[VERT]},
                   {120, -1, TabCouleur[ROUGE]},
                   {169, -1, TabCouleur[VERT]},
                   {170, -1, BLANC_}});
  }
}

TEST_F(Occupation, LImpressionDessineLesMemesMarquesAuTrait) {
  TPoste* tour = Tour();
  a.Ajoute(Operation("Fraise", 1, 2, 3, ROUGE), 250, 100);
  tour->LanceProd();
  a.JusquA(200);
  const RECT page{0, 0, 1100, 600};

  TBitmap pixels(1100, 600), traits(1100, 600);
  {
    TQtDC dc(pixels);
    fen().Print(dc, page, 0);
  }
  {
    TQtDC dc(traits);
    fen().Print(dc, page, 1);
  }
  // Rows and axes stand on the rectangle's bottom edge.
  EXPECT_EQ(pixels.GetPixel(72, 600 - 74 - 1), TabCouleur[BLEU]);
  EXPECT_EQ(pixels.GetPixel(72, 600 - 74 - 2), NOIR_);
  EXPECT_EQ(pixels.GetPixel(600, 570), NOIR_);
  int differences = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 1100; ++x) differences += pixels.GetPixel(x, y) != traits.GetPixel(x, y);
  EXPECT_EQ(differences, 0) << "strokes of one pixel are the same marks";

  // On a page scaled twice, strokes are two pixels wide where single pixels stay single.
  auto largeur = [&](int impression) {
    TBitmap page2(2200, 1200);
    TQtDC dc(page2);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1100, 600);
    dc.SetViewportExt(2200, 1200);
    fen().Print(dc, page, impression);
    // Ten columns of production, minutes 375 to 420.
    int n = 0;
    for (int x = 2 * 75; x < 2 * 85; ++x) n += page2.GetPixel(x, 2 * (600 - 74 - 6)) == TabCouleur[BLEU];
    // The graduation of minute 500 just under the axis, at x = 170.
    int g = 0;
    for (int x = 2 * 170 - 2; x <= 2 * 170 + 2; ++x) g += page2.GetPixel(x, 2 * (570 - 5)) == NOIR_;
    return std::pair{n, g};
  };
  EXPECT_EQ(largeur(0), std::pair(10, 1));
  EXPECT_EQ(largeur(1), std::pair(20, 2));
}

TEST_F(Occupation, SeuleLaLargeurSuitLUtilisateurMaximiseeSurToutLaLargeur) {
  a.AjouteOperation("Tour", 1, 20, 5, 100, 100);
  const int h = fen().GetHauteurFixe(), cx = GetSystemMetrics(SM_CXFRAME);
  fen().MoveWindow(10, 300, 500, 300);
  EXPECT_EQ(fen().GetWindowRect(), (RECT{10, 300, 510, 300 + h}));
  EXPECT_EQ(fen().GetClientRect().right, 500 - 2 * cx);
  EXPECT_EQ(fen().Scroller->XRange, (1050 - (500 - 2 * cx)) / 5);

  const int largeurPrinc = a.fen().GetClientRect().right;
  fen().Show(SW_SHOWMAXIMIZED);
  ASSERT_TRUE(fen().IsZoomed());
  EXPECT_EQ(fen().GetWindowRect(), (RECT{0, 300, largeurPrinc, 300 + h}));
  EXPECT_EQ(fen().Scroller->XRange, std::max(0, (1050 - largeurPrinc) / 5));

  fen().Show(SW_RESTORE);
  EXPECT_EQ(fen().GetWindowRect(), (RECT{10, 300, 510, 300 + h})) << "restored to where it was";
  EXPECT_EQ(fen().Scroller->XRange, (1050 - (500 - 2 * cx)) / 5);
}

TEST_F(Occupation, RAZEtReconstructionEffacentLeDessin) {
  TPoste* tour = Tour();
  tour->LanceProd();
  Elargit();
  a.JusquA(50);
  const TBitmap& b = Peint();
  const int y = Bas() - 74;
  ASSERT_EQ(b.GetPixel(80, y - 1), TabCouleur[BLEU]);

  a.fen().RAZFenPrinc();
  EXPECT_TRUE(fen().HasPendingPaint());
  fen().UpdateWindow();
  EXPECT_EQ(b.GetPixel(80, y - 1), BLANC_);
  EXPECT_EQ(b.GetPixel(71, y + 9), BLANC_);

  tour->SetN(tour->GetPConnexion(0), 100);  // the reset emptied the stations
  tour->LanceProd();
  a.JusquA(50);
  ASSERT_EQ(b.GetPixel(80, y - 1), TabCouleur[BLEU]);
  a.AjouteSortie("Vente", 10, 400, 100);  // a rebuild, the same rows
  EXPECT_TRUE(fen().HasPendingPaint());
  fen().UpdateWindow();
  EXPECT_EQ(b.GetPixel(80, y - 1), BLANC_);
}

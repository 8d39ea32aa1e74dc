// Printed pages, checked on pages in memory and on PDF files: never on a real printer.
#include "reports/impression.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/commandes_impression.h"
#include "platform/imprimante.h"
#include "platform/qt_dc.h"
#include "programme/lots.h"
#include "reports/tfenhist.h"
#include "reports/tfenmach.h"
#include "support/atelier.h"

namespace fs = std::filesystem;

namespace {

constexpr COLORREF NOIR_RGB = RGB(0, 0, 0);

// Texts drawn on pages (the target of a page is null).
class TextesImprimes {
 public:
  TextesImprimes() {
    SetTextHook([this](const TTextDrawn& t) {
      if (!t.target) vus.push_back(t);
    });
  }
  ~TextesImprimes() { SetTextHook({}); }
  const TTextDrawn* Cherche(const std::string& texte) const {
    for (const TTextDrawn& t : vus)
      if (t.text == texte) return &t;
    return nullptr;
  }
  std::vector<TTextDrawn> vus;
};

bool EstUnPdf(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  char tete[5] = {};
  f.read(tete, 4);
  return f && std::strcmp(tete, "%PDF") == 0 && fs::file_size(p) > 1000;
}

class Impression : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier = fs::temp_directory_path() / ("kav_impression_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dossier);
    fs::create_directories(dossier);
  }
  void TearDown() override {
    SetSourceImprimante(TSourceImprimante::Aucune);
    fs::remove_all(dossier);
  }
  fs::path dossier;
  Atelier at;
};

// The logical page fills 240 x 150 mm from 20 mm in, at whole pixels per millimetre on each
// axis; the title stands centred just below it.
TEST_F(Impression, PageAtelierSurLaFeuille) {
  const struct {
    int largeur, hauteur, mmX, mmY, parMmX, parMmY;
  } feuilles[] = {{3300, 2400, 280, 203, 11, 11}, {1400, 700, 280, 200, 5, 3}};
  for (const auto& f : feuilles) {
    TextesImprimes textes;
    auto page = TImprimante::SurImage(f.largeur, f.hauteur, f.mmX, f.mmY);
    ASSERT_TRUE(page);
    PageAtelier(at.fen().nomFichier, at.fen().GetListeImage(), at.fen().GetListeLiaison(), page->DC());
    page->Termine();
    const TBitmap b = page->Page();
    const int gauche = 20 * f.parMmX, haut = 20 * f.parMmY;
    const int droite = gauche + 240 * f.parMmX, bas = haut + 150 * f.parMmY;
    // Grey page outlined with the black default pen, a unit wide.
    const int milieu = (haut + bas) / 2;
    EXPECT_EQ(b.GetPixel(gauche, milieu), NOIR_RGB) << f.largeur;
    EXPECT_EQ(b.GetPixel(droite - 1, milieu), NOIR_RGB);
    EXPECT_EQ(b.GetPixel(gauche + 10, haut), NOIR_RGB);
    EXPECT_EQ(b.GetPixel(gauche + 10, bas - 1), NOIR_RGB);
    EXPECT_EQ(b.GetPixel(gauche + 10, haut + 10), TabCouleur[GRIS_CLAIR]);
    EXPECT_EQ(b.GetPixel(droite - 10, bas - 10), TabCouleur[GRIS_CLAIR]);
    EXPECT_EQ(b.GetPixel(droite + 3, milieu), RGB(255, 255, 255));
    EXPECT_EQ(b.GetPixel(gauche - 3, milieu), RGB(255, 255, 255));
    // An unsaved workshop prints an empty path.
    const TTextDrawn* titre = textes.Cherche("Atelier : ");
    ASSERT_NE(titre, nullptr);
    EXPECT_EQ(titre->box.top, bas);
    EXPECT_NEAR((titre->box.left + titre->box.right) / 2.0, gauche + 120 * f.parMmX, 1.0);
  }
}

// Stations in teacher display (their parameters), then links.
TEST_F(Impression, AtelierEnModeProf) {
  at.Tresorerie(10000, 0);
  TEntree* e = at.AjouteEntree("Acier", 30, 100, 100);
  TPoste* p = at.AjouteOperation("Tour", 1, 25, 4, 300, 100);
  at.Relie(e, p, 0, 7);
  e->Achete(3);
  std::strcpy(at.fen().nomFichier, "/tmp/usine.kav");
  TextesImprimes textes;
  auto page = TImprimante::SurImage(3300, 2400, 280, 203);
  PageAtelier(at.fen().nomFichier, at.fen().GetListeImage(), at.fen().GetListeLiaison(), page->DC());
  page->Termine();
  EXPECT_NE(textes.Cherche("Atelier : /tmp/usine.kav"), nullptr);
  EXPECT_NE(textes.Cherche("30 FF"), nullptr);  // the entry's price
  EXPECT_NE(textes.Cherche(" 25 "), nullptr);   // the station's set-up time
  EXPECT_NE(textes.Cherche("7"), nullptr);      // the link's transfer time
  // The page is scaled: the entry's 50 x 50 units stand 220 + 3.3 x pixels across.
  const TBitmap b = page->Page();
  auto verts = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += b.GetPixel(x, y) == TabCouleur[VERT];
    return n;
  };
  EXPECT_GT(verts(220 + 330, 220 + 275, 220 + 495, 220 + 413), 1000);
  EXPECT_EQ(verts(100, 100, 150, 150), 0);
}

// On paper every dot of the history is a whole logical unit, not a printer pixel.
TEST_F(Impression, PageHistorique) {
  at.Tresorerie(13000, 0);  // 300 per unit: the initial treasury 43 units above the axis
  at.JusquA(10);
  TextesImprimes textes;
  auto page = TImprimante::SurImage(3300, 2400, 280, 203);
  PageHistorique(*at.fen().pFenHisto, page->DC());
  page->Termine();
  const TBitmap b = page->Page();
  // Logical (x, y) maps to device (220 + x * 2.4, 220 + y * 2.75), rounded.
  auto dx = [](int x) { return 220 + (x * 2640 * 2 + 1100) / 2200; };
  auto dy = [](int y) { return 220 + (y * 1650 * 2 + 600) / 1200; };
  const int axe = 600 - 30;
  // The point of minute 5 at (51, axis - 43) covers its whole unit.
  for (int x = dx(51); x < dx(52); ++x)
    for (int y = dy(axe - 43); y < dy(axe - 42); ++y) EXPECT_EQ(b.GetPixel(x, y), NOIR_RGB) << x << "," << y;
  EXPECT_NE(b.GetPixel(dx(51), dy(axe - 44)), NOIR_RGB);
  // The time axis from x 50 to 1010, and the graduation's five dots left of the money axis.
  EXPECT_EQ(b.GetPixel(dx(600), dy(axe)), NOIR_RGB);
  EXPECT_EQ(b.GetPixel(dx(1009), dy(axe)), NOIR_RGB);
  EXPECT_NE(b.GetPixel(dx(1011), dy(axe)), NOIR_RGB);
  for (int x = dx(45); x < dx(50); ++x) EXPECT_EQ(b.GetPixel(x, dy(axe) + 1), NOIR_RGB) << x;
  const TTextDrawn* titre = textes.Cherche("Historique de trésorerie");
  ASSERT_NE(titre, nullptr);
  EXPECT_EQ(titre->box.top, 220 + 1650);
  EXPECT_NEAR((titre->box.left + titre->box.right) / 2.0, 220 + 1320, 1.0);
  const TTextDrawn* jours = textes.Cherche("jours");
  ASSERT_NE(jours, nullptr);
  EXPECT_EQ(jours->box.right, dx(40));
  EXPECT_EQ(jours->box.top, dy(axe + 10));
}

// The machine chart on the page of 1100 x 600, its marks drawn with pens.
TEST_F(Impression, PageMachines) {
  at.Tresorerie(10000, 0);
  TPoste* p = at.AjouteOperation("Tour", 1, 25, 4, 300, 100);
  at.AjouteOperation("Fraise", 2, 25, 4, 300, 200);
  p->SetN(p->GetPConnexion(0), 50);
  p->LanceProd();
  at.JusquA(300);
  TextesImprimes textes;
  auto page = TImprimante::SurImage(3300, 2400, 280, 203);
  PageMachines(*at.fen().pFenMach, page->DC());
  page->Termine();
  const TTextDrawn* titre = textes.Cherche("Occupation Machines");
  ASSERT_NE(titre, nullptr);
  EXPECT_EQ(titre->box.top, 220 + 1650);
  EXPECT_NEAR((titre->box.left + titre->box.right) / 2.0, 220 + 1320, 1.0);
  EXPECT_NE(textes.Cherche("Tour"), nullptr);
  // Machine 1 is the second row (baseline 600 - 118); minute 100 produces at x 90.
  const TBitmap b = page->Page();
  const int x = 220 + 90 * 2640 / 1100, y = 220 + (482 - 7) * 1650 / 600;
  int bleus = 0;
  for (int dx = -1; dx <= 1; ++dx) bleus += b.GetPixel(x + dx, y) == TabCouleur[BLEU];
  EXPECT_GE(bleus, 2);
  // Production bars are full on paper as on screen: no gap between the five-minute columns
  // (production from minute 30 to 226: x 76 to 115), at every height of the bar.
  auto px = [](int lx) { return 220 + lx * 2640 / 1100; };
  auto py = [](int ly) { return 220 + ly * 1650 / 600; };
  for (int ly = 482 - 13; ly <= 482 - 1; ++ly)
    for (int dx = px(80); dx < px(110); ++dx)
      ASSERT_EQ(b.GetPixel(dx, py(ly) + 1), TabCouleur[BLEU]) << dx << "," << ly;
  // The set-up (minutes 1 to 25: x 70 to 74) stays hatched: black and colour rows alternate.
  for (int j = 0; j < 7; ++j) {
    EXPECT_EQ(b.GetPixel(px(72) + 1, py(482 - 2 * j) + 1), NOIR_RGB) << j;
    EXPECT_EQ(b.GetPixel(px(72) + 1, py(482 - 2 * j - 1) + 1), TabCouleur[BLEU]) << j;
  }
}

// The programme chart with the programme file's path in its title.
TEST_F(Impression, PageProgramme) {
  at.Tresorerie(10000, 0);
  TPoste* p = at.AjouteOperation("Tour", 1, 20, 4, 300, 100);
  TFenProg& prog = *at.fen().pFenProg;
  AInstant(*prog.GetProgramme(), RecProd(p, 10), 100);
  prog.GetProgramme()->MisAJourTDebut();
  prog.GetProgramme()->nomFichier = "/tmp/plan.prg";
  TextesImprimes textes;
  auto page = TImprimante::SurImage(3300, 2400, 280, 203);
  PageProgramme(prog, page->DC());
  page->Termine();
  const TTextDrawn* titre = textes.Cherche("Programmation : /tmp/plan.prg");
  ASSERT_NE(titre, nullptr);
  EXPECT_EQ(titre->box.top, 220 + 1650);
  EXPECT_NEAR((titre->box.left + titre->box.right) / 2.0, 220 + 1320, 1.0);
  const TTextDrawn* machine = textes.Cherche("MACH N°1");
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(machine->box.right, 220 + 60 * 2640 / 1100);
}

// Without a printer the user is asked, and the document goes to the PDF file chosen.
TEST_F(Impression, SansImprimanteUnFichierPdf) {
  at.Tresorerie(10000, 0);
  at.JusquA(20);
  const fs::path chemin = dossier / "historique";

  // Declined: no file is asked for.
  at.ui().QueueAnswer(IDCANCEL);
  EXPECT_FALSE(ImprimeHistorique(at.fen()));
  ASSERT_EQ(at.ui().boxes.size(), 1u);
  const TScriptedUi::Box box = at.ui().boxes[0];
  EXPECT_EQ(box.caption, "KAV : Historique");
  EXPECT_EQ(box.buttons, (unsigned)MB_OKCANCEL);
  EXPECT_EQ(box.icon, (unsigned)MB_ICONQUESTION);
  EXPECT_TRUE(at.ui().fileTitles.empty());

  // No file chosen.
  at.ui().Clear();
  at.ui().QueueAnswer(IDOK);
  at.ui().QueueFileCancel();
  EXPECT_FALSE(ImprimeHistorique(at.fen()));
  EXPECT_EQ(at.ui().fileTitles.size(), 1u);
  EXPECT_TRUE(fs::is_empty(dossier));

  // A file: the suffix is added, the page drawn into it.
  at.ui().Clear();
  at.ui().QueueAnswer(IDOK);
  at.ui().QueueFileName(chemin.string());
  {
    TextesImprimes textes;
    EXPECT_TRUE(ImprimeHistorique(at.fen()));
    EXPECT_NE(textes.Cherche("Historique de trésorerie"), nullptr);
  }
  EXPECT_EQ(at.ui().boxes.size(), 1u);
  EXPECT_TRUE(EstUnPdf(dossier / "historique.pdf"));

  // A file that cannot be written is reported, not taken for printed.
  at.ui().Clear();
  at.ui().QueueAnswer(IDOK);
  at.ui().QueueFileName((dossier / "absent" / "atelier.pdf").string());
  EXPECT_FALSE(ImprimeAtelier(at.fen()));
  ASSERT_EQ(at.ui().boxes.size(), 2u);
  EXPECT_EQ(at.ui().boxes[0].caption, "KAV : Atelier");
  EXPECT_EQ(at.ui().boxes[1].caption, "KAV : Atelier");
  EXPECT_EQ(at.ui().boxes[1].icon, (unsigned)MB_ICONEXCLAMATION);
  EXPECT_NE(at.ui().boxes[1].text.find("atelier.pdf"), std::string::npos);
}

// A PDF file that exists already is written over only once the user agrees, as the program's
// own files are; the name given without its suffix counts as the same file.
TEST_F(Impression, UnPdfExistantNEstRemplaceQuApresAccord) {
  const fs::path pdf = dossier / "atelier.pdf";
  { std::ofstream(pdf) << "garde"; }
  at.ui().QueueAnswer(IDOK);
  at.ui().QueueFileName((dossier / "atelier").string());
  at.ui().QueueAnswer(IDCANCEL);
  EXPECT_FALSE(ImprimeAtelier(at.fen()));
  ASSERT_EQ(at.ui().boxes.size(), 2u);
  EXPECT_EQ(at.ui().boxes[1].text, "Ecraser le fichier ?");
  EXPECT_EQ(at.ui().boxes[1].caption, "KAV : Atelier");
  EXPECT_EQ(at.ui().boxes[1].buttons, (unsigned)MB_OKCANCEL);
  EXPECT_EQ(fs::file_size(pdf), 5u);  // untouched

  at.ui().Clear();
  at.ui().QueueAnswer(IDOK);
  at.ui().QueueFileName(pdf.string());
  at.ui().QueueAnswer(IDOK);
  EXPECT_TRUE(ImprimeAtelier(at.fen()));
  ASSERT_EQ(at.ui().boxes.size(), 2u);
  EXPECT_EQ(at.ui().boxes[1].text, "Ecraser le fichier ?");
  EXPECT_TRUE(EstUnPdf(pdf));
}

// With a default printer nobody is asked anything; a PDF file stands for the printer here.
TEST_F(Impression, ImprimanteParDefaut) {
  at.AjouteOperation("P", 1, 10, 10, 100, 100);
  const struct {
    bool (*commande)(TFenPrinc&);
    const char* titre;
  } documents[] = {{ImprimeAtelier, "Atelier : "},
                   {ImprimeProgramme, "Programmation : "},
                   {ImprimeHistorique, "Historique de trésorerie"},
                   {ImprimeMachines, "Occupation Machines"}};
  for (const auto& d : documents) {
    const fs::path sortie = dossier / (std::string(d.titre, 4) + ".pdf");
    SetSourceImprimante(TSourceImprimante::Fichier, sortie.string());
    EXPECT_EQ(ImprimanteParDefaut(), sortie.string());
    TextesImprimes textes;
    EXPECT_TRUE(d.commande(at.fen())) << d.titre;
    EXPECT_TRUE(at.ui().boxes.empty());
    EXPECT_TRUE(at.ui().fileTitles.empty());
    EXPECT_TRUE(EstUnPdf(sortie)) << d.titre;
    // Whatever the printer's resolution, the title's top is 170 mm down and its centre 140 mm in.
    const TTextDrawn* titre = textes.Cherche(d.titre);
    ASSERT_NE(titre, nullptr) << d.titre;
    ASSERT_EQ(titre->box.top % 170, 0);
    const int parMm = titre->box.top / 170;
    EXPECT_GT(parMm, 5);
    EXPECT_NEAR((titre->box.left + titre->box.right) / 2.0, 140 * parMm, 1.0);
  }
  SetSourceImprimante(TSourceImprimante::Aucune);
  EXPECT_EQ(ImprimanteParDefaut(), "");
}

}  // namespace

// A workshop beyond 800 x 600 is fitted to the sheet, in its proportions: its stations stay on
// the grey page, clear of the title below it.
TEST_F(Impression, AtelierPlusGrandQueLaPageRamene) {
  TextesImprimes textes;
  at.AjouteEntree("Loin", 10, 1500, 900);  // 40 x 30 or so, far beyond the page
  auto page = TImprimante::SurImage(3300, 2400, 280, 203);
  PageAtelier(at.fen().nomFichier, at.fen().GetListeImage(), at.fen().GetListeLiaison(), page->DC());
  page->Termine();
  const TBitmap b = page->Page();
  const int gauche = 220, haut = 220, droite = 220 + 2640, bas = 220 + 1650;
  const TTextDrawn* nom = textes.Cherche("10 FF");  // the entry's price, in teacher display
  ASSERT_NE(nom, nullptr);
  EXPECT_GE(nom->box.left, gauche);
  EXPECT_LE(nom->box.right, droite);
  EXPECT_LE(nom->box.bottom, bas);
  const TTextDrawn* titre = textes.Cherche("Atelier : ");
  ASSERT_NE(titre, nullptr);
  EXPECT_GE(titre->box.top, nom->box.bottom);
  EXPECT_EQ(titre->box.top, bas);
  // The page keeps its frame on the sheet: grey inside, white outside.
  EXPECT_EQ(b.GetPixel(gauche + 10, haut + 10), TabCouleur[GRIS_CLAIR]);
  EXPECT_EQ(b.GetPixel(droite + 3, (haut + bas) / 2), RGB(255, 255, 255));
  // The station's own picture is on the sheet, at its place scaled: right part of the page.
  int vert = 0;
  for (int y = haut; y < bas; ++y)
    for (int x = gauche + 2640 / 2; x < droite; ++x) vert += b.GetPixel(x, y) == TabCouleur[VERT];
  EXPECT_GT(vert, 100);
}

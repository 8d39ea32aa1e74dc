// Exports of the active window: PNG and PDF files that read back, CSV files whose figures agree
// with the balance window, after a whole PROG run of the example.
#include <gtest/gtest.h>
#include <QImage>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "editor/exports.h"
#include "editor/fichier.h"
#include "editor/menu.h"
#include "planning/tfenprog.h"
#include "platform/imprimante.h"
#include "platform/qt_dc.h"
#include "reports/bilan.h"
#include "reports/tfenhist.h"
#include "simulation/export.h"
#include "support/atelier.h"
#include "support/fichiers.h"

namespace fs = std::filesystem;

namespace {

using Table = std::vector<std::vector<std::string>>;

// ';'-separated rows with quoted fields.
Table LitCsv(const std::string& texte) {
  Table t;
  std::vector<std::string> ligne;
  std::string champ;
  bool cite = false;
  for (size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (cite) {
      if (c == '"' && i + 1 < texte.size() && texte[i + 1] == '"') champ += texte[++i];
      else if (c == '"') cite = false;
      else champ += c;
    } else if (c == '"') {
      cite = true;
    } else if (c == ';') {
      ligne.push_back(champ);
      champ.clear();
    } else if (c == '\n') {
      ligne.push_back(champ);
      t.push_back(ligne);
      ligne.clear();
      champ.clear();
    } else {
      champ += c;
    }
  }
  EXPECT_TRUE(ligne.empty() && champ.empty()) << "last line without its end";
  for (auto& l : t) EXPECT_EQ(l.size(), t[0].size()) << "ragged row";
  return t;
}

// A PDF file that a reader can open: header, end marker, a cross-reference table where the
// trailer says, and one page.
void VerifiePdf(const fs::path& p) {
  const std::string s = LitTexte(p);
  ASSERT_GT(s.size(), 500u) << p;
  EXPECT_EQ(s.rfind("%PDF-1.", 0), 0u);
  EXPECT_NE(s.find("%%EOF", s.size() - 8), std::string::npos);
  const size_t sx = s.rfind("startxref");
  ASSERT_NE(sx, std::string::npos);
  const long xref = std::stol(s.substr(sx + 9));
  EXPECT_EQ(s.compare(xref, 4, "xref"), 0);
  size_t pages = 0;
  for (size_t i = s.find("/Type /Page"); i != std::string::npos; i = s.find("/Type /Page", i + 1))
    if (s.compare(i, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(pages, 1u);
}

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier = fs::temp_directory_path() / ("kav_export_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    MessageFichier m;
    ASSERT_EQ(ChargeSimulation(
                  a.fen(), KAV_SOURCE_DIR "/examples/atelier.kav", [] { return true; }, m),
              1)
        << m.texte;
    std::string message;
    ASSERT_EQ(a.fen().pFenProg->Charger_Prog(a.fen().idAtelier, a.fen().signature,
                                             KAV_SOURCE_DIR "/examples/atelier.prg", message, [] { return true; }),
              1)
        << message;
    a.fen().Show(SW_SHOWNORMAL);
    a.temps().SetEtatExec(PROG);
    a.ui().Clear();
  }
  void TearDown() override { fs::remove_all(dossier); }
  // The export command on the window last clicked, into that file.
  void Exporte(TWindow* clic, const fs::path& fichier) {
    SetFenetreActive(clic);
    a.ui().QueueFileName(fichier.string());
    a.fen().WMCommand(ID_EXPORTER, 0);
  }

  fs::path dossier;
  Atelier a;
};

}  // namespace

TEST_F(ExportTest, LesCsvDUnRunCompletConcordentAvecLeBilan) {
  a.JusquA(4800);
  ASSERT_EQ(a.Minute(), 4800);
  TFenPrinc& f = a.fen();
  TBilan* b = f.pFenMereBilan->GetBilan(2);  // the balance window's end of week 2
  ASSERT_EQ(b->GetTemps(), 4800);
  f.pFenMereBilan->GetPFenBilan()->SetBilan(b);

  // Each window's data through the command, as a user exports it.
  Exporte(f.pFenHisto, dossier / "tresorerie.csv");
  Exporte(f.pFenMach, dossier / "machines.csv");
  Exporte(f.pFenMereBilan->GetPFenBilan(), dossier / "bilan.csv");
  Exporte(f.pFenProg, dossier / "programme.csv");
  EXPECT_TRUE(a.ui().boxes.empty()) << a.ui().boxes.front().text;

  // The treasury minute by minute, ending on the balance's treasury.
  Table t = LitCsv(LitTexte(dossier / "tresorerie.csv"));
  ASSERT_EQ(t[0], (std::vector<std::string>{"minute", "trésorerie"}));
  ASSERT_EQ(t.size(), 4802u);  // header, minutes 0 to 4800
  EXPECT_EQ(t[1], (std::vector<std::string>{"0", std::to_string(b->etatTresor.tresorInit)}));
  EXPECT_EQ(t.back(), (std::vector<std::string>{"4800", std::to_string(b->etatTresor.tresor)}));

  // The occupation, summed per machine, gives the balance's load figures.
  Table m = LitCsv(LitTexte(dossier / "machines.csv"));
  ASSERT_EQ(m[0], (std::vector<std::string>{"machine", "minute", "état", "poste"}));
  std::map<int, std::pair<int, int>> minutes;  // machine: production, set-up
  for (size_t i = 1; i < m.size(); ++i) {
    auto& c = minutes[std::stoi(m[i][0])];
    if (m[i][2] == "production") ++c.first;
    if (m[i][2] == "réglage") ++c.second;
    if (m[i][2] != "inactif") {
      EXPECT_FALSE(m[i][3].empty());
    }
  }
  ASSERT_EQ(m.size(), 1 + 4800 * minutes.size());
  ASSERT_EQ((int)minutes.size(), b->listeEtatMachine.nbNoeud());
  PourChaque<TEtatMachine>(b->listeEtatMachine, [&](TEtatMachine* e) {
    EXPECT_EQ(minutes[e->numero].first * 100 / 4800, e->pctProduction) << e->numero;
    EXPECT_EQ(minutes[e->numero].second * 100 / 4800, e->pctReglage) << e->numero;
  });

  // The balance's rows: money as the window shows it, the sales at the exits' prices.
  Table bl = LitCsv(LitTexte(dossier / "bilan.csv"));
  std::map<std::string, long> financier;
  long ventes = 0, achats = 0;
  for (auto& r : bl) {
    if (r[0] == "Bilan Financier") financier[r[1]] = std::stol(r[2]);
    if (r[0] == "Ventes Produits" || r[0] == "Achat Matière 1ère") {
      TImage* im = nullptr;
      PourChaque<TImage>(f.GetListeImage(), [&](TImage* x) {
        if (r[1] == x->GetNom()) im = x;
      });
      ASSERT_NE(im, nullptr) << r[1];
      (r[0] == "Ventes Produits" ? ventes : achats) += std::stol(r[2]) * im->GetImageStruct().prix;
    }
  }
  EXPECT_EQ(financier["Trésorerie"], b->etatTresor.tresor);
  EXPECT_EQ(financier["Revenu des Ventes"], b->etatTresor.ventes);
  EXPECT_GT(ventes, 0);
  EXPECT_EQ(ventes, b->etatTresor.ventes);
  EXPECT_EQ(-achats, b->etatTresor.achats);
  EXPECT_EQ(financier["Bénéfice"], financier["Trésorerie"] - financier["Trésorerie Initiale"]);

  // The lots, one row each, with what really happened.
  Table p = LitCsv(LitTexte(dossier / "programme.csv"));
  TProgramme& prog = *f.pProgramme;
  ASSERT_EQ(p.size(), 1u + prog.listeProd.nbNoeud() + prog.listeMatiere.nbNoeud() + prog.listeTransfert.nbNoeud());
  for (int i = 0; i < prog.listeProd.nbNoeud(); ++i) {
    auto* l = static_cast<TLotProd*>(prog.listeProd.GetPt(i));
    const auto& r = p[1 + i];
    EXPECT_EQ(r[0], "production");
    EXPECT_EQ(r[2], l->GetPoste()->GetNom());
    EXPECT_EQ(r[5], std::to_string(l->GetTDebut()));
    EXPECT_EQ(r[7], std::to_string(l->GetRealise().tLance));
    EXPECT_EQ(r[11], std::to_string(l->GetNFini()));
  }
  // Raw material is bought in one minute; transfers have no set-up or production of their own.
  int matieres = 0, transferts = 0;
  for (size_t i = 1; i < p.size(); ++i) {
    const auto& r = p[i];
    if (r[0] == "production") continue;
    EXPECT_TRUE(r[8].empty() && r[9].empty()) << r[0];
    if (r[0] == "matière 1ère") {
      ++matieres;
      EXPECT_FALSE(r[10].empty()) << r[2];  // the example buys all its raw material
      EXPECT_EQ(r[7], r[10]);
    } else {
      ++transferts;
      EXPECT_EQ(r[0], "transfert");
      EXPECT_NE(r[2].find(" -> "), std::string::npos);
    }
  }
  EXPECT_EQ(matieres, prog.listeMatiere.nbNoeud());
  EXPECT_EQ(transferts, prog.listeTransfert.nbNoeud());

  // The batch's set of files says the same.
  std::string erreur;
  ASSERT_TRUE(ExporteCsvRun(f.simulation, (dossier / "run").string(), erreur)) << erreur;
  EXPECT_EQ(LitTexte(dossier / "run" / "tresorerie.csv"), LitTexte(dossier / "tresorerie.csv"));
  EXPECT_EQ(LitTexte(dossier / "run" / "bilan_semaine2.csv"), LitTexte(dossier / "bilan.csv"));
  EXPECT_TRUE(fs::exists(dossier / "run" / "bilan_semaine1.csv"));
}

TEST_F(ExportTest, ImagesEtPagesDeChaqueFenetre) {
  a.JusquA(600);
  TFenPrinc& f = a.fen();
  struct Cas {
    TWindow* clic;
    const char* nom;
  } cas[] = {{&f, "atelier"},          {f.pFenProg, "programme"},  {f.pFenHisto, "historique"},
             {f.pFenMach, "machines"}, {f.pFenMereBilan, "bilan"}, {f.pFenTresor, "tresor"}};
  for (const Cas& c : cas) {
    const fs::path png = dossier / (std::string(c.nom) + ".png");
    Exporte(c.clic, png);
    QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull()) << c.nom;
    EXPECT_GT(image.width(), 50) << c.nom;
    const fs::path pdf = dossier / (std::string(c.nom) + ".pdf");
    Exporte(c.clic, pdf);
    VerifiePdf(pdf);
  }
  EXPECT_TRUE(a.ui().boxes.empty());
  // The workshop picture is the main window's drawing as on screen.
  QImage atelier(QString::fromStdString((dossier / "atelier.png").string()));
  TBitmap& s = a.Peint();
  EXPECT_EQ(atelier.width(), s.Width());
  EXPECT_EQ(atelier.height(), s.Height());
  for (int x = 0; x < s.Width(); x += 37)
    for (int y = 0; y < s.Height(); y += 41)
      ASSERT_EQ(atelier.pixel(x, y) & 0xFFFFFF,
                (QRgb)((GetRValue(s.GetPixel(x, y)) << 16) | (GetGValue(s.GetPixel(x, y)) << 8) |
                       GetBValue(s.GetPixel(x, y))))
          << x << " " << y;
  // The chart picture as drawn: its frame's size.
  QImage programme(QString::fromStdString((dossier / "programme.png").string()));
  EXPECT_EQ(programme.width(), f.pFenMereProg->GetWindowRect().Width());

  // A name without extension is a PNG; an unknown one is refused with a message.
  Exporte(f.pFenMach, dossier / "sans");
  EXPECT_FALSE(QImage(QString::fromStdString((dossier / "sans.png").string())).isNull());
  Exporte(f.pFenMach, dossier / "x.txt");
  ASSERT_EQ(a.ui().boxes.size(), 1u);
  EXPECT_EQ(a.ui().boxes[0].caption, "Exporter");
  EXPECT_FALSE(fs::exists(dossier / "x.txt"));
  // A folder that does not exist: told, nothing written.
  Exporte(f.pFenMach, dossier / "absent" / "m.csv");
  ASSERT_EQ(a.ui().boxes.size(), 2u);
  EXPECT_NE(a.ui().boxes[1].text.find("m.csv"), std::string::npos);
}

// The balance's page says which snapshot it holds, as its frame's caption does.
TEST_F(ExportTest, LaPageDuBilanPorteLInstantDuBilan) {
  a.JusquA(2400);
  TFenPrinc& f = a.fen();
  f.pFenMereBilan->Trt_BoutSemaine1();
  const std::string titre = f.pFenMereBilan->GetCaption();
  ASSERT_EQ(titre, "Bilan  : Sem. : 2 - Jour : 1  -  0 h 0 mn");
  std::vector<std::string> textes;
  SetTextHook([&](const TTextDrawn& t) { textes.push_back(t.text); });
  Exporte(f.pFenMereBilan, dossier / "semaine1.pdf");
  SetTextHook({});
  VerifiePdf(dossier / "semaine1.pdf");
  EXPECT_NE(std::find(textes.begin(), textes.end(), titre), textes.end());
}

// The batch's check of a workshop (--verifier) and its CSV files (--csv), through the program.
#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/fichier.h"
#include "programme/lots.h"
#include "programme/verification.h"
#include "support/fichiers.h"
#include "support/processus.h"

namespace fs = std::filesystem;

namespace {

// Runs the program in batch mode through Lance and judges it by its exit code, its exact output
// and the CSV files it leaves behind. Each test works in a folder of its own, which the fixture
// empties beforehand and removes afterwards; the example workshop and programme are read from the
// source tree. Lignes cuts captured output and files into lines so that tests can count and index
// them. The newline that ends a text adds no empty last element, so "a\nb\n" gives two lines.
std::vector<std::string> Lignes(const std::string& s) {
  std::vector<std::string> r;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

const QString kAtelier = KAV_SOURCE_DIR "/examples/atelier.kav";
const QString kProgramme = KAV_SOURCE_DIR "/examples/atelier.prg";

// The programme fixture's clean workshop saved in a folder of its own.
class BatchOutilsTest : public ProgTest {
 protected:
  BatchOutilsTest() {
    // The process id and the test's name together keep apart tests that run at the same time in
    // separate processes.
    dossier = fs::temp_directory_path() / ("kav_batch_outils_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a folder left by an interrupted run is cleared first;
    // old files would falsify the existence checks below.
    fs::remove_all(dossier);
    fs::create_directories(dossier);
  }
  ~BatchOutilsTest() override { fs::remove_all(dossier); }
  QString Chemin(const char* nom) { return QString::fromStdString((dossier / nom).string()); }
  fs::path dossier;
};

}  // namespace

TEST_F(BatchOutilsTest, VerifierCodeEtListe) {
  MessageFichier m;
  ASSERT_TRUE(SauveSimulation(a.fen(), (dossier / "propre.kav").string(), m)) << m.texte;
  // Two productions that start five minutes apart, at 100 and 105; the conflict line expected
  // below quotes both minutes.
  AInstant(programme(), RecProd(fraise, 3), 100);
  AInstant(programme(), RecProd(fraise, 2), 105);
  std::string message;
  // Written with the id and signature of the workshop saved above, so that conflit.prg and
  // propre.kav form a pair. Sauver_Prog returns 1 on success.
  ASSERT_EQ(prog().Sauver_Prog(a.fen().idAtelier, a.fen().signature, (dossier / "conflit.prg").string(), message), 1)
      << message;

  Execution propre = Lance({"--batch", Chemin("propre.kav"), "--verifier"});
  EXPECT_EQ(propre.code, 0) << propre.err;
  EXPECT_EQ(propre.out, std::string(kAtelierSansAnomalie) + "\n");

  Execution conflit = Lance({"--batch", Chemin("propre.kav"), "--programme", Chemin("conflit.prg"), "--verifier"});
  // Code 3 means the check ran and found something, unlike 1 for a refused file and 2 for a
  // misuse.
  EXPECT_EQ(conflit.code, 3);
  EXPECT_EQ(conflit.out, "- Conflit machine N° 2 : production  Fraise (100 mn) et production  Fraise (105 mn)\n");

  // The example shares two machines; the list is the dialog's.
  Execution exemple = Lance({"--batch", kAtelier, "--verifier"});
  EXPECT_EQ(exemple.code, 3);
  // Stops the test here on a wrong count, since the next check indexes the first line.
  ASSERT_EQ(Lignes(exemple.out).size(), 2u) << exemple.out;
  EXPECT_EQ(Lignes(exemple.out)[0],
            "- Machine N° 1 partagée par Tournage, Contrôle : lancer l'un remet les autres à zéro");

  // A refused file is 1, a misuse 2.
  EXPECT_EQ(Lance({"--batch", Chemin("absent.kav"), "--verifier"}).code, 1);
  EXPECT_EQ(Lance({"--batch", kAtelier, "--verifier", "--json"}).code, 2);
}

TEST_F(BatchOutilsTest, CsvUnSousDossierParRunQuiConcordeAvecLeRapport) {
  // Eight runs go to worker processes; their files must be theirs.
  QStringList args{"--batch", kAtelier, "--json", "--csv", Chemin("csv")};
  // Odd turns take the real programme and even ones a missing file, which makes four runs that
  // succeed and four that fail, interleaved.
  for (int i = 0; i < 8; ++i) args << "--programme" << (i % 2 ? kProgramme : Chemin("absent.prg"));
  args << "--until"
       << "3000"
       << "--paralleles"
       << "2";
  Execution s = Lance(args);
  // One failed run is enough for code 1, yet the good runs still deliver their JSON and CSV.
  EXPECT_EQ(s.code, 1);  // the missing programme files
  std::vector<std::string> json = Lignes(s.out);
  ASSERT_EQ(json.size(), 4u) << s.err;  // the four runs of the example
  const fs::path premier = dossier / "csv" / "atelier";
  ASSERT_TRUE(fs::exists(premier / "tresorerie.csv"));
  // Runs that would share a folder name get a number from 2 up: atelier, atelier-2, atelier-3,
  // atelier-4.
  for (int k = 2; k <= 4; ++k)
    EXPECT_TRUE(fs::exists(dossier / "csv" / ("atelier-" + std::to_string(k)) / "bilan.csv"));
  EXPECT_FALSE(fs::exists(dossier / "csv" / "absent" / "bilan.csv"));

  const QJsonObject r = QJsonDocument::fromJson(QByteArray::fromStdString(json[0])).object();
  // The final treasury from the JSON is the reference for the CSV files: the last row of
  // tresorerie.csv and the first data row of bilan.csv must both give it.
  const int tresor = r["tresor"].toObject()["tresor"].toInt();
  std::vector<std::string> t = Lignes(LitTexte(premier / "tresorerie.csv"));
  EXPECT_EQ(t.front(), "minute;trésorerie");
  EXPECT_EQ(t.back(), "3000;" + std::to_string(tresor));
  // A header and 3001 rows, which is what minutes 0 to 3000 take with both ends included.
  EXPECT_EQ(t.size(), 3002u);
  std::vector<std::string> b = Lignes(LitTexte(premier / "bilan.csv"));
  EXPECT_EQ(b[1], "Bilan Financier;Trésorerie;" + std::to_string(tresor) + ";;");
  // 12001 lines: a header, then four rows for each of 3000 minutes.
  EXPECT_EQ(Lignes(LitTexte(premier / "machines.csv")).size(), 1u + 4 * 3000);
  // Minute 3000 lies past the end of the first week but before that of the second, so only the
  // first has a weekly balance.
  EXPECT_TRUE(fs::exists(premier / "bilan_semaine1.csv"));
  EXPECT_FALSE(fs::exists(premier / "bilan_semaine2.csv"));
  // Every run of the same programme wrote the same files.
  EXPECT_EQ(LitTexte(premier / "programme.csv"), LitTexte(dossier / "csv" / "atelier-4" / "programme.csv"));
  // The ranking goes beside the runs' folders.
  Execution c = Lance({"--batch", kAtelier, "--programme", kProgramme, "--classement", "--csv", Chemin("classe")});
  EXPECT_EQ(c.code, 0) << c.err;
  std::vector<std::string> classement = Lignes(LitTexte(dossier / "classe" / "classement.csv"));
  // The header and the single run.
  ASSERT_EQ(classement.size(), 2u);
  EXPECT_NE(classement[0].find(';'), std::string::npos);
  EXPECT_TRUE(fs::exists(dossier / "classe" / "atelier" / "bilan.csv"));
  EXPECT_EQ(Lance({"--batch", kAtelier, "--verifier", "--classement"}).code, 2);
}

// A folder that cannot take the CSV files is told in French before anything runs.
TEST_F(BatchOutilsTest, CsvDansUnDossierImpossibleDitAvantLesRuns) {
  { std::ofstream(dossier / "fichier") << "x"; }
  // The target itself is a plain file in the first case; in the second it is the parent that is
  // one, and the message differs.
  const std::pair<fs::path, std::string> cas[] = {
      {dossier / "fichier", "ce n'est pas un dossier"},
      {dossier / "fichier" / "csv", "un élément du chemin n'est pas un dossier"},
  };
  for (const auto& [chemin, raison] : cas) {
    Execution e = Lance({"--batch", kAtelier, "--programme", kProgramme, "--classement", "--csv",
                         QString::fromStdString(chemin.string())});
    EXPECT_EQ(e.code, 1);
    // Compares the whole error output, so one extra line would fail the test.
    EXPECT_EQ(e.err, "--csv : " + chemin.string() + " : " + raison + "\n");
    EXPECT_EQ(e.out, "");  // no run, no ranking
  }
}

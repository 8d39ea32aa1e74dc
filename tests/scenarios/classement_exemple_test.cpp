// The class ranking of `kav --batch --classement` on a handful of programmes of the example
// workshop: the example's own, two empty ones (a tie), two that only buy (bankrupt), and one made
// for another workshop (refused).
#include <gtest/gtest.h>
#include <unistd.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <fstream>

#include "support/processus.h"

namespace fs = std::filesystem;

namespace {

// A programme file of the example workshop (idAtelier 4242), with at most one raw-material lot
// of steel (entry 0) bought at minute 0.
void EcritProgramme(const fs::path& p, int acier, int idAtelier = 4242) {
  std::vector<char> b = {'P', 'R', 'O', 'G', '1', 0, 'K', 'A', 'V', ' ', '2', '.', '0', 0};
  auto mot = [&](int v) {
    b.push_back((char)(v & 0xFF));
    b.push_back((char)((v >> 8) & 0xFF));
  };
  mot(idAtelier);
  if (acier) {
    mot(1);
    mot(acier);
    mot(264);
    mot(0);
    mot(0);
  }
  std::ofstream(p, std::ios::binary).write(b.data(), (std::streamsize)b.size());
}

class ClassementExemple : public ::testing::Test {
 protected:
  ClassementExemple() {
    dossier = fs::temp_directory_path() / ("kav_classement_exemple_" + std::to_string(getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    EcritProgramme(dossier / "vide-b.prg", 0);
    EcritProgramme(dossier / "vide-a.prg", 0);
    EcritProgramme(dossier / "achat.prg", 100);
    EcritProgramme(dossier / "ruine.prg", 600);
    EcritProgramme(dossier / "autre.prg", 0, 17);
    fs::copy_file(KAV_SOURCE_DIR "/examples/atelier.prg", dossier / "exemple.prg");
  }
  ~ClassementExemple() override { fs::remove_all(dossier); }

  QStringList Arguments(bool json) {
    QStringList a{"--batch", KAV_SOURCE_DIR "/examples/atelier.kav"};
    for (const char* f : {"vide-b.prg", "achat.prg", "exemple.prg", "autre.prg", "ruine.prg", "vide-a.prg"})
      a << "--programme" << QString::fromStdString((dossier / f).string());
    a << "--classement";
    if (json) a << "--json";
    return a;
  }
  std::string Nom(const char* f) { return (dossier / f).string(); }

  fs::path dossier;
};

}  // namespace

// The example's programme makes 65400 with 300 pieces sold. The empty programmes pay two weeks
// of expenses (20000 - 18000 = 2000): a tie, ranked 2 both, in name order. Buying 100 steel
// (3000) leaves -1000 after the second week's expenses; buying 600 (18000) goes bankrupt at the
// end of week 1 at -7000. The programme of another workshop is refused, and the command says so.
TEST_F(ClassementExemple, OrdreExAequoEtJson) {
  const Execution j = Lance(Arguments(true) << "--paralleles"
                                            << "1");
  EXPECT_EQ(j.code, 1);  // a file was refused
  EXPECT_NE(j.err.find("Ce fichier programme ne correspond pas à la simulation actuelle"), std::string::npos);
  std::vector<std::string> lignes;
  for (size_t d = 0, f; (f = j.out.find('\n', d)) != std::string::npos; d = f + 1)
    lignes.push_back(j.out.substr(d, f - d));
  ASSERT_EQ(lignes.size(), 6u);  // five runs, then the ranking
  const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(lignes.back())).object();
  const QJsonArray c = o["classement"].toArray();
  struct Attendu {
    int rang;
    const char* fichier;
    int tresor;
    bool faillite;
    int pieces;
  };
  const Attendu attendus[] = {{1, "exemple.prg", 65400, false, 300},
                              {2, "vide-a.prg", 2000, false, 0},
                              {2, "vide-b.prg", 2000, false, 0},
                              {4, "achat.prg", -1000, true, 0},
                              {5, "ruine.prg", -7000, true, 0}};
  ASSERT_EQ(c.size(), (int)std::size(attendus));
  for (int i = 0; i < c.size(); ++i) {
    const QJsonObject l = c[i].toObject();
    SCOPED_TRACE(attendus[i].fichier);
    EXPECT_EQ(l["rang"].toInt(), attendus[i].rang);
    EXPECT_EQ(l["fichier"].toString().toStdString(), Nom(attendus[i].fichier));
    EXPECT_EQ(l["tresor"].toInt(), attendus[i].tresor);
    EXPECT_EQ(l["faillite"].toBool(), attendus[i].faillite);
    EXPECT_EQ(l["piecesVendues"].toInt(), attendus[i].pieces);
  }
  // Machine load: the example's programme keeps the machines busy, the others never launch one.
  EXPECT_GT(c[0].toObject()["chargeMachines"].toInt(), 0);
  EXPECT_EQ(c[1].toObject()["chargeMachines"].toInt(), 0);
  const QJsonArray r = o["refuses"].toArray();
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].toObject()["fichier"].toString().toStdString(), Nom("autre.prg"));
  EXPECT_EQ(r[0].toObject()["message"].toString(),
            "Ce fichier programme ne correspond pas à la simulation actuelle ");

  // The same ranking as a table after the French reports; one worker or several, the same.
  const Execution t = Lance(Arguments(false) << "--paralleles"
                                             << "1");
  const size_t debut = t.out.find("=== Classement (trésorerie finale, puis pièces vendues, puis nom)\n");
  ASSERT_NE(debut, std::string::npos) << t.out;
  const std::string table = t.out.substr(debut);
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 8);  // title, header, six rows
  EXPECT_NE(table.find("   2  " + Nom("vide-a.prg")), std::string::npos) << table;
  EXPECT_NE(table.find("   2  " + Nom("vide-b.prg")), std::string::npos) << table;
  EXPECT_LT(table.find(Nom("vide-a.prg")), table.find(Nom("vide-b.prg")));
  EXPECT_NE(table.find("   -  " + Nom("autre.prg")), std::string::npos) << table;
  const Execution p = Lance(Arguments(true) << "--paralleles"
                                            << "3");
  EXPECT_EQ(p.out, j.out);
}

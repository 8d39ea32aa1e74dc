// The results of `kav --batch` on the example and on generated workshops, byte for byte against
// the outputs stored in tests/donnees/attendu (see tests/donnees/cas.txt): whatever changes in how
// a run is carried out, what it prints must not.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <string>
#include <vector>

namespace {

struct Cas {
  std::string nom;
  QStringList args;
};

std::vector<Cas> LitCas() {
  std::vector<Cas> cas;
  QFile f(KAV_SOURCE_DIR "/tests/donnees/cas.txt");
  if (!f.open(QIODevice::ReadOnly)) return cas;
  for (const QByteArray& ligne : f.readAll().split('\n')) {
    const int deuxPoints = ligne.indexOf(':');
    if (ligne.startsWith('#') || deuxPoints < 0) continue;
    cas.push_back({ligne.left(deuxPoints).toStdString(),
                   QString::fromUtf8(ligne.mid(deuxPoints + 1)).split(' ', Qt::SkipEmptyParts)});
  }
  return cas;
}

QByteArray Contenu(const std::string& nom, const char* extension) {
  QFile f(QString(KAV_SOURCE_DIR "/tests/donnees/attendu/%1.%2").arg(QString::fromStdString(nom), extension));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Resultats : public ::testing::TestWithParam<std::string> {};

// Each command as stored, then in one process (--paralleles 1) and spread over three workers.
TEST_P(Resultats, IdentiquesAuxResultatsEnregistres) {
  const std::vector<Cas> cas = LitCas();
  ASSERT_GE(cas.size(), 20u);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom + " " + GetParam());
    QProcess p;
    p.setWorkingDirectory(KAV_SOURCE_DIR);
    p.start(KAV_BINARY, c.args + QString::fromStdString(GetParam()).split(' ', Qt::SkipEmptyParts));
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(std::to_string(p.exitCode()) + "\n", Contenu(c.nom, "code").toStdString());
    const QByteArray sortie = p.readAllStandardOutput();
    // Whole outputs are long: report the first line that differs.
    const QList<QByteArray> lignes = sortie.split('\n'), attendues = Contenu(c.nom, "out").split('\n');
    ASSERT_EQ(lignes.size(), attendues.size());
    for (qsizetype i = 0; i < lignes.size(); ++i)
      ASSERT_EQ(lignes[i].toStdString(), attendues[i].toStdString()) << "ligne " << i + 1;
    EXPECT_EQ(p.readAllStandardError().toStdString(), Contenu(c.nom, "err").toStdString());
  }
}

INSTANTIATE_TEST_SUITE_P(Batch, Resultats, ::testing::Values(std::string(), "--paralleles 1", "--paralleles 3"));

}  // namespace

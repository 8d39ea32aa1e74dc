// The example workshop and its programme run through `kav --batch --json`, against values
// worked out by hand.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/processus.h"

namespace {

struct Sortie {
  int code;
  QByteArray out, err;
};

// A run that hangs or crashes gets the code -1 and says so on its standard error.
Sortie Kav(const QStringList& args) {
  const Execution e = Lance(args);
  return {e.code, QByteArray::fromStdString(e.out), QByteArray::fromStdString(e.err)};
}

const QString kAtelier = KAV_SOURCE_DIR "/examples/atelier.kav";
const QString kProgramme = KAV_SOURCE_DIR "/examples/atelier.prg";

QJsonObject Simule(int jusqua) {
  Sortie s = Kav({"--batch", kAtelier, "--programme", kProgramme, "--until", QString::number(jusqua), "--json"});
  EXPECT_EQ(s.code, 0) << s.err.toStdString();
  QList<QByteArray> lignes = s.out.trimmed().split('\n');
  EXPECT_EQ(lignes.size(), 1);
  return QJsonDocument::fromJson(lignes.value(0)).object();
}

QJsonObject Station(const QJsonObject& run, const char* nom) {
  for (auto v : run["stations"].toArray())
    if (v.toObject()["nom"].toString() == QString::fromUtf8(nom)) return v.toObject();
  ADD_FAILURE() << "no station " << nom;
  return {};
}

}  // namespace

// The first hour. Both raw-material lots buy 150 at minute 0 (4500 + 1800). Every link not
// owned by a transfer lot sends its pieces each minute; a batch sent during the tick of t
// arrives in tick t + T - 1.
//  - Tournage (set-up 30, 4 mn a piece): the steel arrives at 5, the set-up ends in tick 30 and
//    production starts then: pieces at 34, 38, ..., 58: 7, and 143 still at its input.
//  - Fraisage (set-up 20, 5 mn): those pieces arrive at 36, 40, ..., 60 (7); it finishes at 41,
//    46, 51, 56 (4), so 3 wait at its input (one of them being worked).
//  - Moulage (set-up 15, 3 mn): pieces at 18, 21, ..., 60: 15; Ebavurage, not yet launched
//    (its lot waits for Fraisage's), has received the 14 finished before 60; the 15th is on the link.
//  - Montage (set-up 40) has its set-up done and waits for its second input; its first holds the
//    4 pieces of Fraisage (arrived 44, 49, 54, 59).
//  - Machine load over minutes 0..59: machine 1 set up during 1..29 (29 → 48 %), producing
//    30..59 (30 → 50 %); machine 4 set up during 1..39 (65 %).
TEST(ScenarioExemple, PremiereHeure) {
  QJsonObject r = Simule(60);
  EXPECT_EQ(r["minute"].toInt(), 60);
  EXPECT_FALSE(r["faillite"].toBool());
  QJsonObject t = r["tresor"].toObject();
  EXPECT_EQ(t["tresor"].toInt(), 13700);
  EXPECT_EQ(t["achats"].toInt(), -6300);
  EXPECT_EQ(t["ventes"].toInt(), 0);
  EXPECT_EQ(r["enTransfert"].toInt(), 1);

  QJsonObject tournage = Station(r, "Tournage");
  EXPECT_EQ(tournage["compteur"].toInt(), 7);
  EXPECT_EQ(tournage["entrees"].toArray()[0].toInt(), 143);
  EXPECT_EQ(tournage["etat"].toInt(), 3);  // PRODUCTION
  QJsonObject fraisage = Station(r, "Fraisage");
  EXPECT_EQ(fraisage["compteur"].toInt(), 4);
  EXPECT_EQ(fraisage["entrees"].toArray()[0].toInt(), 3);
  EXPECT_EQ(Station(r, "Moulage")["compteur"].toInt(), 15);
  QJsonObject ebavurage = Station(r, "Ebavurage");
  EXPECT_EQ(ebavurage["entrees"].toArray()[0].toInt(), 14);
  EXPECT_EQ(ebavurage["etat"].toInt(), 4);  // ARRETE
  QJsonObject montage = Station(r, "Montage");
  EXPECT_EQ(montage["etat"].toInt(), 1);  // ATTENTE
  EXPECT_EQ(montage["entrees"].toArray(), (QJsonArray{4, 0}));
  EXPECT_TRUE(Station(r, "Export")["sortie"].isNull());
  EXPECT_EQ(Station(r, "Acier")["entrees"].toArray().size(), 0);

  // Machines in the machine list's order: numbers in the reverse of their first appearance.
  QJsonArray m = r["machines"].toArray();
  ASSERT_EQ(m.size(), 4);
  EXPECT_EQ(m[0].toObject()["numero"].toInt(), 4);
  EXPECT_EQ(m[0].toObject()["pctReglage"].toInt(), 65);
  EXPECT_EQ(m[3].toObject()["numero"].toInt(), 1);
  EXPECT_EQ(m[3].toObject()["pctReglage"].toInt(), 48);
  EXPECT_EQ(m[3].toObject()["pctProduction"].toInt(), 50);

  // Lots: production (12), raw material (4), transfer (4). Contrôle's lot waits for
  // Tournage's: planned at 30 + 150 x 4 = 630.
  QJsonArray lots = r["lots"].toArray();
  ASSERT_EQ(lots.size(), 20);
  EXPECT_EQ(lots[0].toObject()["typeLot"].toInt(), 2);
  EXPECT_EQ(lots[0].toObject()["nFini"].toInt(), 7);
  EXPECT_EQ(lots[5].toObject()["tDebut"].toInt(), 630);
  EXPECT_EQ(lots[12].toObject()["typeLot"].toInt(), 1);
  EXPECT_TRUE(lots[12].toObject()["fini"].toBool());
  EXPECT_EQ(lots[19].toObject()["typeLot"].toInt(), 3);
  EXPECT_EQ(lots[19].toObject()["index"].toInt(), 3);
  EXPECT_TRUE(r["bilans"].toObject()["semaine1"].isNull());
}

// Week 1: 150 pieces through both branches; the checked pieces go 100 to the reference exit
// (260 each) and, once 100 are checked, 50 to the local market (240 each): 38000 of sales.
// Treasury at 2400: 20000 - 6300 + 38000 - 9000 of expenses = 42700.
// Week 2 does the same again: 65400 at the end.
TEST(ScenarioExemple, DeuxSemaines) {
  QJsonObject r = Simule(4800);
  EXPECT_EQ(r["minute"].toInt(), 4800);
  QJsonObject s1 = r["bilans"].toObject()["semaine1"].toObject();
  ASSERT_FALSE(s1.isEmpty());
  EXPECT_EQ(s1["minute"].toInt(), 2400);
  QJsonObject t1 = s1["tresor"].toObject();
  EXPECT_EQ(t1["tresor"].toInt(), 42700);
  EXPECT_EQ(t1["ventes"].toInt(), 38000);
  EXPECT_EQ(t1["achats"].toInt(), -6300);
  EXPECT_EQ(Station(s1, "Export")["compteur"].toInt(), 100);
  EXPECT_EQ(Station(s1, "Marché")["compteur"].toInt(), 50);
  EXPECT_EQ(Station(s1, "Contrôle")["compteur"].toInt(), 150);
  EXPECT_EQ(s1["enTransfert"].toInt(), 0);

  QJsonObject t = r["tresor"].toObject();
  EXPECT_EQ(t["tresor"].toInt(), 65400);
  EXPECT_EQ(t["ventes"].toInt(), 76000);
  EXPECT_EQ(r["bilans"].toObject()["semaine2"].toObject()["minute"].toInt(), 4800);
}

TEST(ScenarioExemple, PlusieursProgrammesEnParalleleDansLOrdre) {
  Sortie s = Kav(
      {"--batch", kAtelier, "--programme", kProgramme, "--until", "30", "--programme", kProgramme, "--json"});
  ASSERT_EQ(s.code, 0) << s.err.toStdString();
  QList<QByteArray> lignes = s.out.trimmed().split('\n');
  ASSERT_EQ(lignes.size(), 2);
  for (auto& l : lignes) EXPECT_EQ(QJsonDocument::fromJson(l).object()["minute"].toInt(), 30);
}

TEST(ScenarioExemple, ErreursEtUsage) {
  struct Cas {
    QStringList args;
    int code;
    const char* erreur;
  } cas[] = {
      {{"--batch", "/nulle/part.kav"}, 1, "Fichier inexistant"},
      {{"--batch", kAtelier, "--programme", KAV_SOURCE_DIR "/CMakeLists.txt"}, 1, "programme"},
      {{"--batch"}, 2, "Usage"},
      {{"--batch", kAtelier, "--until", "5000"}, 2, "--until"},
      {{"--batch", kAtelier, "--bizarre"}, 2, "Usage"},
  };
  for (auto& c : cas) {
    Sortie s = Kav(c.args);
    EXPECT_EQ(s.code, c.code) << c.args.join(' ').toStdString();
    EXPECT_TRUE(s.err.contains(c.erreur)) << s.err.toStdString();
  }
  Sortie aide = Kav({"--help"});
  EXPECT_EQ(aide.code, 0);
  EXPECT_TRUE(aide.out.contains("--batch"));
  Sortie version = Kav({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_TRUE(version.out.startsWith("kav "));
}

TEST(ScenarioExemple, RapportLisible) {
  Sortie s = Kav({"--batch", kAtelier, "--programme", kProgramme});
  ASSERT_EQ(s.code, 0);
  QString t = QString::fromUtf8(s.out);
  for (const char* attendu :
       {" Bilan Financier", " Etat des Stocks", " Ventes - Achats", "Taux de charge des machines",
        "Bilan de fin de 1ère semaine (minute 2400)", "65400", "42700", "Machine N°4"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(attendu))) << attendu;
}

// The class ranking: its order, its shared ranks, and its table, JSON and CSV forms.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/classement.h"

namespace {

// Feeds hand-made run summaries to Classe and checks the rows it returns, then hands such rows to
// the text, JSON and CSV writers and compares their output. Resume builds a run that finished and
// Refuse one whose programme was turned down. No simulation takes place, so each figure in an
// expected table can be traced to the call that set it. The machine load defaults to 100, which
// leaves it equal for all finished runs in the ordering test.
ResumeRun Resume(const char* fichier, int32_t tresor, int32_t pieces, bool faillite = false, int32_t charge = 100) {
  ResumeRun r;
  r.fichier = fichier;
  r.tresor = tresor;
  r.piecesVendues = pieces;
  r.faillite = faillite;
  r.chargeMachines = charge;
  return r;
}

ResumeRun Refuse(const char* fichier) {
  ResumeRun r;
  r.fichier = fichier;
  r.refuse = true;
  r.message = "Ce fichier programme ne correspond pas à la simulation actuelle ";
  return r;
}

}  // namespace

TEST(Classement, OrdreEtExAequo) {
  // Three runs hold 9000: b leads with 7 pieces, a and c tie on 3 and share rank 2. Three runs are
  // then ahead of d and e, which share rank 4, and five ahead of f, which is sixth. Bankruptcy
  // does not cost f its rank.
  const std::vector<LigneClassement> l = Classe(
      {Resume("e.prg", 5000, 10), Refuse("z.prg"), Resume("c.prg", 9000, 3), Resume("b.prg", 9000, 7),
       Resume("d.prg", 5000, 10), Resume("a.prg", 9000, 3), Resume("f.prg", -200, 0, true), Refuse("y.prg")});
  struct Attendu {
    int rang;
    const char* fichier;
  };
  // Treasury first; then pieces sold; equal on both: the same rank, in name order; the next
  // rank counts the runs before it; refused files last, in name order, without a rank.
  const Attendu attendus[] = {{1, "b.prg"}, {2, "a.prg"}, {2, "c.prg"}, {4, "d.prg"},
                              {4, "e.prg"}, {6, "f.prg"}, {0, "y.prg"}, {0, "z.prg"}};
  // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(l.size(), std::size(attendus));
  for (size_t i = 0; i < l.size(); ++i) {
    EXPECT_EQ(l[i].rang, attendus[i].rang) << i;
    EXPECT_EQ(l[i].run.fichier, attendus[i].fichier) << i;
  }
  // No runs give no rows.
  EXPECT_TRUE(Classe({}).empty());
}

TEST(Classement, TableJsonEtCsv) {
  // The name a;1.prg contains the CSV separator, and b and c tie on all figures, so the three
  // forms must each cope with both.
  const std::vector<LigneClassement> l = Classe(
      {Resume("b.prg", 2000, 0, false, 0), Resume("a;1.prg", 31520, 140, false, 5230),
       Resume("c.prg", 2000, 0, false, 0), Resume("d.prg", -4000, 0, true, 12), Refuse("x.prg")});

  const std::string texte = TexteClassement(l);
  // Columns are aligned by characters, not bytes: Trésorerie and refusé contain a two-byte é and
  // still end where 31520 ends. A refused file shows a dash as its rank and nothing after refusé.
  EXPECT_EQ(texte,
            "=== Classement (trésorerie finale, puis pièces vendues, puis nom)\n"
            "Rang  Fichier   Trésorerie  Faillite  Pièces vendues  Charge machines (mn)\n"
            "   1  a;1.prg        31520  non                  140                  5230\n"
            "   2  b.prg           2000  non                    0                     0\n"
            "   2  c.prg           2000  non                    0                     0\n"
            "   4  d.prg          -4000  oui                    0                    12\n"
            "   -  x.prg         refusé\n");

  const std::string json = JsonClassement(l);
  ASSERT_EQ(json.back(), '\n');
  EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1);  // one object, one line
  const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
  const QJsonArray c = o["classement"].toArray();
  // Only the four ranked runs are here; the refused one goes to its own array, with its message.
  ASSERT_EQ(c.size(), 4);
  // Object equality ignores the order of keys but fails on a missing or additional one.
  EXPECT_EQ(c[0].toObject(), (QJsonObject{{"rang", 1},
                                          {"fichier", "a;1.prg"},
                                          {"tresor", 31520},
                                          {"faillite", false},
                                          {"piecesVendues", 140},
                                          {"chargeMachines", 5230}}));
  EXPECT_EQ(c[2].toObject()["rang"].toInt(), 2);
  EXPECT_TRUE(c[3].toObject()["faillite"].toBool());
  const QJsonArray r = o["refuses"].toArray();
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].toObject()["fichier"].toString(), "x.prg");
  EXPECT_FALSE(r[0].toObject()["message"].toString().isEmpty());

  // Only the name holding a semicolon is quoted. The refused row leaves its rank empty and keeps
  // five separators, as the header does, so its columns still match.
  EXPECT_EQ(CsvClassement(l),
            "rang;fichier;trésorerie;faillite;pièces vendues;charge machines (mn)\n"
            "1;\"a;1.prg\";31520;non;140;5230\n"
            "2;b.prg;2000;non;0;0\n"
            "2;c.prg;2000;non;0;0\n"
            "4;d.prg;-4000;oui;0;12\n"
            ";x.prg;refusé;;;\n");
}

// The batch's JSON writer against the toolkit's compact writer: the same bytes for the same
// values, odd strings included, and the whole state of a run left unchanged by a round trip
// through the toolkit (which sorts the keys and writes its own escapes).
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>

#include "app/batch.h"
#include "app/json.h"
#include "support/atelier.h"

namespace {

std::string ParLaBoiteAOutils(const std::string& s) {
  const QByteArray a = QJsonDocument(QJsonArray{QString::fromStdString(s)}).toJson(QJsonDocument::Compact);
  return a.mid(1, a.size() - 2).toStdString();  // without the array's brackets
}

std::string Reecrit(const std::string& json) {
  QJsonParseError erreur{};
  const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(json), &erreur);
  EXPECT_EQ(erreur.error, QJsonParseError::NoError) << json;
  return d.toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace

TEST(Json, ChainesCommeLaBoiteAOutils) {
  std::string controles;
  for (int c = 0; c < 0x20; ++c) controles += (char)c;
  controles += '\x7f';
  const std::string cas[] = {
      "",
      "Tournage",
      "dit \"fin\"",
      "C:\\atelier\\tp.prg",
      controles,
      std::string("avant\0après", 12),
      "Contrôle qualité — Ébavurage à 1 € ½",
      "𝄞 ☃ 中",
      "\xff",                       // a byte that starts nothing
      "tronqu\xc3",                 // a sequence cut short
      "\xc0\xaf",                   // an overlong slash
      "\xed\xa0\x80",               // a surrogate written as UTF-8
      "\xf4\x90\x80\x80",           // beyond the last code point
      "\xef\xbf\xbe \xef\xb7\x90",  // noncharacters
      "Latin-1 : caf\xe9",
  };
  for (const std::string& s : cas) {
    std::string ecrit;
    AjouteChaineJson(ecrit, s);
    EXPECT_EQ(ecrit, ParLaBoiteAOutils(s)) << s;
  }
}

TEST(Json, ValeursEtImbricationCommeLaBoiteAOutils) {
  EcritureJson j;
  j.DebutObjet();
  j.Cle("a");
  j.DebutTableau();
  j.FinTableau();
  j.Cle("b");
  j.DebutObjet();
  j.FinObjet();
  j.Cle("entiers");
  j.DebutTableau();
  for (int64_t v : {0LL, -1LL, 42LL, 2147483647LL, -2147483648LL, -32768LL}) j.Entier(v);
  j.FinTableau();
  j.Cle("faux");
  j.Booleen(false);
  j.Cle("liste");
  j.DebutTableau();
  j.DebutObjet();
  j.Cle("n");
  j.Nul();
  j.FinObjet();
  j.DebutObjet();
  j.Cle("n");
  j.Booleen(true);
  j.FinObjet();
  j.FinTableau();
  j.Cle("nom");
  j.Chaine("é\"\\\n");
  j.FinObjet();
  const QJsonObject attendu{{"a", QJsonArray{}},
                            {"b", QJsonObject{}},
                            {"entiers", QJsonArray{0, -1, 42, 2147483647, -2147483647 - 1, -32768}},
                            {"faux", false},
                            {"liste", QJsonArray{QJsonObject{{"n", QJsonValue()}}, QJsonObject{{"n", true}}}},
                            {"nom", "é\"\\\n"}};
  EXPECT_EQ(j.Texte(), QJsonDocument(attendu).toJson(QJsonDocument::Compact).toStdString());
}

// Stations with odd names, a run through both weeks: the toolkit writes back the same bytes.
TEST(Json, EtatDUnRunInchangeParLaBoiteAOutils) {
  Atelier a;
  a.Tresorerie(10000, 3000);
  TEntree* e = a.AjouteEntree("Acier \"brut\"", 100, 20, 100);
  TPoste* p = a.AjouteOperation("Tour\\1\t(é)", 1, 3, 2, 150, 100);
  TSortie* s = a.AjouteSortie("Vente\x01 à l'export", 400, 300, 100);
  a.Relie(e, p, 0, 2);
  a.Relie(p, s, 0, 1);
  const std::string programme = "tp \"final\"\\\x1f.prg";
  const std::string vide = EtatJson(a.fen().simulation, &programme, false);
  EXPECT_EQ(vide, Reecrit(vide));
  EXPECT_NE(vide.find("\"nom\":\"Acier \\\"brut\\\"\""), std::string::npos) << vide;
  a.ui().QueueInput("20");
  a.fen().WMLButtonDown(40, 120, MK_LBUTTON);  // buy 20 pieces
  a.JusquA(4800);
  for (bool jeu : {false, true}) {
    const std::string etat = EtatJson(a.fen().simulation, jeu ? &programme : nullptr, true, jeu);
    EXPECT_EQ(etat, Reecrit(etat));
    EXPECT_NE(etat.find("\"semaine2\":{"), std::string::npos);
  }
}

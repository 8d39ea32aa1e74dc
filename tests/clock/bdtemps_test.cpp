// The run-until dialog: its fields, kept in step, and what OK accepts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "clock/bdtemps.h"
#include "support/atelier.h"

namespace {

class JusquA : public ::testing::Test {
 protected:
  Atelier a;
  TScriptedUi& ui = a.ui();

  static std::string Champs(TDialog& d) {
    return d.GetItemText(ID_SEMAINE) + "/" + d.GetItemText(ID_JOUR) + "/" + d.GetItemText(ID_HEURE) + "/" +
           d.GetItemText(ID_MINUTE) + " = " + d.GetItemText(ID_TOTAL);
  }
  // Runs the dialog on the instant, with the script acting while it is open.
  int Lance(int16_t& instant, std::function<int(TDialog&)> script) {
    ui.QueueDialog(std::move(script));
    TBDTemps dlg(&a.temps(), "SAISIE_TEMPS", &instant);
    return dlg.Execute();
  }
};

TEST_F(JusquA, LesChampsSuiventLUnLAutre) {
  int16_t instant = 2400;
  std::string ouvert, total1000, heure9, semaineSeule;
  std::string titre;
  Lance(instant, [&](TDialog& d) {
    titre = d.Template.caption;
    ouvert = Champs(d);
    d.Item(ID_TOTAL)->UserSetText("1000");
    total1000 = Champs(d);
    d.Item(ID_SEMAINE)->UserSetText("1");
    d.Item(ID_JOUR)->UserSetText("1");
    d.Item(ID_MINUTE)->UserSetText("0");
    d.Item(ID_HEURE)->UserSetText("9");
    heure9 = Champs(d);                    // the hour is not brought back within the day
    d.Item(ID_TOTAL)->UserSetText("600");  // the hour is brought back within the day here
    d.Item(ID_SEMAINE)->UserSetText("2");
    semaineSeule = Champs(d);
    return IDCANCEL;
  });
  EXPECT_EQ(titre, "vitesse maxi jusqu'à ...");
  EXPECT_EQ(ouvert, "2/1/0/0 = 2400");
  EXPECT_EQ(total1000, "1/3/0/40 = 1000");
  EXPECT_EQ(heure9, "1/1/9/0 = 540");
  EXPECT_EQ(semaineSeule, "2/2/2/0 = 3000");
  EXPECT_EQ(instant, 2400);  // cancelled
  EXPECT_TRUE(ui.beeps.empty());
}

TEST_F(JusquA, OkAccepteDeZeroALInstantPropose) {
  struct Cas {
    int propose;
    const char *semaine, *jour, *heure, *minute;
    int resultat, instant;
  };
  const Cas cas[] = {
      {2400, "1", "1", "0", "0", IDOK, 0},
      {2400, "1", "3", "0", "40", IDOK, 1000},
      {2400, "2", "1", "0", "0", IDOK, 2400},
      {2400, "2", "1", "0", "1", IDCANCEL, 2400},  // beyond the proposal
      {4800, "3", "1", "0", "0", IDOK, 4800},
      {4800, "1", "1", "0", "-1", IDCANCEL, 4800},  // negative
      {4800, "x", "1", "0", "0", IDCANCEL, 4800},   // not a number reads 0: week 0
      {2400, "1", "1", "3", "70", IDOK, 250},       // minutes beyond the hour still add up
      // 28 weeks: a 16-bit sum would wrap round to 1664 and be taken for an instant.
      {2400, "29", "1", "0", "0", IDCANCEL, 2400},
      // A field beyond 16 bits: wrapped, 70000 would read 4464 and be accepted.
      {4800, "1", "1", "0", "70000", IDCANCEL, 4800},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.semaine) + "/" + c.jour + "/" + c.heure + "/" + c.minute);
    ui.Clear();
    int16_t instant = (int16_t)c.propose;
    int r = Lance(instant, [&](TDialog& d) {
      d.Item(ID_SEMAINE)->UserSetText(c.semaine);
      d.Item(ID_JOUR)->UserSetText(c.jour);
      d.Item(ID_HEURE)->UserSetText(c.heure);
      d.Item(ID_MINUTE)->UserSetText(c.minute);
      d.Item(IDOK)->UserClick();
      return IDOK;
    });
    EXPECT_EQ(r, c.resultat);
    EXPECT_EQ(instant, c.instant);
    EXPECT_EQ(ui.BeepCount(-1), c.resultat == IDOK ? 0 : 1);
    EXPECT_EQ((int)ui.beeps.size(), ui.BeepCount(-1));
  }
}

TEST_F(JusquA, OkNeLitPasLeTotal) {
  int16_t instant = 2400;
  int r = Lance(instant, [](TDialog& d) {
    d.Item(ID_MINUTE)->UserSetText("10");
    d.SetItemText(ID_TOTAL, "2000");  // not the user's typing: nothing follows
    EXPECT_EQ(d.GetItemText(ID_MINUTE), "10");
    d.Item(ID_SEMAINE)->UserSetText("1");
    d.Item(IDOK)->UserClick();
    return IDOK;
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(instant, 10);
}

TEST_F(JusquA, AnnulerLaisseLInstant) {
  int16_t instant = 4800;
  int r = Lance(instant, [](TDialog& d) {
    d.Item(ID_TOTAL)->UserSetText("100");
    d.Item(IDCANCEL)->UserClick();
    return IDCANCEL;
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(instant, 4800);
  EXPECT_TRUE(ui.beeps.empty());
}

TEST_F(JusquA, ChampsDeTrenteCaracteres) {
  int16_t instant = 2400;
  std::string lu;
  Lance(instant, [&](TDialog& d) {
    d.Item(ID_TOTAL)->UserSetText(std::string(29, ' ') + "12345");
    lu = d.GetItemText(ID_TOTAL);
    return IDCANCEL;
  });
  EXPECT_EQ(lu.size(), 30u);
}

}  // namespace

// Typed in the total, a number beyond 16 bits fills the fields with the bound, which OK refuses.
TEST_F(JusquA, UnTotalHorsDes16BitsEstRefuse) {
  int16_t instant = 4800;
  std::string champs;
  int r = Lance(instant, [&](TDialog& d) {
    d.Item(ID_TOTAL)->UserSetText("70000");
    champs = Champs(d);
    d.Item(IDOK)->UserClick();
    return IDOK;
  });
  EXPECT_EQ(champs, "14/4/2/7 = 70000");
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(instant, 4800);
}

// Two simulations in one process share nothing: two different workshops with their programmes,
// played at the same time in two threads, end exactly as each one played alone. No window: the
// workshops are read and built by the engine, the programmes by their model.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/fichier_atelier.h"
#include "engine/temps.h"
#include "simulation/export.h"
#include "simulation/simulation.h"

namespace {

struct Cas {
  const char* atelier;
  const char* programme;
};
const Cas kExemple{KAV_SOURCE_DIR "/examples/atelier.kav", KAV_SOURCE_DIR "/examples/atelier.prg"};
const Cas kGrand{KAV_SOURCE_DIR "/tests/donnees/grand/atelier.kav",
                 KAV_SOURCE_DIR "/tests/donnees/grand/programme-2.prg"};

// A workshop and its programme in a simulation of their own, as opening both files would leave
// them; empty text when both were taken, the reason otherwise.
std::string Charge(TSimulation& s, const Cas& c) {
  TFicLecture fichier;
  DescriptionSimulation d;
  MessageFichier m;
  if (!OuvreSimulation(c.atelier, fichier, m) || !LitSimulation(fichier, d, m)) return c.atelier + (" : " + m.texte);
  s.Construit(d, nullptr);
  std::string message;
  if (s.programme.Charger_Prog(d.idAtelier, SIGNATURE_KAV, c.programme, message, {}) != 1)
    return c.programme + (" : " + message);
  return {};
}

// What a run ends with: the balances of the end and of both weeks, and what the minutes did.
struct Fin {
  std::string bilans;
  unsigned evenements = 0;
  int minute = 0;
  bool operator==(const Fin&) const = default;
};

// Both weeks in programme mode from a full reset, as the batch plays them.
Fin Joue(TSimulation& s) {
  s.temps.SetEtatExec(PROG);
  s.RAZ(true, true);
  const ResultatMinute r = s.JoueJusqua(TEMPS_FIN);
  s.bilanCourant.MisAJour(s.GetSourceBilan());
  Fin f;
  for (int quel = 0; quel <= 2; ++quel) f.bilans += CsvBilan(*s.GetBilan(quel)) + "--\n";
  f.evenements = r.evenements;
  f.minute = s.temps.GetTemps();
  return f;
}

// Each workshop alone, in this thread.
Fin Seule(const Cas& c) {
  TSimulation s;
  const std::string refus = Charge(s, c);
  EXPECT_EQ(refus, "");
  return Joue(s);
}

TEST(DeuxSimulations, DeuxAteliersEnDeuxFilsCommeChacunSeul) {
  const Fin exemple = Seule(kExemple), grand = Seule(kGrand);
  // The example's balances, worked out by hand, and a different workshop.
  ASSERT_NE(exemple.bilans.find("Trésorerie;65400"), std::string::npos) << exemple.bilans;
  ASSERT_NE(exemple.bilans.find("Trésorerie;42700"), std::string::npos) << exemple.bilans;
  EXPECT_NE(exemple.bilans, grand.bilans);
  EXPECT_EQ(exemple.minute, TEMPS_FIN);

  // Built here, played at once in two threads; twice over, so that the second run of each follows
  // a reset of a workshop that has been played.
  TSimulation a, b;
  ASSERT_EQ(Charge(a, kExemple), "");
  ASSERT_EQ(Charge(b, kGrand), "");
  for (int fois = 0; fois < 2; ++fois) {
    Fin finA, finB;
    std::thread ta([&] { finA = Joue(a); });
    std::thread tb([&] { finB = Joue(b); });
    ta.join();
    tb.join();
    EXPECT_EQ(finA, exemple) << fois;
    EXPECT_EQ(finB, grand) << fois;
  }
}

// The same workshop twice at once: the two copies share no station, link, treasury or reference
// exit, so neither run sees the other's sales or launches.
TEST(DeuxSimulations, LeMemeAtelierEnDeuxFils) {
  const Fin seul = Seule(kExemple);
  TSimulation a, b;
  ASSERT_EQ(Charge(a, kExemple), "");
  ASSERT_EQ(Charge(b, kExemple), "");
  Fin finA, finB;
  std::thread ta([&] { finA = Joue(a); });
  std::thread tb([&] { finB = Joue(b); });
  ta.join();
  tb.join();
  EXPECT_EQ(finA, seul);
  EXPECT_EQ(finB, seul);
}

}  // namespace

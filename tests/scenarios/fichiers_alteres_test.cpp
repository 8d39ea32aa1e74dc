// The example's files with random bytes changed: every altered file is either refused with a
// message or loaded into a workshop that runs and saves; nothing crashes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "editor/fichier.h"
#include "planning/tfenprog.h"
#include "support/atelier.h"

namespace {

std::vector<uint8_t> Octets(const char* chemin) {
  TFicLecture f;
  EXPECT_TRUE(f.Ouvre(chemin)) << chemin;
  return f.data;
}

// Replaces one to four bytes and keeps the length. The vector is taken by value, so the caller's
// good copy stays intact, while the generator is taken by reference so that each call draws a new
// alteration. A position can be drawn twice and a drawn value can equal the old one, so the result
// may be identical to the input. The input must not be empty: size() - 1 would wrap round to the
// largest size_t.
std::vector<uint8_t> Altere(std::vector<uint8_t> v, std::mt19937& gen) {
  std::uniform_int_distribution<int> nb(1, 4), octet(0, 255);
  for (int k = nb(gen); k > 0; --k) {
    std::uniform_int_distribution<size_t> pos(0, v.size() - 1);
    v[pos(gen)] = (uint8_t)octet(gen);
  }
  return v;
}

}  // namespace

TEST(FichiersAlteres, AtelierRefuseOuUtilisable) {
  const std::vector<uint8_t> sain = Octets(KAV_SOURCE_DIR "/examples/atelier.kav");
  // The fixed seed gives the same 400 alterations at each run, so a failing trial can be replayed.
  std::mt19937 gen(20261220);
  int acceptes = 0, refuses = 0;
  // One window serves all the trials: each accepted workshop replaces the one before it, which has
  // already run 30 ticks.
  Atelier a;
  for (int essai = 0; essai < 400; ++essai) {
    TFicLecture f(Altere(sain, gen));
    DescriptionSimulation d;
    MessageFichier m;
    if (!LitSimulation(f, d, m)) {
      EXPECT_FALSE(m.texte.empty());
      ++refuses;
      continue;
    }
    ++acceptes;
    AppliqueSimulation(a.fen(), d, "altere.kav");
    for (int t = 0; t < 30; ++t) a.fen().Top(t + 1);
    TFicEcriture e;
    EXPECT_TRUE(EcritSimulation(a.fen(), e));
  }
  EXPECT_GT(refuses, 0);
  EXPECT_GT(acceptes, 0);  // many bytes are values any workshop may have
}

TEST(FichiersAlteres, ProgrammeRefuseOuUtilisable) {
  Atelier a;
  MessageFichier m;
  ASSERT_EQ(ChargeSimulation(
                a.fen(), KAV_SOURCE_DIR "/examples/atelier.kav", [] { return true; }, m),
            1);
  const std::vector<uint8_t> sain = Octets(KAV_SOURCE_DIR "/examples/atelier.prg");
  std::mt19937 gen(4242);
  int acceptes = 0, refuses = 0;
  // The same programme object is read into at each trial, so a new file also meets what earlier
  // trials left there.
  TProgramme& prog = *a.fen().pProgramme;
  for (int essai = 0; essai < 400; ++essai) {
    TFicLecture f(Altere(sain, gen));
    std::string message;
    // Any result other than 0 is a refusal, and it must come with a message.
    if (prog.LitProgramme(f, a.fen().idAtelier, a.fen().signature, message) != 0) {
      EXPECT_FALSE(message.empty());
      ++refuses;
      continue;
    }
    ++acceptes;
    a.temps().SetEtatExec(PROG);
    // The reset puts the workshop back to its start; without it, tick 1 would follow the 60 ticks
    // of the previous accepted programme.
    a.fen().RAZFen();
    for (int t = 0; t < 60; ++t) a.fen().Top(t + 1);
    TFicEcriture e;
    prog.EcritProgramme(e, a.fen().idAtelier, a.fen().signature);
  }
  EXPECT_GT(refuses, 0);
  EXPECT_GT(acceptes, 0);
}

// A play ends with a checksum of everything before it: every changed file is refused, before the
// play in memory is touched.
TEST(FichiersAlteres, PartieToujoursRefusee) {
  Atelier a;
  MessageFichier m;
  ASSERT_EQ(ChargeSimulation(
                a.fen(), KAV_SOURCE_DIR "/examples/atelier.kav", [] { return true; }, m),
            1);
  const std::vector<uint8_t> sain = Octets(KAV_SOURCE_DIR "/examples/atelier.jeu");
  std::string message;
  // The unaltered play must load first: it gives the recorder the content that the refused files
  // must leave alone.
  ASSERT_EQ(a.fen().ChargeJeu(KAV_SOURCE_DIR "/examples/atelier.jeu", message, [] { return true; }), 1) << message;
  const int nb = a.fen().GetPerroquet()->nbNoeud();
  std::mt19937 gen(2468);
  int changes = 0;
  // The process number in the name keeps two test processes running at once from overwriting each
  // other's file.
  const std::string chemin =
      (std::filesystem::temp_directory_path() / ("kav_altere_" + std::to_string(getpid()) + ".jeu")).string();
  for (int essai = 0; essai < 400; ++essai) {
    const std::vector<uint8_t> v = Altere(sain, gen);
    // Such a file is still valid and would load, so it cannot count as a change.
    if (v == sain) continue;  // the same value written back
    ++changes;
    TFicEcriture e;
    e.data = v;
    // ChargeJeu takes a path, so the altered bytes have to go through a real file, overwritten at
    // each trial.
    ASSERT_TRUE(e.SauveAtomique(chemin));
    EXPECT_EQ(a.fen().ChargeJeu(chemin, message, [] { return true; }), -1);
    EXPECT_FALSE(message.empty());
    // The number of recorded actions is still that of the good play loaded before the loop.
    EXPECT_EQ(a.fen().GetPerroquet()->nbNoeud(), nb);
  }
  // Up to 49 of the 400 draws may give the original bytes back; more than that and the test would
  // prove too little.
  EXPECT_GT(changes, 350);
  std::filesystem::remove(chemin);
}

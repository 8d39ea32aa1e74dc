// The fuzz targets' seed corpus, kept in the repository, replayed through the readers in every
// build: whatever an input once broke stays tried.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "editor/fichier.h"
#include "fuzz/lecteurs.h"
#include "planning/tfenprog.h"
#include "programme/jeu.h"
#include "support/atelier.h"

namespace fs = std::filesystem;

namespace {

// Directory iteration has no specified order, so the paths are sorted: the workshops are applied
// one after another to the same window, and a failure must come back in the same sequence. A
// missing folder throws and fails the test.
std::vector<fs::path> Corpus(const char* nom) {
  std::vector<fs::path> v;
  for (const auto& e : fs::directory_iterator(fs::path(KAV_SOURCE_DIR) / "tests/fuzz/corpus" / nom))
    if (e.is_regular_file()) v.push_back(e.path());
  std::sort(v.begin(), v.end());
  return v;
}

// EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT. An
// unreadable file is reported with its path and the test goes on.
std::vector<uint8_t> Octets(const fs::path& p) {
  TFicLecture f;
  EXPECT_TRUE(f.Ouvre(p.string())) << p;
  return f.data;
}

}  // namespace

TEST(CorpusDeFuzz, ChaqueFichierSurLesDeuxLecteurs) {
  const std::vector<fs::path> ateliers = Corpus("atelier"), programmes = Corpus("programme");
  ASSERT_GE(ateliers.size(), 5u);
  ASSERT_GE(programmes.size(), 3u);
  // Each file goes through both readers, whatever folder it comes from, so a programme is also
  // tried as a workshop and the reverse.
  std::vector<fs::path> tous = ateliers;
  tous.insert(tous.end(), programmes.begin(), programmes.end());
  int ateliersLus = 0, programmesLus = 0;
  {
    // The engine's run of each file is tests/engine's (CorpusDeFuzz.AteliersLusSansEditeur); here
    // the workshops accepted replace the main window's, run and save again.
    Atelier a;
    for (const fs::path& p : tous) {
      const std::vector<uint8_t> b = Octets(p);
      TFicLecture f(b);
      DescriptionSimulation d;
      MessageFichier m;
      // A refusal is a valid outcome here; the count checked at the end makes sure that some files
      // get past this line.
      if (!LitSimulation(f, d, m)) continue;
      ++ateliersLus;
      AppliqueSimulation(a.fen(), d, "corpus.kav");
      a.temps().SetEtatExec(MANUEL);
      // The ticks are called directly, without the clock, and numbered from 1.
      for (int t = 1; t <= 45; ++t) a.fen().Top(t);
      TFicEcriture e;
      ASSERT_TRUE(EcritSimulation(a.fen(), e)) << p;
      // What was just saved must be readable again, with as many stations and links as the
      // description first read.
      TFicLecture relu(e.data);
      DescriptionSimulation d2;
      EXPECT_TRUE(LitSimulation(relu, d2, m)) << p << " : " << m.texte;
      EXPECT_EQ(d2.stations.size(), d.stations.size()) << p;
      EXPECT_EQ(d2.liaisons.size(), d.liaisons.size()) << p;
    }
  }
  // A programme is checked against the identifier and signature of the loaded workshop, so the
  // example is loaded into a fresh window instead of keeping the last corpus file.
  Atelier a;
  MessageFichier m;
  ASSERT_EQ(ChargeSimulation(
                a.fen(), KAV_SOURCE_DIR "/examples/atelier.kav", [] { return true; }, m),
            1);
  for (const fs::path& p : tous) {
    const std::vector<uint8_t> b = Octets(p);
    // An empty string means nothing went wrong, and it is expected for refused files as well as
    // accepted ones.
    EXPECT_EQ(EssaieProgramme(a.fen(), b.data(), b.size()), "") << p;
    TFicLecture f(b);
    std::string message;
    // VerifieProgramme returns 0 when it accepts, so the comparison adds 1 for each good file.
    programmesLus += a.fen().pProgramme->VerifieProgramme(f.data, a.fen().idAtelier, a.fen().signature, message) == 0;
  }
  // The corpus holds good files of each kind, not only refusals.
  EXPECT_GE(ateliersLus, 3);
  EXPECT_GE(programmesLus, 2);
}

TEST(CorpusDeFuzz, ChaquePartie) {
  const std::vector<fs::path> parties = Corpus("partie");
  ASSERT_GE(parties.size(), 4u);
  Atelier a;
  MessageFichier m;
  ASSERT_EQ(ChargeSimulation(
                a.fen(), KAV_SOURCE_DIR "/examples/atelier.kav", [] { return true; }, m),
            1);
  int lues = 0;
  for (const fs::path& p : parties) {
    const std::vector<uint8_t> b = Octets(p);
    EXPECT_EQ(EssaiePartie(a.fen(), b.data(), b.size()), "") << p;
    std::vector<ActionJeu> actions;
    std::string message;
    // As with programmes, 0 means accepted. The play is checked against the example's stations,
    // links, identifier and signature.
    lues += VerifieJeu(b, a.fen().listeImage, a.fen().listeLiaison, a.fen().idAtelier, a.fen().signature, actions,
                       message) == 0;
  }
  EXPECT_GE(lues, 3);
}

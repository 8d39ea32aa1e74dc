// The simulation without a display: two weeks of minutes of a workshop and its programme, played
// by the simulation as the batch plays them, from a PROG reset (the workshop and the programme
// loaded once); the reading of the programme file alone; and a whole batch run in this process,
// windows created and files read.
//   Simulation/0: the example (examples/), Simulation/1: the 200-station workshop of
//   tests/donnees/grand, written by tools/grand_atelier (kav_grand_atelier DOSSIER).
//   Croissance/N: the simulation alone of the N-station workshops of the same proportions, the
//   processor time of one minute of one station or link as a counter (ns_objet_minute); 200 is tests/donnees/grand,
//   the larger ones are written into the build folder by `cmake --build BUILD --target ateliers_croissance`.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "app/batch.h"
#include "editor/fichier.h"
#include "editor/menu.h"
#include "engine/tresor.h"
#include "planning/tfenprog.h"
#include "platform/scripted_ui.h"
#include "platform/window.h"
#include "programme/programme.h"

namespace {

struct Cas {
  const char* atelier;
  const char* programme;
};
const Cas kCas[] = {
    {KAV_SOURCE_DIR "/examples/atelier.kav", KAV_SOURCE_DIR "/examples/atelier.prg"},
    {KAV_SOURCE_DIR "/tests/donnees/grand/atelier.kav", KAV_SOURCE_DIR "/tests/donnees/grand/programme-1.prg"},
};

// The processor time of this thread: on a shared machine, steadier than the clock on the wall.
double NanosecondesProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return (double)t.tv_sec * 1e9 + (double)t.tv_nsec;
}

// Both weeks of the workshop and programme of c, from a PROG reset each iteration; after each
// iteration, mesure(processor nanoseconds of the two weeks, the main window).
template <class F>
void JoueDeuxSemaines(benchmark::State& state, const Cas& c, F mesure) {
  TScriptedUi ui;
  TUi* avant = &Ui();
  SetUi(&ui);
  SetSansAffichage(true);
  {
    TFenPrinc fen("V.U.Z.");
    fen.Create();
    MessageFichier m;
    std::string message;
    if (ChargeSimulation(
            fen, c.atelier, [] { return true; }, m) != 1 ||
        fen.pFenProg->Charger_Prog(fen.idAtelier, fen.signature, c.programme, message, [] { return true; }) != 1) {
      state.SkipWithError("workshop or programme refused");
    } else {
      TSimulation& simulation = fen.simulation;
      for (auto _ : state) {
        // PROG from a full reset, then both weeks straight through, as the batch runs them.
        simulation.temps.SetEtatExec(PROG);
        simulation.RAZ(true, true);
        const double debut = NanosecondesProcesseur();
        simulation.JoueJusqua(TEMPS_FIN);
        mesure(NanosecondesProcesseur() - debut, fen);
        benchmark::DoNotOptimize(fen.tresor.tresor);
      }
      state.SetItemsProcessed(state.iterations() * 4800);  // minutes
    }
    ui.boxes.clear();
  }
  SetSansAffichage(false);
  SetUi(avant);
}

void BM_Simulation(benchmark::State& state) {
  JoueDeuxSemaines(state, kCas[state.range(0)], [](double, TFenPrinc&) {});
}
BENCHMARK(BM_Simulation)->ArgName("grand")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Croissance(benchmark::State& state) {
  const std::string dossier = state.range(0) == 200
                                  ? KAV_SOURCE_DIR "/tests/donnees/grand/"
                                  : KAV_BINARY_DIR "/croissance/" + std::to_string(state.range(0)) + "/";
  const std::string atelier = dossier + "atelier.kav", programme = dossier + "programme-1.prg";
  if (!std::filesystem::exists(atelier)) {
    state.SkipWithError("no workshop: cmake --build BUILD --target ateliers_croissance");
    return;
  }
  double ns = 0, objetMinutes = 0;
  JoueDeuxSemaines(state, Cas{atelier.c_str(), programme.c_str()}, [&](double duree, TFenPrinc& fen) {
    ns += duree;
    objetMinutes += 4800.0 * (fen.listeImage.nbNoeud() + fen.listeLiaison.nbNoeud());
  });
  if (objetMinutes > 0) state.counters["ns_objet_minute"] = ns / objetMinutes;
}
BENCHMARK(BM_Croissance)->ArgName("postes")->Arg(200)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reading a programme file onto its workshop, as the model does it (no question, no reset): its
// lots, their stations and links by position, their rows and plans.
void BM_ChargeProgramme(benchmark::State& state) {
  const Cas& c = kCas[state.range(0)];
  TScriptedUi ui;
  TUi* avant = &Ui();
  SetUi(&ui);
  SetSansAffichage(true);
  {
    TFenPrinc fen("V.U.Z.");
    fen.Create();
    MessageFichier m;
    std::string message;
    if (ChargeSimulation(
            fen, c.atelier, [] { return true; }, m) != 1) {
      state.SkipWithError("workshop refused");
    } else {
      for (auto _ : state) {
        if (fen.pProgramme->Charger_Prog(fen.idAtelier, fen.signature, c.programme, message, nullptr) != 1) {
          state.SkipWithError("programme refused");
          break;
        }
        benchmark::DoNotOptimize(fen.pProgramme->listeProd.nbNoeud());
      }
    }
    ui.boxes.clear();
  }
  SetSansAffichage(false);
  SetUi(avant);
}
BENCHMARK(BM_ChargeProgramme)->ArgName("grand")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What `kav --batch` does for one programme, start-up of the process aside.
void BM_RunBatch(benchmark::State& state) {
  const Cas& c = kCas[state.range(0)];
  const std::string programme = c.programme;
  for (auto _ : state) {
    std::vector<ResultatRun> r = LanceRuns(c.atelier, {&programme}, 4800, true);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RunBatch)->ArgName("grand")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

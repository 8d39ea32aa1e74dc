// The simulation without a display: two weeks of minutes of a workshop and its programme, through
// the real clock, from a PROG reset (the workshop and the programme loaded once); and a whole batch
// run in this process, windows created and files read.
//   Simulation/0: the example (examples/), Simulation/1: the 200-station workshop of
//   tests/donnees/grand, written by tools/grand_atelier (kav_grand_atelier DOSSIER).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/batch.h"
#include "clock/fentemps.h"
#include "editor/fichier.h"
#include "editor/menu.h"
#include "engine/tresor.h"
#include "platform/scripted_ui.h"
#include "platform/window.h"
#include "programme/tfenprog.h"

namespace {

struct Cas {
  const char* atelier;
  const char* programme;
};
const Cas kCas[] = {
    {KAV_SOURCE_DIR "/examples/atelier.kav", KAV_SOURCE_DIR "/examples/atelier.prg"},
    {KAV_SOURCE_DIR "/tests/donnees/grand/atelier.kav", KAV_SOURCE_DIR "/tests/donnees/grand/programme-1.prg"},
};

void BM_Simulation(benchmark::State& state) {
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
    if (ChargeSimulation(fen, c.atelier, [] { return true; }, m) != 1 ||
        fen.pFenProg->Charger_Prog(fen.idAtelier, fen.signature, c.programme, message, [] { return true; }) != 1) {
      state.SkipWithError("workshop or programme refused");
    } else {
      TFenTemps& temps = *fen.pFenTemps;
      TAffTemps& aff = *temps.pAffTemps;
      for (auto _ : state) {
        // PROG from a full reset, then both weeks at maximum speed, as the batch runs them.
        temps.SetEtatExec(PROG);
        fen.RAZFenPrinc();
        JoueJusqua(aff, TEMPS_FIN);
        benchmark::DoNotOptimize(fen.tresor.tresor);
      }
      state.SetItemsProcessed(state.iterations() * 4800);  // minutes
    }
    ui.boxes.clear();
  }
  SetSansAffichage(false);
  SetUi(avant);
}
BENCHMARK(BM_Simulation)->ArgName("grand")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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

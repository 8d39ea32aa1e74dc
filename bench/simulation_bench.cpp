// Whole runs of the example workshop and its programme, as the batch run does them: two weeks of
// minutes through the real clock, with every window of the program updated at each tick.
#include <benchmark/benchmark.h>

#include "bench_application.h"
#include "clock/fentemps.h"
#include "editor/fichier.h"
#include "editor/menu.h"
#include "engine/tresor.h"
#include "platform/scripted_ui.h"
#include "programme/tfenprog.h"

namespace {

void DeuxSemainesEnProg(benchmark::State& state) {
  ApplicationBench();
  TScriptedUi ui;
  SetUi(&ui);
  for (auto _ : state) {
    TFenPrinc fen("V.U.Z.");
    fen.Create();
    MessageFichier m;
    if (ChargeSimulation(fen, KAV_SOURCE_DIR "/examples/atelier.kav", [] { return true; }, m) != 1) {
      state.SkipWithError(m.texte.c_str());
      return;
    }
    std::string message;
    fen.pFenProg->Charger_Prog(fen.idAtelier, fen.signature, KAV_SOURCE_DIR "/examples/atelier.prg", message,
                               [] { return true; });
    fen.pFenTemps->SetEtatExec(PROG);
    fen.RAZFenPrinc();
    TAffTemps& aff = *fen.pFenTemps->pAffTemps;
    while (!aff.bloque) {
      aff.enMarche = 1;
      aff.WMTimer(ID_TIMER_TEMPS);
    }
    benchmark::DoNotOptimize(fen.pFenTresor->tresor);
  }
  state.SetItemsProcessed(state.iterations() * 4800);  // minutes
}
BENCHMARK(DeuxSemainesEnProg)->Unit(benchmark::kMillisecond);

}  // namespace

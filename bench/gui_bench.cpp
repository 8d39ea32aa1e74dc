// A full two-week run at maximum speed in the program's windows, as the user runs it: the example
// and its programme loaded, the main window and its six child windows shown, PROG, then the
// maximum-speed button (the 1 ms timer) up to the pause of week 1 and again up to the end, with
// every paint pass the toolkit runs meanwhile. Its figure is for a real display:
//   DISPLAY=:N QT_QPA_PLATFORM=xcb build-release/kav_bench --benchmark_filter=VitesseMax
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "bench_application.h"
#include "clock/fentemps.h"
#include "editor/fichier.h"
#include "editor/menu.h"
#include "planning/tfenprog.h"
#include "platform/dialog.h"
#include "platform/scripted_ui.h"

namespace {

void Clique(TBoutPers* b) {
  b->WMLButtonDown(2, 2, MK_LBUTTON);
  b->WMLButtonUp(2, 2, 0);
}

void BM_DeuxSemainesVitesseMax(benchmark::State& state) {
  ApplicationBench();
  TScriptedUi ui;
  TUi* avant = &Ui();
  SetUi(&ui);
  {
    TFenPrinc fen("V.U.Z.");
    fen.Create();
    MessageFichier m;
    std::string message;
    if (ChargeSimulation(
            fen, KAV_SOURCE_DIR "/examples/atelier.kav", [] { return true; }, m) != 1 ||
        fen.pFenProg->Charger_Prog(fen.idAtelier, fen.signature, KAV_SOURCE_DIR "/examples/atelier.prg", message,
                                   [] { return true; }) != 1) {
      state.SkipWithError("example refused");
    } else {
      fen.Show(SW_SHOWNORMAL);
      for (TWindow* w : fen.Children()) w->Show(SW_SHOWNORMAL);
      QCoreApplication::processEvents();
      TFenTemps& temps = *fen.pFenTemps;
      TAffTemps& aff = *temps.pAffTemps;
      for (auto _ : state) {
        ui.QueueAnswer(IDOK);
        Clique(temps.pBoutProg);  // PROG, confirmed
        if (!temps.pBoutProg->GetEtat()) {
          ui.QueueAnswer(IDOK);
          Clique(temps.pBoutProg);
        }
        // Maximum speed (the run-until dialog answers its default, the end of the week), then
        // again after the pause of minute 2400.
        while (!aff.bloque) {
          if (!aff.enMarche) {
            ui.QueueDialog([](TDialog& d) {
              d.Notify(IDOK, BN_CLICKED);  // the default instant: the end of the week
              return IDOK;
            });
            Clique(temps.pBoutMax);
          }
          QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();  // the last paint passes
        // Back to manual for the next round, the clock cleared.
        ui.QueueAnswer(IDOK);
        Clique(temps.pBoutMan);
        temps.RAZTemps();
      }
      state.SetItemsProcessed(state.iterations() * 4800);
    }
    ui.boxes.clear();
  }
  SetUi(avant);
}
BENCHMARK(BM_DeuxSemainesVitesseMax)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

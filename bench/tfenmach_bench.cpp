// A full repaint of the machine occupation chart: ten machines busy over the two weeks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>
#include "bench_application.h"

#include "engine/image.h"
#include "engine/poste.h"
#include "platform/qt_dc.h"
#include "reports/tfenmach.h"

namespace {

// Ten machines of two stations each; every machine alternates set-up and production of its two
// stations in runs of 'duree' minutes, so that a name is written at every change.
struct Atelier {
  explicit Atelier(int duree) : fen(nullptr, "Occupation Machines", &machines) {
    for (int i = 0; i < 20; ++i) {
      ImageStruct s{};
      CopieNom(s.nom, i % 2 ? "Fraise" : "Tour");
      s.couleur = (int16_t)(1 + i % 14);
      s.modele = 2;
      s.type = 2;
      s.numMachine = (int16_t)(i / 2 + 1);
      s.tpsReglage = 10;
      s.tpsProduction = 5;
      images.Append(new TPoste(nullptr, s));
    }
    machines.Reconstruit(images, courante);
    for (int k = 0; k < machines.GetNbMachine(); ++k) {
      TMachine* m = machines.GetMachine(k);
      for (int t = 1; t < TMachine::NB_MINUTES; ++t) {
        const int run = t / duree, poste = run % 2 + 1;
        m->SetOccup(t, t % duree < duree / 4 ? -poste : poste);
      }
    }
  }
  TListeImage images;
  ImageStruct courante;
  TListeMachine machines;
  TFenMach fen;
};

void BM_RepeintToutLeGraphique(benchmark::State& state) {
  ApplicationBench();
  Atelier atelier((int)state.range(0));
  TBitmap surface(1100, 12 * 44);
  const RECT r{0, 0, surface.Width(), surface.Height()};
  const int largeurVue = (int)state.range(2);
  for (auto _ : state) {
    TQtDC dc(surface);
    // A paint pass clips to what the window shows; scrolled to the middle of the chart.
    if (largeurVue) {
      dc.SetWindowOrg(400, 0);
      dc.IntersectClipRect(400, 0, 400 + largeurVue, r.bottom);
    }
    atelier.fen.Print(dc, r, (int)state.range(1));
  }
  state.SetItemsProcessed(state.iterations() * 10 * 960);  // columns
}
// Runs of 60 and 480 minutes between changes of station; on the screen (pixels) or as strokes;
// the whole drawing, or a window of the default width.
BENCHMARK(BM_RepeintToutLeGraphique)
    ->ArgNames({"duree", "impression", "vue"})
    ->Args({60, 0, 0})
    ->Args({480, 0, 0})
    ->Args({60, 1, 0})
    ->Args({60, 0, 292})
    ->Unit(benchmark::kMillisecond);

}  // namespace

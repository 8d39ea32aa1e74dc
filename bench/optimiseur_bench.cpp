// The search's runs on the example: one candidate built and played (Optimiseur/Essai), and a
// whole search of a fixed number of runs on 1 and 2 threads, its runs a second as a counter.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "optimiseur/optimiseur.h"
#include "platform/fichier.h"

namespace {

std::vector<uint8_t> Octets(const char* chemin) {
  TFicLecture f;
  f.Ouvre(chemin);
  return f.data;
}

void BM_OptimiseurEssai(benchmark::State& state) {
  const std::vector<uint8_t> atelier = Octets(KAV_SOURCE_DIR "/examples/atelier.kav");
  const std::vector<uint8_t> depart = Octets(KAV_SOURCE_DIR "/examples/atelier.prg");
  Evaluateur e;
  std::string m;
  if (!e.Charge(atelier, m) || !e.Lit(depart, m)) {
    state.SkipWithError(m.c_str());
    return;
  }
  const Plan plan = e.PlanCourant();
  for (auto _ : state) benchmark::DoNotOptimize(e.Evalue(plan));
  state.counters["essais_par_seconde"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OptimiseurEssai)->Unit(benchmark::kMicrosecond);

void BM_OptimiseurRecherche(benchmark::State& state) {
  const std::vector<uint8_t> atelier = Octets(KAV_SOURCE_DIR "/examples/atelier.kav");
  const std::vector<uint8_t> depart = Octets(KAV_SOURCE_DIR "/examples/atelier.prg");
  OptionsRecherche o;
  o.essais = 2000;
  o.fils = (int)state.range(0);
  long essais = 0;
  for (auto _ : state) essais += Optimise(atelier, &depart, o).essais;
  state.counters["essais_par_seconde"] = benchmark::Counter((double)essais, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OptimiseurRecherche)->ArgName("fils")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Reading and writing a simulation file of N stations, with the engine alone and into the main
// window. The time must grow as N: stations are named by rank through an array, never found by
// a walk of the list (the benchmarks' big O is reported).
//   FichierAtelier*/N: lines of ten stations (an entry, eight operations, an exit), each linked
//   to the next; operations on 50 machines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/fichier.h"
#include "editor/menu.h"
#include "engine/atelier.h"
#include "engine/fichier_atelier.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "platform/scripted_ui.h"
#include "platform/window.h"

namespace {

ImageStruct Fiche(int type, int modele, int n) {
  ImageStruct s;
  s.couleur = (int16_t)(1 + n % 14);
  CopieNom(s.nom, ("Poste " + std::to_string(n)).c_str());
  s.modele = (int16_t)modele;
  s.type = (int16_t)type;
  if (type == 2) {
    s.numMachine = (int16_t)(1 + n % 50);
    s.tpsReglage = 3;
    s.tpsProduction = 2;
  } else {
    s.prix = 100;
  }
  return s;
}

// The file of a workshop of n stations (a multiple of ten).
std::vector<uint8_t> Fichier(int n) {
  TListeImage images;
  TListeLiaison liaisons;
  TImage* avant = nullptr;
  for (int i = 0; i < n; ++i) {
    const int rang = i % 10;
    TImage* im = rang == 0   ? CreeStation(nullptr, Fiche(1, 0, i))
                 : rang == 9 ? CreeStation(nullptr, Fiche(3, 3, i))
                             : CreeStation(nullptr, Fiche(2, 2, i));
    im->SetImageXY(20 + (i % 50) * 120, 20 + (i / 50) * 100);
    images.Append(im);
    if (rang != 0) {
      auto* l = new TTransfert(nullptr, avant, avant->GetPConnexion(3), im, im->GetPConnexion(0));
      l->SetTempsTransfert(2);
      l->Insere(avant->GetImageXY().x + 60, avant->GetImageXY().y + 50, l->FinPtInter());
      liaisons.Append(l);
    }
    avant = im;
  }
  TresorStruct tresor{};
  tresor.tresorInit = 50000;
  tresor.depenses = 10000;
  WINDOWPLACEMENT placement[6];
  TFicEcriture f;
  EcritFichierAtelier(f, 1234, placement, tresor, images, liaisons);
  liaisons.Vide();
  return f.data;
}

struct SansAffichage {
  SansAffichage() {
    SetUi(&ui);
    SetSansAffichage(true);
  }
  ~SansAffichage() {
    SetSansAffichage(false);
    SetUi(avant);
  }
  TUi* avant = &Ui();
  TScriptedUi ui;
};

void BM_FichierAtelierLecture(benchmark::State& state) {
  const SansAffichage sans;
  const std::vector<uint8_t> octets = Fichier((int)state.range(0));
  for (auto _ : state) {
    TFicLecture f(octets);
    DescriptionSimulation d;
    MessageFichier m;
    if (!LitSimulation(f, d, m)) state.SkipWithError(m.texte.c_str());
    TAtelier atelier;  // the reference exit's workshop
    TListeImage images;
    TListeLiaison liaisons;
    images.SetAtelier(&atelier);
    ConstruitLiaisons(d, nullptr, ConstruitStations(d, nullptr, images), liaisons);
    liaisons.Vide();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FichierAtelierLecture)->Arg(500)->Arg(5000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_FichierAtelierEcriture(benchmark::State& state) {
  const SansAffichage sans;
  const std::vector<uint8_t> octets = Fichier((int)state.range(0));
  TFicLecture f(octets);
  DescriptionSimulation d;
  MessageFichier m;
  LitSimulation(f, d, m);
  TAtelier atelier;  // the reference exit's workshop
  TListeImage images;
  TListeLiaison liaisons;
  images.SetAtelier(&atelier);
  ConstruitLiaisons(d, nullptr, ConstruitStations(d, nullptr, images), liaisons);
  TresorStruct tresor{};
  for (auto _ : state) {
    TFicEcriture e;
    EcritFichierAtelier(e, d.idAtelier, d.placement, tresor, images, liaisons);
    benchmark::DoNotOptimize(e.data.data());
  }
  liaisons.Vide();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FichierAtelierEcriture)->Arg(500)->Arg(5000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// Command 30's work once the file is chosen, and the save of command 31, in the main window.
void BM_FichierAtelierFenetre(benchmark::State& state) {
  const SansAffichage sans;
  const std::string chemin =
      (std::filesystem::temp_directory_path() / ("kav_bench_" + std::to_string(state.range(0)) + ".kav")).string();
  TFicEcriture f;
  f.data = Fichier((int)state.range(0));
  if (!f.SauveAtomique(chemin)) state.SkipWithError("no temporary file");
  {
    TFenPrinc fen("V.U.Z.");
    fen.Create();
    for (auto _ : state) {
      MessageFichier m;
      if (ChargeSimulation(
              fen, chemin, [] { return true; }, m) != 1 ||
          !SauveSimulation(fen, chemin, m))
        state.SkipWithError(m.texte.c_str());
    }
  }
  std::filesystem::remove(chemin);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FichierAtelierFenetre)->Arg(500)->Arg(5000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Turns the state of a simulation into CSV text and writes it to a folder. Each table builder
 * walks the lists or records it is given and returns the whole table as one string, every row
 * passing through the same helper so that quoting and separators stay uniform. The export at the
 * end checks the folder first, then builds and writes the tables one after the other, and the
 * first failure ends it with its reason in the caller's error string. The builders touch no file,
 * so their text can be used without a folder.
 */
#include "simulation/export.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include "engine/bilan.h"
#include "engine/historique.h"
#include "engine/liaison.h"
#include "engine/machine.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "platform/fichier.h"
#include "programme/event.h"
#include "programme/programme.h"
#include "programme/tlot.h"
#include "simulation/simulation.h"

namespace {

// Separators go between fields only, and an empty field keeps its place: {"a", "", "b"} gives a;;b
// and {"a", ""} gives a; so the columns stay under their headers.
std::string Ligne(std::initializer_list<std::string> champs) {
  std::string s;
  bool premier = true;
  for (const std::string& c : champs) {
    s += (premier ? "" : ";") + ChampCsv(c);
    premier = false;
  }
  return s + "\n";
}

std::string N(long v) { return std::to_string(v); }
// A minute, empty for -1 (not yet).
std::string M(int v) { return v < 0 ? std::string() : std::to_string(v); }

}  // namespace

// A field without special characters is returned unchanged. Otherwise it is wrapped in quotes and
// each inner quote is doubled: a"b;c becomes "a""b;c".
std::string ChampCsv(const std::string& s) {
  if (s.find_first_of(";\"\r\n") == std::string::npos) return s;
  std::string r = "\"";
  for (char c : s) r += c == '"' ? std::string("\"\"") : std::string(1, c);
  return r + "\"";
}

std::string CsvTresorerie(const THistorique& histo, int tCourant, long tresorCourant) {
  std::string s = Ligne({"minute", "trésorerie"});
  // The last index of the table is NB_MINUTES - 1; a run that has reached NB_MINUTES would read
  // past it without this bound. Minutes holding -1 give no row.
  const int fin = std::min(tCourant, (int)THistorique::NB_MINUTES - 1);
  for (int t = 0; t <= fin; ++t)
    if (histo.tabTresor[t] != -1) s += Ligne({N(t), N(histo.tabTresor[t])});
  if (tCourant >= THistorique::NB_MINUTES) s += Ligne({N(tCourant), N(tresorCourant)});
  return s;
}

std::string CsvMachines(const TListeMachine& mach, int duree) {
  std::string s = Ligne({"machine", "minute", "état", "poste"});
  // The bound keeps the loop inside the recorded minutes; a duration of 0 or less leaves the
  // header alone.
  duree = std::clamp(duree, 0, (int)TMachine::NB_MINUTES);
  // The balance's order: machines as they first occur in the workshop.
  PourChaqueALEnvers<TMachine>(mach, [&](TMachine* m) {
    for (int t = 0; t < duree; ++t) {
      // The sign of the code tells the state and its absolute value less one is the station's
      // index: -3 is a setup on station 2, 3 a production on the same one. Code 0 is idle, and its
      // station field stays empty whatever the lookup returns.
      const int code = m->GetOccup(t);
      TPoste* p = m->GetPoste(std::abs(code) - 1);
      s += Ligne({N(m->numero), N(t),
                  code > 0   ? "production"
                  : code < 0 ? "réglage"
                             : "inactif",
                  code && p ? p->GetNom() : ""});
    }
  });
  return s;
}

std::string CsvBilan(TBilan& b) {
  const TresorStruct& t = b.etatTresor;
  std::string s = Ligne({"rubrique", "nom", "valeur", "entrées", "sortie"});
  const std::string fin = "Bilan Financier";
  s += Ligne({fin, "Trésorerie", N(t.tresor), "", ""});
  s += Ligne({fin, "Trésorerie Initiale", N(t.tresorInit), "", ""});
  s += Ligne({fin, "Bénéfice", N((long)t.tresor - t.tresorInit), "", ""});
  s += Ligne({fin, "Revenu des Ventes", N(t.ventes), "", ""});
  s += Ligne({fin, "Achat Matière 1ère", N(-(long)t.achats), "", ""});
  s += Ligne({fin, "Dépenses hebdomadaires", N(t.depenses), "", ""});
  // Sales and purchases are gathered during the single walk over the stations, then added after
  // it, so that their rows follow the whole stock section.
  std::string ventes, achats;
  PourChaque<TEtatImage>(b.listeEtatImage, [&](TEtatImage* e) {
    std::string entrees;
    // Entries 0 to 2 are the inputs and 3 the output. Present inputs share one field, separated by
    // spaces: counts 4 and 7 give "4 7".
    for (int i = 0; i < 3; ++i)
      if (e->tabConnexion[i].sens != SENS_ABSENT) entrees += (entrees.empty() ? "" : " ") + N(e->tabConnexion[i].n);
    const std::string sortie = e->tabConnexion[3].sens != SENS_ABSENT ? N(e->tabConnexion[3].n) : "";
    s += Ligne({"Etat des Stocks", e->nom, N(e->compteur), entrees, sortie});
    if (e->type == 3) ventes += Ligne({"Ventes Produits", e->nom, N(e->compteur), "", ""});
    if (e->type == 1) achats += Ligne({"Achat Matière 1ère", e->nom, N(e->compteur), "", ""});
  });
  s += Ligne({"Etat des Stocks", "Pièces en cours de transfert", N(b.nbEnTransfert), "", ""});
  s += ventes + achats;
  PourChaque<TEtatMachine>(b.listeEtatMachine, [&](TEtatMachine* m) {
    s += Ligne({"Taux de charge % Production", "Machine N°" + N(m->numero), N(m->pctProduction), "", ""});
    s += Ligne({"Taux de charge % Réglage", "Machine N°" + N(m->numero), N(m->pctReglage), "", ""});
  });
  return s;
}

std::string CsvProgramme(TProgramme& prog) {
  std::string s = Ligne({"type", "numéro", "objet", "taille", "lancement", "début prévu", "fin prévue", "début réel",
                         "fin réglage", "début production", "fin réelle", "pièces finies", "en retard", "non fini"});
  const int tCourant = prog.GetTProg();
  auto lot = [&](TLot* l, const char* type, const std::string& objet) {
    // Stays an empty string for a lot without an event, which leaves its launch column blank.
    char ev[TAILLE_TEXTE_EVENT] = "";
    if (l->GetEvent()) l->GetEvent()->GetText(ev, sizeof ev);
    const int debut = l->GetTDebut();
    const RealiseLot& r = l->GetRealise();
    std::string retard, nonFini;
    // Only production lots answer these two questions; the other kinds leave both columns empty.
    if (auto* p = dynamic_cast<TLotProd*>(l)) {
      retard = p->IsEnRetard(tCourant) ? "oui" : "non";
      nonFini = p->IsNonFini(tCourant) ? "oui" : "non";
    }
    // The number is shown from 1. The planned end is the start plus the minimum duration, 120 and
    // 45 giving 165; a negative start blanks both, since adding a duration to it could give a
    // plausible but false minute.
    s += Ligne({type, N(l->GetNumLot() + 1), objet, N(l->GetTaille()), ev, M(debut),
                M(debut < 0 ? -1 : debut + l->GetDureeMini()), M(r.tLance), M(r.tFinReglage), M(r.tProduction),
                M(r.tFin), N(l->GetNFini()), retard, nonFini});
  };
  PourChaque<TLotProd>(prog.listeProd,
                       [&](TLotProd* l) { lot(l, "production", l->GetPoste() ? l->GetPoste()->GetNom() : ""); });
  PourChaque<TLotMatiere>(prog.listeMatiere, [&](TLotMatiere* l) {
    lot(l, "matière 1ère", l->GetEntree() ? l->GetEntree()->GetNom() : "");
  });
  PourChaque<TLotTransfert>(prog.listeTransfert, [&](TLotTransfert* l) {
    char a[30] = "", b[30] = "";
    if (l->GetTransfert()) l->GetTransfert()->GetNomImage(a, b);
    lot(l, "transfert", std::string(a) + " -> " + b);
  });
  return s;
}

bool EcritTexte(const std::string& chemin, const std::string& texte, std::string& erreur) {
  TFicEcriture f;
  f.Ecrit(texte.data(), texte.size());
  return f.SauveAtomique(chemin, &erreur);
}

bool PrepareDossierCsv(const std::string& dossier, std::string& erreur) {
  // A name taken by a file, or a folder we may not write in, is found before the runs.
  std::error_code ec;
  // The tests run in order and stop at the first reason found. In the second, the comma creates
  // the folder and then tests ec, which stays clear when the folder already exists. The write
  // check comes last because it needs the folder to be there.
  std::string raison;
  if (std::filesystem::exists(dossier, ec) && !std::filesystem::is_directory(dossier, ec))
    raison = "ce n'est pas un dossier";
  else if (std::filesystem::create_directories(dossier, ec), ec) raison = RaisonErreurFichier(ec.value());
  else raison = RefusEcriture(dossier + "/bilan.csv");
  if (raison.empty()) return true;
  erreur = dossier + " : " + raison;
  return false;
}

bool ExporteCsvRun(TSimulation& simulation, const std::string& dossier, std::string& erreur) {
  if (!PrepareDossierCsv(dossier, erreur)) return false;
  auto ecrit = [&](const std::string& nom, const std::string& texte) {
    return EcritTexte((std::filesystem::path(dossier) / (nom + ".csv")).string(), texte, erreur);
  };
  // The same minute serves both tables differently: with t = 3 the treasury goes up to minute 3
  // included, while the machines cover minutes 0, 1 and 2.
  const int t = simulation.temps.GetTemps();
  TresorStruct ts{};
  simulation.tresor.GetTresorStruct(ts);
  if (!ecrit("tresorerie", CsvTresorerie(simulation.histo, t, ts.tresor)) ||
      !ecrit("machines", CsvMachines(simulation.listeMachine, t)) ||
      !ecrit("programme", CsvProgramme(simulation.programme)))
    return false;
  // The balance at the end of the run, then those of the weeks that were reached.
  TBilan fin;
  // Taken into a local balance, so exporting leaves the simulation's own current snapshot as it
  // was.
  fin.MisAJour(simulation.GetSourceBilan());
  if (!ecrit("bilan", CsvBilan(fin))) return false;
  for (int s = 1; s <= 2; ++s) {
    TBilan* b = simulation.GetBilan(s);
    if (b->GetTemps() != 0 && !ecrit("bilan_semaine" + std::to_string(s), CsvBilan(*b))) return false;
  }
  return true;
}

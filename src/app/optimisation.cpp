/*
 * Runs the search from the command line's options and turns its outcome into an exit status. The
 * workshop and the optional starting programme are read as raw bytes and the output path is
 * tested, then Optimise runs and reports through a callback. The programme is saved before the
 * result is printed, so standard output carries a result only with status 0; progress and errors
 * go to the error output.
 */
#include "app/optimisation.h"
#include "app/json.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "optimiseur/optimiseur.h"
#include "platform/fichier.h"

namespace {

bool LitOctets(const std::string& chemin, std::vector<uint8_t>& octets) {
  TFicLecture f;
  if (!f.Ouvre(chemin)) return false;
  octets = std::move(f.data);
  return true;
}

std::string Resultat(const ResultatRecherche& r, const OptimiseurOptions& o) {
  if (o.json) {
    EcritureJson j;
    j.DebutObjet();
    j.Cle("depart");
    j.Entier(r.depart.tresor);
    j.Cle("essais");
    j.Entier(r.essais);
    j.Cle("faillite");
    j.Booleen(r.note.faillite);
    j.Cle("graine");
    j.Entier((int64_t)o.graine);
    j.Cle("lots");
    j.Entier(r.note.lots);
    j.Cle("piecesVendues");
    j.Entier(r.note.pieces);
    j.Cle("programme");
    j.Chaine(o.sortie);
    j.Cle("secondes");
    // The half added before the cut rounds to the nearest second: 12.6 gives 13.
    j.Entier((int64_t)(r.secondes + 0.5));
    j.Cle("tresor");
    j.Entier(r.note.tresor);
    j.FinObjet();
    return j.Prend() + "\n";
  }
  char ligne[512];
  std::snprintf(ligne, sizeof ligne,
                "Meilleur programme : %s\n  Trésorerie finale : %d%s\n  Pièces vendues : %d\n  Lots : %d\n"
                "  Départ : %d\n  Simulations : %ld en %.1f s (graine %llu)\n",
                o.sortie.c_str(), r.note.tresor, r.note.faillite ? " (FAILLITE)" : "", r.note.pieces, r.note.lots,
                r.depart.tresor, r.essais, r.secondes, (unsigned long long)o.graine);
  return ligne;
}

}  // namespace

int OptimiseMain(const OptimiseurOptions& o) {
  std::vector<uint8_t> atelier, depart;
  if (!LitOctets(o.atelier, atelier)) {
    std::fprintf(stderr, "%s : Fichier inexistant\n", o.atelier.c_str());
    return 1;
  }
  if (!o.programme.empty() && !LitOctets(o.programme, depart)) {
    std::fprintf(stderr, "%s : fichier inexistant ! \n", o.programme.c_str());
    return 1;
  }
  // Tested before the search, so that a refused path is reported at once and not after the whole
  // time limit.
  const std::string refus = RefusEcriture(o.sortie);
  if (!refus.empty()) {
    std::fprintf(stderr, "--sortie : %s\n", refus.c_str());
    return 1;
  }
  OptionsRecherche options;
  options.secondes = o.secondes;
  options.essais = o.essais;
  options.graine = o.graine;
  options.fils = o.paralleles;
  // On a terminal the line rewrites itself a few times a second; otherwise a plain line a second.
  const bool terminal = isatty(STDERR_FILENO);
  // Negative until a line is shown: a first report at 0 s is then 1 s away, which passes either
  // interval, and the sign tells after the search whether a line was written.
  double derniere = -1;
  options.progres = [&](const ProgresRecherche& p) {
    if (p.secondes - derniere < (terminal ? 0.2 : 1.0)) return;
    derniere = p.secondes;
    std::fprintf(stderr, "%smeilleure trésorerie %d%s, %ld simulations, %.0f par seconde%s", terminal ? "\r" : "",
                 p.meilleure.tresor, p.meilleure.faillite ? " (faillite)" : "", p.essais,
                 p.secondes > 0 ? p.essais / p.secondes : 0.0, terminal ? "\033[K" : "\n");
    std::fflush(stderr);
  };
  const ResultatRecherche r = Optimise(atelier, o.programme.empty() ? nullptr : &depart, options);
  // The rewritten line has no newline of its own; without this one the next message would run on
  // from it.
  if (terminal && derniere >= 0) std::fputs("\n", stderr);
  if (r.code != 0) {
    std::fprintf(stderr, "%s : %s\n", (r.departRefuse ? o.programme : o.atelier).c_str(), r.message.c_str());
    return 1;
  }
  TFicEcriture f;
  f.data = r.programme;
  std::string erreur;
  // An empty programme is not saved: erreur then stays empty and the general text is shown.
  if (r.programme.empty() || !f.SauveAtomique(o.sortie, &erreur)) {
    std::fprintf(stderr, "--sortie : %s\n", erreur.empty() ? "programme impossible à écrire" : erreur.c_str());
    return 1;
  }
  std::fputs(Resultat(r, o).c_str(), stdout);
  std::fflush(stdout);
  return 0;
}

// Builds large workshops and programmes for them, with the program's own writers, so that the
// growth of a run can be measured and its results compared from one version to the next.
//
//   kav_grand_atelier DOSSIER [--postes 200] [--liaisons 160] [--lots 160] [--machines 120]
//                     [--programmes 1] [--graine 1]
//
// writes DOSSIER/atelier.kav and DOSSIER/programme-1.prg ... The same arguments always give the
// same files: lines of stations (an entry, operations, an exit), some of which end in an assembly
// of another line, a few stations left unlinked, and programmes of lots of the three kinds,
// launched at instants or after other lots.
#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../atelier_en_code.h"
#include "clock/fentemps.h"
#include "editor/fichier.h"
#include "editor/menu.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "planning/tfenprog.h"
#include "platform/scripted_ui.h"
#include "programme/event.h"
#include "programme/tlot.h"
#include "reports/bilan.h"
#include "reports/tfenhist.h"
#include "reports/tfenmach.h"
#include "support/fiches.h"

namespace {

// A generator of our own, so that the files do not depend on the standard library's.
struct Hasard {
  uint64_t etat;
  explicit Hasard(uint64_t graine) : etat(graine * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Suivant() {
    etat ^= etat << 13;
    etat ^= etat >> 7;
    etat ^= etat << 17;
    return (uint32_t)(etat >> 16);
  }
  // In [a, b].
  int Entre(int a, int b) { return a + (int)(Suivant() % (uint32_t)(b - a + 1)); }
};

struct Parametres {
  int postes = 200, liaisons = 160, lots = 160, machines = 120, programmes = 1;
  uint64_t graine = 1;
};

// A line: its entry, then each operation with the link that feeds it, then the link out.
struct Ligne {
  TEntree* entree = nullptr;
  std::vector<std::pair<TTransfert*, TPoste*>> etapes;
  TTransfert* sortie = nullptr;
};

struct Atelier {
  std::vector<Ligne> lignes;
  std::vector<TPoste*> postes;
  std::vector<TTransfert*> liaisons;
};

TFenPrinc* fen;

TTransfert* Relie(Atelier& a, TImage* de, TImage* vers, int entree, int temps) {
  TTransfert* l = ::Relie(fen, de, vers, entree, temps);
  a.liaisons.push_back(l);
  return l;
}

std::string Nom(const char* racine, int n) { return std::string(racine) + " " + std::to_string(n); }

// Where the rows go: one row of 70 pixels per line, then the rows of the unlinked stations, ten
// to a row. Rows fill a column down to the bottom the file allows (positions are 16-bit), then
// go on in a column further right, as wide as the longest row of the one before it. A workshop
// that fits in one column keeps the layout it always had.
class Plan {
 public:
  static constexpr int HAUT = 20, PAS_Y = 70, PAS_X = 110, LIMITE = 32767 - 2 * PAS_Y;
  static constexpr int PAR_COLONNE = (LIMITE - HAUT) / PAS_Y;

  // largeurs: the right edge of each row's last station, from the column's left edge.
  explicit Plan(const std::vector<int>& largeurs) {
    int x = 0, large = 0;
    for (size_t r = 0; r < largeurs.size(); ++r) {
      if (r > 0 && r % PAR_COLONNE == 0) {
        x += large + PAS_X;
        large = 0;
      }
      if (r % PAR_COLONNE == 0) origines.push_back(x);
      large = std::max(large, largeurs[r]);
    }
    droite = x + large;
  }
  // Whether every station lies within the bounds of the file.
  bool Tient() const { return droite <= LIMITE; }
  POINT Case(int rangee, int x) const {
    return POINT{origines[(size_t)(rangee / PAR_COLONNE)] + x, HAUT + (rangee % PAR_COLONNE) * PAS_Y};
  }

 private:
  std::vector<int> origines;
  int droite = 0;
};

// Lines of stations. With C lines, F of them ending in another line's assembly, U unlinked
// stations and S operations in the lines: postes = S + 2C - F + U, liaisons = S + C.
bool ConstruitAtelier(const Parametres& p, Hasard& h, Atelier& a) {
  const int ecart = p.postes - p.liaisons;
  const int lignes = std::max(1, ecart * 3 / 4), fusions = lignes / 5;
  const int seules = ecart - lignes + fusions, operations = p.liaisons - lignes;
  if (ecart < 1 || seules < 0 || operations < lignes) {
    std::fprintf(stderr, "kav_grand_atelier : %d postes et %d liaisons ne font pas un atelier\n", p.postes,
                 p.liaisons);
    return false;
  }
  std::vector<int> longueur(lignes, 1);
  for (int i = lignes; i < operations; ++i) longueur[h.Entre(0, lignes - 1)]++;
  std::vector<int> largeurs;
  largeurs.reserve((size_t)(lignes + seules / 10 + 1));
  for (int c = 0; c < lignes; ++c) largeurs.push_back(130 + (longueur[c] + 1) * Plan::PAS_X);
  for (int u = 0; u < seules; u += 10) largeurs.push_back(20 + std::min(10, seules - u) * Plan::PAS_X);
  const Plan plan(largeurs);
  if (!plan.Tient()) {
    std::fprintf(stderr, "kav_grand_atelier : %d postes ne tiennent pas dans l'atelier\n", p.postes);
    return false;
  }

  int numPoste = 0;
  auto machine = [&] {
    const int n = numPoste++;
    return n < p.machines ? n + 1 : h.Entre(1, p.machines);
  };
  // The line that each merging line feeds: the one before it, at an assembly.
  std::vector<TPoste*> assemblage(lignes, nullptr);
  std::vector<TImage*> fin(lignes, nullptr);
  for (int c = 0; c < lignes; ++c) {
    const bool recoit = c + 1 < lignes && (c + 1) % 5 == 0 && (c + 1) / 5 <= fusions;
    // The draws one by one: the order of a call's arguments is the compiler's.
    const int prixMatiere = h.Entre(1, 6);
    const int couleurMatiere = h.Entre(0, 15);
    const POINT o = plan.Case(c, 20);
    auto* e = Place<TEntree>(fen, Fiche(1, 0, Nom("Matière", c + 1).c_str(), couleurMatiere, 0, 0, 0, prixMatiere),
                             o.x, o.y);
    a.lignes.push_back(Ligne{e, {}, nullptr});
    TImage* avant = e;
    const int rangAssemblage = recoit ? h.Entre(0, longueur[c] - 1) : -1;
    for (int k = 0; k < longueur[c]; ++k) {
      const bool montage = k == rangAssemblage;
      const int production = h.Entre(1, 4);
      const int reglage = h.Entre(5, 40);
      const int numMachine = machine();
      const int couleur = h.Entre(0, 15);
      ImageStruct s = Fiche(2, montage ? 1 : 2, Nom(montage ? "Montage" : "Poste", (int)a.postes.size() + 1).c_str(),
                            couleur, numMachine, reglage, production);
      const POINT q = plan.Case(c, 130 + k * Plan::PAS_X);
      auto* poste = Place<TPoste>(fen, s, q.x, q.y);
      a.postes.push_back(poste);
      a.lignes.back().etapes.emplace_back(Relie(a, avant, poste, 0, h.Entre(1, 15)), poste);
      if (montage) assemblage[c] = poste;
      avant = poste;
    }
    fin[c] = avant;
  }
  // A merging line ends in the assembly of the line before it; the others in an exit.
  TSortie* premiere = nullptr;
  for (int c = 0; c < lignes; ++c) {
    if (c > 0 && assemblage[c - 1]) {
      a.lignes[c].sortie = Relie(a, fin[c], assemblage[c - 1], 1, h.Entre(1, 15));
      continue;
    }
    const POINT q = plan.Case(c, 130 + longueur[c] * Plan::PAS_X);
    const int prixVente = h.Entre(40, 200);
    const int couleurVente = h.Entre(0, 15);
    auto* s = Place<TSortie>(fen, Fiche(3, 3, Nom("Client", c + 1).c_str(), couleurVente, 0, 0, 0, prixVente), q.x,
                             q.y);
    a.lignes[c].sortie = Relie(a, fin[c], s, 0, h.Entre(1, 15));
    if (!premiere) premiere = s;
  }
  for (int u = 0; u < seules; ++u) {
    const int production = h.Entre(1, 8);
    const int reglage = h.Entre(5, 40);
    const int numMachine = machine();
    const int couleur = h.Entre(0, 15);
    ImageStruct s = Fiche(2, 2, Nom("Réserve", u + 1).c_str(), couleur, numMachine, reglage, production);
    const POINT q = plan.Case(lignes + u / 10, 20 + (u % 10) * Plan::PAS_X);
    a.postes.push_back(Place<TPoste>(fen, s, q.x, q.y));
  }
  // A reference exit caps the sales of all the others: only in some workshops.
  fen->simulation.SetSortieMax(p.graine % 3 == 2 ? premiere : nullptr);
  return true;
}

// A programme: along lines taken at random, the lots a student would plan (buy, then for each
// operation bring the pieces and machine them, then send them out), of random sizes, launched at
// an instant of either week, when the lot before is done, or once it has done some pieces; now and
// then a lot on a station or a link of another line.
void ConstruitProgramme(const Parametres& p, Hasard& h, const Atelier& a) {
  TLot* precedent = nullptr;
  const Ligne* ligne = nullptr;
  size_t etape = 0;
  for (int i = 0; i < p.lots; ++i) {
    LotStruct s{};
    if (!ligne || etape > ligne->etapes.size() * 2 + 1) {
      ligne = &a.lignes[(size_t)h.Entre(0, (int)a.lignes.size() - 1)];
      etape = 0;
      precedent = nullptr;
    }
    const bool ailleurs = h.Entre(0, 9) == 0;
    if (etape == 0) {
      s.typeLot = LOT_MATIERE;
      s.pEntree = ligne->entree;
      s.taille = (int16_t)h.Entre(20, 120);
    } else if (ailleurs || etape % 2 == 0) {
      s.typeLot = LOT_PROD;
      s.pPoste = ailleurs ? a.postes[(size_t)h.Entre(0, (int)a.postes.size() - 1)]
                          : ligne->etapes[etape / 2 - 1].second;
      s.taille = (int16_t)h.Entre(10, 100);
      s.avecReglage = (int16_t)(h.Entre(0, 3) != 0);
    } else {
      s.typeLot = LOT_TRANSFERT;
      const size_t k = etape / 2;
      s.pTransfert = k < ligne->etapes.size() ? ligne->etapes[k].first : ligne->sortie;
      s.taille = (int16_t)h.Entre(5, 100);
      s.automatique = (int16_t)(h.Entre(0, 2) != 0);
    }
    ++etape;
    const int lancement = precedent ? h.Entre(0, 5) : 0;
    TEvent* ev;
    if (lancement <= 2) {
      // Week 2 starts when play is pressed again after the pause of minute 2400.
      s.typeEvent = EVENT_INSTANT;
      s.instant = (int16_t)(h.Entre(0, 4) ? h.Entre(0, 900) : h.Entre(2401, 3600));
      ev = new TEInstant(fen->pProgramme->GetPTemps(), s.instant);
    } else if (lancement <= 3) {
      s.typeEvent = EVENT_LOT_FINI;
      ev = new TELotFini(precedent);
    } else {
      s.typeEvent = EVENT_LOT_N_FINIES;
      s.nbPieces = (int16_t)h.Entre(1, 30);
      ev = new TELotNFinies(precedent, s.nbPieces);
    }
    if (TLot* lot = fen->pProgramme->ConstruitLot(&s, ev)) precedent = lot;
  }
  fen->pProgramme->MisAJourTDebut();
}

bool Entier(const char* texte, int& v) {
  char* fin = nullptr;
  long n = std::strtol(texte, &fin, 10);
  if (!*texte || *fin || n < 0 || n > 30000) return false;
  v = (int)n;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Parametres p;
  std::string dossier;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    int* cible = a == "--postes"       ? &p.postes
                 : a == "--liaisons"   ? &p.liaisons
                 : a == "--lots"       ? &p.lots
                 : a == "--machines"   ? &p.machines
                 : a == "--programmes" ? &p.programmes
                                       : nullptr;
    int graine = 0;
    if ((cible || a == "--graine") && i + 1 < argc && Entier(argv[i + 1], cible ? *cible : graine)) {
      if (!cible) p.graine = (uint64_t)graine;
      ++i;
    } else if (a[0] != '-' && dossier.empty()) {
      dossier = a;
    } else {
      std::fprintf(stderr,
                   "usage : kav_grand_atelier DOSSIER [--postes N] [--liaisons N] [--lots N] [--machines N]\n"
                   "                          [--programmes N] [--graine N]\n");
      return 2;
    }
  }
  if (dossier.empty() || p.machines < 1) {
    std::fprintf(stderr, "usage : kav_grand_atelier DOSSIER [options]\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  TScriptedUi ui;
  SetUi(&ui);
  TFenPrinc principale("V.U.Z.");
  fen = &principale;
  principale.Create();

  Hasard h(p.graine);
  Atelier atelier;
  if (!ConstruitAtelier(p, h, atelier)) return 2;
  TresorStruct t{};
  t.tresorInit = h.Entre(8000, 30000);
  t.depenses = h.Entre(1000, 6000);
  principale.tresor.SetTresorStruct(t);
  principale.DimensionneFenMach();
  principale.idAtelier = (int16_t)(1000 + p.graine % 30000);
  MessageFichier m;
  if (!SauveSimulation(principale, dossier + "/atelier.kav", m)) {
    std::fprintf(stderr, "%s\n", m.texte.c_str());
    return 1;
  }
  for (int k = 1; k <= p.programmes; ++k) {
    principale.pProgramme->InitProg();
    ConstruitProgramme(p, h, atelier);
    const std::string chemin = dossier + "/programme-" + std::to_string(k) + ".prg";
    std::string message;
    if (principale.pFenProg->Sauver_Prog(principale.idAtelier, principale.signature, chemin, message) != 1) {
      std::fprintf(stderr, "%s\n", message.c_str());
      return 1;
    }
  }
  std::printf("%s/atelier.kav, %d programme(s)\n", dossier.c_str(), p.programmes);
  return 0;
}

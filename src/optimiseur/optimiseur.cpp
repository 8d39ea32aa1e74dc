#include "optimiseur/optimiseur.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/fichier_atelier.h"
#include "engine/poste.h"
#include "engine/temps.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "platform/processeurs.h"
#include "programme/event.h"
#include "programme/tlot.h"
#include "simulation/simulation.h"

bool Meilleure(const Note& a, const Note& b) {
  if (a.valide != b.valide) return a.valide;
  if (!a.valide) return false;
  if (a.faillite != b.faillite) return !a.faillite;
  if (a.tresor != b.tresor) return a.tresor > b.tresor;
  if (a.pieces != b.pieces) return a.pieces > b.pieces;
  return a.lots < b.lots;
}

// ------------------------------------------------------------------ one workshop

Evaluateur::Evaluateur() : simulation(std::make_unique<TSimulation>()) {}
Evaluateur::~Evaluateur() = default;

bool Evaluateur::Charge(const std::vector<uint8_t>& atelier, std::string& message) {
  TFicLecture fichier(atelier);
  DescriptionSimulation d;
  MessageFichier m;
  if (!LitSimulation(fichier, d, m)) {
    message = m.texte;
    return false;
  }
  TSimulation& s = *simulation;
  const std::vector<TImage*> parRang = s.Construit(d, nullptr);
  idAtelier = d.idAtelier;
  tresorInit = d.tresorInit;

  std::map<const TImage*, int> rangs;
  for (size_t i = 0; i < parRang.size(); ++i) rangs[parRang[i]] = (int)i;
  for (size_t i = 0; i < parRang.size(); ++i) {
    const ImageStruct is = parRang[i]->GetImageStruct();
    if (is.type == 1) entrees.push_back((int)i);
    if (is.type == 2) postes.push_back({(int)i, is.numMachine, is.tpsReglage, is.tpsProduction, 0});
  }
  int rang = 0;
  PourChaque<TLiaison>(s.listeLiaison, [&](TLiaison* l) {
    TImage *a = nullptr, *b = nullptr;
    l->GetPtImage(&a, &b);
    liaisons.push_back({rang++, a ? rangs[a] : -1, b ? rangs[b] : -1});
  });
  // Flow order: the longest chain of links from an entry.
  std::vector<int> profondeur(parRang.size(), 0);
  for (size_t tour = 0; tour < parRang.size(); ++tour) {
    bool change = false;
    for (const Liaison& l : liaisons)
      if (l.source >= 0 && l.destination >= 0 &&
          profondeur[(size_t)l.destination] < profondeur[(size_t)l.source] + 1) {
        profondeur[(size_t)l.destination] = profondeur[(size_t)l.source] + 1;
        change = true;
      }
    if (!change) break;
  }
  for (Poste& p : postes) p.profondeur = profondeur[(size_t)p.rang];
  std::stable_sort(postes.begin(), postes.end(),
                   [](const Poste& a, const Poste& b) { return a.profondeur < b.profondeur; });
  return true;
}

bool Evaluateur::Construit(const Plan& plan) {
  TProgramme& prog = simulation->programme;
  prog.InitProg();
  std::vector<TLot*> lots(plan.size(), nullptr);
  for (size_t i = 0; i < plan.size(); ++i) {
    const GeneLot& g = plan[i];
    LotStruct ls{};
    ls.typeLot = g.type;
    ls.taille = g.taille;
    ls.typeEvent = EVENT_INSTANT;
    ls.instant = g.instant;
    if (g.type == LOT_MATIERE) ls.pEntree = prog.GetEntree(g.rang);
    if (g.type == LOT_PROD) ls.pPoste = prog.GetPoste(g.rang);
    if (g.type == LOT_TRANSFERT) ls.pTransfert = prog.GetTransfert(g.rang);
    ls.avecReglage = g.reglage;
    ls.automatique = g.automatique;
    // Every lot first at its instant; the constraint lots once they all exist.
    const int instant = g.typeEvent == EVENT_INSTANT ? g.instant : 0;
    lots[i] = prog.ConstruitLot(&ls, new TEInstant(prog.GetPTemps(), instant));
    if (!lots[i]) return false;
  }
  for (size_t i = 0; i < plan.size(); ++i) {
    const GeneLot& g = plan[i];
    if (g.typeEvent == EVENT_INSTANT) continue;
    if (g.ref < 0 || g.ref >= (int)plan.size() || g.ref == (int)i) return false;
    LotStruct ls = lots[i]->GetLotStruct();
    ls.typeEvent = g.typeEvent;
    ls.nbPieces = g.nbPieces;
    TEvent* ev = nullptr;
    if (g.typeEvent == EVENT_LOT_FINI) ev = new TELotFini(lots[(size_t)g.ref]);
    else if (g.typeEvent == EVENT_LOT_N_FINIES) ev = new TELotNFinies(lots[(size_t)g.ref], g.nbPieces);
    else return false;
    if (prog.Modifie(lots[i], &ls, ev) != 0) return false;
  }
  return true;
}

Note Evaluateur::Joue() {
  TSimulation& s = *simulation;
  // As the batch runs a programme: no station launched before the run, programme mode from a
  // full reset.
  int lots = 0;
  PourChaque<TImage>(s.listeImage, [](TImage* im) {
    if (auto* poste = dynamic_cast<TPoste*>(im)) {
      poste->lance = 0;
      poste->pieceFinie = 0;
    }
  });
  s.temps.SetEtatExec(PROG);
  s.RAZ(true, true);
  const ResultatMinute r = s.JoueJusqua(TEMPS_FIN);
  Note n;
  n.valide = true;
  n.faillite = r.A(EV_FAILLITE);
  TresorStruct t{};
  s.tresor.GetTresorStruct(t);
  n.tresor = t.tresor;
  PourChaque<TImage>(s.listeImage, [&](TImage* im) {
    if (auto* sortie = dynamic_cast<TSortie*>(im)) n.pieces += sortie->GetNbVendues();
  });
  for (TListe* l : {&s.programme.listeProd, &s.programme.listeMatiere, &s.programme.listeTransfert})
    lots += l->nbNoeud();
  n.lots = lots;
  return n;
}

std::vector<uint8_t> Evaluateur::Ecrit() {
  TFicEcriture f;
  if (simulation->programme.EcritProgramme(f, idAtelier, SIGNATURE_KAV) != 0) return {};
  return f.data;
}

bool Evaluateur::Lit(const std::vector<uint8_t>& programme, std::string& message) {
  TFicLecture f(programme);
  return simulation->programme.LitProgramme(f, idAtelier, SIGNATURE_KAV, message) == 0;
}

Plan Evaluateur::PlanCourant() {
  TProgramme& prog = simulation->programme;
  Plan plan;
  TListe* listes[3] = {&prog.listeProd, &prog.listeMatiere, &prog.listeTransfert};
  std::map<int, int> debut;  // first index of each kind in the plan
  debut[LOT_PROD] = 0;
  debut[LOT_MATIERE] = prog.listeProd.nbNoeud();
  debut[LOT_TRANSFERT] = prog.listeProd.nbNoeud() + prog.listeMatiere.nbNoeud();
  for (TListe* l : listes)
    PourChaque<TLot>(*l, [&](TLot* lot) {
      const LotStruct ls = lot->GetLotStruct();
      const EventStruct es = lot->GetEvent() ? lot->GetEvent()->GetEventStruct() : EventStruct{};
      GeneLot g;
      g.type = ls.typeLot;
      g.taille = ls.taille;
      g.typeEvent = es.typeEvent;
      g.instant = es.instant;
      g.nbPieces = es.nbPieces;
      if (es.pLot) g.ref = debut[es.pLot->GetTypeLot()] + es.pLot->GetNumLot();
      if (g.type == LOT_MATIERE) g.rang = (int16_t)prog.RangImage(ls.pEntree);
      if (g.type == LOT_PROD) g.rang = (int16_t)prog.RangImage(ls.pPoste);
      if (g.type == LOT_TRANSFERT) g.rang = (int16_t)prog.RangLiaison(ls.pTransfert);
      g.reglage = ls.avecReglage;
      g.automatique = ls.automatique;
      plan.push_back(g);
    });
  return plan;
}

// ------------------------------------------------------------------ the search

namespace {

// Our own generator, the same on every compiler and library: the candidates depend on the seed
// alone.
struct Alea {
  uint64_t etat;
  uint64_t Suivant() {
    uint64_t z = (etat += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // From a to b, both included.
  int Entre(int a, int b) { return b <= a ? a : a + (int)(Suivant() % (uint64_t)(b - a + 1)); }
  double Reel() { return (double)(Suivant() >> 11) * (1.0 / 9007199254740992.0); }
};

int OrdreType(int type) { return type == LOT_PROD ? 0 : type == LOT_MATIERE ? 1 : 2; }

constexpr int TAILLE_MAX = 3000;

// Whether lot i waiting on lot ref would close a cycle of constraint lots.
bool Cycle(const Plan& p, int i, int ref) {
  for (size_t pas = 0; ref >= 0 && pas <= p.size(); ++pas) {
    if (ref == i) return true;
    const GeneLot& g = p[(size_t)ref];
    ref = g.typeEvent == EVENT_INSTANT ? -1 : g.ref;
  }
  return ref >= 0;
}

// Appends a lot after the others of its kind; the references follow the lots they name.
int Insere(Plan& p, GeneLot g) {
  size_t pos = 0;
  while (pos < p.size() && OrdreType(p[pos].type) <= OrdreType(g.type)) ++pos;
  for (GeneLot& autre : p)
    if (autre.ref >= (int)pos) ++autre.ref;
  if (g.ref >= (int)pos) ++g.ref;
  p.insert(p.begin() + (long)pos, g);
  return (int)pos;
}

// Removes a lot: those it launched take its own launch condition.
void Retire(Plan& p, int i) {
  const GeneLot parti = p[(size_t)i];
  for (GeneLot& g : p)
    if (g.typeEvent != EVENT_INSTANT && g.ref == i) {
      g.typeEvent = parti.typeEvent == 0 ? (int16_t)EVENT_INSTANT : parti.typeEvent;
      g.instant = parti.instant;
      g.nbPieces = parti.nbPieces;
      g.ref = parti.ref;
    }
  p.erase(p.begin() + i);
  for (GeneLot& g : p)
    if (g.ref > i) --g.ref;
}

int16_t Borne(long v, long a, long b) { return (int16_t)std::clamp(v, a, b); }

// A campaign per station in flow order, k times over the two weeks: each campaign buys for N
// products at its start and launches every station, a station sharing its machine with one
// before it when that one's lot is finished. N fills the busiest machine, times `part`.
Plan Campagnes(const Evaluateur& e, int k, double part) {
  std::map<int, std::pair<int, int>> charge;  // machine: production and set-up minutes a product
  for (const auto& p : e.Postes()) {
    charge[p.machine].first += p.production;
    charge[p.machine].second += p.reglage;
  }
  double n = 1e9;
  for (const auto& [m, c] : charge)
    if (c.first > 0) n = std::min(n, (double)(TEMPS_FIN - k * c.second) / c.first);
  if (n > 1e8) n = 100;
  const int taille = std::max(1, (int)(n * part / k));
  Plan prod, mat;
  std::map<int, int> dernier;  // machine: its last production lot
  for (int c = 0; c < k; ++c) {
    const int16_t t = (int16_t)(c * TEMPS_FIN / k);
    for (int rang : e.Entrees())
      mat.push_back({LOT_MATIERE, (int16_t)taille, EVENT_INSTANT, t, 0, -1, (int16_t)rang, 0, 0});
    for (const auto& p : e.Postes()) {
      GeneLot g{LOT_PROD, (int16_t)taille, EVENT_INSTANT, t, 0, -1, (int16_t)p.rang, 1, 0};
      auto it = dernier.find(p.machine);
      if (it != dernier.end()) {
        g.typeEvent = EVENT_LOT_FINI;
        g.ref = it->second;
      }
      dernier[p.machine] = (int)prod.size();
      prod.push_back(g);
    }
  }
  prod.insert(prod.end(), mat.begin(), mat.end());
  return prod;
}

// One change of the plan; false when it found nothing to change.
bool UnChangement(Plan& p, Alea& a, const Evaluateur& e) {
  const int choix = a.Entre(0, 99);
  const int n = (int)p.size();
  auto auHasard = [&](auto filtre) {
    int vus = 0, pris = -1;
    for (int i = 0; i < n; ++i)
      if (filtre(p[(size_t)i]) && a.Entre(0, vus++) == 0) pris = i;
    return pris;
  };
  auto tous = [](const GeneLot&) { return true; };
  if (choix < 26) {  // a lot's size
    const int i = auHasard(tous);
    if (i < 0) return false;
    GeneLot& g = p[(size_t)i];
    const long v = a.Entre(0, 1) ? std::lround(g.taille * (0.8 + 0.45 * a.Reel())) : g.taille + a.Entre(-8, 8);
    g.taille = Borne(v, 0, TAILLE_MAX);
    return true;
  }
  if (choix < 48) {  // an instant
    const int i = auHasard([](const GeneLot& g) { return g.typeEvent == EVENT_INSTANT; });
    if (i < 0) return false;
    const int ecart = (int)std::lround(std::exp(a.Reel() * std::log(900.0)));
    p[(size_t)i].instant = Borne(p[(size_t)i].instant + (a.Entre(0, 1) ? ecart : -ecart), 0, TEMPS_FIN);
    return true;
  }
  if (choix < 56) {  // the launch condition
    const int i = auHasard(tous);
    if (i < 0) return false;
    GeneLot& g = p[(size_t)i];
    const int kind = a.Entre(0, 2);
    if (kind == 0) {
      g.typeEvent = EVENT_INSTANT;
      g.ref = -1;
      return true;
    }
    const int ref = a.Entre(0, n - 1);
    if (ref == i || Cycle(p, i, ref)) return false;
    g.ref = ref;
    g.typeEvent = kind == 1 ? EVENT_LOT_FINI : EVENT_LOT_N_FINIES;
    g.nbPieces = (int16_t)a.Entre(1, std::max(1, (int)p[(size_t)ref].taille));
    return true;
  }
  if (choix < 62) {  // how many pieces a lot waits for
    const int i = auHasard([](const GeneLot& g) { return g.typeEvent == EVENT_LOT_N_FINIES; });
    if (i < 0) return false;
    GeneLot& g = p[(size_t)i];
    g.nbPieces = Borne(a.Entre(0, 1) ? g.nbPieces + a.Entre(-10, 10) : std::lround(g.nbPieces * (0.5 + a.Reel())), 1,
                       TAILLE_MAX);
    return true;
  }
  if (choix < 66) {  // set-up
    const int i = auHasard([](const GeneLot& g) { return g.type == LOT_PROD; });
    if (i < 0) return false;
    p[(size_t)i].reglage = !p[(size_t)i].reglage;
    return true;
  }
  if (choix < 69) {  // automatic transfer
    const int i = auHasard([](const GeneLot& g) { return g.type == LOT_TRANSFERT; });
    if (i < 0) return false;
    p[(size_t)i].automatique = !p[(size_t)i].automatique;
    return true;
  }
  if (choix < 77) {  // a lot in two
    const int i = auHasard([](const GeneLot& g) { return g.type != LOT_TRANSFERT && g.taille >= 2; });
    if (i < 0 || n >= 200) return false;
    GeneLot reste = p[(size_t)i];
    const int garde = a.Entre(1, reste.taille - 1);
    reste.taille = (int16_t)(reste.taille - garde);
    p[(size_t)i].taille = (int16_t)garde;
    if (reste.type == LOT_PROD) {
      reste.typeEvent = EVENT_LOT_FINI;
      reste.ref = i;
    } else {
      reste.typeEvent = EVENT_INSTANT;
      reste.ref = -1;
      reste.instant = Borne(p[(size_t)i].instant + a.Entre(50, 2400), 0, TEMPS_FIN);
    }
    Insere(p, reste);
    return true;
  }
  if (choix < 84) {  // a lot less, its pieces to another of its station when there is one
    const int i = auHasard(tous);
    if (i < 0) return false;
    const GeneLot parti = p[(size_t)i];
    Retire(p, i);
    if (a.Entre(0, 1)) {
      const int j = auHasard([&](const GeneLot& g) { return g.type == parti.type && g.rang == parti.rang; });
      if (j >= 0) p[(size_t)j].taille = Borne((long)p[(size_t)j].taille + parti.taille, 0, TAILLE_MAX);
    }
    return true;
  }
  if (choix < 90) {  // a new transfer lot
    if (e.Liaisons().empty() || n >= 200) return false;
    const auto& l = e.Liaisons()[(size_t)a.Entre(0, (int)e.Liaisons().size() - 1)];
    GeneLot g{LOT_TRANSFERT,
              (int16_t)a.Entre(1, 300),
              EVENT_INSTANT,
              (int16_t)a.Entre(0, TEMPS_FIN),
              0,
              -1,
              (int16_t)l.rang,
              0,
              (int16_t)a.Entre(0, 1)};
    const int ref = auHasard([](const GeneLot& x) { return x.type == LOT_PROD; });
    if (ref >= 0 && a.Entre(0, 1)) {
      g.typeEvent = EVENT_LOT_N_FINIES;
      g.ref = ref;
      g.nbPieces = (int16_t)a.Entre(1, std::max(1, (int)p[(size_t)ref].taille));
    }
    Insere(p, g);
    return true;
  }
  if (choix < 94) {  // a new purchase
    if (e.Entrees().empty() || n >= 200) return false;
    const int rang = e.Entrees()[(size_t)a.Entre(0, (int)e.Entrees().size() - 1)];
    Insere(p, {LOT_MATIERE, (int16_t)a.Entre(1, 200), EVENT_INSTANT, (int16_t)a.Entre(0, TEMPS_FIN), 0, -1,
               (int16_t)rang, 0, 0});
    return true;
  }
  if (choix < 97) {  // two lots of a kind swap their places in its list
    if (n < 2) return false;
    const int i = a.Entre(0, n - 2);
    if (p[(size_t)i].type != p[(size_t)i + 1].type) return false;
    std::swap(p[(size_t)i], p[(size_t)i + 1]);
    for (GeneLot& g : p) {
      if (g.ref == i) g.ref = i + 1;
      else if (g.ref == i + 1) g.ref = i;
    }
    return true;
  }
  // Everything planned after some minute moves together.
  const int seuil = a.Entre(0, TEMPS_FIN), ecart = a.Entre(-300, 300);
  bool change = false;
  for (GeneLot& g : p)
    if (g.typeEvent == EVENT_INSTANT && g.instant >= seuil) {
      g.instant = Borne(g.instant + ecart, 0, TEMPS_FIN);
      change = true;
    }
  return change;
}

Plan Voisin(const Plan& p, Alea& a, const Evaluateur& e) {
  Plan v = p;
  int changements = 1;
  while (changements < 4 && a.Entre(0, 1)) ++changements;
  for (int fait = 0, essai = 0; fait < changements && essai < 20; ++essai)
    if (UnChangement(v, a, e)) ++fait;
  return v;
}

double Valeur(const Note& n) {
  if (!n.valide) return -1e18;
  return n.faillite ? (double)n.tresor - 1e9 : (double)n.tresor;
}

// The workers: each with a simulation of its own, built from the same bytes. A generation's
// candidates are taken one by one; each note lands at its candidate's place.
class Equipe {
 public:
  Equipe(int n, const std::vector<uint8_t>& atelier) {
    for (int k = 0; k < n; ++k) {
      evaluateurs.push_back(std::make_unique<Evaluateur>());
      std::string m;
      evaluateurs.back()->Charge(atelier, m);
    }
    for (int k = 1; k < n; ++k) fils.emplace_back([this, k] { Boucle(*evaluateurs[(size_t)k]); });
  }
  ~Equipe() {
    {
      std::lock_guard<std::mutex> l(mutex);
      fin = true;
    }
    reveil.notify_all();
    for (auto& f : fils) f.join();
  }
  Evaluateur& Premier() { return *evaluateurs.front(); }

  void Evalue(const std::vector<Plan>& c, std::vector<Note>& notes) {
    notes.assign(c.size(), Note{});
    {
      std::lock_guard<std::mutex> l(mutex);
      candidats = &c;
      sorties = &notes;
      prochain = 0;
      faits = 0;
      ++generation;
    }
    reveil.notify_all();
    Travaille(Premier(), generation);
    std::unique_lock<std::mutex> l(mutex);
    termine.wait(l, [&] { return faits == c.size(); });
  }

 private:
  void Boucle(Evaluateur& e) {
    uint64_t vue = 0;
    for (;;) {
      uint64_t g;
      {
        std::unique_lock<std::mutex> l(mutex);
        reveil.wait(l, [&] { return fin || generation != vue; });
        if (fin) return;
        vue = g = generation;
      }
      Travaille(e, g);
    }
  }
  void Travaille(Evaluateur& e, uint64_t g) {
    for (;;) {
      size_t i;
      const Plan* plan;
      {
        std::lock_guard<std::mutex> l(mutex);
        if (g != generation || prochain >= candidats->size()) return;
        i = prochain++;
        plan = &(*candidats)[i];
      }
      const Note note = e.Evalue(*plan);
      std::lock_guard<std::mutex> l(mutex);
      (*sorties)[i] = note;
      if (++faits == candidats->size()) termine.notify_all();
    }
  }

  std::vector<std::unique_ptr<Evaluateur>> evaluateurs;
  std::vector<std::thread> fils;
  std::mutex mutex;
  std::condition_variable reveil, termine;
  const std::vector<Plan>* candidats = nullptr;
  std::vector<Note>* sorties = nullptr;
  size_t prochain = 0, faits = 0;
  uint64_t generation = 0;
  bool fin = false;
};

// The programme file, written by the programme's writer from a fresh simulation and read back into
// another: its replay's note, invalid when the file cannot be written or read.
Note Rejoue(const std::vector<uint8_t>& atelier, const Plan* plan, const std::vector<uint8_t>* fichier,
            std::vector<uint8_t>& programme) {
  std::string m;
  Evaluateur ecrit, relit;
  if (!ecrit.Charge(atelier, m) || !relit.Charge(atelier, m)) return {};
  if (plan ? !ecrit.Construit(*plan) : !ecrit.Lit(*fichier, m)) return {};
  programme = ecrit.Ecrit();
  if (programme.empty() || !relit.Lit(programme, m)) return {};
  return relit.Joue();
}

// Candidates a generation, whatever the number of threads.
constexpr size_t PAR_GENERATION = 24;
// Generations without a better programme before the search goes back to the best one.
constexpr int PATIENCE = 120;

}  // namespace

ResultatRecherche Optimise(const std::vector<uint8_t>& atelier, const std::vector<uint8_t>* depart,
                           const OptionsRecherche& options) {
  using Horloge = std::chrono::steady_clock;
  const Horloge::time_point debut = Horloge::now();
  const auto ecoule = [&] { return std::chrono::duration<double>(Horloge::now() - debut).count(); };
  ResultatRecherche r;
  {
    Evaluateur essai;
    if (!essai.Charge(atelier, r.message)) {
      r.code = 1;
      return r;
    }
    if (depart && !essai.Lit(*depart, r.message)) {
      r.code = 1;
      r.departRefuse = true;
      return r;
    }
  }
  const int n = std::max(1, options.fils > 0 ? options.fils : ProcesseursAlloues());
  Equipe equipe(n, atelier);
  Evaluateur& e = equipe.Premier();

  // The start, as its file plays; then as a plan, which the search changes.
  Plan courant;
  if (depart) {
    std::string m;
    e.Lit(*depart, m);
    r.depart = e.Joue();
    courant = e.PlanCourant();
  } else {
    e.Construit({});
    r.depart = e.Joue();
  }
  long essais = 1;
  Note noteMeilleure = r.depart;
  Plan meilleur = courant;
  bool meilleurEstDepart = true;
  const auto retient = [&](const Plan& p, const Note& note) {
    if (!Meilleure(note, noteMeilleure)) return false;
    noteMeilleure = note;
    meilleur = p;
    meilleurEstDepart = false;
    return true;
  };
  const auto fini = [&] {
    if (options.arret && options.arret->load()) return true;
    return options.essais > 0 ? essais >= options.essais : ecoule() >= options.secondes;
  };
  const auto avancement = [&] {
    return options.essais > 0 ? (double)essais / (double)options.essais : ecoule() / std::max(1e-3, options.secondes);
  };

  // Constructive starts, and the start itself as a plan.
  std::vector<Plan> candidats;
  if (depart) candidats.push_back(courant);
  for (int k : {1, 2, 3, 4, 5, 6, 8})
    for (double part : {0.7, 0.85, 1.0}) candidats.push_back(Campagnes(e, k, part));
  if (options.essais > 0 && (long)candidats.size() > options.essais - essais)
    candidats.resize((size_t)std::max(0L, options.essais - essais));
  std::vector<Note> notes;
  equipe.Evalue(candidats, notes);
  essais += (long)candidats.size();
  Note noteCourante;
  for (size_t i = 0; i < candidats.size(); ++i) {
    retient(candidats[i], notes[i]);
    if (i == 0 || Valeur(notes[i]) > Valeur(noteCourante)) {
      noteCourante = notes[i];
      courant = candidats[i];
    }
  }
  if (options.progres) options.progres({noteMeilleure, essais, ecoule()});

  // Annealing: a generation of neighbours of the current plan, the best of them taken when it is
  // better or by chance as the temperature allows; back to the best after a long fruitless while.
  Alea alea{options.graine};
  int sansMieux = 0;
  while (!fini()) {
    size_t taille = PAR_GENERATION;
    if (options.essais > 0) taille = (size_t)std::min<long>((long)taille, options.essais - essais);
    candidats.clear();
    for (size_t i = 0; i < taille; ++i) candidats.push_back(Voisin(courant, alea, e));
    equipe.Evalue(candidats, notes);
    essais += (long)taille;
    size_t choisi = 0;
    bool mieux = false;
    for (size_t i = 0; i < taille; ++i) {
      if (Meilleure(notes[i], notes[choisi])) choisi = i;
      mieux = retient(candidats[i], notes[i]) || mieux;
    }
    const double temperature = 3000.0 * std::pow(10.0 / 3000.0, std::min(1.0, avancement()));
    const double ecart = Valeur(notes[choisi]) - Valeur(noteCourante);
    const double tirage = alea.Reel();
    if (notes[choisi].valide && (ecart >= 0 || tirage < std::exp(ecart / temperature))) {
      courant = candidats[choisi];
      noteCourante = notes[choisi];
    }
    sansMieux = mieux ? 0 : sansMieux + 1;
    // Stuck: from the best again, shaken by a few changes, whose note the next generation takes.
    if (sansMieux >= PATIENCE) {
      sansMieux = 0;
      if (!meilleurEstDepart || depart) {
        courant = meilleur;
        const int secousses = alea.Entre(2, 8);
        for (int k = 0; k < secousses; ++k) courant = Voisin(courant, alea, e);
        noteCourante = Note{};
      }
    }
    if (options.progres) options.progres({noteMeilleure, essais, ecoule()});
  }

  // The programme returned is the one its file replays: written, read back in a fresh simulation
  // and played; the start when nothing better holds up.
  Note rejoue;
  if (!meilleurEstDepart) rejoue = Rejoue(atelier, &meilleur, nullptr, r.programme);
  if (meilleurEstDepart || !(rejoue == noteMeilleure) || !Meilleure(rejoue, r.depart)) {
    if (depart) {
      rejoue = Rejoue(atelier, nullptr, depart, r.programme);
    } else {
      const Plan rien;
      rejoue = Rejoue(atelier, &rien, nullptr, r.programme);
    }
  }
  r.note = rejoue;
  r.essais = essais;
  r.secondes = ecoule();
  return r;
}

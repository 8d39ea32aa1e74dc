/*
 * Plays one workshop file without windows for a list of programmes or recorded plays, and reports
 * the results as French text or JSON, with CSV files and a ranking on request. BatchMain chooses
 * between a check, runs one after another and runs shared among forked workers; all of them go
 * through SessionBatch, which reads the workshop once. Successive runs share that session's single
 * simulation, so each run first clears what the previous one left, then loads, resets and plays.
 * Results come back in the order the runs were given, and BatchMain prints them once the last has
 * ended.
 */
#include "app/batch.h"
#include "app/json.h"
#include "app/texte.h"
#include "platform/processeurs.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/fichier_atelier.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "programme/jeu.h"
#include "programme/programme.h"
#include "programme/tlot.h"
#include "programme/verification.h"
#include "simulation/export.h"
#include "simulation/simulation.h"

namespace {

// ------------------------------------------------------------------ JSON
// The keys of each object in byte order, as the toolkit's objects wrote them.

void JsonTresor(EcritureJson& j, const TresorStruct& t) {
  j.DebutObjet();
  j.Cle("achats");
  j.Entier(t.achats);
  j.Cle("depenses");
  j.Entier(t.depenses);
  j.Cle("tresor");
  j.Entier(t.tresor);
  j.Cle("tresorInit");
  j.Entier(t.tresorInit);
  j.Cle("ventes");
  j.Entier(t.ventes);
  j.FinObjet();
}

// Slots 0 to 2 of tabConnexion are the inputs and slot 3 the output. Absent inputs are skipped, so
// a place in "entrees" is not a slot number: with slots 0 and 2 present the array holds two
// values, the second from slot 2. A missing output is written as null, to keep it apart from an
// output holding 0 pieces.
void JsonStation(EcritureJson& j, const TEtatImage& e) {
  j.DebutObjet();
  j.Cle("compteur");
  j.Entier(e.compteur);
  j.Cle("entrees");
  j.DebutTableau();
  for (int i = 0; i < 3; ++i)
    if (e.tabConnexion[i].sens != SENS_ABSENT) j.Entier(e.tabConnexion[i].n);
  j.FinTableau();
  j.Cle("etat");
  // The state is written only for type 2; the other types get 0 whatever their field holds, so the
  // key is present for every station.
  j.Entier(e.type == 2 ? e.etat : 0);
  j.Cle("nom");
  j.Chaine(e.nom);
  j.Cle("sortie");
  if (e.tabConnexion[3].sens != SENS_ABSENT) j.Entier(e.tabConnexion[3].n);
  else j.Nul();
  j.Cle("type");
  j.Entier(e.type);
  j.FinObjet();
}

// What a snapshot holds, without its minute: enTransfert, machines, stations, tresor, with the
// keys that sort between them written by the caller.
void JsonMachines(EcritureJson& j, TBilan& b) {
  j.Cle("machines");
  j.DebutTableau();
  // The rows of a snapshot in workshop order: it holds them reversed.
  PourChaqueALEnvers<TEtatMachine>(b.listeEtatMachine, [&](const TEtatMachine* m) {
    j.DebutObjet();
    j.Cle("numero");
    j.Entier(m->numero);
    j.Cle("pctProduction");
    j.Entier(m->pctProduction);
    j.Cle("pctReglage");
    j.Entier(m->pctReglage);
    j.FinObjet();
  });
  j.FinTableau();
}

// Kept apart from JsonMachines because other keys sort between "machines" and "stations": the
// callers write "minute" there, and EtatJson may add "programme" as well.
void JsonStationsEtTresor(EcritureJson& j, TBilan& b) {
  j.Cle("stations");
  j.DebutTableau();
  PourChaqueALEnvers<TEtatImage>(b.listeEtatImage, [&](const TEtatImage* e) { JsonStation(j, *e); });
  j.FinTableau();
  j.Cle("tresor");
  JsonTresor(j, b.etatTresor);
}

// A balance that is missing or still at minute 0 gives null. Run puts the weekly balances back to
// minute 0 before playing, so a week whose balance was not taken during this run appears as null
// and not as the figures of the run before.
void JsonBilan(EcritureJson& j, TBilan* b) {
  if (!b || b->GetTemps() == 0) {
    j.Nul();
    return;
  }
  j.DebutObjet();
  j.Cle("enTransfert");
  j.Entier(b->nbEnTransfert);
  JsonMachines(j, *b);
  j.Cle("minute");
  j.Entier(b->GetTemps());
  JsonStationsEtTresor(j, *b);
  j.FinObjet();
}

void JsonLots(EcritureJson& j, TProgramme& prog) {
  j.Cle("lots");
  j.DebutTableau();
  // The index starts again at 0 in each of the three lists: three production lots followed by two
  // material lots give 0, 1, 2, 0, 1. A reader therefore has to follow the order of the lists, or
  // typeLot, to tell two lots of the same index apart.
  for (TListe* l : {&prog.listeProd, &prog.listeMatiere, &prog.listeTransfert}) {
    int i = 0;
    PourChaque<TLot>(*l, [&](TLot* lot) {
      j.DebutObjet();
      j.Cle("fini");
      j.Booleen(lot->IsFini() != 0);
      j.Cle("index");
      j.Entier(i++);
      j.Cle("nFini");
      j.Entier(lot->GetNFini());
      j.Cle("tDebut");
      j.Entier(lot->GetTDebut());
      j.Cle("typeLot");
      j.Entier(lot->GetTypeLot());
      j.FinObjet();
    });
  }
  j.FinTableau();
}

}  // namespace

// Builds a balance of the present moment for the top-level figures and adds the two weekly
// balances kept by the simulation. It reads the state as the run left it, so it must be called
// before anything resets the simulation.
std::string EtatJson(TSimulation& simulation, const std::string* programme, bool faillite, bool jeu) {
  TBilan fin;
  fin.MisAJour(simulation.GetSourceBilan());
  TBilan* semaines[2] = {simulation.GetBilan(1), simulation.GetBilan(2)};
  // About a hundred bytes a station and forty a machine in each snapshot, sixty a lot.
  size_t taille = 512 + (size_t)simulation.programme.listeProd.nbNoeud() * 64 +
                  (size_t)simulation.programme.listeMatiere.nbNoeud() * 64 +
                  (size_t)simulation.programme.listeTransfert.nbNoeud() * 64;
  for (TBilan* b : {&fin, semaines[0], semaines[1]})
    if (b) taille += (size_t)b->listeEtatImage.nbNoeud() * 112 + (size_t)b->listeEtatMachine.nbNoeud() * 48;
  EcritureJson j(taille);
  const auto nomDuFichier = [&] {
    if (programme) j.Chaine(*programme);
    else j.Nul();
  };
  j.DebutObjet();
  j.Cle("bilans");
  j.DebutObjet();
  j.Cle("semaine1");
  JsonBilan(j, semaines[0]);
  j.Cle("semaine2");
  JsonBilan(j, semaines[1]);
  j.FinObjet();
  j.Cle("enTransfert");
  j.Entier(fin.nbEnTransfert);
  j.Cle("faillite");
  j.Booleen(faillite);
  // The file's name goes under "jeu" for a replayed play and under "programme" otherwise. Byte
  // order puts the first before "lots" and the second after "minute", hence two separate places
  // for one value; a run without a file writes null.
  if (jeu) {
    j.Cle("jeu");
    nomDuFichier();
  }
  JsonLots(j, simulation.programme);
  JsonMachines(j, fin);
  j.Cle("minute");
  j.Entier(simulation.temps.GetTemps());
  if (!jeu) {
    j.Cle("programme");
    nomDuFichier();
  }
  JsonStationsEtTresor(j, fin);
  j.FinObjet();
  return j.Prend();
}

namespace {

// ------------------------------------------------------------------ French report

std::string Ligne(const char* libelle, long v) {
  return "  " + Cadre(libelle, 26) + Cadre(std::to_string(v), 11, true) + "\n";
}

// The balance as its window lays it out: financial result, stocks, sales and purchases, load.
std::string RapportBilan(TBilan& b) {
  std::ostringstream o;
  const TresorStruct& t = b.etatTresor;
  o << " Bilan Financier\n";
  o << Ligne("Trésorerie :", t.tresor) << Ligne("Trésorerie Initiale :", t.tresorInit);
  // The 26 spaces and the 11 characters after them match the label and value widths used by Ligne,
  // so the rule lies under the amounts.
  o << "  " << std::string(26, ' ') << "     ______\n";
  // The profit is the present treasury less the initial one: 52000 from a start of 50000 shows
  // 2000. Purchases are stored as a positive sum and change sign here to read as money spent.
  o << Ligne("Bénéfice :", (long)t.tresor - t.tresorInit) << Ligne("Revenu des Ventes :", t.ventes)
    << Ligne("Achat Matière 1ère :", -(long)t.achats) << Ligne("Dépenses hebdomadaires :", t.depenses);
  o << " Etat des Stocks\n";
  auto rangee = [](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    return "  " + Cadre(a, 30) + Cadre(b, 16) + Cadre(c, 7, true) + Cadre(d, 8, true) + "\n";
  };
  o << rangee("Postes", "Entrées", "Sortie", "Total");
  // The rows are gathered once, in the order the balance holds them, and serve both the stock
  // table and the sales and purchases below. The pointers belong to the balance, which must stay
  // unchanged while the text is built.
  std::vector<TEtatImage*> lignes;
  PourChaque<TEtatImage>(b.listeEtatImage, [&](TEtatImage* e) { lignes.push_back(e); });
  for (TEtatImage* e : lignes) {
    std::string entrees;
    for (int i = 0; i < 3; ++i)
      if (e->tabConnexion[i].sens != SENS_ABSENT) entrees += " " + std::to_string(e->tabConnexion[i].n) + " ";
    std::string sortie = e->tabConnexion[3].sens != SENS_ABSENT ? std::to_string(e->tabConnexion[3].n) : "";
    o << rangee(e->nom, entrees, sortie, std::to_string(e->compteur));
  }
  if (b.nbEnTransfert != 0) o << "\n  Pièces en cours de transfert : " << b.nbEnTransfert << " \n";
  o << " Ventes - Achats\n";
  std::vector<TEtatImage*> ventes, achats;
  for (TEtatImage* e : lignes) {
    if (e->type == 3) ventes.push_back(e);
    if (e->type == 1) achats.push_back(e);
  }
  auto double_ = [](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    return "  " + Cadre(a, 30) + Cadre(b, 7, true) + "   " + Cadre(c, 30) + Cadre(d, 7, true) + "\n";
  };
  o << double_("Ventes Produits", "", "Achat Matière 1ère", "");
  // Sales and purchases are independent lists set side by side, so the loop runs to the longer one
  // and leaves blanks in the other half. Three sales and one purchase give three rows, the last
  // two with an empty right side.
  for (size_t i = 0; i < std::max(ventes.size(), achats.size()); ++i) {
    std::string g = i < ventes.size() ? ventes[i]->nom : "", d = i < achats.size() ? achats[i]->nom : "";
    std::string gv = i < ventes.size() ? std::to_string(ventes[i]->compteur) : "";
    std::string dv = i < achats.size() ? std::to_string(achats[i]->compteur) : "";
    o << double_(g, gv, d, dv);
  }
  o << " Taux de charge des machines\n";
  auto charge = [](const std::string& a, const std::string& b, const std::string& c) {
    return "  " + Cadre(a, 30) + Cadre(b, 14, true) + Cadre(c, 12, true) + "\n";
  };
  o << charge("Machine", "% Production", "% Réglage");
  PourChaque<TEtatMachine>(b.listeEtatMachine, [&](TEtatMachine* m) {
    std::string nom = "Machine N°" + std::to_string(m->numero);
    std::string p = std::to_string(m->pctProduction) + "%", r = std::to_string(m->pctReglage) + "%";
    o << charge(nom, p, r);
  });
  return o.str();
}

}  // namespace

// ------------------------------------------------------------------ runs

// The workshop read once into a simulation of its own, without any window: each run loads its
// programme into it, resets the simulation as PROG does and plays both weeks, as the user grading
// one programme would.
class SessionBatch {
 public:
  // A refused workshop does not throw: the reason is kept in erreur and the simulation is left
  // unbuilt. Run and Verifie test erreur before touching the simulation, and any new method must
  // do the same.
  explicit SessionBatch(const std::string& atelier) : atelier(atelier) {
    TFicLecture fichier;
    DescriptionSimulation d;
    MessageFichier m;
    if (!OuvreSimulation(atelier, fichier, m) || !LitSimulation(fichier, d, m)) {
      erreur = atelier + " : " + m.texte;
      return;
    }
    idAtelier = d.idAtelier;
    simulation.RAZ(true, true);
    simulation.Construit(d, nullptr);
  }
  SessionBatch(const SessionBatch&) = delete;
  SessionBatch& operator=(const SessionBatch&) = delete;

  // One run: a programme in PROG, or a play replayed with BIS (jeu).
  ResultatRun Run(const std::string* programme, int jusqua, bool json, bool jeu = false,
                  const std::string& dossierCsv = {});
  // The check with that programme loaded (null: none): the number of findings, or -1 with r set.
  int Verifie(const std::string* programme, std::vector<Anomalie>& anomalies, ResultatRun& r);

 private:
  // A programme or a play into the simulation as the open commands load them, confirmed and back
  // to minute 0: 1 loaded, otherwise the reason in message.
  int ChargeProgramme(const std::string& chemin, std::string& message);
  int ChargeJeu(const std::string& chemin, std::string& message);

  std::string atelier;
  TSimulation simulation;
  // Taken from the workshop file and handed, with SIGNATURE_KAV, to the programme loader and to
  // the check of a play.
  int idAtelier = 0;
  std::string erreur;  // the workshop was refused
  // True until the first run gets past the workshop check; that run has no earlier run to bring
  // back to manual.
  bool premier = true;
};

// The callback answers yes to the loader's question, as nobody is there to confirm. The reset
// follows a successful load only; any other result is passed on with the loader's message.
int SessionBatch::ChargeProgramme(const std::string& chemin, std::string& message) {
  const int r = simulation.programme.Charger_Prog(idAtelier, SIGNATURE_KAV, chemin, message, [] { return true; });
  if (r == 1) simulation.RAZ(true, true);
  return r;
}

int SessionBatch::ChargeJeu(const std::string& chemin, std::string& message) {
  TFicLecture fichier;
  if (!fichier.Ouvre(chemin)) {
    message = "fichier inexistant ! ";
    return -1;
  }
  // Everything is checked before the recorder is touched.
  std::vector<ActionJeu> actions;
  if (VerifieJeu(fichier.data, simulation.listeImage, simulation.listeLiaison, idAtelier, SIGNATURE_KAV, actions,
                 message) != 0)
    return -1;
  // The full reset has to come before the recorder is filled. Run then resets once more with both
  // arguments false, which keeps the actions placed here for the replay.
  simulation.RAZ(true, true);
  RemplitPerroquet(simulation.perroquet, actions, simulation.listeImage, simulation.listeLiaison);
  message.clear();
  return 1;
}

int SessionBatch::Verifie(const std::string* programme, std::vector<Anomalie>& anomalies, ResultatRun& r) {
  if (!erreur.empty()) {
    r.code = 1;
    r.erreur = erreur;
    return -1;
  }
  // The programme left by the previous check is dropped first, so a null programme is checked with
  // no lots and not with those of its predecessor.
  simulation.programme.InitProg();
  if (programme) {
    std::string message;
    if (ChargeProgramme(*programme, message) != 1) {
      r.code = 1;
      r.erreur = *programme + " : " + message;
      return -1;
    }
  }
  anomalies = VerifieAtelier(simulation.listeImage, simulation.listeLiaison, &simulation.programme.listeProd);
  return (int)anomalies.size();
}

// The order of the steps matters: back to manual, clear the launch marks and weekly balances,
// load, reset in the wanted mode, play, then read the results. A refused workshop or file returns
// code 1 with resume.refuse set, before any minute is played. The summary, the report and the CSV
// export all read the simulation as the play left it, so they come before the next reset.
ResultatRun SessionBatch::Run(const std::string* programme, int jusqua, bool json, bool jeu,
                              const std::string& dossierCsv) {
  ResultatRun r;
  r.resume.fichier = programme ? *programme : std::string("(sans programme)");
  if (!erreur.empty()) {
    r.code = 1;
    r.erreur = erreur;
    r.resume.refuse = true;
    r.resume.message = erreur;
    return r;
  }
  TTemps& temps = simulation.temps;
  if (!premier && temps.GetEtatExec() != MANUEL) {
    // Back to manual, as the clock's MAN does: the record after the current minute goes.
    temps.SetEtatExec(MANUEL);
    simulation.perroquet.SupprimeEA(temps.GetTemps());
  }
  // Cleared before the file is loaded, so that a run refused below still counts as a first run and
  // the next one checks the mode.
  premier = false;
  // The resets keep what a station was launched with: a freshly opened workshop has no station
  // launched.
  PourChaque<TImage>(simulation.listeImage, [](TImage* im) {
    if (auto* poste = dynamic_cast<TPoste*>(im)) {
      poste->lance = 0;
      poste->pieceFinie = 0;
    }
  });
  // The weekly balances of the run before are not this run's: a fresh workshop has none.
  for (int s = 1; s <= 2; ++s)
    if (TBilan* b = simulation.GetBilan(s)) {
      b->VideListe();
      b->SetTemps(0);
    }
  if (programme) {
    std::string message;
    const int charge = jeu ? ChargeJeu(*programme, message) : ChargeProgramme(*programme, message);
    if (charge != 1) {
      r.code = 1;
      r.erreur = *programme + " : " + message;
      r.resume.refuse = true;
      r.resume.message = message;
      return r;
    }
  }
  // As the clock's BIS (the replay from minute 0, the recorder kept) or PROG (programme mode from
  // a full reset) would, then the minutes straight through the pauses.
  if (jeu) {
    simulation.RAZ(false, false);
    temps.SetEtatExec(BIS);
  } else {
    temps.SetEtatExec(PROG);
    simulation.RAZ(true, true);
  }
  // Plays in one call up to jusqua and returns the events met on the way; bankruptcy is looked up
  // among them. The minute is read back from the clock afterwards, since it is the one actually
  // reached that the report shows.
  const ResultatMinute joue = simulation.JoueJusqua(jusqua);
  const int minute = temps.GetTemps();
  const bool faillite = joue.A(EV_FAILLITE);
  r.resume = ResumeDuRun(simulation, r.resume.fichier, faillite);
  if (json) {
    r.sortie = EtatJson(simulation, programme, faillite, jeu);
    r.sortie += '\n';
  } else {
    TBilan fin;
    fin.MisAJour(simulation.GetSourceBilan());
    std::ostringstream o;
    o << "=== " << atelier
      << (programme ? (jeu ? " — partie " : " — programme ") + *programme : std::string(" — sans programme")) << "\n";
    o << "Arrêt à la minute " << minute << " (" << (minute >= 4800 ? "fin de la 2ème semaine" : TexteInstant(minute))
      << ")" << (faillite ? " : FAILLITE, la trésorerie n'a pu absorber les dépenses fixes" : "") << "\n\n";
    o << RapportBilan(fin);
    for (int s = 1; s <= 2; ++s) {
      TBilan* b = simulation.GetBilan(s);
      if (!b || b->GetTemps() == 0) continue;
      o << "\n--- Bilan de fin de " << (s == 1 ? "1ère" : "2ème") << " semaine (minute " << b->GetTemps() << ")\n"
        << RapportBilan(*b);
    }
    r.sortie = o.str() + "\n";
  }
  // A failed export sets the code and the error but keeps the report and the summary: the run
  // itself was played, so it is not marked as refused.
  if (!dossierCsv.empty()) {
    std::string message;
    if (!ExporteCsvRun(simulation, dossierCsv, message)) {
      r.code = 1;
      r.erreur = "--csv : " + message;
    }
  }
  return r;
}

ResultatRun LanceUnRun(const std::string& atelier, const std::string* programme, int jusqua, bool json, bool jeu,
                       const std::string& dossierCsv) {
  SessionBatch session(atelier);
  return session.Run(programme, jusqua, json, jeu, dossierCsv);
}

// Gives one folder per run, at the same index as the programmes. Without a CSV folder the entries
// are empty strings, which Run takes as no export. Otherwise the name is the file's stem, numbered
// from its second use: a/x.prg then b/x.prg give x and x-2. The names are settled for the whole
// list before any run, so a worker and the parent agree on them.
std::vector<std::string> DossiersCsv(const std::vector<const std::string*>& programmes, const std::string& csv) {
  if (csv.empty()) return std::vector<std::string>(programmes.size());
  std::vector<std::string> r;
  std::map<std::string, int> vus;
  for (const std::string* p : programmes) {
    std::string nom = p ? std::filesystem::path(*p).stem().string() : "sans_programme";
    if (nom.empty()) nom = "programme";
    const int n = ++vus[nom];
    if (n > 1) nom += "-" + std::to_string(n);
    r.push_back((std::filesystem::path(csv) / nom).string());
  }
  return r;
}

std::vector<ResultatRun> LanceRuns(const std::string& atelier, const std::vector<const std::string*>& programmes,
                                   int jusqua, bool json, bool jeux, const std::string& csv) {
  SessionBatch session(atelier);
  const std::vector<std::string> dossiers = DossiersCsv(programmes, csv);
  std::vector<ResultatRun> res;
  res.reserve(programmes.size());
  for (size_t i = 0; i < programmes.size(); ++i)
    res.push_back(session.Run(programmes[i], jusqua, json, jeux, dossiers[i]));
  return res;
}

// Code 0 means no finding, 3 at least one finding in one of the programmes, and 1 a refused
// workshop or programme. The first refusal ends the loop and is returned alone, without the text
// gathered so far.
ResultatRun VerifieEnBatch(const std::string& atelier, const std::vector<const std::string*>& programmes) {
  SessionBatch session(atelier);
  ResultatRun total;
  bool trouve = false;
  for (const std::string* p : programmes) {
    std::vector<Anomalie> anomalies;
    ResultatRun r;
    if (session.Verifie(p, anomalies, r) < 0) return r;
    if (programmes.size() > 1) total.sortie += "=== " + (p ? *p : std::string("sans programme")) + "\n";
    total.sortie += TexteVerification(anomalies) + "\n";
    trouve = trouve || !anomalies.empty();
  }
  total.code = trouve ? 3 : 0;
  return total;
}

namespace {

// Results cross from a worker to the parent as (code, output, message) with their lengths.
void EcritTout(int fd, const std::string& s) {
  // A write to a pipe may take only part of the data, hence the loop. On an error it gives up
  // silently: the parent then finds an incomplete packet, discards it and plays that run itself.
  for (size_t fait = 0; fait < s.size();) {
    const ssize_t n = write(fd, s.data() + fait, s.size() - fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    fait += (size_t)n;
  }
}

// The bytes go in the machine's own order, which is enough because the reader is the process that
// forked the writer.
void Ajoute32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), sizeof v); }

// Returns false without moving pos when fewer than four bytes remain. The copy goes through memcpy
// because texts of any length come before the number, so its position need not be aligned.
bool Lit32(const std::string& s, size_t& pos, uint32_t& v) {
  if (pos + sizeof v > s.size()) return false;
  std::memcpy(&v, s.data() + pos, sizeof v);
  pos += sizeof v;
  return true;
}

// Reads a length and then that many bytes. If the text is cut short, v is untouched but pos has
// already passed the length, so the caller must stop reading there.
bool LitChaine(const std::string& s, size_t& pos, std::string& v) {
  uint32_t n;
  if (!Lit32(s, pos, n) || pos + n > s.size()) return false;
  v.assign(s, pos, n);
  pos += n;
  return true;
}

// The workshop is loaded once, then the process forks: each worker takes every n-th run from the
// loaded workshop and sends its results back; they are printed in the order given.
std::vector<ResultatRun> LanceRunsEnParallele(const std::string& atelier,
                                              const std::vector<const std::string*>& programmes, int jusqua,
                                              bool json, bool jeux, int n, const std::string& csv) {
  std::vector<ResultatRun> res(programmes.size());
  const std::vector<std::string> dossiers = DossiersCsv(programmes, csv);
  SessionBatch session(atelier);
  // Text still in the buffers at the fork would be copied into each child, where a later flush
  // could write it a second time.
  std::fflush(stdout);
  std::fflush(stderr);
  struct Ouvrier {
    pid_t pid = -1;
    int fd = -1;
    std::string recu;
  };
  std::vector<Ouvrier> ouvriers((size_t)n);
  for (int k = 0; k < n; ++k) {
    int tube[2];
    // With no pipe, or no process below, no further worker is started; the runs those workers
    // would have taken are played by the last loop of this function.
    if (pipe(tube) != 0) break;
    const pid_t pid = fork();
    if (pid == 0) {
      close(tube[0]);
      // The child inherits the read ends the parent holds for earlier workers. It closes them so
      // that the parent stays the only reader of each pipe.
      for (auto& o : ouvriers)
        if (o.fd >= 0) close(o.fd);
      // Worker k takes runs k, k + n, k + 2n and so on: with three workers, worker 1 plays runs 1,
      // 4 and 7. No sharing is needed while they run, each child having its own copy of the loaded
      // session.
      for (size_t i = (size_t)k; i < programmes.size(); i += (size_t)n) {
        const ResultatRun r = session.Run(programmes[i], jusqua, json, jeux, dossiers[i]);
        std::string paquet;
        // The fields must stay in the order the parent reads them: index, code, output, error,
        // then the five figures of the summary. The file's name is not sent, as the parent finds
        // it again from the index.
        Ajoute32(paquet, (uint32_t)i);
        Ajoute32(paquet, (uint32_t)r.code);
        Ajoute32(paquet, (uint32_t)r.sortie.size());
        paquet += r.sortie;
        Ajoute32(paquet, (uint32_t)r.erreur.size());
        paquet += r.erreur;
        const ResumeRun& m = r.resume;
        // Signed values cross as 32 unsigned bits and are cast back on arrival: a treasury of -500
        // travels as 4294966796 and is read as -500.
        for (int32_t v : {(int32_t)m.refuse, m.tresor, (int32_t)m.faillite, m.piecesVendues, m.chargeMachines})
          Ajoute32(paquet, (uint32_t)v);
        EcritTout(tube[1], paquet);
      }
      close(tube[1]);
      _exit(0);  // no destructors: the parent owns the session
    }
    // The parent closes its write end before the next fork. Were it kept open, here or in a later
    // child, the read would not report the end of the data when the worker exits.
    close(tube[1]);
    if (pid < 0) {
      close(tube[0]);
      break;
    }
    ouvriers[(size_t)k].pid = pid;
    ouvriers[(size_t)k].fd = tube[0];
  }
  // Every worker's pipe is read as it fills, so that none blocks on a full pipe.
  std::vector<pollfd> attente;
  for (auto& o : ouvriers)
    if (o.fd >= 0) attente.push_back({o.fd, POLLIN, 0});
  while (!attente.empty()) {
    if (poll(attente.data(), attente.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t j = 0; j < attente.size();) {
      if (!attente[j].revents) {
        ++j;
        continue;
      }
      Ouvrier* o = nullptr;
      for (auto& w : ouvriers)
        if (w.fd == attente[j].fd) o = &w;
      char tampon[65536];
      const ssize_t lu = read(attente[j].fd, tampon, sizeof tampon);
      if (lu < 0 && errno == EINTR) continue;
      if (lu > 0) {
        o->recu.append(tampon, (size_t)lu);
        attente[j].revents = 0;
        ++j;
        continue;
      }
      // A read of 0 means the worker has closed its end; an error other than an interruption is
      // treated alike. The entry is erased without advancing j, because the next one has just
      // moved into its place.
      close(o->fd);
      o->fd = -1;
      attente.erase(attente.begin() + (long)j);
    }
  }
  std::vector<bool> recu(programmes.size(), false);
  for (auto& o : ouvriers) {
    // The wait comes after the pipes have been read: a worker blocked on a full pipe could not
    // end, and the two processes would wait for each other.
    if (o.pid > 0) waitpid(o.pid, nullptr, 0);
    size_t pos = 0;
    uint32_t i, code;
    ResultatRun r;
    uint32_t refuse, tresor, faillite, pieces, charge;
    // Each turn takes one whole packet and stores it only if every field was read and the index is
    // within range. A packet cut short by a worker's death ends the loop, and its run stays
    // unmarked in recu.
    while (Lit32(o.recu, pos, i) && Lit32(o.recu, pos, code) && LitChaine(o.recu, pos, r.sortie) &&
           LitChaine(o.recu, pos, r.erreur) && Lit32(o.recu, pos, refuse) && Lit32(o.recu, pos, tresor) &&
           Lit32(o.recu, pos, faillite) && Lit32(o.recu, pos, pieces) && Lit32(o.recu, pos, charge) &&
           i < res.size()) {
      r.code = (int)code;
      r.resume = ResumeRun{programmes[i] ? *programmes[i] : std::string("(sans programme)"),
                           refuse != 0,
                           "",
                           (int32_t)tresor,
                           faillite != 0,
                           (int32_t)pieces,
                           (int32_t)charge};
      // The message without the file's name that the batch puts before it.
      if (r.resume.refuse) r.resume.message = r.erreur.substr(std::min(r.erreur.size(), r.resume.fichier.size() + 3));
      res[i] = r;
      recu[i] = true;
    }
  }
  // A run whose worker could not start or died: it runs here.
  for (size_t i = 0; i < programmes.size(); ++i)
    if (!recu[i]) res[i] = session.Run(programmes[i], jusqua, json, jeux, dossiers[i]);
  return res;
}

}  // namespace

int BatchMain(const BatchOptions& o) {
  const bool jeux = !o.jeux.empty();
  // The entries point into the options, which must outlive the runs. A null entry stands for a run
  // without a programme, added when neither programmes nor plays were given; when plays are given,
  // the programmes are left aside.
  std::vector<const std::string*> runs;
  if (o.programmes.empty() && !jeux) runs.push_back(nullptr);
  for (auto& p : jeux ? o.jeux : o.programmes) runs.push_back(&p);
  if (o.verifier) {
    const ResultatRun r = VerifieEnBatch(o.atelier, runs);
    std::fputs(r.sortie.c_str(), stdout);
    if (!r.erreur.empty()) std::fprintf(stderr, "%s\n", r.erreur.c_str());
    std::fflush(stdout);
    return r.code;
  }

  // A folder that cannot take the CSV files is told before any run, not after all of them.
  if (std::string erreur; !o.csv.empty() && !PrepareDossierCsv(o.csv, erreur)) {
    std::fprintf(stderr, "--csv : %s\n", erreur.c_str());
    return 1;
  }

  // A run of the example takes about a millisecond: a worker pays for itself from a few runs on.
  constexpr size_t RUNS_PAR_OUVRIER = 4;
  int n = o.paralleles > 0 ? o.paralleles : ProcesseursAlloues();
  // Rounds the number of runs up to whole groups of four and caps the workers at that: 4 runs give
  // one worker, 5 give two, 9 give three. With a single worker nothing is forked.
  n = (int)std::min<size_t>((size_t)n, (runs.size() + RUNS_PAR_OUVRIER - 1) / RUNS_PAR_OUVRIER);
  const std::vector<ResultatRun> res = n > 1 ? LanceRunsEnParallele(o.atelier, runs, o.jusqua, o.json, jeux, n, o.csv)
                                             : LanceRuns(o.atelier, runs, o.jusqua, o.json, jeux, o.csv);
  // One failed run makes the whole batch return 1, but the others are still printed and its
  // summary still goes into the ranking.
  int code = 0;
  std::vector<ResumeRun> resumes;
  for (auto& r : res) {
    std::fputs(r.sortie.c_str(), stdout);
    if (!r.erreur.empty()) std::fprintf(stderr, "%s\n", r.erreur.c_str());
    if (r.code != 0) code = 1;
    resumes.push_back(r.resume);
  }
  if (o.classement) {
    const std::vector<LigneClassement> lignes = Classe(resumes);
    std::fputs((o.json ? JsonClassement(lignes) : TexteClassement(lignes)).c_str(), stdout);
    std::string message;
    std::error_code ec;
    // The error code is taken only to keep this call from throwing; if the folder cannot be made,
    // the write just below fails and reports it.
    if (!o.csv.empty()) std::filesystem::create_directories(o.csv, ec);
    if (!o.csv.empty() &&
        !EcritTexte((std::filesystem::path(o.csv) / "classement.csv").string(), CsvClassement(lignes), message)) {
      std::fprintf(stderr, "--csv : %s\n", message.c_str());
      code = 1;
    }
  }
  std::fflush(stdout);
  return code;
}

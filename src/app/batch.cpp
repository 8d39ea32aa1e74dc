#include "app/batch.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "clock/fentemps.h"
#include "editor/fichier.h"
#include "editor/menu.h"
#include "engine/poste.h"
#include "engine/transfer.h"
#include "engine/tresor.h"
#include "platform/scripted_ui.h"
#include "programme/tfenprog.h"
#include "programme/tlot.h"
#include "reports/bilan.h"
#include "reports/tfenmach.h"

namespace {

// ------------------------------------------------------------------ JSON

QJsonObject JsonTresor(const TresorStruct& t) {
  return {{"tresorInit", t.tresorInit}, {"depenses", t.depenses}, {"tresor", t.tresor}, {"ventes", t.ventes},
          {"achats", t.achats}};
}

// Rows of a snapshot, in workshop order (the snapshot holds them reversed).
template <class T>
std::vector<T*> Ordre(TListe& l) {
  std::vector<T*> v;
  for (int i = l.nbNoeud() - 1; i >= 0; --i) v.push_back(static_cast<T*>(l.GetPt(i)));
  return v;
}

QJsonObject JsonStation(const TEtatImage& e) {
  QJsonArray entrees;
  for (int i = 0; i < 3; ++i)
    if (e.tabConnexion[i].sens != SENS_ABSENT) entrees.append(e.tabConnexion[i].n);
  return {{"nom", QString::fromStdString(e.nom)},
          {"type", e.type},
          {"compteur", e.compteur},
          {"etat", e.type == 2 ? e.etat : 0},
          {"entrees", entrees},
          {"sortie", e.tabConnexion[3].sens != SENS_ABSENT ? QJsonValue(e.tabConnexion[3].n) : QJsonValue()}};
}

QJsonArray JsonStations(TBilan& b) {
  QJsonArray r;
  for (TEtatImage* e : Ordre<TEtatImage>(b.listeEtatImage)) r.append(JsonStation(*e));
  return r;
}

QJsonArray JsonMachines(TBilan& b) {
  QJsonArray r;
  for (TEtatMachine* m : Ordre<TEtatMachine>(b.listeEtatMachine))
    r.append(QJsonObject{{"numero", m->numero}, {"pctProduction", m->pctProduction}, {"pctReglage", m->pctReglage}});
  return r;
}

QJsonValue JsonBilan(TBilan* b) {
  if (!b || b->GetTemps() == 0) return QJsonValue();
  return QJsonObject{{"minute", b->GetTemps()},
                     {"tresor", JsonTresor(b->etatTresor)},
                     {"stations", JsonStations(*b)},
                     {"enTransfert", b->nbEnTransfert},
                     {"machines", JsonMachines(*b)}};
}

QJsonArray JsonLots(TFenProg& prog) {
  QJsonArray r;
  for (TListe* l : {&prog.listeProd, &prog.listeMatiere, &prog.listeTransfert}) {
    for (int i = 0; i < l->nbNoeud(); ++i) {
      auto* lot = static_cast<TLot*>(l->GetPt(i));
      r.append(QJsonObject{{"typeLot", lot->GetTypeLot()},
                           {"index", i},
                           {"tDebut", lot->GetTDebut()},
                           {"fini", lot->IsFini() ? true : false},
                           {"nFini", lot->GetNFini()}});
    }
  }
  return r;
}

// One run as one line of JSON.
std::string JsonRun(const std::string* programme, int minute, bool faillite, TBilan& fin, TFenPrinc& fen) {
  const QJsonObject run{
      {"programme", programme ? QJsonValue(QString::fromStdString(*programme)) : QJsonValue()},
      {"minute", minute},
      {"faillite", faillite},
      {"tresor", JsonTresor(fin.etatTresor)},
      {"stations", JsonStations(fin)},
      {"enTransfert", fin.nbEnTransfert},
      {"machines", JsonMachines(fin)},
      {"lots", JsonLots(*fen.pFenProg)},
      {"bilans", QJsonObject{{"semaine1", JsonBilan(fen.pFenMereBilan->GetBilan(1))},
                             {"semaine2", JsonBilan(fen.pFenMereBilan->GetBilan(2))}}}};
  return QJsonDocument(run).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

// ------------------------------------------------------------------ French report

// Pads to a width in characters (the names are UTF-8).
std::string Cadre(const std::string& s, size_t largeur, bool aDroite = false) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  std::string blancs(n < largeur ? largeur - n : 0, ' ');
  return aDroite ? blancs + s : s + blancs;
}

std::string Instant(int t) {
  char b[64];
  std::snprintf(b, sizeof b, "Sem. %d - Jour %d - %d h %d mn", t / 2400 + 1, (t / 480) % 5 + 1, (t / 60) % 8, t % 60);
  return b;
}

std::string Ligne(const char* libelle, long v) {
  return "  " + Cadre(libelle, 26) + Cadre(std::to_string(v), 11, true) + "\n";
}

// The balance as its window lays it out: financial result, stocks, sales and purchases, load.
std::string RapportBilan(TBilan& b) {
  std::ostringstream o;
  const TresorStruct& t = b.etatTresor;
  o << " Bilan Financier\n";
  o << Ligne("Trésorerie :", t.tresor) << Ligne("Trésorerie Initiale :", t.tresorInit);
  o << "  " << std::string(26, ' ') << "     ______\n";
  o << Ligne("Bénéfice :", (long)t.tresor - t.tresorInit) << Ligne("Revenu des Ventes :", t.ventes)
    << Ligne("Achat Matière 1ère :", -(long)t.achats) << Ligne("Dépenses hebdomadaires :", t.depenses);
  o << " Etat des Stocks\n";
  auto rangee = [](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    return "  " + Cadre(a, 30) + Cadre(b, 16) + Cadre(c, 7, true) + Cadre(d, 8, true) + "\n";
  };
  o << rangee("Postes", "Entrées", "Sortie", "Total");
  std::vector<TEtatImage*> lignes;
  for (int i = 0; i < b.listeEtatImage.nbNoeud(); ++i) lignes.push_back(static_cast<TEtatImage*>(b.listeEtatImage.GetPt(i)));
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
  for (int i = 0; i < b.listeEtatMachine.nbNoeud(); ++i) {
    auto* m = static_cast<TEtatMachine*>(b.listeEtatMachine.GetPt(i));
    std::string nom = "Machine N°" + std::to_string(m->numero);
    std::string p = std::to_string(m->pctProduction) + "%", r = std::to_string(m->pctReglage) + "%";
    o << charge(nom, p, r);
  }
  return o.str();
}

// ------------------------------------------------------------------ one run

// Presses a clock button as the user does.
void Clique(TBoutPers* b) {
  b->WMLButtonDown(2, 2, MK_LBUTTON);
  b->WMLButtonUp(2, 2, 0);
}

bool Faillite(const TScriptedUi& ui) {
  for (auto& b : ui.boxes)
    if (b.caption == "FAILLITE") return true;
  return false;
}

}  // namespace

ResultatRun LanceUnRun(const std::string& atelier, const std::string* programme, int jusqua, bool json) {
  ResultatRun r;
  TScriptedUi ui;  // every question is answered OK, as the user running the batch would
  TUi* avant = &Ui();
  SetUi(&ui);
  {
    TFenPrinc fen("V.U.Z.");
    fen.Create();
    MessageFichier m;
    if (ChargeSimulation(fen, atelier, [] { return true; }, m) != 1) {
      r.code = 1;
      r.erreur = atelier + " : " + m.texte;
    } else if (programme) {
      std::string message;
      if (fen.pFenProg->Charger_Prog(fen.idAtelier, fen.signature, *programme, message, [] { return true; }) != 1) {
        r.code = 1;
        r.erreur = *programme + " : " + message;
      }
    }
    if (r.code == 0) {
      TFenTemps& temps = *fen.pFenTemps;
      TAffTemps& aff = *temps.pAffTemps;
      ui.QueueAnswer(IDOK);
      Clique(temps.pBoutProg);  // PROG, confirmed: programme mode from a full reset
      Clique(temps.pBoutPlay);
      while (!aff.bloque && aff.GetTemps() < jusqua) {
        if (!aff.enMarche) Clique(temps.pBoutPlay);  // the pause at the end of week 1
        if (!aff.enMarche) break;
        aff.WMTimer(ID_TIMER_TEMPS);
      }
      const int minute = aff.GetTemps();
      const bool faillite = Faillite(ui);
      TBilan fin;
      fin.MisAJour();
      if (json) {
        r.sortie = JsonRun(programme, minute, faillite, fin, fen);
      } else {
        std::ostringstream o;
        o << "=== " << atelier << (programme ? " — programme " + *programme : std::string(" — sans programme"))
          << "\n";
        o << "Arrêt à la minute " << minute << " (" << (minute >= 4800 ? "fin de la 2ème semaine" : Instant(minute)) << ")"
          << (faillite ? " : FAILLITE, la trésorerie n'a pu absorber les dépenses fixes" : "") << "\n\n";
        o << RapportBilan(fin);
        for (int s = 1; s <= 2; ++s) {
          TBilan* b = fen.pFenMereBilan->GetBilan(s);
          if (!b || b->GetTemps() == 0) continue;
          o << "\n--- Bilan de fin de " << (s == 1 ? "1ère" : "2ème") << " semaine (minute " << b->GetTemps()
            << ")\n"
            << RapportBilan(*b);
        }
        r.sortie = o.str() + "\n";
      }
    }
    // Closing the run: no confirmation, the window goes with the scope.
  }
  SetUi(avant);
  return r;
}

namespace {

// A child process runs one programme: the system's static links allow one workshop per process.
ResultatRun RunEnfant(const QString& self, const BatchOptions& o, const std::string* programme) {
  QStringList a{"--batch", QString::fromStdString(o.atelier), "--until", QString::number(o.jusqua),
                "--paralleles", "1"};
  if (programme) a << "--programme" << QString::fromStdString(*programme);
  if (o.json) a << "--json";
  QProcess p;
  p.start(self, a);
  ResultatRun r;
  if (!p.waitForStarted(30000) || !p.waitForFinished(-1)) {
    r.code = 1;
    r.erreur = "simulation interrompue : " + p.errorString().toStdString();
    return r;
  }
  r.sortie = p.readAllStandardOutput().toStdString();
  r.erreur = p.readAllStandardError().toStdString();
  while (!r.erreur.empty() && r.erreur.back() == '\n') r.erreur.pop_back();
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 1;
  return r;
}

}  // namespace

int BatchMain(const BatchOptions& o) {
  std::vector<const std::string*> runs;
  if (o.programmes.empty()) runs.push_back(nullptr);
  for (auto& p : o.programmes) runs.push_back(&p);

  std::vector<ResultatRun> res(runs.size());
  if (runs.size() == 1 || o.paralleles == 1) {
    for (size_t i = 0; i < runs.size(); ++i) res[i] = LanceUnRun(o.atelier, runs[i], o.jusqua, o.json);
  } else {
    const QString self = QCoreApplication::applicationFilePath();
    const int n = o.paralleles > 0 ? o.paralleles : std::max(1, QThread::idealThreadCount());
    std::vector<std::thread> fils;
    std::atomic<size_t> suivant{0};
    for (int k = 0; k < std::min<int>(n, (int)runs.size()); ++k)
      fils.emplace_back([&] {
        for (size_t i; (i = suivant++) < runs.size();) res[i] = RunEnfant(self, o, runs[i]);
      });
    for (auto& f : fils) f.join();
  }
  int code = 0;
  for (auto& r : res) {
    std::fputs(r.sortie.c_str(), stdout);
    if (!r.erreur.empty()) std::fprintf(stderr, "%s\n", r.erreur.c_str());
    if (r.code != 0) code = 1;
  }
  std::fflush(stdout);
  return code;
}

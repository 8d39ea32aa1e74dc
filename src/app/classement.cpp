/*
 * Reduces each finished run to a few figures, ranks the runs and writes the ranking as a text
 * table, JSON or CSV. ResumeDuRun copies what it needs out of the simulation, so the later steps
 * work on plain values. Classe turns those summaries into ranked rows, and the three writers take
 * the rows in the order given, without sorting again. Refused files travel in the same list,
 * marked by refuse, and each writer gives them a form of their own.
 */
#include "app/classement.h"
#include "app/json.h"
#include "app/texte.h"

#include <algorithm>
#include <cstdio>

#include "engine/poste.h"
#include "engine/tresor.h"
#include "simulation/export.h"
#include "simulation/simulation.h"

ResumeRun ResumeDuRun(TSimulation& simulation, const std::string& fichier, bool faillite) {
  ResumeRun r;
  r.fichier = fichier;
  r.faillite = faillite;
  TresorStruct t{};
  simulation.tresor.GetTresorStruct(t);
  r.tresor = t.tresor;
  // The cast picks the exits out of the images and their sales are added up; a workshop without
  // exits gives 0.
  PourChaque<TImage>(simulation.listeImage, [&](TImage* im) {
    if (auto* s = dynamic_cast<TSortie*>(im)) r.piecesVendues += s->GetNbVendues();
  });
  PourChaque<TMachine>(simulation.listeMachine, [&](const TMachine* m) {
    // Adds 1 for each machine and each minute whose occupation is not 0, so two machines busy in
    // the same minute count 2.
    for (int minute = 0; minute < TMachine::NB_MINUTES; ++minute) r.chargeMachines += m->GetOccup(minute) != 0;
  });
  return r;
}

std::vector<LigneClassement> Classe(std::vector<ResumeRun> runs) {
  std::stable_sort(runs.begin(), runs.end(), [](const ResumeRun& a, const ResumeRun& b) {
    // When just one of the two is refused, a comes first exactly when b is that one; this puts the
    // refused files last.
    if (a.refuse != b.refuse) return b.refuse;
    if (a.refuse) return a.fichier < b.fichier;
    if (a.tresor != b.tresor) return a.tresor > b.tresor;
    if (a.piecesVendues != b.piecesVendues) return a.piecesVendues > b.piecesVendues;
    return a.fichier < b.fichier;
  });
  std::vector<LigneClassement> lignes;
  for (size_t i = 0; i < runs.size(); ++i) {
    LigneClassement l{0, runs[i]};
    if (!runs[i].refuse) {
      // Sorting puts equal runs side by side, so comparing with the previous row is enough. With
      // equal sales, treasuries 500, 300, 300, 100 give ranks 1, 2, 2, 4: a tie takes the rank of
      // the row before, the next run its position i + 1.
      const bool exAequo = i > 0 && !runs[i - 1].refuse && runs[i - 1].tresor == runs[i].tresor &&
                           runs[i - 1].piecesVendues == runs[i].piecesVendues;
      l.rang = exAequo ? lignes.back().rang : (int)i + 1;
    }
    lignes.push_back(std::move(l));
  }
  return lignes;
}

std::string TexteClassement(const std::vector<LigneClassement>& lignes) {
  // 7 is the length of the heading "Fichier", which must fit even when the names are shorter.
  size_t large = 7;
  for (const auto& l : lignes) large = std::max(large, l.run.fichier.size());
  auto rangee = [&](const std::string& rang, const std::string& fichier, const std::string& tresor,
                    const std::string& faillite, const std::string& pieces, const std::string& charge) {
    std::string r = Cadre(rang, 4, true) + "  " + Cadre(fichier, large, false) + "  " + Cadre(tresor, 11, true) +
                    "  " + Cadre(faillite, 8, false) + "  " + Cadre(pieces, 14, true) + "  " +
                    Cadre(charge, 20, true);
    // A refused run's empty columns leave no blanks at the end of its line.
    r.erase(r.find_last_not_of(' ') + 1);
    return r + "\n";
  };
  std::string o = "=== Classement (trésorerie finale, puis pièces vendues, puis nom)\n";
  o += rangee("Rang", "Fichier", "Trésorerie", "Faillite", "Pièces vendues", "Charge machines (mn)");
  for (const auto& l : lignes) {
    if (l.run.refuse) {
      // No result: said where the result, its treasury, would stand.
      o += rangee("-", l.run.fichier, "refusé", "", "", "");
      continue;
    }
    o += rangee(std::to_string(l.rang), l.run.fichier, std::to_string(l.run.tresor), l.run.faillite ? "oui" : "non",
                std::to_string(l.run.piecesVendues), std::to_string(l.run.chargeMachines));
  }
  return o;
}

std::string JsonClassement(const std::vector<LigneClassement>& lignes) {
  // The keys in byte order, as the toolkit's objects wrote them.
  EcritureJson j(64 + lignes.size() * 128);
  j.DebutObjet();
  j.Cle("classement");
  j.DebutTableau();
  for (const auto& l : lignes) {
    if (l.run.refuse) continue;
    j.DebutObjet();
    j.Cle("chargeMachines");
    j.Entier(l.run.chargeMachines);
    j.Cle("faillite");
    j.Booleen(l.run.faillite);
    j.Cle("fichier");
    j.Chaine(l.run.fichier);
    j.Cle("piecesVendues");
    j.Entier(l.run.piecesVendues);
    j.Cle("rang");
    j.Entier(l.rang);
    j.Cle("tresor");
    j.Entier(l.run.tresor);
    j.FinObjet();
  }
  j.FinTableau();
  // Written even when no file was refused, as an empty array; it follows "classement" to keep the
  // keys in byte order.
  j.Cle("refuses");
  j.DebutTableau();
  for (const auto& l : lignes) {
    if (!l.run.refuse) continue;
    j.DebutObjet();
    j.Cle("fichier");
    j.Chaine(l.run.fichier);
    j.Cle("message");
    j.Chaine(l.run.message);
    j.FinObjet();
  }
  j.FinTableau();
  j.FinObjet();
  std::string o = j.Prend();
  o += '\n';
  return o;
}

std::string CsvClassement(const std::vector<LigneClassement>& lignes) {
  std::string o = "rang;fichier;trésorerie;faillite;pièces vendues;charge machines (mn)\n";
  for (const auto& l : lignes) {
    if (l.run.refuse) {
      // Six fields as in the header: the rank and the last three stay empty, and the treasury
      // column says refusé.
      o += ";" + ChampCsv(l.run.fichier) + ";refusé;;;\n";
      continue;
    }
    o += std::to_string(l.rang) + ";" + ChampCsv(l.run.fichier) + ";" + std::to_string(l.run.tresor) + ";" +
         (l.run.faillite ? "oui" : "non") + ";" + std::to_string(l.run.piecesVendues) + ";" +
         std::to_string(l.run.chargeMachines) + "\n";
  }
  return o;
}

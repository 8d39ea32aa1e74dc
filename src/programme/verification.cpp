/*
 * Checks a workshop for set-ups that would surprise a class and words the findings in French.
 * VerifieAtelier gathers the connection points that links reach, walks the stations once, then
 * adds what only shows after the whole walk: machines shared by several stations, and several
 * exits without a reference one. Given a production list, it ends with the overlaps found by
 * ConflitsMachine, worded by TexteConflit. TexteVerification turns the resulting vector into one
 * text.
 */
#include "programme/verification.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include "engine/atelier.h"
#include "engine/image.h"
#include "engine/liaison.h"
#include "engine/poste.h"
#include "programme/tlot.h"

const char* const kAtelierSansAnomalie = "Aucune anomalie : l'atelier est prêt pour la classe.";

std::vector<ConflitMachine> ConflitsMachine(const TListe& listeProd) {
  struct Plan {
    TLotProd* lot;
    int machine, debut, fin;
  };
  // Only lots of one machine can overlap: each lot is compared with the later lots of its
  // machine, in list order, so that the pairs come in the order of the list (first, then
  // second) as over every pair.
  std::vector<Plan> plans;
  // Indices into plans, grouped by machine number. They stay good while plans grows, where
  // pointers to its elements would not.
  std::unordered_map<int, std::vector<size_t>> parMachine;
  PourChaque<TLotProd>(listeProd, [&](TLotProd* l) {
    const int debut = l->GetTDebut();
    const int duree = l->GetDureeMini();
    // A lot with no station, no planned start or no duration holds no machine, so it gets no entry
    // in plans.
    if (!l->GetPoste() || debut < 0 || duree <= 0) return;
    const int machine = l->GetPoste()->GetImageStruct().numMachine;
    parMachine[machine].push_back(plans.size());
    plans.push_back({l, machine, debut, debut + duree});
  });
  // Rank of each plan within its machine's list. The search below starts just after it, so no lot
  // meets itself and a pair is seen once.
  std::vector<size_t> rangDansSaMachine(plans.size());
  for (auto& [machine, rangs] : parMachine)
    for (size_t k = 0; k < rangs.size(); ++k) rangDansSaMachine[rangs[k]] = k;
  std::vector<ConflitMachine> r;
  for (size_t i = 0; i < plans.size(); ++i) {
    const Plan& a = plans[i];
    const std::vector<size_t>& memes = parMachine[a.machine];
    for (size_t k = rangDansSaMachine[i] + 1; k < memes.size(); ++k) {
      const Plan& b = plans[memes[k]];
      // Spans are half open: [0, 30) and [30, 60) only touch and are skipped, while [0, 30) and
      // [20, 50) give the overlap [20, 30).
      if (a.debut >= b.fin || b.debut >= a.fin) continue;
      r.push_back({a.machine, a.lot, b.lot, std::max(a.debut, b.debut), std::min(a.fin, b.fin)});
    }
  }
  return r;
}

std::string TexteConflit(const ConflitMachine& c) {
  char a[TAILLE_TEXTE_COURT], b[TAILLE_TEXTE_COURT];
  c.premier->GetTextCourt(a, sizeof a);
  c.second->GetTextCourt(b, sizeof b);
  // The 48 extra bytes hold the fixed words and the machine number, so two short texts of full
  // length still fit.
  char texte[2 * TAILLE_TEXTE_COURT + 48];
  std::snprintf(texte, sizeof texte, "Conflit machine N° %d : %s et %s", c.numMachine, a, b);
  return texte;
}

namespace {

// The result is cut at 159 bytes, so a very long name shortens the sentence.
std::string Format(const char* format, const std::string& nom) {
  char texte[160];
  std::snprintf(texte, sizeof texte, format, nom.c_str());
  return texte;
}

std::string Liste(const std::vector<std::string>& noms) {
  std::string s;
  for (size_t i = 0; i < noms.size(); ++i) s += (i ? ", " : "") + noms[i];
  return s;
}

}  // namespace

std::vector<Anomalie> VerifieAtelier(const TListeImage& images, const TListeLiaison& liaisons,
                                     const TListe* listeProd) {
  std::vector<Anomalie> r;
  // The points some link reaches, gathered once.
  std::unordered_set<const ConnexionStruct*> relies;
  // Points are recognised by address: a station's point counts as linked only when GetPConnexion
  // returns the very object a link holds.
  PourChaque<TLiaison>(liaisons, [&](TLiaison* l) {
    relies.insert(l->GetCDebut());
    relies.insert(l->GetCFin());
  });
  auto relie = [&](const ConnexionStruct* c) { return relies.count(c) != 0; };
  std::map<int, std::vector<std::string>> machines;  // in order of machine number
  std::vector<std::string> sorties;
  PourChaque<TImage>(images, [&](TImage* im) {
    const ImageStruct is = im->GetImageStruct();
    const std::string nom = is.nom;
    // One loose input among the three is enough, and it gives a single finding however many are
    // loose.
    bool entreeLibre = false;
    for (int i = 0; i < 3; ++i) {
      const ConnexionStruct* c = im->GetPConnexion(i);
      if (c->sens == SENS_ENTREE && !relie(c)) entreeLibre = true;
    }
    const ConnexionStruct* sortie = im->GetPConnexion(3);
    const bool sortieLibre = sortie->sens == SENS_SORTIE && !relie(sortie);
    switch (is.type) {
      case 1:
        if (sortieLibre) r.push_back({Anomalie::NON_RELIE_SORTIE, Format("Entrée %s non reliée en sortie", nom)});
        if (is.prix == 0)
          r.push_back({Anomalie::ENTREE_PRIX_NUL, Format("Entrée %s : matière 1ère à prix nul", nom)});
        break;
      case 2:
        machines[is.numMachine].push_back(nom);
        if (entreeLibre) r.push_back({Anomalie::NON_RELIE_ENTREE, Format("Poste %s non relié en entrée", nom)});
        if (sortieLibre) r.push_back({Anomalie::NON_RELIE_SORTIE, Format("Poste %s non relié en sortie", nom)});
        if (is.tpsProduction == 0)
          r.push_back({Anomalie::PRODUCTION_NULLE, Format("Poste %s : temps de production nul", nom)});
        break;
      case 3:
        sorties.push_back(nom);
        if (entreeLibre) r.push_back({Anomalie::NON_RELIE_ENTREE, Format("Sortie %s non reliée en entrée", nom)});
        if (is.prix == 0) r.push_back({Anomalie::SORTIE_SANS_PRIX, Format("Sortie %s sans prix de vente", nom)});
        break;
      default: break;
    }
  });
  for (auto& [numero, noms] : machines) {
    if (noms.size() < 2) continue;
    char texte[32];
    std::snprintf(texte, sizeof texte, "Machine N° %d partagée par ", numero);
    r.push_back({Anomalie::MACHINE_PARTAGEE, texte + Liste(noms) + " : lancer l'un remet les autres à zéro"});
  }
  // A null workshop pointer counts as having no reference exit.
  if (sorties.size() > 1 && !(images.GetAtelier() && images.GetAtelier()->GetSortieMax()))
    r.push_back({Anomalie::SANS_SORTIE_REFERENCE,
                 "Plusieurs sorties (" + Liste(sorties) + ") et pas de sortie de référence"});
  if (listeProd)
    for (const ConflitMachine& c : ConflitsMachine(*listeProd))
      r.push_back({Anomalie::CONFLIT_PROGRAMME, TexteConflit(c)});
  return r;
}

std::string TexteVerification(const std::vector<Anomalie>& anomalies) {
  if (anomalies.empty()) return kAtelierSansAnomalie;
  std::string s;
  for (const Anomalie& a : anomalies) s += "- " + a.texte + "\n";
  // Drops the last newline; s cannot be empty here, since the empty case returned above.
  s.pop_back();
  return s;
}

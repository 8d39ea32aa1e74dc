// The check of a workshop before class: what will surprise students (shared machines, loose
// stations, free raw material, exits that sell for nothing, a programme whose production lots
// take the same machine at the same time). Used by the configuration menu, the batch run and the
// programme chart, which flags the lots in conflict.
#pragma once
#include <string>
#include <vector>

class TListe;
class TListeImage;
class TListeLiaison;
class TLotProd;

// Two production lots planned on one machine over overlapping minutes: the second launch takes
// the machine from the first. [debut, fin) is the overlap.
struct ConflitMachine {
  int numMachine = 0;
  TLotProd* premier = nullptr;  // earlier in the production list
  TLotProd* second = nullptr;
  int debut = 0;
  int fin = 0;
};

// Every pair of production lots of the list (planned starts already computed) whose planned
// spans on one machine overlap; lots without a plan (-1) or of no duration take no machine.
std::vector<ConflitMachine> ConflitsMachine(const TListe& listeProd);
// "Conflit machine N° %d : %s et %s" with the short texts of the two lots.
std::string TexteConflit(const ConflitMachine& c);

// One finding of the check.
struct Anomalie {
  enum Type {
    MACHINE_PARTAGEE,
    NON_RELIE_ENTREE,
    NON_RELIE_SORTIE,
    PRODUCTION_NULLE,
    SORTIE_SANS_PRIX,
    SANS_SORTIE_REFERENCE,
    ENTREE_PRIX_NUL,
    CONFLIT_PROGRAMME,
  };
  Type type;
  std::string texte;
};

// Everything found in the workshop (stations in list order) and, when given, in the programme's
// production list. Empty for a clean workshop.
std::vector<Anomalie> VerifieAtelier(const TListeImage& images, const TListeLiaison& liaisons,
                                     const TListe* listeProd);
// The findings one a line after a dash, or the sentence of a clean workshop.
std::string TexteVerification(const std::vector<Anomalie>& anomalies);
extern const char* const kAtelierSansAnomalie;

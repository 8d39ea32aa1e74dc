// Station records built in code (tests, the example generator).
#pragma once
#include <cstring>
#include "engine/image.h"

// Fills a station record from plain ints, each narrowed to 16 bits, so values must stay within
// -32768 to 32767. The helpers below fix the type and modele pair and pass on only the numbers
// their kind of station takes; those left out are 0.
inline ImageStruct Fiche(int type, int modele, const char* nom, int couleur, int numMachine = 0, int tpsReglage = 0,
                         int tpsProduction = 0, int prix = 0) {
  ImageStruct s;
  s.couleur = (int16_t)couleur;
  CopieNom(s.nom, nom);
  s.modele = (int16_t)modele;
  s.type = (int16_t)type;
  s.numMachine = (int16_t)numMachine;
  s.tpsReglage = (int16_t)tpsReglage;
  s.tpsProduction = (int16_t)tpsProduction;
  s.prix = (int16_t)prix;
  return s;
}
// The four templates: 0 entry, 1 assembly, 2 operation, 3 exit.
inline ImageStruct FicheEntree(const char* nom, int prix, int couleur = 1) {
  // The three zeros fill numMachine, tpsReglage and tpsProduction, so that the price lands in the
  // last parameter.
  return Fiche(1, 0, nom, couleur, 0, 0, 0, prix);
}
inline ImageStruct FicheOperation(const char* nom, int machine, int reglage, int production, int couleur = 4) {
  return Fiche(2, 2, nom, couleur, machine, reglage, production);
}
inline ImageStruct FicheMontage(const char* nom, int machine, int reglage, int production, int couleur = 5) {
  // Type 2 is shared with operations; only modele, 1 here against 2 there, tells them apart.
  return Fiche(2, 1, nom, couleur, machine, reglage, production);
}
inline ImageStruct FicheSortie(const char* nom, int prix, int couleur = 3) {
  return Fiche(3, 3, nom, couleur, 0, 0, 0, prix);
}

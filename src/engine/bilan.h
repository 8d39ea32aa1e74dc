// The balance's snapshot: the workshop's results at an instant (money, stocks, sales and
// purchases, machine load). The simulation keeps three of them; the balance window shows one.
#pragma once
#include <cstdint>

#include "engine/image.h"
#include "engine/tresor.h"
#include "foundation/liste.h"
#include "foundation/outil.h"

class TListeLiaison;
class TListeMachine;
class TTemps;

// What a snapshot is taken from: the workshop's stations and links, its treasury, its machines'
// record and its minute. One missing leaves its part of the snapshot empty (0 for the minute).
struct SourceBilan {
  const TTresor* tresor = nullptr;
  const TListeMachine* machines = nullptr;
  const TTemps* temps = nullptr;
  TListeImage* images = nullptr;
  const TListeLiaison* liaisons = nullptr;
};

// One workshop image at the instant of a snapshot.
class TEtatImage : public TNoeud {
 public:
  ~TEtatImage() override = default;
  char nom[30] = {};
  CouleurEnum couleur = BLANC;
  ConnexionStruct tabConnexion[4];  // the three inputs, then the output
  int16_t compteur = 0;             // pieces bought, produced or sold
  int16_t type = 0;                 // 1 entry, 2 operation or assembly, 3 exit
  int16_t etat = 0;                 // station state; 0 for entries and exits
};

// One machine at the instant of a snapshot; the load is over the minutes 0 to temps - 1.
class TEtatMachine : public TNoeud {
 public:
  ~TEtatMachine() override = default;
  int16_t numero = 0;
  CouleurEnum couleur = BLANC;
  int16_t pctProduction = 0;
  int16_t pctReglage = 0;
};

class TBilan {
 public:
  TBilan() = default;
  ~TBilan();
  TBilan(const TBilan&) = delete;
  TBilan& operator=(const TBilan&) = delete;

  // Takes the snapshot now, from source.
  void MisAJour(const SourceBilan& source);
  // Empties both row lists; the amounts and the instant stay.
  void VideListe();
  int GetTemps() const { return temps; }
  void SetTemps(int t) { temps = (int16_t)t; }

  TresorStruct etatTresor;
  TListe listeEtatImage;  // reverse of the workshop's order
  int16_t nbEnTransfert = 0;
  TListe listeEtatMachine;  // reverse of the machine list's order
  int16_t temps = 0;        // 0: never taken
};

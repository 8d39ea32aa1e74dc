// The three kinds of station: raw-material entry, operation or assembly station, exit.
#pragma once
#include <cstdint>
#include "engine/image.h"

class TSortie;
class TTresor;

// States of an operation station.
enum EtatPosteEnum : int { INACTIF = 0, ATTENTE = 1, REGLAGE = 2, PRODUCTION = 3, ARRETE = 4 };

// Operation or assembly station, bound to a numbered machine.
class TPoste final : public TImage {
 public:
  TPoste(TVue* parent, ImageStruct s);
  ~TPoste() override = default;

  void Action() override;
  void Init(TVue* parent, ImageStruct s, int premiere) override;
  ImageStruct GetImageStruct() override;
  void PaintImage(TDC& dc, int avecConnexions, int modeProf) override;
  void Top1() override;
  void Top2() override;
  void RAZImage() override;
  void GetEtatImage(char* nom, ConnexionStruct* tabConnexion, int* type, int* compteur, CouleurEnum* couleur,
                    int* etat) override;

  void LanceProd();
  void Pause();
  void RAZPoste(int numMachine);
  int GetEtat() const {
    if (!lance) return ARRETE;
    if (attente) return ATTENTE;
    if (reglage) return REGLAGE;
    if (production) return PRODUCTION;
    return INACTIF;
  }
  int IsPieceEntree() const;
  int Is1PieceFinie();
  // Neither setting up, nor waiting, nor producing while launched, nor holding a finished piece:
  // Top1 and Top2 change nothing in the station, and it stays so until it is launched again.
  bool Immobile() const { return !reglage && !attente && !pieceFinie && (!production || !lance); }
  void InvalidateTemps();
  int GetNumMachine() const { return numMachine; }
  int GetNbProduites() const { return nbProduites; }

  int16_t numMachine = 0;
  int16_t tpsReglage = 0;
  int16_t tpsProduction = 0;
  int16_t nbProduites = 0;
  int16_t tpsCourant = 0;
  int16_t attente = 0;
  int16_t reglage = 0;
  int16_t production = 0;
  int16_t lance = 0;
  int16_t pieceFinie = 0;

 private:
  // One running time at the top of the station: left or right aligned, framed when running.
  void PaintTemps(TDC& dc, int valeur, bool adroite, bool cadre);
};

// Raw-material entry: the user buys pieces, which appear on the output. Its Action asks the
// workshop for the purchase dialog (TAtelier::SaisieAchat).
class TEntree final : public TImage {
 public:
  TEntree(TVue* parent, ImageStruct s);
  ~TEntree() override = default;

  void Action() override;
  void Init(TVue* parent, ImageStruct s, int premiere) override;
  ImageStruct GetImageStruct() override;
  void PaintImage(TDC& dc, int avecConnexions, int modeProf) override;
  void Top1() override {}
  void Top2() override {}
  void RAZImage() override;
  void GetEtatImage(char* nom, ConnexionStruct* tabConnexion, int* type, int* compteur, CouleurEnum* couleur,
                    int* etat) override;

  // Buys up to n pieces, as many as the treasury pays; the number bought (0 when refused).
  int Achete(int n);
  int GetNbAchetes() const { return nbAchetes; }
  // The treasury of the station's workshop, null outside one.
  TTresor* Tresor() const;

  int16_t prix = 0;
  int16_t nbAchetes = 0;
};

// Exit: sells at once every piece reaching its input, within the reference exit's ceiling.
class TSortie final : public TImage {
 public:
  TSortie(TVue* parent, ImageStruct s);
  ~TSortie() override;

  void Action() override {}
  void Init(TVue* parent, ImageStruct s, int premiere) override;
  ImageStruct GetImageStruct() override;
  void PaintImage(TDC& dc, int avecConnexions, int modeProf) override;
  void Top1() override;
  void Top2() override {}
  void RAZImage() override;
  ConnexionStruct* PtInN(int px, int py) override;
  void GetEtatImage(char* nom, ConnexionStruct* tabConnexion, int* type, int* compteur, CouleurEnum* couleur,
                    int* etat) override;

  int GetNbVendues() const { return nbVendues; }
  // The reference exit of the station's workshop, null outside one.
  TSortie* GetSortieMax() const;

  int16_t nbVendues = 0;
  int16_t prix = 0;
};

// A new station of the record's type (1 TEntree, 2 TPoste, 3 TSortie) on that window, at
// (0, 0); null for any other type.
TImage* CreeStation(TVue* parent, const ImageStruct& s);

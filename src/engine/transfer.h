// Transfers: every link of a running workshop carries pieces in batches.
#pragma once
#include <cstdint>
#include "engine/image.h"
#include "engine/liaison.h"

class TAtelier;

class TTransfert final : public TLiaison {
 public:
  TTransfert(TVue* parent, TImage* source, ConnexionStruct* sortie, TImage* destination, ConnexionStruct* entree);
  ~TTransfert() override;
  void PaintLiaison(TDC& dc, int modeProf) override;
  void RAZLiaison() override;

  // The user's left click in a manual run: sends every waiting piece, recorded.
  void LanceTransfert();
  // Every waiting piece, no minimum batch, nothing recorded; returns the number sent.
  int Transfert();
  // Whether Transfert() would send anything: the link is free and pieces wait at its start.
  bool PiecesAEnvoyer() const { return !enCours && pCDebut->n > 0; }
  // n pieces (negative: taken back from the destination); returns the number moved.
  int Transfert(int n);
  // What Transfert(n) sends for n > 0: up to n of the pieces waiting at the start, none when
  // that makes less than the minimum batch.
  int PiecesEnvoyables(int n) const {
    const int m = n < pCDebut->n ? n : pCDebut->n;
    return m <= 0 || m < lotTransfert ? 0 : m;
  }
  // One minute of transit.
  void Top();

  int GetNbEnCours() const { return nbEnCours; }
  int GetTpsEnCours() const { return tpsEnCours; }
  int IsEnCours() const { return enCours; }
  void SetEtatProg(int e) {
    etatProg = (int16_t)e;
    if (e == 0) SignaleSource();
  }
  int GetEtatProg() const { return etatProg; }

  void InvalidateTemps();
  void InvalidateNbEnCours();

 protected:
  int16_t nbEnCours;
  int16_t tpsEnCours;
  int16_t enCours;
  int16_t etatProg;

  void InvalidateEnvoi();
  // The link may send again (it is free, no lot drives it, or pieces came back to its start):
  // the minute's walks are told through its start station.
  void SignaleSource() {
    if (pIDebut) pIDebut->SignaleArrivee();
  }
  // A transit starts: the minute's walk of the transits is told through the start station.
  void SignaleDepart();
};

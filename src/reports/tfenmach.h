// The machine occupation window: owner of the machine list and of its minute-by-minute record.
#pragma once
#include "engine/machine.h"
#include "foundation/liste.h"
#include "foundation/outil.h"
#include "platform/window.h"

class TPoste;
class TListeImage;
struct ImageStruct;

class TFenMach : public TWindow {
 public:
  TFenMach(TWindow* parent, const char* titre);
  ~TFenMach() override;
  const char* GetClassName() override { return "Fenetre Machines"; }
  void GetWindowClass(TWindowClass& wc) override;

  // Machine list.
  void Ajoute(int numero);
  void NewTabPoste();
  void AjoutePoste(int numero, TPoste* poste);
  void SetTabOccup(int t, int numero, char code);
  void Top(int t);
  void RAZMachine();
  void GetEtatMachine(int index, int duree, int* numero, CouleurEnum* couleur, int* pctProduction,
                      int* pctReglage);
  int GetNumMachine(int index);
  int GetNbMachine() const { return listeMach.nbNoeud(); }
  void ListeMachVide();
  void CalculHFenMach();
  // The whole rebuild from the workshop's stations; each record passes through courante,
  // which holds the last station's record afterwards.
  void Reconstruit(TListeImage& images, ImageStruct& courante);

  TMachine* GetMachine(int index) const { return static_cast<TMachine*>(listeMach.GetPt(index)); }
  TMachine* TrouveMachine(int numero) const;

  TListe listeMach;

 protected:
  // The live column of minute t (a multiple of 5), drawn on the window's surface.
  virtual void PaintColonne(int t);
};

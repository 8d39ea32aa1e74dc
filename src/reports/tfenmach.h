// The machine occupation window: owner of the machine list and of its minute-by-minute record.
#pragma once
#include "engine/machine.h"
#include "foundation/liste.h"
#include "foundation/outil.h"
#include "platform/window.h"

#include <cstdint>
#include <vector>

class TPoste;
class TListeImage;
struct ImageStruct;

class TFenMach : public TWindow {
 public:
  TFenMach(TWindow* parent, const char* titre);
  ~TFenMach() override;
  const char* GetClassName() override { return "Fenetre Machines"; }
  void GetWindowClass(TWindowClass& wc) override;

  // The whole chart on the client area, in the scroller's coordinates.
  void Paint(TDC& dc, bool erase, const RECT& rcPaint) override;
  // The same drawing in r, its bottom edge as the base of the rows and of the time axis.
  // impression: the rows' marks as pen strokes (a scaled page).
  void Print(TDC& dc, const RECT& r, int impression);
  // Only the width follows the user; maximized, the window spans the main window's width.
  void WMSize(int type, int w, int h) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;
  // The height the window keeps, frame included.
  int GetHauteurFixe() const { return hauteurFixe; }

  // Chart geometry: one pixel per five minutes from x = 70, rows stacked up from the bottom.
  enum : int { LARGEUR_DESSIN = 1050, X_ORIGINE = 70, X_FIN = 1030 };
  static int BaseLigne(int bas, int k) { return bas - 74 - 44 * k; }

  // Machine list.
  void Ajoute(int numero);
  void NewTabPoste();
  void AjoutePoste(int numero, TPoste* poste);
  void SetTabOccup(int t, int numero, char code);
  void Top(int t);
  void RAZMachine();
  void GetEtatMachine(int index, int duree, int* numero, CouleurEnum* couleur, int* pctProduction,
                      int* pctReglage);
  int GetNumMachine(int index) { return listeMach.GetNumMachine(index); }
  int GetNbMachine() const { return listeMach.GetNbMachine(); }
  void ListeMachVide();
  void CalculHFenMach();
  // The whole rebuild from the workshop's stations; each record passes through courante,
  // which holds the last station's record afterwards.
  void Reconstruit(TListeImage& images, ImageStruct& courante);

  TMachine* GetMachine(int index) const { return static_cast<TMachine*>(listeMach.GetPt(index)); }
  TMachine* TrouveMachine(int numero) const;

  TListeMachine listeMach;

 protected:
  // The live column of minute t (a multiple of 5), drawn on the window's surface.
  virtual void PaintColonne(int t);

 private:
  int hauteurFixe = 130;  // until the first rebuild
  // The machines of listeMach in its order, for the minute's record; read again when the list
  // changes.
  std::vector<TMachine*> machines;
  TSuiviListe suiviMachines;
};

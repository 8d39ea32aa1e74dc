// The machine occupation window: the machines' minute-by-minute record (engine/machine) as a chart.
#pragma once
#include "engine/machine.h"
#include "foundation/liste.h"
#include "foundation/outil.h"
#include "platform/window.h"

#include <cstdint>

class TFenMach : public TWindow {
 public:
  TFenMach(TWindow* parent, const char* titre, TListeMachine* liste = nullptr);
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

  // The record shown, which tells the window of its minutes and rebuilds.
  void SetPListeMach(TListeMachine* liste);
  TListeMachine* GetListeMach() const { return pListeMach; }
  int GetNbMachine() const { return pListeMach ? pListeMach->GetNbMachine() : 0; }
  void CalculHFenMach();

 protected:
  // The live column of minute t (a multiple of 5), drawn on the window's surface.
  virtual void PaintColonne(int t);

 private:
  int hauteurFixe = 130;                // until the first rebuild
  TListeMachine* pListeMach = nullptr;  // not owned
};

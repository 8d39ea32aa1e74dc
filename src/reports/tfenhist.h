// The treasury history's window: the chart of the record (engine/historique).
#pragma once
#include <cstdint>
#include "platform/bande.h"
#include "platform/window.h"

#include "engine/historique.h"

class TFenHisto : public TWindow {
 public:
  // Minutes 0 to 4799.
  enum : int { NB_MINUTES = 4800, LARGEUR_DESSIN = 1030 };

  TFenHisto(TWindow* parent, const char* titre, THistorique* histo = nullptr);
  ~TFenHisto() override;
  const char* GetClassName() override { return "Fenetre Historique"; }
  void GetWindowClass(TWindowClass& wc) override;
  void Paint(TDC& dc, bool erase, const RECT& rc) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;
  void WMSize(int type, int w, int h) override;

  // The record shown, which tells the window of each new point of the live chart.
  void SetPHisto(THistorique* h);
  THistorique* GetPHisto() const { return pHisto; }
  // The whole chart in the rectangle r. On a printed page (impression not 0) every dot covers a
  // whole logical unit, since a device pixel of a printer is too small to be seen.
  void Print(TDC& dc, const RECT& r, int impression = 0);
  // Prints the chart on the default printer; false when nothing was printed.
  bool Imprime();
  // Scale from the initial treasury, and entry 0 rewritten; done before every drawing.
  void CalculEchelle();
  // Height of an amount in a drawing whose bottom edge is at bas.
  int Y(int32_t v, int bas) const { return bas - 30 - (int)(v / echelle); }

  int32_t echelle = 30;  // money per pixel of height

 private:
  // The point of minute t, from the last one drawn.
  void DessinePoint(int t);
  THistorique* pHisto = nullptr;  // not owned
  TBandeMaximisee bande{TBandeMaximisee::Horizontale};
};

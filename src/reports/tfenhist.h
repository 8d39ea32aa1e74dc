// The treasury history: the treasury recorded at every simulated minute and its chart.
#pragma once
#include <cstdint>
#include "platform/bande.h"
#include "platform/window.h"

class TFenTresor;

// Minute of the last point drawn live; 0 at start and after every reset.
extern int16_t dernierT;

class TFenHisto : public TWindow {
 public:
  // Minutes 0 to 4799.
  enum : int { NB_MINUTES = 4800, LARGEUR_DESSIN = 1030 };

  TFenHisto(TWindow* parent, const char* titre);
  ~TFenHisto() override = default;
  const char* GetClassName() override { return "Fenetre Historique"; }
  void GetWindowClass(TWindowClass& wc) override;
  void Paint(TDC& dc, bool erase, const RECT& rc) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;
  void WMSize(int type, int w, int h) override;

  // Records minute t and draws its point (every fifth minute).
  void Top(int t);
  void RAZHisto();
  // The whole chart in the rectangle r. On a printed page (impression not 0) every dot covers a
  // whole logical unit, since a device pixel of a printer is too small to be seen.
  void Print(TDC& dc, const RECT& r, int impression = 0);
  // Prints the chart on the default printer; false when nothing was printed.
  bool Imprime();
  // Scale from the initial treasury, and entry 0 rewritten; done before every drawing.
  void CalculEchelle();
  // Height of an amount in a drawing whose bottom edge is at bas.
  int Y(int32_t v, int bas) const { return bas - 30 - (int)(v / echelle); }

  static void SetPHisto(TFenTresor* p) { pFenTresor = p; }
  static TFenTresor* pFenTresor;

  int32_t tabTresor[NB_MINUTES];  // -1: no record
  int32_t echelle = 30;           // money per pixel of height

 private:
  TBandeMaximisee bande{TBandeMaximisee::Horizontale};
};

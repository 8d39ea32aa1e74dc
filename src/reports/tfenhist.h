// The treasury history window. The per-minute record comes with the history's table.
#pragma once
#include "platform/window.h"

class TFenTresor;

class TFenHisto : public TWindow {
 public:
  TFenHisto(TWindow* parent, const char* titre);
  const char* GetClassName() override { return "Fenetre Historique"; }
  void GetWindowClass(TWindowClass& wc) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;
  void Top(int t);
  void RAZHisto();
  static void SetPHisto(TFenTresor* p) { pFenTresor = p; }
  static TFenTresor* pFenTresor;
};

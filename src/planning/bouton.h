// The bitmap buttons of the clock and of the programme frame: window controls, kept with the
// programme frame, the lowest layer that shows windows.
#pragma once
#include <cstdint>
#include <memory>
#include "platform/controls.h"
#include "platform/window.h"

// Bitmap button: a push button (pressed while held) or a two-state button (each press toggles).
class TBoutPers : public TButton {
 public:
  TBoutPers(TWindow* parent, int id, int x, int y, const char* bmpRelache, const char* bmpEnfonce, int bistable);
  void Paint(TDC& dc, bool erase, const RECT& rc) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;
  void WMLButtonDblClk(int x, int y, unsigned keys) override;
  void WMLButtonUp(int x, int y, unsigned keys) override;
  int GetEtat() const { return etat; }
  void SetEtat(int v);
  int16_t bistable;
  std::unique_ptr<TBitmap> hRelache, hEnfonce;
  int16_t etat = 0;

 private:
  void Enfonce();
};

// A child window that is shown maximized as a band of its parent's client area: the whole width
// at its own top and height, or the whole height at its own left and width. Restoring gives back
// the rectangle it had before, even when the toolkit sends the band once more after the change.
#pragma once
#include "platform/types.h"

class TWindow;

class TBandeMaximisee {
 public:
  enum Sens { Horizontale, Verticale };
  explicit TBandeMaximisee(Sens s) : sens(s) {}
  // To call from WMSize with SIZE_MAXIMIZED: moves the window onto the band.
  void Maximise(TWindow& w);
  // To call from WMSize with SIZE_RESTORED: the rectangle the window is to have, the one from
  // before the maximize when it comes back from it, else its current one (a resize by the user).
  // The caller adjusts it, moves the window there and gives it back with Retenue.
  RECT Restauree(TWindow& w);
  void Retenue(const RECT& r) { normale = r; }
  // The rectangle last retained (empty before the first sizing).
  RECT Normale() const { return normale; }
  bool EstMaximisee() const { return maximise; }
  // Guards against the WMSize calls that the handler's own moves cause.
  bool dansWMSize = false;

 private:
  Sens sens;
  RECT normale{};
  RECT pendant{};
  bool maximise = false;
};

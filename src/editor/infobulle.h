// Details of the station, entry, exit or link under the pointer, in a tooltip: shown after the
// pointer has rested half a second on the object, kept up to date minute by minute while the
// clock runs. Moving the pointer over the same object changes nothing.
#pragma once
#include <string>
#include "platform/types.h"

class TFenPrinc;

// The text of the tooltip for the object at point (x, y) of the workshop: empty when there is
// none there.
std::string TexteInfoBulle(TFenPrinc& fen, int x, int y);

class TInfoBulle {
 public:
  enum : int { ID_TIMER = 50, DELAI_MS = 500 };
  explicit TInfoBulle(TFenPrinc& fen) : fen(fen) {}
  // The pointer is at (x, y) of the workshop, at `fenetre` in the window's client area (the
  // workshop may be scrolled); boutons: a mouse button is held (editing drags): no tooltip.
  void Bouge(int x, int y, POINT fenetre, bool boutons);
  // The half-second delay is over.
  void Timer();
  // The workshop has changed (a minute, a click): the text follows, or the tooltip goes with
  // its object.
  void Rafraichit();
  void Cache();

 private:
  TFenPrinc& fen;
  const void* objet = nullptr;  // compared only, never followed: re-found at the point
  POINT pt{};                   // in the workshop
  POINT ptFenetre{};            // where the tooltip goes
};

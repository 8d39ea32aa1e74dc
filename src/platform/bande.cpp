#include "platform/bande.h"

#include "platform/window.h"

void TBandeMaximisee::Maximise(TWindow& w) {
  const RECT r = w.GetWindowRect();
  const RECT zone = w.Parent ? w.Parent->GetClientRect() : r;
  // Where it stood when the maximize began (it may have been moved since the last sizing).
  if (!maximise && r != zone) normale = r;
  pendant = sens == Horizontale ? RECT{0, normale.top, zone.Width(), normale.bottom}
                                : RECT{normale.left, 0, normale.right, zone.Height()};
  if (r != pendant) w.MoveWindow(pendant.left, pendant.top, pendant.Width(), pendant.Height(), true);
  maximise = true;
}

RECT TBandeMaximisee::Restauree(TWindow& w) {
  const RECT r = w.GetWindowRect();
  const bool retour = maximise || r == pendant;
  maximise = false;
  return retour ? normale : r;
}

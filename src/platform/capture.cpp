#include "platform/capture.h"

#include <QPixmap>
#include <QWidget>

#include "platform/qt_peer.h"

bool CaptureFenetre(TWindow* w, const std::string& pngPath) {
  if (!w || !w->peer || !w->peer->frame) return false;
  // Pending paint passes first, so the picture shows the current state.
  std::function<void(TWindow*)> peindre = [&](TWindow* x) {
    x->UpdateWindow();
    for (TWindow* c : x->Children()) peindre(c);
  };
  peindre(w);
  return w->peer->frame->grab().save(QString::fromStdString(pngPath));
}

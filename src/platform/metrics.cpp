#include "platform/metrics.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "platform/qt_peer.h"

namespace {

struct Cadre {
  QPointer<QStyle> style;  // the measures hold for this style only
  int caption = 0, frameX = 0, frameY = 0, borderX = 0, borderY = 0;
};

// The child windows' frames are the toolkit's sub-windows: measure them, one that can be sized
// and one that cannot, with the frames' own style.
const Cadre& Mesure() {
  static Cadre c;
  QStyle* style = QApplication::style();
  if (c.style && c.style == style) return c;
  c = Cadre{};
  c.style = style;
  // A sub-window lays out its frame only inside an area.
  QMdiArea area;
  for (bool epais : {true, false}) {
    auto* sub = new QMdiSubWindow;
    sub->setWidget(new QWidget);
    area.addSubWindow(sub);
    sub->setStyle(kavqt::StyleCadre(epais));
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowMaximizeButtonHint);
    const QMargins m = sub->contentsMargins();
    (epais ? c.frameX : c.borderX) = m.left();
    (epais ? c.frameY : c.borderY) = m.bottom();
    if (epais) c.caption = m.top() - m.bottom();
  }
  return c;
}

}  // namespace

int GetSystemMetrics(int index) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      QScreen* s = QGuiApplication::primaryScreen();
      if (!s) return 0;
      return index == SM_CXSCREEN ? s->geometry().width() : s->geometry().height();
    }
    case SM_CYCAPTION: return Mesure().caption;
    case SM_CXFRAME: return Mesure().frameX;
    case SM_CYFRAME: return Mesure().frameY;
    case SM_CXBORDER: return Mesure().borderX;
    case SM_CYBORDER: return Mesure().borderY;
    case SM_CYHSCROLL:
    case SM_CXVSCROLL: return kavqt::EPAISSEUR_BARRE;
    default: return 0;
  }
}

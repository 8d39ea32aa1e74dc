#include "platform/metrics.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace {

struct Cadre {
  QPointer<QStyle> style;  // the measures hold for this style only
  int caption = 0, frameX = 0, frameY = 0, hscroll = 0, vscroll = 0;
};

// The child windows' frames are the toolkit's sub-windows: measure one, with the same kind of
// title bar, rather than trust style constants (the title bar height also depends on the font).
const Cadre& Mesure() {
  static Cadre c;
  QStyle* style = QApplication::style();
  if (c.style && c.style == style) return c;
  c = Cadre{};
  c.style = style;
  // A sub-window lays out its frame only inside an area.
  QMdiArea area;
  auto* sub = new QMdiSubWindow;
  sub->setWidget(new QWidget);
  area.addSubWindow(sub);
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  const QMargins m = sub->contentsMargins();
  c.frameX = m.left();
  c.frameY = m.bottom();
  c.caption = m.top() - m.bottom();
  c.hscroll = QScrollBar(Qt::Horizontal).sizeHint().height();
  c.vscroll = QScrollBar(Qt::Vertical).sizeHint().width();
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
    case SM_CYHSCROLL: return Mesure().hscroll;
    case SM_CXVSCROLL: return Mesure().vscroll;
    default: return 0;
  }
}

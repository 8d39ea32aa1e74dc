#include "platform/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <deque>
#include <map>
#include <tuple>

#include "platform/menu_bar.h"
#include "platform/qt_bridge.h"
#include "platform/qt_peer.h"
#include "platform/resources.h"

using namespace kavqt;

namespace {

QRect ToQ(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

unsigned KeyState(QMouseEvent* e) {
  unsigned k = 0;
  if (e->buttons() & Qt::LeftButton) k |= MK_LBUTTON;
  if (e->buttons() & Qt::RightButton) k |= MK_RBUTTON;
  if (e->modifiers() & Qt::ShiftModifier) k |= MK_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

QCursor ToQCursor(TCursor* c) {
  if (!c) return QCursor(Qt::ArrowCursor);
  switch (c->kind) {
    case TCursor::Cross: return QCursor(Qt::CrossCursor);
    case TCursor::Wait: return QCursor(Qt::WaitCursor);
    case TCursor::Resource:
      if (const char* const* xpm = FindXpm(c->resourceName)) return QCursor(QPixmap(xpm), 0, 0);
      return QCursor(Qt::ArrowCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

// The desktop's own keys for a standard action; where a desktop has none, the usual one.
QList<QKeySequence> TouchesStandard(TToucheStandard t) {
  QKeySequence::StandardKey k = QKeySequence::UnknownKey;
  const char* usuelle = "";
  switch (t) {
    case TToucheStandard::Ouvrir: k = QKeySequence::Open, usuelle = "Ctrl+O"; break;
    case TToucheStandard::Enregistrer: k = QKeySequence::Save, usuelle = "Ctrl+S"; break;
    case TToucheStandard::EnregistrerSous: k = QKeySequence::SaveAs, usuelle = "Ctrl+Shift+S"; break;
    case TToucheStandard::Imprimer: k = QKeySequence::Print, usuelle = "Ctrl+P"; break;
    case TToucheStandard::Quitter: k = QKeySequence::Quit, usuelle = "Ctrl+Q"; break;
    case TToucheStandard::Aucune: return {};
  }
  QList<QKeySequence> touches = QKeySequence::keyBindings(k);
  if (touches.isEmpty()) touches.append(QKeySequence(QString::fromLatin1(usuelle)));
  return touches;
}

// Menus: a popup per top-level item; check marks follow the menu object.
void BuildMenu(QMenu* into, const std::vector<TMenuTemplate::Item>& items, TWindow* w,
               std::map<int, std::vector<QAction*>>& actions) {
  for (auto& it : items) {
    if (!it.popup.empty()) {
      QString t = QString::fromStdString(it.text);
      t.remove(QChar('\b'));
      QMenu* sous = into->addMenu(t);
      BuildMenu(sous, it.popup, w, actions);
      if (it.id != 0) {
        // A popup of the moment's items: made again from the program's list each time it opens.
        const int id = it.id;
        QObject::connect(sous, &QMenu::aboutToShow, sous, [sous, w, id] {
          TMenu* m = w->GetMenu();
          if (!m || !m->contenuPopup) return;
          sous->clear();
          std::map<int, std::vector<QAction*>> passageres;  // none of them is ever checked
          BuildMenu(sous, m->contenuPopup(id), w, passageres);
        });
      }
    } else if (it.id == 0 && it.text.empty()) {
      into->addSeparator();
    } else {
      // "text\tkey": the menu shows the key right of the text, and the key is the action's shortcut.
      const QString texte = QString::fromStdString(it.text);
      QAction* a = into->addAction(texte);
      const QList<QKeySequence> touches = texte.contains('\t')
                                              ? QList<QKeySequence>{QKeySequence(texte.section('\t', 1))}
                                              : TouchesStandard(it.touche);
      // A command in two popups takes its key once (two actions on one key would each leave it to
      // the other); the second shows it all the same.
      bool prise = false;
      for (QAction* autre : actions[it.id]) prise |= !autre->shortcuts().isEmpty();
      if (!touches.isEmpty() && !prise) a->setShortcuts(touches);
      else if (!touches.isEmpty() && !texte.contains('\t'))
        a->setText(texte + '\t' + touches.first().toString(QKeySequence::NativeText));
      a->setEnabled(!it.grise);
      // Only a checked item shows a mark, as on the old platform (no empty boxes).
      a->setCheckable(it.checked);
      a->setChecked(it.checked);
      a->setData(it.id);  // found again by its number (simulated input)
      int id = it.id;
      QObject::connect(a, &QAction::triggered, [w, id, a](bool) {
        // The check mark belongs to the program, not to the click.
        if (w->GetMenu()) {
          const bool c = w->GetMenu()->IsChecked(id);
          a->setCheckable(c);
          a->setChecked(c);
        }
        w->WMCommand(id, 0);
      });
      actions[id].push_back(a);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- frames

namespace {

class CadreAncien : public QProxyStyle {
 public:
  explicit CadreAncien(int bord) : bord(bord) {}
  int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
    switch (m) {
      case PM_MdiSubWindowFrameWidth: return bord;
      case PM_TitleBarHeight: return HAUTEUR_TITRE + bord;  // the toolkit counts the top border in it
      default: return QProxyStyle::pixelMetric(m, o, w);
    }
  }
  // Boxes a little smaller than the toolkit's, as the old platform drew them: the frames are
  // small, and their titles need the room.
  QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* o, SubControl sc,
                       const QWidget* w) const override {
    const auto* tb = qstyleoption_cast<const QStyleOptionTitleBar*>(o);
    if (cc != CC_TitleBar || !tb || sc == SC_TitleBarLabel || sc == SC_TitleBarSysMenu)
      return QProxyStyle::subControlRect(cc, o, sc, w);
    // The boxes are squares of the bar's height less margins: a lower bar gives smaller ones.
    QStyleOptionTitleBar bas = *tb;
    bas.rect.setHeight(tb->rect.height() - 2 * REDUCTION_BOITES);
    return QProxyStyle::subControlRect(cc, &bas, sc, w).translated(0, REDUCTION_BOITES);
  }
  // The title is drawn in the frame's own font, not in bold, over the whole bar left of the
  // boxes: the frames are small, and the clock's caption is how the time is read.
  void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                          const QWidget* w) const override {
    const auto* tb = qstyleoption_cast<const QStyleOptionTitleBar*>(o);
    if (cc != CC_TitleBar || !tb || !w) return QProxyStyle::drawComplexControl(cc, o, p, w);
    QStyleOptionTitleBar sans = *tb;
    sans.text.clear();
    DessineBarre(sans, p, w);
    const QRect zone = ZoneTitre(tb, w);
    p->save();
    const QString titre = w->windowTitle();
    int avance = 0;
    const QFont police = PoliceDuTitre(w->font(), titre, zone.width(), &avance);
    p->setFont(police);
    p->setPen(tb->palette.color((tb->titleBarState & Qt::WindowActive) ? QPalette::HighlightedText : QPalette::Text));
    // Eliding would lay the title out once more: one narrower than the bar (by a pixel, as the
    // advance is rounded) is drawn whole, as eliding would leave it.
    const QString t = avance < zone.width() ? titre
                                            : QFontMetrics(police).elidedText(titre, Qt::ElideRight, zone.width());
    p->drawText(zone, Qt::AlignCenter | Qt::TextSingleLine, t);
    p->restore();
  }
  // The bar without its title, drawn once per look: the clock's caption changes every hour at
  // full speed, the bar under it does not. The style draws on a picture in the screen's format,
  // at the same place and over the same pixels (the frame under the bar is part of the look),
  // so that what is put back is what drawing on the screen would have made.
  void DessineBarre(const QStyleOptionTitleBar& tb, QPainter* p, const QWidget* w) const {
    QPaintEngine* moteur = p->paintEngine();
    QPaintDevice* ecran = moteur ? moteur->paintDevice() : nullptr;
    const QTransform t = p->deviceTransform();
    QRect place;
    if (ecran && ecran->devType() == QInternal::Image && t.type() <= QTransform::TxTranslate)
      place = t.mapRect(tb.rect);
    const QImage* image = ecran && !place.isEmpty() ? static_cast<QImage*>(ecran) : nullptr;
    // Bars far into the window would need large pictures: those are drawn as they come.
    if (!image || image->devicePixelRatio() != 1.0 || !image->rect().contains(place) ||
        qint64(place.right() + 1) * (place.bottom() + 1) > 512 * 512)
      return QProxyStyle::drawComplexControl(CC_TitleBar, &tb, p, w);
    const QImage fond = image->copy(place);
    const Aspect aspect{place.x(),
                        place.y(),
                        place.width(),
                        place.height(),
                        (int)image->format(),
                        (int)tb.state,
                        (int)tb.titleBarState,
                        (int)tb.titleBarFlags,
                        (int)tb.subControls,
                        (int)tb.activeSubControls,
                        (int)tb.direction,
                        (int)p->renderHints(),
                        tb.palette.cacheKey(),
                        tb.icon.cacheKey()};
    // The pixels under the bar are part of its look: other pixels, and it is drawn again.
    auto it = barres.find(aspect);
    if (it == barres.end() || it->second.fond != fond || it->second.police != p->font()) {
      if (barres.size() >= 16) barres.clear();
      Barre barre{fond, QImage(place.right() + 1, place.bottom() + 1, image->format()), p->font()};
      {
        QPainter q(&barre.dessin);
        q.drawImage(place.topLeft(), fond);
        q.setClipRect(place);
        q.setTransform(t);
        q.setRenderHints(p->renderHints());
        q.setFont(p->font());
        QProxyStyle::drawComplexControl(CC_TitleBar, &tb, &q, w);
      }
      barre.dessin = barre.dessin.copy(place);
      it = barres.insert_or_assign(aspect, std::move(barre)).first;
    }
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawImage(tb.rect.topLeft(), it->second.dessin);
    p->restore();
  }
  using Aspect = std::tuple<int, int, int, int, int, int, int, int, int, int, int, int, qint64, qint64>;
  struct Barre {
    QImage fond, dessin;
    QFont police;
  };
  mutable std::map<Aspect, Barre> barres;
  QRect ZoneTitre(const QStyleOptionTitleBar* tb, const QWidget* w) const {
    int droite = tb->rect.right();
    const std::pair<SubControl, Qt::WindowType> boites[] = {{SC_TitleBarMinButton, Qt::WindowMinimizeButtonHint},
                                                            {SC_TitleBarMaxButton, Qt::WindowMaximizeButtonHint},
                                                            {SC_TitleBarNormalButton, Qt::WindowMinMaxButtonsHint},
                                                            {SC_TitleBarCloseButton, Qt::WindowCloseButtonHint}};
    for (auto [b, drapeau] : boites) {
      if (!(tb->titleBarFlags & drapeau)) continue;
      const QRect br = subControlRect(CC_TitleBar, tb, b, w);
      if (!br.isEmpty()) droite = std::min(droite, br.left() - 2);
    }
    int gauche = tb->rect.left() + 2;
    if (tb->titleBarFlags & Qt::WindowSystemMenuHint)
      gauche = std::max(gauche, QProxyStyle::subControlRect(CC_TitleBar, tb, SC_TitleBarSysMenu, w).right() + 2);
    return QRect(gauche, tb->rect.top(), std::max(0, droite - gauche + 1), tb->rect.height());
  }
  int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override {
    if (h == SH_Workspace_FillSpaceOnMaximize) return 1;
    return QProxyStyle::styleHint(h, o, w, r);
  }
  static constexpr int REDUCTION_BOITES = 2;
  int bord;
};

}  // namespace

QFont kavqt::PoliceDuTitre(const QFont& police, const QString& titre, int largeur, int* avance) {
  // Narrower letters first, then smaller ones, never below what still reads.
  // Every font tried is measured: the last one measured is the one returned.
  auto tient = [&](const QFont& f) {
    const int mesure = QFontMetrics(f).horizontalAdvance(titre);
    if (avance) *avance = mesure;
    return mesure <= largeur;
  };
  if (tient(police) || police.pixelSize() <= 0) return police;
  QFont f = police;
  for (int etirement = 95; etirement >= ETIREMENT_TITRE_MIN; etirement -= 5) {
    f.setStretch(etirement);
    if (tient(f)) return f;
  }
  for (int taille = police.pixelSize() - 1; taille >= TAILLE_TITRE_MIN; --taille) {
    f.setPixelSize(taille);
    if (tient(f)) return f;
  }
  return f;
}

QStyle* kavqt::StyleCadre(bool redimensionnable) {
  static QPointer<QStyle> styles[2];
  QPointer<QStyle>& s = styles[redimensionnable ? 1 : 0];
  if (!s) {
    s = new CadreAncien(redimensionnable ? BORD_EPAIS : BORD_FIN);
    s->setParent(QCoreApplication::instance());  // goes with the application
  }
  return s;
}

namespace {
bool modeSansAffichage = false;
}

void SetSansAffichage(bool oui) { modeSansAffichage = oui; }
bool SansAffichage() { return modeSansAffichage; }

// ---------------------------------------------------------------- input

int InputRouter::VirtualKey(int k) {
  switch (k) {
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Insert: return VK_INSERT;
    default:
      if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return VK_F1 + (k - Qt::Key_F1);
      if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
      if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
      return 0;
  }
}

namespace {
TWindow* fenetreActive = nullptr;
TWindow* fenetreSurvolee = nullptr;
}  // namespace

void InputRouter::Survole(TWindow* w) {
  if (fenetreSurvolee == w) return;
  TWindow* avant = fenetreSurvolee;
  fenetreSurvolee = w;
  if (avant) avant->WMMouseLeave();
}

void InputRouter::Quitte(TWindow* w) {
  if (fenetreSurvolee != w) return;
  fenetreSurvolee = nullptr;
  w->WMMouseLeave();
}

TWindow* GetFenetreActive() { return fenetreActive; }
void SetFenetreActive(TWindow* w) { fenetreActive = w; }

void InputRouter::Press(TWindow* w, QMouseEvent* e) {
  SetFenetreActive(w);
  QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) w->WMLButtonDown(p.x(), p.y(), KeyState(e));
  else if (e->button() == Qt::RightButton) w->WMRButtonDown(p.x(), p.y(), KeyState(e));
}
void InputRouter::Release(TWindow* w, QMouseEvent* e) {
  QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) w->WMLButtonUp(p.x(), p.y(), KeyState(e));
}
void InputRouter::DoubleClick(TWindow* w, QMouseEvent* e) {
  SetFenetreActive(w);
  QPoint p = e->position().toPoint();
  if (e->button() != Qt::LeftButton) return Press(w, e);
  if (w->peer && (w->peer->wc.style & CS_DBLCLKS)) w->WMLButtonDblClk(p.x(), p.y(), KeyState(e));
  else w->WMLButtonDown(p.x(), p.y(), KeyState(e));
}
void InputRouter::Move(TWindow* w, QMouseEvent* e) {
  Survole(w);
  QPoint p = e->position().toPoint();
  if (!w->WMSetCursor() && w->peer) w->peer->ApplyCursor();
  w->WMMouseMove(p.x(), p.y(), KeyState(e));
}
void InputRouter::Key(TWindow* w, QKeyEvent* e, bool down) {
  if (e->isAutoRepeat() && !down) return;
  int vk = VirtualKey(e->key());
  if (!vk) return;
  if (down) w->WMKeyDown(vk);
  else w->WMKeyUp(vk);
}

// ---------------------------------------------------------------- widgets

SurfaceWidget::SurfaceWidget(TWindow* o, QWidget* parent) : QWidget(parent), owner(o) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

namespace {
// The surface goes to the screen one rectangle of the exposed region at a time, each as the
// painter's clip: a clip of one rectangle lets the toolkit copy the rows straight, where the
// region's own clip (a window partly covered by another) would send the pixels through span
// blending, spread over worker threads that the copy then waits for.
void MontreSurface(QPaintDevice* ecran, const QImage& surface, const QRegion& zone) {
  QPainter p(ecran);
  for (const QRect& r : zone) {
    p.setClipRect(r);
    p.drawImage(r, surface, r);
  }
}
}  // namespace

void SurfaceWidget::paintEvent(QPaintEvent* e) {
  if (!owner->peer) return;
  owner->peer->RunPaintPass();
  MontreSurface(this, ImageOf(owner->peer->surface), e->region());
}

void SurfaceWidget::resizeEvent(QResizeEvent*) {
  // A WMSize handler may move its own window again; the toolkit then delivers no second event
  // from inside this one, so follow the widget until its size settles.
  for (int i = 0; i < 4 && owner->peer; ++i) {
    owner->peer->ResizeSurface(width(), height());
    if (owner->peer->surface.Width() == std::max(width(), 1) &&
        owner->peer->surface.Height() == std::max(height(), 1))
      break;
  }
}

void SurfaceWidget::enterEvent(QEnterEvent*) {
  if (owner->peer && !owner->WMSetCursor()) owner->peer->ApplyCursor();
}

void SurfaceWidget::leaveEvent(QEvent*) { InputRouter::Quitte(owner); }

bool MdiClient::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::Leave) InputRouter::Quitte(owner);
  return QMdiArea::viewportEvent(e);
}

MdiClient::MdiClient(TWindow* o) : owner(o) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void MdiClient::paintEvent(QPaintEvent* e) {
  if (!owner->peer) return;
  owner->peer->RunPaintPass();
  MontreSurface(viewport(), ImageOf(owner->peer->surface), e->region());
}

void MdiClient::resizeEvent(QResizeEvent* e) {
  QMdiArea::resizeEvent(e);
  // The WMSize that follows may show or hide the main window's bars, which resizes this area
  // again from inside this event; the scroll area then leaves its viewport at the former size.
  // Lay it out again until it fills the area, and the surface with it.
  for (int i = 0; i < 4 && owner->peer; ++i) {
    owner->peer->ResizeSurface(viewport()->width(), viewport()->height());
    if (viewport()->geometry() == contentsRect()) break;
    setViewportMargins(0, 0, 0, 0);
  }
}

void MainFrame::closeEvent(QCloseEvent* e) {
  if (owner->CanClose()) {
    e->accept();
    QCoreApplication::exit(0);  // asked already: the toolkit's quit would ask every window again
  } else {
    e->ignore();
  }
}

void ChildFrame::closeEvent(QCloseEvent* e) {
  // Closing a child window hides it; its object lives on.
  e->ignore();
  hide();
}

void ChildFrame::changeEvent(QEvent* e) {
  QMdiSubWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && owner->peer) {
    int type = isMinimized() ? SIZE_MINIMIZED : isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    RECT rc = owner->GetClientRect();
    owner->WMSize(type, rc.right, rc.bottom);
  }
}

void ChildFrame::enterEvent(QEnterEvent* e) {
  InputRouter::Survole(owner);
  QMdiSubWindow::enterEvent(e);
}

void ChildFrame::mousePressEvent(QMouseEvent* e) {
  SetFenetreActive(owner);
  QMdiSubWindow::mousePressEvent(e);
}

ClientBox::ClientBox(TWindow* o, QWidget* parent, bool h, bool v, QWidget* dedans)
    : QWidget(parent), owner(o), interieur(dedans) {
  if (interieur) interieur->setParent(this);
  else interieur = surface = new SurfaceWidget(o, this);
  auto wire = [o](QScrollBar* bar, bool horz) {
    QObject::connect(bar, &QScrollBar::actionTriggered, [o, bar, horz](int action) {
      int code = -1;
      switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
        default: break;
      }
      if (code < 0) return;
      int pos = bar->sliderPosition();
      if (horz) o->WMHScroll(code, pos);
      else o->WMVScroll(code, pos);
      if (o->peer) o->peer->SyncScrollBars();
    });
  };
  if (h) {
    hbar = new QScrollBar(Qt::Horizontal, this);
    wire(hbar, true);
  }
  if (v) {
    vbar = new QScrollBar(Qt::Vertical, this);
    wire(vbar, false);
  }
}

// The wheel moves the bar it points along, or the only bar there is (the charts scroll sideways
// only), as dragging its thumb would. The window keeps the wheel even when nothing moves, so
// that the workshop behind it stays still.
void ClientBox::Molette(QWheelEvent* e) {
  auto enService = [this](QScrollBar* b) { return b && b->isVisibleTo(this) && b->maximum() > b->minimum(); };
  const QPoint d = e->angleDelta();
  QScrollBar* bar = std::abs(d.x()) > std::abs(d.y()) ? hbar : vbar;
  if (!enService(bar)) bar = bar == vbar ? hbar : vbar;
  if (enService(bar)) QCoreApplication::sendEvent(bar, e);
  e->accept();
}

// A surface and the child-window area pass the wheel to the bars around them.
void SurfaceWidget::wheelEvent(QWheelEvent* e) {
  if (auto* box = dynamic_cast<ClientBox*>(parentWidget())) box->Molette(e);
  else e->ignore();
}

void MdiClient::wheelEvent(QWheelEvent* e) {
  if (auto* box = dynamic_cast<ClientBox*>(parentWidget())) box->Molette(e);
  else e->ignore();
}

void ClientBox::Relayout() {
  int w = width(), h = height();
  // Before the window is shown every child counts as hidden: ask what showing it would do.
  int sh = hbar && hbar->isVisibleTo(this) ? EPAISSEUR_BARRE : 0;
  int sw = vbar && vbar->isVisibleTo(this) ? EPAISSEUR_BARRE : 0;
  if (hbar) hbar->setGeometry(0, h - sh, w - sw, sh);
  if (vbar) vbar->setGeometry(w - sw, 0, sw, h - sh);
  interieur->setGeometry(0, 0, std::max(0, w - sw), std::max(0, h - sh));
  // A widget not shown gets no resize event for this (nor one from inside its own resize
  // event): its drawing follows here.
  if (!owner->peer) return;
  if (surface) {
    owner->peer->ResizeSurface(surface->width(), surface->height());
  } else if (owner->peer->mdi == interieur) {
    const QRect c = owner->peer->mdi->contentsRect();
    owner->peer->ResizeSurface(c.width(), c.height());
  }
}

// ---------------------------------------------------------------- peer

namespace {
// The windows whose paint pass is due, in the order they asked. One posted call runs them all:
// a minute that touches several windows costs the event loop one wake-up, not one per window.
// The call goes to the first of them, as its own pass would have: the toolkit delivers what is
// posted to a widget at the widget's own moments too (an activation after a modal dialog).
std::deque<TWindow::Peer*> passesDues;
QPointer<QWidget> rondePostee;  // the widget the pending call was posted to

void LancePassesDues();

void PosteRonde() {
  if (rondePostee || passesDues.empty()) return;
  for (TWindow::Peer* p : passesDues)
    if (p->client) {
      rondePostee = p->client;
      QTimer::singleShot(0, rondePostee.data(), &LancePassesDues);
      return;
    }
  // None of them has a widget left to paint on.
  for (TWindow::Peer* p : passesDues) p->scheduled = false;
  passesDues.clear();
}

void LancePassesDues() {
  rondePostee = nullptr;
  // A pass asked for meanwhile goes to the next round, behind what the toolkit has posted since.
  for (size_t n = passesDues.size(); n > 0 && !passesDues.empty(); --n) {
    TWindow::Peer* p = passesDues.front();
    passesDues.pop_front();
    p->scheduled = false;
    if (p->client) p->RunPaintPass();
  }
  PosteRonde();
}
}  // namespace

// A window that goes leaves the due passes; if the call was posted to it, the others get a new one.
TWindow::Peer::~Peer() {
  if (!scheduled) return;
  passesDues.erase(std::remove(passesDues.begin(), passesDues.end(), this), passesDues.end());
  PosteRonde();
}

void TWindow::Peer::Schedule() {
  if (!client) return;
  if (!scheduled) {
    scheduled = true;
    passesDues.push_back(this);
  }
  PosteRonde();
}

void TWindow::Peer::RunPaintPass() {
  if (painting || pending.isEmpty()) return;
  painting = true;
  QRect b = pending & QRect(0, 0, surface.Width(), surface.Height());
  bool erase = pendingErase;
  pending = QRect();
  pendingErase = false;
  if (!b.isEmpty()) {
    RECT dev{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    TQtDC dc(surface);
    dc.SelectClipRect(&dev);
    if (erase) dc.FillRect(dev, wc.background ? wc.background : GetStockBrush(WHITE_BRUSH));
    int ox = 0, oy = 0;
    if (owner->Scroller) {
      ox = owner->Scroller->XPos * owner->Scroller->XUnit;
      oy = owner->Scroller->YPos * owner->Scroller->YUnit;
      dc.SetWindowOrg(ox, oy);
    }
    RECT logical{dev.left + ox, dev.top + oy, dev.right + ox, dev.bottom + oy};
    owner->Paint(dc, erase, logical);
  }
  painting = false;
  if (client) {
    QWidget* target = mdi ? mdi->viewport() : client.data();
    target->update(b);
  }
}

void TWindow::Peer::ResizeSurface(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (w == surface.Width() && h == surface.Height()) return;
  surface.Resize(w, h, RGB(255, 255, 255));
  pending = QRect(0, 0, w, h);
  pendingErase = true;
  Schedule();
  int type = SIZE_RESTORED;
  if (frame && frame->isMaximized()) type = SIZE_MAXIMIZED;
  if (frame && frame->isMinimized()) type = SIZE_MINIMIZED;
  if (created) owner->WMSize(type, w, h);
}

void TWindow::Peer::ApplyCursor() {
  QWidget* target = mdi ? mdi->viewport() : client.data();
  if (!target) return;
  TCursor* c = cursor ? cursor : wc.cursor;
  target->setCursor(ToQCursor(c));
}

void TWindow::Peer::SyncScrollBars() {
  TScroller* s = owner->Scroller;
  if (!s || !box) return;
  // Showing or hiding a bar resizes the client area, whose WMSize sets the ranges again, from
  // inside the layout: that call only sets the ranges, and the pass under way looks at the bars
  // again. After two passes a bar is only ever shown, never hidden again, so that a window whose
  // range comes and goes with its own bars settles within four passes (a shown bar with nothing
  // to scroll is harmless, a hidden one with a range would hide part of the window).
  if (s->MasqueSansPlage && !reglageBarres) {
    reglageBarres = true;
    for (int passe = 0; passe < 4; ++passe) {
      bool change = false;
      for (auto [bar, plage] : {std::pair{box->hbar, s->XRange}, std::pair{box->vbar, s->YRange}}) {
        if (!bar) continue;
        const bool voulue = plage > 0, visible = bar->isVisibleTo(box);
        if (visible == voulue || (passe >= 2 && visible)) continue;
        bar->setHidden(!voulue);
        change = true;
      }
      if (!change) break;
      box->Relayout();
    }
    reglageBarres = false;
  }
  if (box->hbar) {
    QSignalBlocker b(box->hbar);
    box->hbar->setRange(0, std::max(0, s->XRange));
    box->hbar->setSingleStep(std::max(1, s->XLine));
    box->hbar->setPageStep(std::max(1, s->XPage));
    box->hbar->setSliderPosition(s->XPos);
    box->hbar->setValue(s->XPos);
  }
  if (box->vbar) {
    QSignalBlocker b(box->vbar);
    box->vbar->setRange(0, std::max(0, s->YRange));
    box->vbar->setSingleStep(std::max(1, s->YLine));
    box->vbar->setPageStep(std::max(1, s->YPage));
    box->vbar->setSliderPosition(s->YPos);
    box->vbar->setValue(s->YPos);
  }
}

// ---------------------------------------------------------------- scroller

TScroller::TScroller(TWindow* w, int xu, int yu, int xr, int yr)
    : Window(w), XUnit(xu), YUnit(yu), XRange(xr), YRange(yr) {}

void TScroller::SetUnits(int xu, int yu) {
  XUnit = xu;
  YUnit = yu;
}

void TScroller::SetRange(int xr, int yr) {
  XRange = std::max(0, xr);
  YRange = std::max(0, yr);
  ScrollTo(XPos, YPos);
  if (Window && Window->peer) Window->peer->SyncScrollBars();
}

void TScroller::ScrollTo(int x, int y) {
  x = std::clamp(x, 0, std::max(0, XRange));
  y = std::clamp(y, 0, std::max(0, YRange));
  if (x == XPos && y == YPos) return;
  XPos = x;
  YPos = y;
  if (Window) {
    Window->Invalidate(true);
    if (Window->peer) Window->peer->SyncScrollBars();
  }
}

static int ScrollTarget(int code, int thumb, int pos, int line, int page, int range) {
  switch (code) {
    case SB_LINEUP: return pos - line;
    case SB_LINEDOWN: return pos + line;
    case SB_PAGEUP: return pos - page;
    case SB_PAGEDOWN: return pos + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return thumb;
    case SB_TOP: return 0;
    case SB_BOTTOM: return range;
    default: return pos;
  }
}

void TScroller::HScroll(int code, int thumb) {
  ScrollTo(ScrollTarget(code, thumb, XPos, XLine, XPage, XRange), YPos);
}
void TScroller::VScroll(int code, int thumb) {
  ScrollTo(XPos, ScrollTarget(code, thumb, YPos, YLine, YPage, YRange));
}

// ---------------------------------------------------------------- window

TWindow::TWindow(TWindow* parent, const char* title) : Parent(parent), Title(title ? title : "") {
  if (!parent) Attr.Style = WS_OVERLAPPEDWINDOW;
  if (parent) parent->AddChild(this);
}

TWindow::~TWindow() {
  if (estModifie) SuitModifications(this, false);
  while (!children.empty()) delete children.front();
  if (fenetreActive == this) fenetreActive = nullptr;
  if (fenetreSurvolee == this) fenetreSurvolee = nullptr;
  if (peer && peer->infoBulle) delete peer->infoBulle.data();
  if (peer) {
    for (auto& [id, t] : peer->timers) delete t;
    peer->timers.clear();
    WMDestroy();
    QWidget* f = peer->frame;
    if (f) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(f)) {
        if (sub->mdiArea()) sub->mdiArea()->removeSubWindow(sub);
      }
      delete f;
    }
  }
  delete Scroller;
  if (Parent) Parent->RemoveChild(this);
}

void TWindow::AddChild(TWindow* w) { children.push_back(w); }
void TWindow::RemoveChild(TWindow* w) {
  children.erase(std::remove(children.begin(), children.end(), w), children.end());
}
std::vector<TWindow*> TWindow::Children() const { return children; }

const char* TWindow::GetClassName() { return "Fenetre"; }
void TWindow::GetWindowClass(TWindowClass& wc) {
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.background = GetStockBrush(WHITE_BRUSH);
}

bool TWindow::IsCreated() const { return peer && peer->created; }

bool TWindow::Create() {
  if (IsCreated()) return true;
  peer = std::make_unique<Peer>();
  peer->owner = this;
  GetWindowClass(peer->wc);
  if (modeSansAffichage) {
    peer->sansAffichage = true;
    peer->surface.Resize(0, 0, RGB(255, 255, 255));
    peer->normal = {Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H};
    peer->created = true;
    PeerCreated();
    for (TWindow* c : std::vector<TWindow*>(children)) c->Create();
    SetupWindow();
    return true;
  }
  const bool h = Attr.Style & WS_HSCROLL, v = Attr.Style & WS_VSCROLL;
  const bool visible = (Attr.Style & WS_VISIBLE) != 0;

  if (!Parent) {
    auto* f = new MainFrame(this);
    peer->mdi = new MdiClient(this);
    if (h || v) {
      // Bars round the child-window area: they scroll the main window's own drawing.
      peer->box = new ClientBox(this, nullptr, h, v, peer->mdi);
      f->setCentralWidget(peer->box);
    } else {
      f->setCentralWidget(peer->mdi);
    }
    peer->frame = f;
    peer->client = peer->mdi;
    f->setWindowTitle(TitreAffiche(Title, (bool)estModifie));
    f->setWindowModified(modifie);
    if (!peer->wc.icon.empty())
      if (const char* const* xpm = FindXpm(peer->wc.icon)) f->setWindowIcon(QIcon(QPixmap(xpm)));
    if (Attr.W > 0 && Attr.H > 0) f->setGeometry(Attr.X, Attr.Y, Attr.W, Attr.H);
    else f->resize(800, 600);
    f->setAttribute(Qt::WA_DontShowOnScreen, QGuiApplication::platformName() == "offscreen");
  } else {
    if (!Parent->IsCreated()) return false;
    Peer* pp = Parent->peer.get();
    if ((Attr.Style & WS_CAPTION) == WS_CAPTION && pp->mdi) {
      auto* sub = new ChildFrame(this);
      sub->setAttribute(Qt::WA_DeleteOnClose, false);
      peer->box = new ClientBox(this, nullptr, h, v);
      sub->setWidget(peer->box);
      pp->mdi->addSubWindow(sub);
      sub->setWindowTitle(QString::fromStdString(Title));
      // Small captions in the narrow face, so that the child windows' titles fit their frames.
      QFont petite = QFontOf(GetStockFont(ANSI_VAR_FONT));
      petite.setPixelSize(11);
      petite.setStyleStrategy(QFont::PreferDefault);
      sub->setFont(petite);
      sub->setStyle(StyleCadre(Attr.Style & WS_THICKFRAME));
      // The boxes the style asks for, and no close box: a child window is hidden through the
      // window menu only, which keeps its check mark right.
      Qt::WindowFlags fl = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (Attr.Style & WS_MINIMIZEBOX) fl |= Qt::WindowMinimizeButtonHint;
      if (Attr.Style & WS_MAXIMIZEBOX) fl |= Qt::WindowMaximizeButtonHint;
      if (Attr.Style & WS_SYSMENU) fl |= Qt::WindowSystemMenuHint;
      sub->setWindowFlags(fl);
      if (!peer->wc.icon.empty())
        if (const char* const* xpm = FindXpm(peer->wc.icon)) sub->setWindowIcon(QIcon(QPixmap(xpm)));
      sub->setGeometry(Attr.X, Attr.Y, Attr.W, Attr.H);
      peer->frame = sub;
      peer->client = peer->box->surface;
    } else {
      QWidget* host = pp->mdi ? pp->mdi->viewport() : pp->client.data();
      peer->box = new ClientBox(this, host, h, v);
      peer->box->setGeometry(Attr.X, Attr.Y, Attr.W, Attr.H);
      peer->frame = peer->box;
      peer->client = peer->box->surface;
    }
    peer->box->Relayout();
  }
  peer->normal = {Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H};
  // The client size is known now, even for a window that is never shown.
  if (peer->mdi) {
    peer->frame->ensurePolished();
    if (peer->frame->layout()) peer->frame->layout()->activate();
    peer->ResizeSurface(peer->mdi->viewport()->width(), peer->mdi->viewport()->height());
  } else {
    peer->ResizeSurface(peer->client->width(), peer->client->height());
  }
  peer->ApplyCursor();
  peer->created = true;
  PeerCreated();
  for (TWindow* c : std::vector<TWindow*>(children)) c->Create();
  SetupWindow();
  if (!Parent) {
    // The toolkit lays windows out only when they are shown: show the top-level window off the
    // screen once, so that every client area has its real size even if it is never shown.
    QWidget* f = peer->frame;
    const bool horsEcran = f->testAttribute(Qt::WA_DontShowOnScreen);
    f->setAttribute(Qt::WA_DontShowOnScreen, true);
    f->show();
    f->hide();
    f->setAttribute(Qt::WA_DontShowOnScreen, horsEcran);
  }
  peer->SyncScrollBars();
  Invalidate(true);
  if (Parent && visible) peer->frame->show();
  if (Parent && !visible) peer->frame->hide();
  return true;
}

void TWindow::CloseWindow() {
  if (!CanClose()) return;
  if (!Parent) {
    if (peer && peer->frame) peer->frame->hide();
    QCoreApplication::exit(0);
  } else if (peer && peer->frame) {
    peer->frame->hide();
  }
}

void TWindow::Paint(TDC&, bool, const RECT&) {}

void TWindow::Invalidate(bool erase) {
  if (!peer) return;
  InvalidateRect(GetClientRect(), erase);
}

void TWindow::InvalidateRect(const RECT& rc, bool erase) {
  if (!peer || peer->sansAffichage || rc.IsEmpty()) return;
  QRect r = ToQ(rc) & QRect(0, 0, peer->surface.Width(), peer->surface.Height());
  if (r.isEmpty()) return;
  peer->pending |= r;
  peer->pendingErase |= erase;
  peer->Schedule();
}

void TWindow::InvalidateRectLogique(const RECT& rc, bool erase) {
  if (!Scroller) return InvalidateRect(rc, erase);
  const int ox = Scroller->XPos * Scroller->XUnit, oy = Scroller->YPos * Scroller->YUnit;
  InvalidateRect(RECT{rc.left - ox, rc.top - oy, rc.right - ox, rc.bottom - oy}, erase);
}

void TWindow::InvalidateAvecEnfants(bool erase) {
  Invalidate(erase);
  for (TWindow* c : children) c->InvalidateAvecEnfants(erase);
}

void TWindow::UpdateWindow() {
  if (peer) peer->RunPaintPass();
}

bool TWindow::HasPendingPaint() const { return peer && !peer->pending.isEmpty(); }

bool TWindow::HasSurface() const { return peer && !peer->sansAffichage; }

SIZE TWindow::GetTextExtent(TFont* font, const std::string& text) const { return MesureTexte(font, text); }

TDC* TWindow::GetDC() {
  // No paint pass here: GetDC is called in the middle of model changes (label measures, the
  // live chart columns), and a paint pass would re-enter the model there.
  if (!peer || peer->sansAffichage) return nullptr;
  auto* dc = new TQtDC(peer->surface);
  if (Scroller) dc->SetWindowOrg(Scroller->XPos * Scroller->XUnit, Scroller->YPos * Scroller->YUnit);
  return dc;
}

void TWindow::ReleaseDC(TDC* dc) {
  delete dc;
  if (peer && peer->client) (peer->mdi ? peer->mdi->viewport() : peer->client.data())->update();
}

void TWindow::ReleaseDC(TDC* dc, const RECT& dessine) {
  delete dc;
  if (!peer || !peer->client) return;
  int ox = 0, oy = 0;
  if (Scroller) {
    ox = Scroller->XPos * Scroller->XUnit;
    oy = Scroller->YPos * Scroller->YUnit;
  }
  const QRect r = ToQ(RECT{dessine.left - ox, dessine.top - oy, dessine.right - ox, dessine.bottom - oy}) &
                  QRect(0, 0, peer->surface.Width(), peer->surface.Height());
  if (!r.isEmpty()) (peer->mdi ? peer->mdi->viewport() : peer->client.data())->update(r);
}

TBitmap& TWindow::Surface() {
  if (!peer) {
    peer = std::make_unique<Peer>();
    peer->owner = this;
  }
  return peer->surface;
}

RECT TWindow::GetClientRect() const {
  if (!peer) return {0, 0, 0, 0};
  if (peer->sansAffichage) return {0, 0, Attr.W, Attr.H};
  return {0, 0, peer->surface.Width(), peer->surface.Height()};
}

RECT TWindow::GetWindowRect() const {
  if (!peer || !peer->frame) return {Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H};
  QRect g = peer->frame->geometry();
  return {g.left(), g.top(), g.right() + 1, g.bottom() + 1};
}

void TWindow::MoveWindow(int x, int y, int w, int h, bool repaint) {
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  if (!peer || !peer->frame) return;
  // Read before the move: moving a maximized child drops its maximized state for a moment, and
  // the band it is moved onto must not become its restored rectangle.
  const bool normale = !peer->frame->isMaximized() && !peer->frame->isMinimized();
  peer->frame->setGeometry(x, y, w, h);
  if (peer->box) peer->box->Relayout();
  if (peer->mdi && peer->frame->layout()) peer->frame->layout()->activate();
  if (normale) peer->normal = {x, y, x + w, y + h};
  if (repaint) Invalidate(true);
}

void TWindow::GetWindowPlacement(WINDOWPLACEMENT* wp) const {
  *wp = WINDOWPLACEMENT{};
  wp->length = 22;
  RECT n = {Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H};
  int show = (Attr.Style & WS_VISIBLE) ? SW_SHOWNORMAL : SW_HIDE;
  if (peer && peer->frame) {
    QWidget* f = peer->frame;
    if (!f->isMinimized() && !f->isMaximized()) {
      QRect g = f->geometry();
      peer->normal = {g.left(), g.top(), g.right() + 1, g.bottom() + 1};
    }
    n = peer->normal;
    show = !IsWindowVisible() ? SW_HIDE
           : f->isMinimized() ? SW_SHOWMINIMIZED
           : f->isMaximized() ? SW_SHOWMAXIMIZED
                              : SW_SHOWNORMAL;
  }
  wp->showCmd = (int16_t)show;
  // The record is 16-bit: an edge past its range (a machine chart of several hundred rows) is
  // held at the range's end rather than wrapped round into a rectangle turned inside out.
  const auto seize = [](int v) { return (int16_t)std::clamp(v, -32768, 32767); };
  wp->rcNormalPosition[0] = seize(n.left);
  wp->rcNormalPosition[1] = seize(n.top);
  wp->rcNormalPosition[2] = seize(n.right);
  wp->rcNormalPosition[3] = seize(n.bottom);
}

void TWindow::SetWindowPlacement(const WINDOWPLACEMENT* wp) {
  const int16_t* r = wp->rcNormalPosition;
  int w = r[2] - r[0], h = r[3] - r[1];
  if (w > 0 && h > 0) {
    if (peer && peer->frame && (peer->frame->isMaximized() || peer->frame->isMinimized())) peer->frame->showNormal();
    MoveWindow(r[0], r[1], w, h, true);
  }
  Show(wp->showCmd);
}

void TWindow::SetCaption(const std::string& caption) {
  Title = caption;
  if (peer && peer->frame && (peer->frame->isWindow() || qobject_cast<QMdiSubWindow*>(peer->frame)))
    peer->frame->setWindowTitle(TitreAffiche(caption, (bool)estModifie));
  // A file opened or saved names itself in the caption: what is unsaved has changed too.
  if (estModifie) PlanifieSuiviModifications();
}

std::string TWindow::GetCaption() const { return Title; }

void TWindow::Show(int cmd) {
  if (cmd == SW_HIDE) Attr.Style &= ~WS_VISIBLE;
  else Attr.Style |= WS_VISIBLE;
  if (!peer || !peer->frame) return;
  QWidget* f = peer->frame;
  switch (cmd) {
    case SW_HIDE: f->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: f->showMinimized(); break;
    case SW_SHOWMAXIMIZED: f->showMaximized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: f->showNormal(); break;
    default: f->show(); break;
  }
}

bool TWindow::IsWindowVisible() const {
  if (peer && peer->sansAffichage) return (Attr.Style & WS_VISIBLE) != 0;
  if (!peer || !peer->frame) return false;
  // A child counts as visible when it is shown inside its parent, even if the parent is not.
  return peer->frame->isVisibleTo(peer->frame->parentWidget() ? peer->frame->parentWidget()->window()
                                                              : peer->frame.data()) ||
         peer->frame->isVisible();
}

bool TWindow::IsIconic() const { return peer && peer->frame && peer->frame->isMinimized(); }
bool TWindow::IsZoomed() const { return peer && peer->frame && peer->frame->isMaximized(); }

void TWindow::ShowInfoBulle(int x, int y, const std::string& texte) {
  infoBulle = texte;
  infoBulleVisible = true;
  if (!peer || !peer->client) return;
  QWidget* cible = peer->mdi ? peer->mdi->viewport() : peer->client.data();
  if (!peer->infoBulle) {
    auto* l = new QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
    l->setPalette(QToolTip::palette());
    l->setFont(QToolTip::font());
    l->setAutoFillBackground(true);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setMargin(3);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setAttribute(Qt::WA_ShowWithoutActivating);
    peer->infoBulle = l;
  }
  QLabel* l = peer->infoBulle;
  l->setTextFormat(Qt::PlainText);
  l->setText(QString::fromStdString(texte));
  l->adjustSize();
  if (!l->isVisible()) {
    l->move(cible->mapToGlobal(QPoint(x + 12, y + 18)));
    l->show();
  }
}

void TWindow::HideInfoBulle() {
  infoBulleVisible = false;
  if (peer && peer->infoBulle) peer->infoBulle->hide();
}

void TWindow::BringWindowToTop() {
  if (!peer || !peer->frame) return;
  peer->frame->raise();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(peer->frame))
    if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
}

void TWindow::SetFocus() {
  if (peer && peer->client) peer->client->setFocus();
}

bool TWindow::HasFocus() const { return peer && peer->client && peer->client->hasFocus(); }

void TWindow::SetCursor(TCursor* c) {
  if (!peer) return;
  peer->cursor = c;
  peer->ApplyCursor();
}

POINT TWindow::GetCursorPos() const {
  if (!peer || !peer->client) return POINT{-1, -1};
  QWidget* target = peer->mdi ? peer->mdi->viewport() : peer->client.data();
  QPoint p = target->mapFromGlobal(QCursor::pos());
  return POINT{p.x(), p.y()};
}

void TWindow::SetCursorPos(int x, int y) {
  if (!peer || !peer->client) return;
  QWidget* target = peer->mdi ? peer->mdi->viewport() : peer->client.data();
  QCursor::setPos(target->mapToGlobal(QPoint(x, y)));
}

void TWindow::SetMenu(TMenu* menu) {
  if (!peer) Surface();
  peer->menu = menu;
  auto* mf = qobject_cast<QMainWindow*>(peer->frame.data());
  if (!mf || !menu) return;
  auto* bar = new QMenuBar(mf);
  auto actions = std::make_shared<std::map<int, std::vector<QAction*>>>();
  // A popup whose text begins with a backspace, and every popup after it, sits at the right end
  // of the bar: a second bar in its corner.
  QMenuBar* droite = nullptr;
  for (auto& it : menu->Template.items) {
    QString t = QString::fromStdString(it.text);
    if (t.startsWith(QChar('\b')) && !droite) {
      droite = new QMenuBar(bar);
      bar->setCornerWidget(droite, Qt::TopRightCorner);
    }
    t.remove(QChar('\b'));
    if (!it.popup.empty()) BuildMenu((droite ? droite : bar)->addMenu(t), it.popup, this, *actions);
  }
  menu->onCheck = [actions](int id, bool checked) {
    auto it = actions->find(id);
    if (it == actions->end()) return;
    for (QAction* a : it->second) {
      a->setCheckable(checked);
      a->setChecked(checked);
    }
  };
  mf->setMenuBar(bar);
  peer->menuBar = bar;
  if (mf->layout()) mf->layout()->activate();
  peer->ResizeSurface(peer->mdi->viewport()->width(), peer->mdi->viewport()->height());
}

TMenu* TWindow::GetMenu() const { return peer ? peer->menu : nullptr; }

void TWindow::SetTimer(int id, int ms) {
  if (!peer) Surface();
  peer->periodes[id] = std::max(ms, 1);
  if (peer->sansAffichage) return;
  QTimer*& t = peer->timers[id];
  if (!t) {
    t = new QTimer();
    t->setTimerType(Qt::PreciseTimer);
    QObject::connect(t, &QTimer::timeout, [this, id] { WMTimer(id); });
  }
  t->start(std::max(ms, 1));
}

void TWindow::KillTimer(int id) {
  if (!peer) return;
  peer->periodes.erase(id);
  auto it = peer->timers.find(id);
  if (it == peer->timers.end()) return;
  delete it->second;
  peer->timers.erase(it);
}

bool TWindow::HasTimer(int id) const { return peer && peer->periodes.count(id); }

int TWindow::TimerPeriod(int id) const {
  if (!peer) return -1;
  auto it = peer->periodes.find(id);
  return it == peer->periodes.end() ? -1 : it->second;
}

void TWindow::WMHScroll(int code, int pos) {
  if (Scroller) Scroller->HScroll(code, pos);
}
void TWindow::WMVScroll(int code, int pos) {
  if (Scroller) Scroller->VScroll(code, pos);
}

void TWindow::WMCommand(int id, int notifyCode) {
  (void)id;
  (void)notifyCode;
}

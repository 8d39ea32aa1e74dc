/*
 * Drives windows from a program by turning simple requests into toolkit events, menu triggers and
 * timer calls. Mouse and key requests find the widget that takes a window's input and send it an
 * event synchronously, so the handlers have run when the call returns. Menu commands are looked up
 * by the number stored in each action, and timers are fired by calling the window's handler
 * directly. Posted work, such as paint passes, stays queued until it is flushed separately.
 */
#include "platform/saisie_simulee.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <utility>

#include "platform/qt_peer.h"

namespace {

// The widget that takes a window's input: the main window's client area is the viewport of its
// child-window area.
QWidget* Cible(TWindow* w) {
  // A window created without a display has a peer but no client, so input meant for it is dropped
  // here.
  if (!w || !w->peer || !w->peer->client) return nullptr;
  return w->peer->mdi ? w->peer->mdi->viewport() : w->peer->client.data();
}

void Ajoute(TWindow* w, std::vector<TWindow*>& out) {
  // A hidden window cuts off its whole branch: its children are not listed even if their own
  // visible flag is set.
  if (!w->IsCreated() || !w->IsWindowVisible()) return;
  out.push_back(w);
  for (TWindow* c : w->Children()) Ajoute(c, out);
}

void Actions(QWidget* menu, std::vector<QAction*>& out) {
  for (QAction* a : menu->actions()) {
    // Only actions given a number by the menu builder count; descending in place keeps the menu
    // order.
    if (a->menu()) Actions(a->menu(), out);
    else if (!a->isSeparator() && a->data().isValid()) out.push_back(a);
  }
}

std::vector<QAction*> ActionsMenu(TWindow* w) {
  std::vector<QAction*> out;
  if (!w || !w->peer || !w->peer->menuBar) return out;
  Actions(w->peer->menuBar, out);
  // The popups at the right end are in a second bar, in the first one's corner.
  for (QMenuBar* coin : w->peer->menuBar->findChildren<QMenuBar*>()) Actions(coin, out);
  return out;
}

// Inverts VirtualKey by trying candidates, so the two tables cannot drift apart. Letters must be
// upper case: 'p' is 0x70, the code of F1, and would come back as that key.
int CleToolkit(int vk) {
  static const int candidats[] = {Qt::Key_Shift,  Qt::Key_Control, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return,
                                  Qt::Key_Escape, Qt::Key_Tab,     Qt::Key_Space,  Qt::Key_Left,      Qt::Key_Right,
                                  Qt::Key_Up,     Qt::Key_Down,    Qt::Key_PageUp, Qt::Key_PageDown,  Qt::Key_Home,
                                  Qt::Key_End,    Qt::Key_Insert};
  for (int k : candidats)
    if (kavqt::InputRouter::VirtualKey(k) == vk) return k;
  for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
    if (kavqt::InputRouter::VirtualKey(k) == vk) return k;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;  // same codes in the toolkit
  return 0;
}

}  // namespace

std::vector<TWindow*> FenetresVisibles(TWindow* racine) {
  std::vector<TWindow*> out;
  if (racine) Ajoute(racine, out);
  return out;
}

void SimuleSouris(TWindow* w, TSouris quoi, int x, int y, bool droit, unsigned touches, bool bouton) {
  QWidget* cible = Cible(w);
  if (!cible) return;
  const Qt::MouseButton b = droit ? Qt::RightButton : Qt::LeftButton;
  Qt::KeyboardModifiers mods;
  if (touches & MK_SHIFT) mods |= Qt::ShiftModifier;
  if (touches & MK_CONTROL) mods |= Qt::ControlModifier;
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButton bouton_evt = Qt::NoButton;
  // Buttons still held after the event: a press includes its own button, a release does not, and
  // KeyState reads MK_LBUTTON from this.
  Qt::MouseButtons tenus;
  switch (quoi) {
    case TSouris::Presse:
      type = QEvent::MouseButtonPress;
      bouton_evt = b;
      tenus = b;
      break;
    case TSouris::DoubleClic:
      type = QEvent::MouseButtonDblClick;
      bouton_evt = b;
      tenus = b;
      break;
    case TSouris::Relache:
      type = QEvent::MouseButtonRelease;
      bouton_evt = b;
      break;
    case TSouris::Deplace:
      if (bouton) tenus = Qt::LeftButton;
      break;
  }
  const QPointF local(x, y);
  QMouseEvent e(type, local, local, cible->mapToGlobal(local), bouton_evt, tenus, mods);
  QApplication::sendEvent(cible, &e);
}

void SimuleTouche(TWindow* w, int vk, bool bas) {
  QWidget* cible = Cible(w);
  const int cle = CleToolkit(vk);
  if (!cible || !cle) return;
  // Held keys are not reflected here: Shift or Control is simulated as a key of its own.
  QKeyEvent e(bas ? QEvent::KeyPress : QEvent::KeyRelease, cle, Qt::NoModifier);
  QApplication::sendEvent(cible, &e);
}

// A command present in two popups is listed twice.
std::vector<int> CommandesMenu(TWindow* w) {
  std::vector<int> out;
  for (QAction* a : ActionsMenu(w))
    if (a->isEnabled()) out.push_back(a->data().toInt());
  return out;
}

bool SimuleCommande(TWindow* w, int id) {
  for (QAction* a : ActionsMenu(w))
    if (a->isEnabled() && a->data().toInt() == id) {
      // Runs the command before returning; leaving at once means the remaining action pointers are
      // not used after it.
      a->trigger();
      return true;
    }
  return false;
}

namespace {

bool Marche(TWindow* w, int id) {
  auto it = w->peer->timers.find(id);
  return it != w->peer->timers.end() && it->second && it->second->isActive();
}

// Hidden windows too: a hidden clock still runs.
void Minuteries(TWindow* w, std::vector<std::pair<TWindow*, int>>& out) {
  if (!w->peer) return;
  // Without a display SetTimer records only the period, so there is nothing to collect.
  for (const auto& [id, t] : w->peer->timers)
    if (t && t->isActive()) out.emplace_back(w, id);
  for (TWindow* c : w->Children()) Minuteries(c, out);
}

}  // namespace

void DeclencheMinuteries(TWindow* racine) {
  // Collected before any handler runs: a timer newly started by one waits for the next call.
  std::vector<std::pair<TWindow*, int>> dues;
  if (racine) Minuteries(racine, dues);
  // A handler may stop another window's timer: ask again before each.
  for (const auto& [w, id] : dues)
    if (w->peer && Marche(w, id)) w->WMTimer(id);
}

void TraiteEvenementsEnAttente() {
  QCoreApplication::sendPostedEvents();
  // The general call can leave deleteLater objects queued when no event loop is running; naming
  // the type destroys them now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Toolkit side of a window: the widgets that show its surface and carry its input.
// Private to the platform layer.
#pragma once
#include <QAbstractScrollArea>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>
#include "platform/window.h"

class QMenuBar;
class QStyle;

namespace kavqt {

// The old platform's frame elements, which the system's sizes count on: a frame is its client
// area plus these (a window that cannot be sized has the thin border).
enum : int { HAUTEUR_TITRE = 20, BORD_FIN = 1, BORD_EPAIS = 4, EPAISSEUR_BARRE = 17 };

// The style of the captioned child windows' frames: those elements, and a title bar that stays
// on a maximized window (with its own buttons, not moved into the menu bar).
QStyle* StyleCadre(bool redimensionnable);
// The font a frame's title is drawn in: the frame's own, narrowed and then made smaller (down
// to these bounds) when the title would not fit the bar's `largeur` pixels; beyond them it is
// cut short. `avance`, when given, receives the title's advance in the font returned.
enum : int { ETIREMENT_TITRE_MIN = 75, TAILLE_TITRE_MIN = 9 };
QFont PoliceDuTitre(const QFont& police, const QString& titre, int largeur, int* avance = nullptr);

// The windows that follow their unsaved work (TWindow::SuitModification): added or taken off
// the list, and asked again once the event loop is back.
void SuitModifications(TWindow* w, bool oui);
void PlanifieSuiviModifications();
// The title the toolkit shows for a caption: with the placeholder of the modified mark when the
// window has one, the caption's own "[*]" kept as text.
QString TitreAffiche(const std::string& caption, bool marque);

// Delivers the toolkit's mouse and key events to a window's handlers.
struct InputRouter {
  static void Press(TWindow* w, QMouseEvent* e);
  static void Release(TWindow* w, QMouseEvent* e);
  static void DoubleClick(TWindow* w, QMouseEvent* e);
  static void Move(TWindow* w, QMouseEvent* e);
  static void Key(TWindow* w, QKeyEvent* e, bool down);
  static int VirtualKey(int qtKey);
  // The window under the pointer: the one it leaves is told.
  static void Survole(TWindow* w);
  static void Quitte(TWindow* w);
};

// The widget that shows a window's client surface.
class SurfaceWidget : public QWidget {
 public:
  explicit SurfaceWidget(TWindow* owner, QWidget* parent);
  TWindow* owner;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override { InputRouter::Press(owner, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { InputRouter::Release(owner, e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { InputRouter::DoubleClick(owner, e); }
  void mouseMoveEvent(QMouseEvent* e) override { InputRouter::Move(owner, e); }
  void keyPressEvent(QKeyEvent* e) override { InputRouter::Key(owner, e, true); }
  void keyReleaseEvent(QKeyEvent* e) override { InputRouter::Key(owner, e, false); }
  void wheelEvent(QWheelEvent* e) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
};

// The main window's client area: hosts the captioned child windows, shows the main surface.
class MdiClient : public QMdiArea {
 public:
  explicit MdiClient(TWindow* owner);
  TWindow* owner;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override { InputRouter::Press(owner, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { InputRouter::Release(owner, e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { InputRouter::DoubleClick(owner, e); }
  void mouseMoveEvent(QMouseEvent* e) override { InputRouter::Move(owner, e); }
  void keyPressEvent(QKeyEvent* e) override { InputRouter::Key(owner, e, true); }
  void keyReleaseEvent(QKeyEvent* e) override { InputRouter::Key(owner, e, false); }
  bool viewportEvent(QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
};

class MainFrame : public QMainWindow {
 public:
  explicit MainFrame(TWindow* owner) : owner(owner) {}
  TWindow* owner;

 protected:
  void closeEvent(QCloseEvent* e) override;
};

class ChildFrame : public QMdiSubWindow {
 public:
  explicit ChildFrame(TWindow* owner) : owner(owner) {}
  TWindow* owner;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
};

// Client container with optional scroll bars around the surface widget.
class ClientBox : public QWidget {
 public:
  // `interieur`: the widget the bars frame (the main window's child area); null for a surface.
  ClientBox(TWindow* owner, QWidget* parent, bool h, bool v, QWidget* interieur = nullptr);
  void Relayout();
  TWindow* owner;
  SurfaceWidget* surface = nullptr;
  QWidget* interieur;
  QScrollBar* hbar = nullptr;
  QScrollBar* vbar = nullptr;

 protected:
  void resizeEvent(QResizeEvent*) override { Relayout(); }
  void wheelEvent(QWheelEvent* e) override { Molette(e); }

 public:
  void Molette(QWheelEvent* e);
};

}  // namespace kavqt

struct TWindow::Peer {
  Peer() = default;
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  ~Peer();  // leaves the due paint passes
  TWindow* owner = nullptr;
  QPointer<QWidget> frame;          // outermost widget
  QPointer<QWidget> client;         // widget whose area is the client area
  kavqt::MdiClient* mdi = nullptr;  // main window only
  kavqt::ClientBox* box = nullptr;
  QScrollBar* ctlBar = nullptr;  // scroll bar controls
  QMenuBar* menuBar = nullptr;
  TMenu* menu = nullptr;
  TWindowClass wc;
  TBitmap surface{1, 1};
  // What the next paint pass redraws: the pass paints the bounding rectangle of what was
  // invalidated, so only that rectangle is kept (a region of many small rectangles is costly).
  QRect pending;
  bool pendingErase = false;
  bool scheduled = false;
  bool painting = false;
  bool reglageBarres = false;  // SyncScrollBars is showing or hiding the bars
  std::map<int, QTimer*> timers;
  QPointer<QLabel> infoBulle;   // top-level tooltip window, made on first use
  std::map<int, int> periodes;  // every timer's period, with or without a toolkit timer
  bool sansAffichage = false;   // created without a display: no widget, no surface
  TCursor* cursor = nullptr;
  bool created = false;
  RECT normal{};  // restored frame geometry
  void Schedule();
  void RunPaintPass();
  void ResizeSurface(int w, int h);
  void ApplyCursor();
  void SyncScrollBars();
};

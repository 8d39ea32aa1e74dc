// Windows with a client surface: the base of every window of the system.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "platform/gdi.h"
#include "platform/tdc.h"
#include "platform/types.h"
#include "platform/vue.h"

class TWindow;
class TMenu;

// Windows without a display: a window created in this mode keeps its geometry and state but has
// no toolkit widget and no surface, paints nothing and measures nothing, and its timers only
// remember their periods (the batch run, which drives the clock itself). Set before any window
// is created; no toolkit application is needed then.
void SetSansAffichage(bool oui);
bool SansAffichage();

struct TWindowClass {
  uint32_t style = 0;            // CS_*
  TBrush* background = nullptr;  // null: white
  std::string icon;              // resource name
  TCursor* cursor = nullptr;     // null: arrow
};

// Scrolling of a window's client area, in units of XUnit x YUnit pixels.
class TScroller {
 public:
  TScroller(TWindow* window, int xUnit, int yUnit, int xRange, int yRange);
  void SetUnits(int xUnit, int yUnit);
  void SetRange(int xRange, int yRange);  // positions are clamped to the new range
  void ScrollTo(int x, int y);            // clamped; invalidates the window when it moves
  void ScrollBy(int dx, int dy) { ScrollTo(XPos + dx, YPos + dy); }
  void HScroll(int code, int thumb);
  void VScroll(int code, int thumb);
  TWindow* Window;
  int XUnit, YUnit, XRange, YRange;
  int XPos = 0, YPos = 0;
  int XLine = 1, YLine = 1;
  int XPage = 10, YPage = 10;
  // A bar with nothing to scroll is hidden, and the client area takes its place.
  bool MasqueSansPlage = false;
};

// Numbered command dispatch: a per-class table of (id -> member function).
template <class T>
class TMessageMap {
 public:
  using Handler = void (T::*)();
  TMessageMap(std::initializer_list<std::pair<int, Handler>> entries) : table(entries) {}
  bool Dispatch(T* self, int id) const {
    for (auto& [cid, h] : table)
      if (cid == id) {
        (self->*h)();
        return true;
      }
    return false;
  }

 private:
  std::vector<std::pair<int, Handler>> table;
};

class TWindow : public TVue {
 public:
  struct TAttr {
    uint32_t Style = WS_CHILD | WS_VISIBLE;
    int X = 0, Y = 0, W = 100, H = 100;  // frame position in the parent's client area, frame size
    int Id = 0;
  } Attr;

  TWindow(TWindow* parent, const char* title);
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  TWindow* Parent;
  std::string Title;
  TScroller* Scroller = nullptr;  // owned

  // Class information, asked when the window is created.
  virtual const char* GetClassName();
  virtual void GetWindowClass(TWindowClass& wc);

  // Creates the toolkit peer, then the children (in order of construction), then SetupWindow.
  bool Create();
  bool IsCreated() const;
  virtual void SetupWindow() {}
  virtual bool CanClose() { return true; }
  // Asks CanClose, then destroys the peer; the main window's close ends the message loop.
  void CloseWindow();
  std::vector<TWindow*> Children() const;

  // Painting. The paint pass erases the invalid region with the class brush (when asked),
  // clips to it and calls Paint with the scroll offset applied.
  virtual void Paint(TDC& dc, bool erase, const RECT& rcPaint);
  void Invalidate(bool erase = true);
  void InvalidateRect(const RECT& rc, bool erase = true);  // client coordinates
  // The same in the drawing's coordinates (those of Paint and GetDC): shifted by the scroller.
  void InvalidateRectLogique(const RECT& rc, bool erase = true) override;
  // The window and every window inside it (a whole redraw after a reset).
  void InvalidateAvecEnfants(bool erase = true);
  void UpdateWindow();  // runs the pending paint pass now
  bool HasPendingPaint() const;
  // False for a window that has nothing to paint on (not created, or without a display): what
  // only serves to invalidate can be skipped.
  bool HasSurface() const override;
  // In the window's drawing (no mapping); text is UTF-8.
  SIZE GetTextExtent(TFont* font, const std::string& text) const override;
  // A context on the surface outside Paint; release it before the next paint pass.
  TDC* GetDC();
  void ReleaseDC(TDC* dc);
  // The same when only 'dessine' (drawing coordinates) was drawn: only it goes to the screen.
  void ReleaseDC(TDC* dc, const RECT& dessine);
  TBitmap& Surface();  // the client area's pixels

  // Geometry and state.
  RECT GetClientRect() const;  // (0, 0, width, height)
  RECT GetWindowRect() const;  // frame, in the parent's client coordinates (screen for top level)
  void MoveWindow(int x, int y, int w, int h, bool repaint = true);
  void GetWindowPlacement(WINDOWPLACEMENT* wp) const;
  void SetWindowPlacement(const WINDOWPLACEMENT* wp);
  void SetCaption(const std::string& caption);
  std::string GetCaption() const;
  // The toolkit's modified mark in the title bar ("*" after the caption), following estModifie:
  // asked again after each of the user's actions (a button or a key released) once the event
  // loop is back, and when the caption changes. GetCaption stays the caption given.
  void SuitModification(std::function<bool()> estModifie);
  void MisAJourModification();  // asks now
  bool IsModifie() const { return modifie; }
  void Show(int cmd);
  bool IsWindowVisible() const;
  bool IsIconic() const;
  bool IsZoomed() const;
  void BringWindowToTop();
  void SetFocus();
  bool HasFocus() const;
  void SetCursor(TCursor* cursor);
  // The mouse pointer, read from the system, in this window's client coordinates; and moving it
  // there (scripts and tests). Without a toolkit peer the position is (-1, -1).
  POINT GetCursorPos() const;
  void SetCursorPos(int x, int y);
  void SetMenu(TMenu* menu);  // not owned
  TMenu* GetMenu() const;

  // A tooltip of the system's kind, its top-left corner just below and right of client point
  // (x, y): shown, or its text changed in place when it is already shown. The text is kept even
  // without a toolkit peer.
  void ShowInfoBulle(int x, int y, const std::string& texte);
  void HideInfoBulle();
  bool IsInfoBulleVisible() const { return infoBulleVisible; }
  const std::string& GetInfoBulle() const { return infoBulle; }

  // Timers: WMTimer(id) every ms milliseconds until KillTimer.
  void SetTimer(int id, int ms);
  void KillTimer(int id);
  bool HasTimer(int id) const;
  int TimerPeriod(int id) const;  // -1 when there is no such timer

  // Input, in client coordinates.
  virtual void WMLButtonDown(int x, int y, unsigned keys) {
    (void)x;
    (void)y;
    (void)keys;
  }
  virtual void WMLButtonUp(int x, int y, unsigned keys) {
    (void)x;
    (void)y;
    (void)keys;
  }
  virtual void WMLButtonDblClk(int x, int y, unsigned keys) { WMLButtonDown(x, y, keys); }
  virtual void WMRButtonDown(int x, int y, unsigned keys) {
    (void)x;
    (void)y;
    (void)keys;
  }
  virtual void WMMouseMove(int x, int y, unsigned keys) {
    (void)x;
    (void)y;
    (void)keys;
  }
  // The pointer has gone out of the client area (to another window, or off the program).
  virtual void WMMouseLeave() {}
  virtual void WMKeyDown(int vk) { (void)vk; }
  virtual void WMKeyUp(int vk) { (void)vk; }
  virtual void WMSize(int type, int w, int h) {
    (void)type;
    (void)w;
    (void)h;
  }
  virtual void WMTimer(int id) { (void)id; }
  virtual void WMHScroll(int code, int pos);  // default: the scroller
  virtual void WMVScroll(int code, int pos);
  virtual bool WMSetCursor() { return false; }  // true: the handler set the cursor
  // Numbered commands (menu items, control notifications with the notification code).
  virtual void WMCommand(int id, int notifyCode);
  virtual void WMDestroy() {}

  // Called once the toolkit peer exists, before SetupWindow (controls attach their widgets).
  virtual void PeerCreated() {}

  struct Peer;
  std::unique_ptr<Peer> peer;

 private:
  void AddChild(TWindow* w);
  void RemoveChild(TWindow* w);
  std::vector<TWindow*> children;
  std::string infoBulle;
  bool infoBulleVisible = false;
  std::function<bool()> estModifie;
  bool modifie = false;
};

// The window the user last pressed a mouse button in (a pane, a control, a child window's
// caption, the main window's client area); null before the first press and once it is gone.
TWindow* GetFenetreActive();
void SetFenetreActive(TWindow* w);

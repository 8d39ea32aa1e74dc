/*
 * Implements a static text, a push button and a scroll bar as child windows. The first two draw
 * themselves through TDC, while the scroll bar puts a QScrollBar in its peer's box and keeps the
 * reference values in its own fields. The user's actions on that widget go to Scroll, which moves
 * Pos through SetPosition, has SyncBar copy the state back to the widget, and ends with SBNotify.
 * A button turns a press followed by a release inside it into a WMCommand to its parent.
 */
#include "platform/controls.h"

#include <QScrollBar>
#include <algorithm>

#include "platform/qt_peer.h"

// ---------------------------------------------------------------- static

TStatic::TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int textLen)
    : TWindow(parent, text), TextLen(textLen) {
  Attr.Id = id;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Style = WS_CHILD | WS_VISIBLE;
}

void TStatic::SetText(const std::string& text) {
  // TextLen counts a terminating zero: with 10, a text of 10 bytes or more keeps its first 9. Zero
  // means no limit.
  Title = TextLen > 0 && (int)text.size() >= TextLen ? text.substr(0, TextLen - 1) : text;
  Invalidate(true);
}

void TStatic::Paint(TDC& dc, bool, const RECT&) {
  dc.SelectObject(GetStockFont(ANSI_VAR_FONT));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  RECT rc = GetClientRect();
  dc.DrawText(Title, rc, DT_LEFT | DT_WORDBREAK);
}

// ---------------------------------------------------------------- button

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault)
    : TWindow(parent, text) {
  (void)isDefault;
  Attr.Id = id;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Style = WS_CHILD | WS_VISIBLE;
}

void TButton::Paint(TDC& dc, bool, const RECT&) {
  RECT rc = GetClientRect();
  dc.FillRect(rc, GetStockBrush(LTGRAY_BRUSH));
  TPen white(PS_SOLID, 1, RGB(255, 255, 255)), grey(PS_SOLID, 1, RGB(128, 128, 128));
  // Light edges at the top left and dark ones at the bottom right make the button look raised;
  // swapping the pens makes it look sunk.
  TPen* old = dc.SelectObject(pressed ? &grey : &white);
  dc.MoveTo(rc.left, rc.bottom - 1);
  dc.LineTo(rc.left, rc.top);
  dc.LineTo(rc.right - 1, rc.top);
  dc.SelectObject(pressed ? &white : &grey);
  dc.LineTo(rc.right - 1, rc.bottom - 1);
  dc.LineTo(rc.left, rc.bottom - 1);
  // The earlier pen goes back before the two local ones are destroyed at the end of this method.
  dc.SelectObject(old);
  dc.SelectObject(GetStockFont(ANSI_VAR_FONT));
  dc.SetBkMode(TRANSPARENT);
  RECT t = rc;
  if (pressed) {
    t.left += 1;
    t.top += 1;
  }
  dc.DrawText(Title, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TButton::WMLButtonDown(int, int, unsigned) {
  pressed = true;
  Invalidate(false);
}

// The second press of a quick pair comes here; unless it counts as a press, its release would find
// pressed false and the click would be lost.
void TButton::WMLButtonDblClk(int x, int y, unsigned keys) { WMLButtonDown(x, y, keys); }

void TButton::WMLButtonUp(int x, int y, unsigned) {
  if (!pressed) return;
  pressed = false;
  Invalidate(false);
  // Releasing outside the button cancels the click. The parent is told last, when the button is
  // already up again.
  if (GetClientRect().Contains(x, y)) NotifyParent(BN_CLICKED);
}

void TButton::NotifyParent(int code) {
  if (Parent) Parent->WMCommand(Attr.Id, code);
}

// ---------------------------------------------------------------- scroll bar

TScrollBar::TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool horizontal)
    : TWindow(parent, nullptr), Horizontal(horizontal) {
  Attr.Id = id;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Style = WS_CHILD | WS_VISIBLE;
}

// Creates the widget on the first call made once the peer has a box, and returns null until then.
// The cast requires w to be a TScrollBar.
static QScrollBar* BarOf(TWindow* w) {
  if (!w->peer) return nullptr;
  if (!w->peer->ctlBar && w->peer->box) {
    auto* bar = new QScrollBar(static_cast<TScrollBar*>(w)->Horizontal ? Qt::Horizontal : Qt::Vertical, w->peer->box);
    bar->setGeometry(0, 0, w->peer->box->width(), w->peer->box->height());
    bar->show();
    auto* sb = static_cast<TScrollBar*>(w);
    QObject::connect(bar, &QScrollBar::actionTriggered, [sb, bar](int action) {
      switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: sb->Scroll(SB_LINEDOWN); break;
        case QAbstractSlider::SliderSingleStepSub: sb->Scroll(SB_LINEUP); break;
        case QAbstractSlider::SliderPageStepAdd: sb->Scroll(SB_PAGEDOWN); break;
        case QAbstractSlider::SliderPageStepSub: sb->Scroll(SB_PAGEUP); break;
        // The signal comes before the widget's value follows the slider, so the slider's position
        // is the one to read.
        case QAbstractSlider::SliderMove: sb->Scroll(SB_THUMBTRACK, bar->sliderPosition()); break;
        default: break;
      }
    });
    QObject::connect(bar, &QScrollBar::sliderReleased,
                     [sb, bar] { sb->Scroll(SB_THUMBPOSITION, bar->sliderPosition()); });
    w->peer->ctlBar = bar;
  }
  return w->peer->ctlBar;
}

static void SyncBar(TScrollBar* sb) {
  if (QScrollBar* bar = BarOf(sb)) {
    // With tracking on, setSliderPosition triggers a move action of its own; unblocked, it would
    // re-enter Scroll as if the user had dragged the thumb.
    QSignalBlocker b(bar);
    bar->setRange(sb->Min, sb->Max);
    bar->setSingleStep(std::max(1, sb->LineMagnitude));
    bar->setPageStep(std::max(1, sb->PageMagnitude));
    bar->setSliderPosition(sb->Pos);
    bar->setValue(sb->Pos);
  }
}

void TScrollBar::SetRange(int min, int max) {
  Min = min;
  // A maximum below the minimum is raised to it, as std::clamp needs ordered bounds: SetRange(5,
  // 2) gives 5 to 5 and Pos 5.
  Max = std::max(min, max);
  Pos = std::clamp(Pos, Min, Max);
  SyncBar(this);
}

void TScrollBar::SetPosition(int pos) {
  Pos = std::clamp(pos, Min, Max);
  SyncBar(this);
}

void TScrollBar::Scroll(int code, int thumbPos) {
  int p = Pos;
  switch (code) {
    case SB_LINEUP: p -= LineMagnitude; break;
    case SB_LINEDOWN: p += LineMagnitude; break;
    case SB_PAGEUP: p -= PageMagnitude; break;
    case SB_PAGEDOWN: p += PageMagnitude; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = thumbPos; break;
    case SB_TOP: p = Min; break;
    case SB_BOTTOM: p = Max; break;
    default: break;
  }
  // The target may lie outside the range until this clamp: from 95, a page of 10 with Max 100 aims
  // at 105 and stops at 100, the value SBNotify then receives.
  SetPosition(p);
  SBNotify(code, Pos);
}

// Hands the widget the range and position that were set while there was no peer to show them.
void TScrollBar::PeerCreated() { SyncBar(this); }

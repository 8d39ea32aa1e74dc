// Controls that live in ordinary windows (the clock's text, buttons and speed bar).
#pragma once
#include <string>
#include "platform/control_styles.h"
#include "platform/window.h"

// Static text; paints its text with the system's variable-pitch font.
class TStatic : public TWindow {
 public:
  TStatic(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int textLen = 0);
  void SetText(const std::string& text);
  std::string GetText() const { return Title; }
  void Paint(TDC& dc, bool erase, const RECT& rc) override;
  int TextLen;
};

// Push button. A click sends WMCommand(Id, BN_CLICKED) to the parent; owner-drawn buttons paint
// themselves through Paint and take the mouse through the WMLButton handlers.
class TButton : public TWindow {
 public:
  TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault = false);
  void Paint(TDC& dc, bool erase, const RECT& rc) override;
  void WMLButtonDown(int x, int y, unsigned keys) override;
  void WMLButtonUp(int x, int y, unsigned keys) override;
  void WMLButtonDblClk(int x, int y, unsigned keys) override;
  // The standard processing: the parent receives the notification.
  void NotifyParent(int code = BN_CLICKED);
  bool pressed = false;
};

// Scroll bar control; the thumb is moved by the standard handling before SBNotify runs.
class TScrollBar : public TWindow {
 public:
  TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool horizontal);
  void SetRange(int min, int max);
  void GetRange(int& min, int& max) const {
    min = Min;
    max = Max;
  }
  void SetPosition(int pos);
  int GetPosition() const { return Pos; }
  // Applies a scroll action as the standard handling does, then calls SBNotify.
  void Scroll(int code, int thumbPos = 0);
  virtual void SBNotify(int code, int pos) {
    (void)code;
    (void)pos;
  }
  void PeerCreated() override;
  int Min = 0, Max = 100, Pos = 0;
  int LineMagnitude = 1, PageMagnitude = 10;
  bool Horizontal;
};

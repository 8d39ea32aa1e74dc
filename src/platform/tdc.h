// Device context with the old platform's drawing semantics, over a bitmap or a printed page.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include "platform/gdi.h"

struct TEXTMETRIC {
  int tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0, tmExternalLeading = 0,
      tmAveCharWidth = 0, tmMaxCharWidth = 0;
};

// HORZSIZE and VERTSIZE: the drawable area in millimetres; HORZRES and VERTRES: in pixels.
enum : int { HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };
// Results of the clipping calls.
enum : int { NULLREGION = 1, SIMPLEREGION = 2 };

class TDC {
 public:
  // A context drawing on a bitmap (a window surface or a memory bitmap).
  explicit TDC(TBitmap& target);
  // A memory context: draws on the bitmap selected into it (a 1x1 bitmap at first).
  static std::unique_ptr<TDC> CreateCompatibleDC(TDC* reference);
  ~TDC();
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;

  // Selection returns the object selected before.
  TPen* SelectObject(TPen* pen);
  TBrush* SelectObject(TBrush* brush);
  TFont* SelectObject(TFont* font);
  TBitmap* SelectObject(TBitmap* bitmap);  // memory contexts only
  TPen* GetPen() const;
  TBrush* GetBrush() const;
  TFont* GetFont() const;

  COLORREF SetTextColor(COLORREF c);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF c);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;
  unsigned SetTextAlign(unsigned flags);
  unsigned GetTextAlign() const;
  int SetROP2(int rop);
  int GetROP2() const;

  // Lines: the end point is not drawn.
  POINT MoveTo(int x, int y);
  bool LineTo(int x, int y);
  POINT GetCurrentPosition() const;
  // Outline with the pen, inside with the brush; right and bottom edges excluded.
  bool Rectangle(int left, int top, int right, int bottom);
  bool Ellipse(int left, int top, int right, int bottom);
  bool Polygon(const POINT* pts, int n);
  bool Polyline(const POINT* pts, int n);
  COLORREF SetPixel(int x, int y, COLORREF c);
  COLORREF GetPixel(int x, int y) const;

  // Text is UTF-8.
  bool TextOut(int x, int y, const std::string& text);
  SIZE GetTextExtent(const std::string& text);
  bool GetTextMetrics(TEXTMETRIC& tm);
  // Returns the height of the text drawn; DT_CALCRECT only measures into rc.
  int DrawText(const std::string& text, RECT& rc, unsigned format);

  void FillRect(const RECT& rc, TBrush* brush);
  void FrameRect(const RECT& rc, TBrush* brush);
  void InvertRect(const RECT& rc);
  bool PatBlt(int x, int y, int w, int h, uint32_t rop);
  bool BitBlt(int x, int y, int w, int h, TDC* src, int sx, int sy, uint32_t rop);
  bool StretchBlt(int x, int y, int w, int h, TDC* src, int sx, int sy, int sw, int sh, uint32_t rop);

  // Mapping: device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg.
  int SetMapMode(int mode);
  int GetMapMode() const;
  POINT SetWindowOrg(int x, int y);
  POINT GetWindowOrg() const;
  POINT SetViewportOrg(int x, int y);
  POINT GetViewportOrg() const;
  SIZE SetWindowExt(int cx, int cy);   // MM_ANISOTROPIC only
  SIZE SetViewportExt(int cx, int cy); // MM_ANISOTROPIC only
  void LPtoDP(POINT* pts, int n) const;
  void DPtoLP(POINT* pts, int n) const;

  // Clipping (logical coordinates); SelectClipRect(nullptr) removes the clip.
  int IntersectClipRect(int left, int top, int right, int bottom);
  int SelectClipRect(const RECT* deviceRect);
  RECT GetClipBox() const;  // logical

  int GetDeviceCaps(int index) const;
  TBitmap* GetBitmap() const;  // the bitmap drawn on, null on a printed page

  struct Impl;
  std::unique_ptr<Impl> p;
  explicit TDC(std::unique_ptr<Impl> impl);
};

// Every string a context draws (TextOut, each line of DrawText) can be reported, so that checks
// need not depend on glyph pixels. The box is in device pixels; target is null on a printed page.
struct TTextDrawn {
  const TBitmap* target;
  RECT box;
  std::string text;
};
void SetTextHook(std::function<void(const TTextDrawn&)> hook);  // an empty hook stops reporting

// Device context with the old platform's drawing semantics, over a bitmap or a printed page: what
// the system draws through. The toolkit's implementation is TQtDC (platform/qt_dc.h).
#pragma once
#include <memory>
#include <string>
#include "platform/gdi.h"

struct TEXTMETRIC {
  int tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0, tmExternalLeading = 0, tmAveCharWidth = 0,
      tmMaxCharWidth = 0;
};

// HORZSIZE and VERTSIZE: the drawable area in millimetres; HORZRES and VERTRES: in pixels.
enum : int { HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };
// Results of the clipping calls.
enum : int { NULLREGION = 1, SIMPLEREGION = 2 };

class TDC {
 public:
  TDC() = default;
  // A memory context of the same kind: draws on the bitmap selected into it (a 1x1 bitmap at
  // first). The model asks it of the context it is painted with.
  virtual std::unique_ptr<TDC> CreateCompatibleDC() = 0;
  virtual ~TDC() = default;
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;

  // Selection returns the object selected before.
  virtual TPen* SelectObject(TPen* pen) = 0;
  virtual TBrush* SelectObject(TBrush* brush) = 0;
  virtual TFont* SelectObject(TFont* font) = 0;
  virtual TBitmap* SelectObject(TBitmap* bitmap) = 0;  // memory contexts only
  virtual TPen* GetPen() const = 0;
  virtual TBrush* GetBrush() const = 0;
  virtual TFont* GetFont() const = 0;

  virtual COLORREF SetTextColor(COLORREF c) = 0;
  virtual COLORREF GetTextColor() const = 0;
  virtual COLORREF SetBkColor(COLORREF c) = 0;
  virtual COLORREF GetBkColor() const = 0;
  virtual int SetBkMode(int mode) = 0;
  virtual int GetBkMode() const = 0;
  virtual unsigned SetTextAlign(unsigned flags) = 0;
  virtual unsigned GetTextAlign() const = 0;
  virtual int SetROP2(int rop) = 0;
  virtual int GetROP2() const = 0;

  // Lines: the end point is not drawn.
  virtual POINT MoveTo(int x, int y) = 0;
  virtual bool LineTo(int x, int y) = 0;
  virtual POINT GetCurrentPosition() const = 0;
  // Outline with the pen, inside with the brush; right and bottom edges excluded.
  virtual bool Rectangle(int left, int top, int right, int bottom) = 0;
  virtual bool Ellipse(int left, int top, int right, int bottom) = 0;
  virtual bool Polygon(const POINT* pts, int n) = 0;
  virtual bool Polyline(const POINT* pts, int n) = 0;
  virtual COLORREF SetPixel(int x, int y, COLORREF c) = 0;
  virtual COLORREF GetPixel(int x, int y) const = 0;

  // Text is UTF-8.
  virtual bool TextOut(int x, int y, const std::string& text) = 0;
  virtual SIZE GetTextExtent(const std::string& text) = 0;
  virtual bool GetTextMetrics(TEXTMETRIC& tm) = 0;
  // Returns the height of the text drawn; DT_CALCRECT only measures into rc.
  virtual int DrawText(const std::string& text, RECT& rc, unsigned format) = 0;

  virtual void FillRect(const RECT& rc, TBrush* brush) = 0;
  virtual void FrameRect(const RECT& rc, TBrush* brush) = 0;
  virtual void InvertRect(const RECT& rc) = 0;
  virtual bool PatBlt(int x, int y, int w, int h, uint32_t rop) = 0;
  virtual bool BitBlt(int x, int y, int w, int h, TDC* src, int sx, int sy, uint32_t rop) = 0;
  virtual bool StretchBlt(int x, int y, int w, int h, TDC* src, int sx, int sy, int sw, int sh, uint32_t rop) = 0;

  // Mapping: device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg.
  virtual int SetMapMode(int mode) = 0;
  virtual int GetMapMode() const = 0;
  virtual POINT SetWindowOrg(int x, int y) = 0;
  virtual POINT GetWindowOrg() const = 0;
  virtual POINT SetViewportOrg(int x, int y) = 0;
  virtual POINT GetViewportOrg() const = 0;
  virtual SIZE SetWindowExt(int cx, int cy) = 0;    // MM_ANISOTROPIC only
  virtual SIZE SetViewportExt(int cx, int cy) = 0;  // MM_ANISOTROPIC only
  virtual void LPtoDP(POINT* pts, int n) const = 0;
  virtual void DPtoLP(POINT* pts, int n) const = 0;

  // Clipping (logical coordinates); SelectClipRect(nullptr) removes the clip.
  virtual int IntersectClipRect(int left, int top, int right, int bottom) = 0;
  virtual int SelectClipRect(const RECT* deviceRect) = 0;
  virtual RECT GetClipBox() const = 0;  // logical

  virtual int GetDeviceCaps(int index) const = 0;
  virtual TBitmap* GetBitmap() const = 0;  // the bitmap drawn on, null on a printed page
};

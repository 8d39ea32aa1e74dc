// The toolkit's device context: on a bitmap (a window surface, a memory bitmap), its pixels written
// directly where it can, or on a paint device (a printed page, a PDF file).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include "platform/tdc.h"

class TQtDC final : public TDC {
 public:
  // A context drawing on a bitmap (a window surface or a memory bitmap).
  explicit TQtDC(TBitmap& target);
  ~TQtDC() override;
  std::unique_ptr<TDC> CreateCompatibleDC() override;

  TPen* SelectObject(TPen* pen) override;
  TBrush* SelectObject(TBrush* brush) override;
  TFont* SelectObject(TFont* font) override;
  TBitmap* SelectObject(TBitmap* bitmap) override;
  TPen* GetPen() const override;
  TBrush* GetBrush() const override;
  TFont* GetFont() const override;
  COLORREF SetTextColor(COLORREF c) override;
  COLORREF GetTextColor() const override;
  COLORREF SetBkColor(COLORREF c) override;
  COLORREF GetBkColor() const override;
  int SetBkMode(int mode) override;
  int GetBkMode() const override;
  unsigned SetTextAlign(unsigned flags) override;
  unsigned GetTextAlign() const override;
  int SetROP2(int rop) override;
  int GetROP2() const override;
  POINT MoveTo(int x, int y) override;
  bool LineTo(int x, int y) override;
  POINT GetCurrentPosition() const override;
  bool Rectangle(int left, int top, int right, int bottom) override;
  bool Ellipse(int left, int top, int right, int bottom) override;
  bool Polygon(const POINT* pts, int n) override;
  bool Polyline(const POINT* pts, int n) override;
  COLORREF SetPixel(int x, int y, COLORREF c) override;
  COLORREF GetPixel(int x, int y) const override;
  bool TextOut(int x, int y, const std::string& text) override;
  SIZE GetTextExtent(const std::string& text) override;
  bool GetTextMetrics(TEXTMETRIC& tm) override;
  int DrawText(const std::string& text, RECT& rc, unsigned format) override;
  void FillRect(const RECT& rc, TBrush* brush) override;
  void FrameRect(const RECT& rc, TBrush* brush) override;
  void InvertRect(const RECT& rc) override;
  bool PatBlt(int x, int y, int w, int h, uint32_t rop) override;
  bool BitBlt(int x, int y, int w, int h, TDC* src, int sx, int sy, uint32_t rop) override;
  bool StretchBlt(int x, int y, int w, int h, TDC* src, int sx, int sy, int sw, int sh, uint32_t rop) override;
  int SetMapMode(int mode) override;
  int GetMapMode() const override;
  POINT SetWindowOrg(int x, int y) override;
  POINT GetWindowOrg() const override;
  POINT SetViewportOrg(int x, int y) override;
  POINT GetViewportOrg() const override;
  SIZE SetWindowExt(int cx, int cy) override;
  SIZE SetViewportExt(int cx, int cy) override;
  void LPtoDP(POINT* pts, int n) const override;
  void DPtoLP(POINT* pts, int n) const override;
  int IntersectClipRect(int left, int top, int right, int bottom) override;
  int SelectClipRect(const RECT* deviceRect) override;
  RECT GetClipBox() const override;
  int GetDeviceCaps(int index) const override;
  TBitmap* GetBitmap() const override;

  struct Impl;
  std::unique_ptr<Impl> p;
  explicit TQtDC(std::unique_ptr<Impl> impl);
};

// The size of a text in a font as a context of the toolkit on a bitmap measures it (no mapping).
SIZE MesureTexte(TFont* font, const std::string& text);

// Every string a context draws (TextOut, each line of DrawText) can be reported, so that checks
// need not depend on glyph pixels. The box is in device pixels; target is null on a printed page.
struct TTextDrawn {
  const TBitmap* target;
  RECT box;
  std::string text;
};
void SetTextHook(std::function<void(const TTextDrawn&)> hook);  // an empty hook stops reporting

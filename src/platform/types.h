// Basic types and constants of the windowing platform the system was written for.
#pragma once
#include <cstdint>

class TWindow;
using HWND = TWindow*;
using COLORREF = uint32_t;  // 0x00BBGGRR, as the old platform packs it

constexpr COLORREF RGB(int r, int g, int b) {
  return (COLORREF)((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return c & 0xFF; }
constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

struct POINT {
  int x = 0, y = 0;
  bool operator==(const POINT&) const = default;
};
struct SIZE {
  int cx = 0, cy = 0;
  bool operator==(const SIZE&) const = default;
};
struct RECT {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const RECT&) const = default;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  // Right and bottom edges are outside, as everywhere on the platform.
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The 22-byte window placement record (16-bit fields), stored in simulation files.
struct WINDOWPLACEMENT {
  int16_t length = 22;
  int16_t flags = 0;
  int16_t showCmd = 0;
  int16_t ptMinPosition[2] = {0, 0};
  int16_t ptMaxPosition[2] = {0, 0};
  int16_t rcNormalPosition[4] = {0, 0, 0, 0};  // left, top, right, bottom
};

// Show commands.
enum : int {
  SW_HIDE = 0,
  SW_SHOWNORMAL = 1,
  SW_SHOWMINIMIZED = 2,
  SW_SHOWMAXIMIZED = 3,
  SW_SHOW = 5,
  SW_MINIMIZE = 6,
  SW_RESTORE = 9
};

// Window styles.
enum : uint32_t {
  WS_CHILD = 0x40000000u,
  WS_VISIBLE = 0x10000000u,
  WS_CLIPSIBLINGS = 0x04000000u,
  WS_CLIPCHILDREN = 0x02000000u,
  WS_CAPTION = 0x00C00000u,
  WS_BORDER = 0x00800000u,
  WS_VSCROLL = 0x00200000u,
  WS_HSCROLL = 0x00100000u,
  WS_SYSMENU = 0x00080000u,
  WS_THICKFRAME = 0x00040000u,
  WS_MINIMIZEBOX = 0x00020000u,
  WS_MAXIMIZEBOX = 0x00010000u,
  WS_OVERLAPPEDWINDOW = 0x00CF0000u,
};
// Window class styles.
enum : uint32_t { CS_DBLCLKS = 0x0008u, CS_BYTEALIGNWINDOW = 0x2000u, CS_HREDRAW = 0x2u, CS_VREDRAW = 0x1u };

// Message boxes.
enum : unsigned {
  MB_OK = 0x0000,
  MB_OKCANCEL = 0x0001,
  MB_YESNOCANCEL = 0x0003,
  MB_YESNO = 0x0004,
  MB_ICONSTOP = 0x0010,
  MB_ICONHAND = 0x0010,
  MB_ICONQUESTION = 0x0020,
  MB_ICONEXCLAMATION = 0x0030,
  MB_ICONINFORMATION = 0x0040,
  MB_ICONASTERISK = 0x0040,
  MB_TYPEMASK = 0x000F,
  MB_ICONMASK = 0x00F0,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Text alignment.
enum : unsigned { TA_LEFT = 0, TA_TOP = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24 };
// Background modes.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
// Binary raster operations (line and fill drawing).
enum : int {
  R2_BLACK = 1,
  R2_NOT = 6,
  R2_XORPEN = 7,
  R2_MASKPEN = 9,
  R2_MASKPENNOT = 3,
  R2_COPYPEN = 13,
  R2_NOP = 11,
  R2_MERGEPEN = 15,
  R2_WHITE = 16
};
// Block transfer raster operations.
enum : uint32_t {
  SRCCOPY = 0x00CC0020u,
  SRCPAINT = 0x00EE0086u,
  SRCAND = 0x008800C6u,
  SRCINVERT = 0x00660046u,
  DSTINVERT = 0x00550009u,
  NOTSRCCOPY = 0x00330008u,
  BLACKNESS = 0x00000042u,
  WHITENESS = 0x00FF0062u,
  PATCOPY = 0x00F00021u
};
// Mapping modes.
enum : int { MM_TEXT = 1, MM_ANISOTROPIC = 8 };
// DrawText formats.
enum : unsigned {
  DT_LEFT = 0,
  DT_CENTER = 1,
  DT_RIGHT = 2,
  DT_VCENTER = 4,
  DT_BOTTOM = 8,
  DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20,
  DT_NOCLIP = 0x100,
  DT_CALCRECT = 0x400
};
// Pen styles.
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5 };

// Scroll bar actions and bars.
enum : int {
  SB_LINEUP = 0,
  SB_LINELEFT = 0,
  SB_LINEDOWN = 1,
  SB_LINERIGHT = 1,
  SB_PAGEUP = 2,
  SB_PAGELEFT = 2,
  SB_PAGEDOWN = 3,
  SB_PAGERIGHT = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8
};
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2 };

// WMSize types.
enum : int { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// Mouse key state flags.
enum : unsigned { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8 };

// Virtual key codes used by the system.
enum : int {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_F1 = 0x70
};

// Control notification codes.
enum : int {
  BN_CLICKED = 0,
  BN_DOUBLECLICKED = 5,
  EN_CHANGE = 0x300,
  EN_KILLFOCUS = 0x200,
  LBN_SELCHANGE = 1,
  LBN_DBLCLK = 2,
  CBN_SELCHANGE = 1
};

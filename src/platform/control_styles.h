// Style bits of the controls in dialog templates, with the values the system's templates use.
// The kind of a control (TControlKind) says what it is; these say how it looks and behaves.
#pragma once
#include <cstdint>

inline constexpr uint32_t WS_TABSTOP = 0x00010000u;      // a control's; a window's maximize box
inline constexpr uint32_t WS_GROUP = 0x00020000u;        // a control's; a window's minimize box
inline constexpr uint32_t ES_AUTOHSCROLL = 0x0080u;      // edit: scrolls when typing reaches the edge
inline constexpr uint32_t LBS_NOTIFY = 0x0001u;          // list box: selection changes are notified
inline constexpr uint32_t CBS_DROPDOWNLIST = 0x0003u;    // combo box: drop-down list, no edit field
inline constexpr uint32_t CBS_OWNERDRAWFIXED = 0x0010u;  // combo box: items of one height, drawn by the dialog
inline constexpr uint32_t SS_WHITERECT = 0x0006u;        // static: a rectangle filled white
inline constexpr uint32_t SS_BLACKFRAME = 0x0007u;       // static: a hollow black frame
// Kinds of buttons, statics and scroll bars.
enum : uint32_t { BS_PUSHBUTTON = 0, BS_OWNERDRAW = 0xB, SS_LEFT = 0, SBS_HORZ = 0, SBS_VERT = 1 };

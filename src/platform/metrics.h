// Sizes of the screen and of the window frame elements, as the toolkit really draws them.
#pragma once

enum : int {
  SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
  SM_CXFRAME = 32, SM_CYFRAME = 33,
};

// In pixels; 0 for an index it does not know, or before the application exists.
// A captioned child window is SM_CYCAPTION + 2 * SM_CYFRAME taller than its client area and its
// horizontal scroll bar together, and 2 * SM_CXFRAME wider.
int GetSystemMetrics(int index);

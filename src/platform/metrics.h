// Sizes of the screen and of the window frame elements, as the toolkit really draws them: the
// old platform's, so that a frame of the size the system gives has the client area it expects.
#pragma once

enum : int {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CYCAPTION = 4,
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
  SM_CXFRAME = 32,
  SM_CYFRAME = 33,
};

// In pixels; 0 for an index it does not know, or before the application exists.
// A captioned child window with a sizing border is SM_CYCAPTION + 2 * SM_CYFRAME taller than its
// client area and its horizontal scroll bar together, and 2 * SM_CXFRAME wider; one without it,
// SM_CYCAPTION + 2 * SM_CYBORDER and 2 * SM_CXBORDER.
int GetSystemMetrics(int index);

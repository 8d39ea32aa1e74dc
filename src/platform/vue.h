// What a model object asks of the window it is drawn on: that a part of it be drawn again, and
// the size of a text there (to know that part). The windows implement it; the model needs no
// window to run.
#pragma once
#include <string>
#include "platform/gdi.h"
#include "platform/types.h"

class TVue {
 public:
  // False for a window that has nothing to paint on (not created, or without a display): what
  // only serves to invalidate can be skipped.
  virtual bool HasSurface() const = 0;
  // A rectangle in the drawing's coordinates (those of Paint) to paint again.
  virtual void InvalidateRectLogique(const RECT& rc, bool erase = true) = 0;
  // The size of a text in a font, as the window's drawing measures it.
  virtual SIZE GetTextExtent(TFont* font, const std::string& text) const = 0;

 protected:
  ~TVue() = default;
};

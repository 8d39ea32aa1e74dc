// Our reader of the resources' pictures, in XPM text: colours given as #RRGGBB (or #RGB,
// #RRRRGGGGBBBB) and None for the transparent ones.
#pragma once
#include <cstdint>
#include <vector>

struct TXpm {
  int largeur = 0, hauteur = 0;
  // 0xAARRGGBB row after row: opaque colours 0xFF......, transparent pixels 0.
  std::vector<uint32_t> pixels;
};

// False for a text that is not such a picture (a colour named otherwise, a short row...).
bool LitXpm(const char* const* xpm, TXpm& image);

// A picture of a window as it stands on screen (frame, menus and child windows included).
#pragma once
#include <string>

class TBitmap;
class TWindow;

bool CaptureFenetre(TWindow* w, const std::string& pngPath);
// A bitmap's pixels as a PNG file.
bool SavePng(const TBitmap& b, const std::string& pngPath);

// A picture of a window as it stands on screen (frame, menus and child windows included).
#pragma once
#include <string>

class TWindow;

bool CaptureFenetre(TWindow* w, const std::string& pngPath);

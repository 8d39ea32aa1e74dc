// The program's named resources. A missing name answers none.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TDialogTemplate;
struct TMenuTemplate;

// Raw data (the station templates).
const std::vector<uint8_t>* FindRCData(const std::string& name);
// XPM text of a bitmap, cursor or icon.
const char* const* FindXpm(const std::string& name);
// The names of every picture registered (bitmaps, cursors, icons), in order.
std::vector<std::string> NomsXpm();
const TDialogTemplate* FindDialogTemplate(const std::string& name);
const TMenuTemplate* FindMenuTemplate(const std::string& name);

// Registration, done by the resource files at static initialisation.
struct TResourceRegistrar {
  TResourceRegistrar(const char* name, std::vector<uint8_t> data);
  TResourceRegistrar(const char* name, const char* const* xpm);
  TResourceRegistrar(const char* name, const TDialogTemplate* dlg);
  TResourceRegistrar(const char* name, const TMenuTemplate* menu);
};

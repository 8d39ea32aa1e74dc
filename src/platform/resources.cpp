/*
 * Keeps the resources in four tables, one for each kind, which the TResourceRegistrar constructors
 * fill and the lookups read by exact name. The same name may stand in two tables without clashing.
 */
#include "platform/resources.h"

#include <map>

namespace {
struct Registry {
  std::map<std::string, std::vector<uint8_t>> rcdata;
  // Here and in the two tables below only the pointer is kept: what it points to must outlive the
  // lookups.
  std::map<std::string, const char* const*> xpm;
  std::map<std::string, const TDialogTemplate*> dialogs;
  std::map<std::string, const TMenuTemplate*> menus;
};
// Function-local so that registrars in other files may run first.
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

const std::vector<uint8_t>* FindRCData(const std::string& name) {
  auto it = Reg().rcdata.find(name);
  // Points into the table itself: adding other names leaves it valid, registering this name again
  // changes the bytes under it.
  return it == Reg().rcdata.end() ? nullptr : &it->second;
}
const char* const* FindXpm(const std::string& name) {
  auto it = Reg().xpm.find(name);
  return it == Reg().xpm.end() ? nullptr : it->second;
}
std::vector<std::string> NomsXpm() {
  std::vector<std::string> noms;
  // The map's order, by name, whatever the order of registration.
  for (const auto& [nom, xpm] : Reg().xpm) noms.push_back(nom);
  return noms;
}
const TDialogTemplate* FindDialogTemplate(const std::string& name) {
  auto it = Reg().dialogs.find(name);
  return it == Reg().dialogs.end() ? nullptr : it->second;
}
const TMenuTemplate* FindMenuTemplate(const std::string& name) {
  auto it = Reg().menus.find(name);
  return it == Reg().menus.end() ? nullptr : it->second;
}

TResourceRegistrar::TResourceRegistrar(const char* name, std::vector<uint8_t> data) {
  // A name registered twice keeps the later data.
  Reg().rcdata[name] = std::move(data);
}
TResourceRegistrar::TResourceRegistrar(const char* name, const char* const* xpm) { Reg().xpm[name] = xpm; }
TResourceRegistrar::TResourceRegistrar(const char* name, const TDialogTemplate* dlg) { Reg().dialogs[name] = dlg; }
TResourceRegistrar::TResourceRegistrar(const char* name, const TMenuTemplate* menu) { Reg().menus[name] = menu; }

// Menus: templates from the resources, and the live menu of a window with its check marks.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/modeles.h"

enum : unsigned { MF_UNCHECKED = 0, MF_CHECKED = 8, MF_BYCOMMAND = 0 };

class TMenu {
 public:
  explicit TMenu(const TMenuTemplate& t) : Template(t) {}
  static std::unique_ptr<TMenu> Load(const char* name);  // null when missing
  // Returns the former state (MF_CHECKED or MF_UNCHECKED), -1 when there is no such item.
  int CheckMenuItem(int id, unsigned flags);
  bool IsChecked(int id) const;
  TMenuTemplate Template;
  std::function<void(int, bool)> onCheck;  // set by the toolkit
  // The items of a popup that has an id, asked for each time it opens (a list that changes).
  std::function<std::vector<TMenuTemplate::Item>(int idPopup)> contenuPopup;
};

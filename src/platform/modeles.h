// The templates of the dialogs and menus, as the resources hold them: plain data, which the
// toolkit's side builds its dialogs and menus from.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class TControlKind { Static, Button, DefButton, OwnerButton, Edit, ListBox, ComboBox, CheckBox,
                          RadioButton, GroupBox, ScrollBar };

struct TControlTemplate {
  int id;
  TControlKind kind;
  std::string text;
  int x, y, cx, cy;  // dialog units
  uint32_t style = 0;
};

struct TDialogTemplate {
  std::string caption;
  int x, y, cx, cy;  // dialog units
  std::vector<TControlTemplate> controls;
};

struct TMenuTemplate {
  struct Item {
    std::string text;       // "" with id 0: a separator
    int id = 0;             // command number
    bool checked = false;
    std::vector<Item> popup;  // non-empty: a popup
  };
  std::vector<Item> items;
};

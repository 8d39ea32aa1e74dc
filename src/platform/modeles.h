// The templates of the dialogs and menus, as the resources hold them: plain data, which the
// toolkit's side builds its dialogs and menus from.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class TControlKind {
  Static,
  Button,
  DefButton,
  OwnerButton,
  Edit,
  ListBox,
  ComboBox,
  CheckBox,
  RadioButton,
  GroupBox,
  ScrollBar
};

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

// The toolkit's standard keys a menu item may take: each desktop's own sequence for the action
// (Ctrl+O, Ctrl+S...), named here so that the menus need no toolkit.
enum class TToucheStandard { Aucune, Ouvrir, Enregistrer, EnregistrerSous, Imprimer, Quitter };

struct TMenuTemplate {
  struct Item {
    std::string text;  // "" with id 0: a separator
    int id = 0;        // command number; a popup's: its items are asked for as it opens
    bool checked = false;
    std::vector<Item> popup;                           // non-empty: a popup
    TToucheStandard touche = TToucheStandard::Aucune;  // shown right of the text
    bool grise = false;                                // shown, not chosen
  };
  std::vector<Item> items;
};

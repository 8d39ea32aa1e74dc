/*
 * Keeps a window's menu as data, loaded from a named template, with check marks read and changed
 * by command number.
 */
#include "platform/menu_bar.h"

#include "platform/resources.h"

std::unique_ptr<TMenu> TMenu::Load(const char* name) {
  const TMenuTemplate* t = FindMenuTemplate(name);
  return t ? std::make_unique<TMenu>(*t) : nullptr;
}

// Walks the popups depth first and gathers the items with that number in menu order, the first
// being the one returned. A popup that has items is entered, but its own id is not compared.
static TMenuTemplate::Item* FindItem(std::vector<TMenuTemplate::Item>& items, int id,
                                     std::vector<TMenuTemplate::Item*>& all) {
  for (auto& it : items) {
    if (!it.popup.empty()) FindItem(it.popup, id, all);
    else if (it.id == id) all.push_back(&it);
  }
  return all.empty() ? nullptr : all.front();
}

int TMenu::CheckMenuItem(int id, unsigned flags) {
  std::vector<TMenuTemplate::Item*> all;
  if (!FindItem(Template.items, id, all)) return -1;
  int former = all.front()->checked ? MF_CHECKED : MF_UNCHECKED;
  bool c = (flags & MF_CHECKED) != 0;
  for (auto* it : all) it->checked = c;
  if (onCheck) onCheck(id, c);
  return former;
}

bool TMenu::IsChecked(int id) const {
  std::vector<TMenuTemplate::Item*> all;
  FindItem(const_cast<std::vector<TMenuTemplate::Item>&>(Template.items), id, all);
  return !all.empty() && all.front()->checked;
}

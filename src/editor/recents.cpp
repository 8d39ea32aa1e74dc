/*
 * Keeps one list of paths per kind in the user's settings and turns the three lists into a popup
 * whose item numbers encode kind and rank. MenuRecents must run before OuvreRecent: it fills
 * recentsAffiches, the copy of the lists that the popup shows and against which the chosen number
 * is decoded. A list changed in the settings meanwhile therefore does not shift the user's choice.
 */
#include "editor/recents.h"

#include <algorithm>
#include <filesystem>

#include "editor/menu.h"
#include "platform/reglages.h"

namespace {

TMenuTemplate::Item Item(std::string texte, int id, bool grise) {
  TMenuTemplate::Item it;
  it.text = std::move(texte);
  it.id = id;
  it.grise = grise;
  return it;
}

const char* const kCles[NB_TYPES_RECENTS] = {"recents/ateliers", "recents/programmes", "recents/parties"};
const char* const kTitres[NB_TYPES_RECENTS] = {"Ateliers", "Programmes", "Parties"};

// The error_code form does not throw: a path that cannot be examined counts as absent, and so does
// a directory.
bool Existe(const std::string& chemin) {
  std::error_code e;
  return std::filesystem::is_regular_file(chemin, e);
}

// A menu text shows "&" as the mark of its letter: a name's own is doubled.
std::string TexteMenu(const std::string& chemin) {
  std::string t;
  for (char c : chemin) {
    if (c == '&') t += '&';
    t += c;
  }
  return t;
}

}  // namespace

void RetientRecent(TypeRecent type, const std::string& chemin) {
  if (chemin.empty()) return;
  std::vector<std::string> liste = LitListeReglage(kCles[type]);
  // Erasing before inserting keeps each path once: with A, B, C stored, retaining C gives C, A, B.
  std::erase(liste, chemin);
  liste.insert(liste.begin(), chemin);
  if (liste.size() > (size_t)MAX_RECENTS) liste.resize(MAX_RECENTS);
  EcritListeReglage(kCles[type], liste);
}

std::vector<std::string> FichiersRecents(TypeRecent type) {
  const std::vector<std::string> lue = LitListeReglage(kCles[type]);
  std::vector<std::string> liste;
  // Another copy of the program may have written more, or twice the same.
  for (const std::string& c : lue)
    if (Existe(c) && std::find(liste.begin(), liste.end(), c) == liste.end() && liste.size() < (size_t)MAX_RECENTS)
      liste.push_back(c);
  // The settings are written only when a path was dropped, so showing an unchanged list costs no
  // write.
  if (liste != lue) EcritListeReglage(kCles[type], liste);
  return liste;
}

std::vector<TMenuTemplate::Item> ItemsRecents(const std::vector<std::string> (&fichiers)[NB_TYPES_RECENTS],
                                              int premierId) {
  std::vector<TMenuTemplate::Item> items;
  for (int type = 0; type < NB_TYPES_RECENTS; ++type) {
    if (fichiers[type].empty()) continue;
    // A default item stands between two groups, never before the first one shown.
    if (!items.empty()) items.push_back(TMenuTemplate::Item{});
    items.push_back(Item(kTitres[type], -1, true));
    for (size_t i = 0; i < fichiers[type].size(); ++i) {
      // Ten numbers are set aside per kind, so MAX_RECENTS must not exceed 10. Rank 2 of kind 1
      // gets premierId + 12.
      items.push_back(Item(TexteMenu(fichiers[type][i]), premierId + 10 * type + (int)i, false));
    }
  }
  if (items.empty()) {
    items.push_back(Item("(aucun fichier récent)", -1, true));
  }
  return items;
}

// ------------------------------------------------------------------ the main window's side

std::vector<TMenuTemplate::Item> TFenPrinc::MenuRecents() {
  for (int type = 0; type < NB_TYPES_RECENTS; ++type) recentsAffiches[type] = FichiersRecents((TypeRecent)type);
  return ItemsRecents(recentsAffiches, ID_RECENT);
}

void TFenPrinc::OuvreRecent(int id) {
  // Undoes the numbering of ItemsRecents: ID_RECENT + 12 gives type 1, rank 2. A rank past the end
  // of the list shown is ignored.
  const int type = (id - ID_RECENT) / 10, rang = (id - ID_RECENT) % 10;
  if (type < 0 || type >= NB_TYPES_RECENTS || rang >= (int)recentsAffiches[type].size()) return;
  // Through the usual commands, their questions included.
  const std::string chemin = recentsAffiches[type][rang];
  switch (type) {
    case RECENT_ATELIER: OuvreFichier(chemin); break;
    case RECENT_PROGRAMME: ChargeProgramme(chemin); break;
    default: ChargePartie(chemin); break;
  }
}

// The files last opened or saved, by kind, for "Fichier" > "Fichiers récents": kept in the user's
// settings, most recent first, each once, at most MAX_RECENTS of each kind.
#pragma once
#include <string>
#include <vector>

#include "platform/modeles.h"

enum TypeRecent : int { RECENT_ATELIER = 0, RECENT_PROGRAMME = 1, RECENT_PARTIE = 2 };
inline constexpr int NB_TYPES_RECENTS = 3;
inline constexpr int MAX_RECENTS = 8;

// The file goes first of its kind's list, taken from where it was.
void RetientRecent(TypeRecent type, const std::string& chemin);
// The kind's list, most recent first; the files that are no longer there are dropped from it.
std::vector<std::string> FichiersRecents(TypeRecent type);

// The items of the popup: for each kind that has files, its title (not to be chosen) and one
// item per file, numbered from premierId + 10 * kind; one item to say so when there is none.
std::vector<TMenuTemplate::Item> ItemsRecents(const std::vector<std::string> (&fichiers)[NB_TYPES_RECENTS],
                                              int premierId);

// Command numbers of our own menu items, added after those of the old menus.
#pragma once

enum : int {
  ID_EXPORTER = 90,  // "Fichier" > "Exporter..."
  ID_VERIFIER = 91,  // "Configuration" > "Vérifier l'atelier"
};

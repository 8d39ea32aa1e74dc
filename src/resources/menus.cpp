// The two menu bars: "MenuEtudiant", and "MenuProf", which adds the workshop configuration and
// the display options. The two popups added begin with a backspace so that the menu bar puts
// them on its right; the help popup "?" comes last in both, on the right too. A text's part after
// a tab is the item's key; a standard key is the desktop's own (Ctrl+O...).
#include "platform/modeles.h"
#include "platform/resources.h"

// The tables keep their hand layout: one control or one item a line.
// clang-format off
namespace {

using Item = TMenuTemplate::Item;

Item Commande(const char* texte, int id, bool coche = false) { return Item{texte, id, coche, {}}; }
Item Commande(const char* texte, int id, TToucheStandard touche) {
  Item it = Commande(texte, id);
  it.touche = touche;
  return it;
}
Item Separateur() { return Item{}; }
Item Popup(const char* texte, std::vector<Item> items) { return Item{texte, 0, false, std::move(items)}; }

// "Fichiers récents" (ID_RECENTS of the main window), whose items the main window gives as it
// opens; until then it says it has none.
Item Recents() {
  Item aucun;
  aucun.text = "(aucun fichier récent)";
  aucun.id = -1;
  aucun.grise = true;
  return Item{"Fichiers &récents", 99, false, {aucun}};
}

std::vector<Item> MenusCommuns() {
  return {
      Popup("&Fichier", {Commande("&Charger Simulation", 30, TToucheStandard::Ouvrir), Separateur(),
                         Commande("&Charger Programme", 12), Commande("&Sauver Programme", 13),
                         Separateur(),
                         Popup("&Imprimer", {Commande("&Atelier", 15, TToucheStandard::Imprimer),
                                             Commande("&Programme", 16), Commande("&Historique", 17),
                                             Commande("&Machines", 18)}),
                         // The files of the moment, made as it opens, where desktops have them.
                         Separateur(), Recents(),
                         Separateur(), Commande("&Quitter", 14, TToucheStandard::Quitter),
                         // The play files come after the commands of old.
                         Separateur(), Commande("Charger la partie...", 90),
                         Commande("Sauver la partie...", 91),
                         Separateur(), Commande("&Exporter...", 93)}),
      // The six child windows are all shown at start.
      Popup("F&enêtre", {Commande("&Bilan", 23, true), Commande("&Horloge", 20, true),
                         Commande("&Trésorerie", 21, true), Commande("&Machines", 22, true),
                         Commande("H&istorique", 24, true), Commande("&Programmation", 25, true),
                         Separateur(), Commande("&Défaut", 26), Separateur(),
                         Commande("&Voir Paramètres", 27), Separateur(),
                         Commande("Partie enregistrée", 92), Separateur(),
                         // F8: no desktop's key, nor one of the workshop's (Échap, Suppr, Maj, Ctrl).
                         Commande("Horloge : &marche / pause\tF8", 98)}),
      Popup("&Programmation", {Commande("Lot de &Production", 70), Commande("Lot de &Transfert", 71),
                               Commande("Lot de &Matière 1ère", 72), Separateur(),
                               Commande("&Détruire tous les lots", 75)}),
  };
}

// After the menus of old, in both editions.
Item MenuAide() {
  return Popup("\b&?", {Commande("&Aide de KAV\tF1", 95), Separateur(), Commande("À &propos de KAV...", 96)});
}

TMenuTemplate MenuEtudiant() {
  TMenuTemplate m{MenusCommuns()};
  m.items.push_back(MenuAide());
  return m;
}

TMenuTemplate MenuProf() {
  TMenuTemplate m{MenusCommuns()};
  m.items.push_back(Popup("\b&Configuration",
                          {Commande("&Ouvrir Fichier", 30, TToucheStandard::Ouvrir),
                           Commande("&Enregistrer Fichier", 31, TToucheStandard::EnregistrerSous),
                           Separateur(), Commande("Créer &Poste", 32), Separateur(),
                           Commande("&Sortie Maxi", 33), Commande("&Trésorerie initiale", 34),
                           Separateur(), Commande("&Vérifier l'atelier", 94),
                           // 31 always asks for the file: this one saves the open workshop in its own.
                           Separateur(), Commande("En&registrer", 97, TToucheStandard::Enregistrer)}));
  m.items.push_back(Popup("\b&Options", {Commande("&Grille", 40, true),
                                         Commande("&Connexions visibles", 41, true),
                                         Commande("&Prof", 42)}));
  m.items.push_back(MenuAide());
  return m;
}

// Objects of one file are initialised from top to bottom: both menus must stay above the
// registrars, which take their addresses. Being static, they keep those addresses valid until the
// program ends.
const TMenuTemplate menuEtudiant = MenuEtudiant();
const TMenuTemplate menuProf = MenuProf();
const TResourceRegistrar rEtudiant("MenuEtudiant", &menuEtudiant);
const TResourceRegistrar rProf("MenuProf", &menuProf);

}  // namespace
// clang-format on

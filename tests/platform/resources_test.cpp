// The program's resources: station templates, pictures, menus and dialog templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/control_styles.h"
#include "platform/gdi.h"
#include "platform/modeles.h"
#include "platform/resources.h"

namespace {

// An XPM picture read back from its text, checked for well-formedness on the way.
struct Xpm {
  // Both stay 0 when the picture is not found, so a caller that compares sizes reports the missing
  // name as well.
  int w = 0, h = 0;
  std::map<std::string, std::string> colours;  // key -> "#RRGGBB" or "None"
  std::vector<std::string> rows;
  int cpp = 0;
  // Each pixel is a key of cpp characters, so with cpp = 2 pixel 3 is read from characters 6 and
  // 7. The row index is not checked: y must be below rows.size(). A key that has no colour makes
  // at() throw.
  std::string Pixel(int x, int y) const { return colours.at(rows[y].substr(x * cpp, cpp)); }
};

// Fails the current test on malformed text.
Xpm ReadXpm(const char* name) {
  // The checks are EXPECT with returns written by hand, since an ASSERT can only leave a function
  // that returns void. What was read so far is handed back, and the caller's own checks go on from
  // there.
  Xpm p;
  const char* const* t = FindXpm(name);
  EXPECT_NE(t, nullptr) << name;
  if (!t) return p;
  int n = 0;
  // The first string holds width, height, number of colours and characters per pixel, in that
  // order. The positions of all the other strings follow from it.
  EXPECT_EQ(std::sscanf(t[0], "%d %d %d %d", &p.w, &p.h, &n, &p.cpp), 4) << name;
  EXPECT_GE(p.cpp, 1) << name;
  // With a key length of 0 the column loop below would never advance.
  if (p.cpp < 1) return p;
  // Colours fill t[1] to t[n] and the rows come right after them: with 2 colours, row 0 is t[3].
  for (int i = 1; i <= n; ++i) {
    std::string line = t[i];
    std::string key = line.substr(0, p.cpp);
    // The key is cut out by position and only the rest is split into words, because a space is a
    // valid key character and the stream would skip it.
    std::istringstream rest(line.substr(p.cpp));
    std::string c, value;
    rest >> c >> value;
    EXPECT_EQ(c, "c") << name << " colour line " << i;
    // emplace keeps the first colour and answers false when the key is already there. A repeated
    // key would make its pixels ambiguous.
    EXPECT_TRUE(p.colours.emplace(key, value).second) << name << " key '" << key << "' twice";
  }
  for (int y = 0; y < p.h; ++y) {
    std::string row = t[1 + n + y];
    EXPECT_EQ((int)row.size(), p.w * p.cpp) << name << " row " << y;
    // The bound stops before an incomplete key at the end of a row. A row of the wrong length is
    // reported by the size check alone.
    for (size_t x = 0; x + p.cpp <= row.size(); x += p.cpp)
      EXPECT_TRUE(p.colours.count(row.substr(x, p.cpp))) << name << " row " << y << " col " << x;
    p.rows.push_back(row);
  }
  return p;
}

// Reads a signed 16-bit word, low byte first: FF FF gives 65535, which becomes -1 as int16_t. Both
// offset and offset + 1 must lie inside b, so callers check the size first.
int16_t Mot(const std::vector<uint8_t>& b, int offset) {
  return (int16_t)(uint16_t)(b[offset] | (b[offset + 1] << 8));
}

// What a station template must hold, and the size of the picture it names. Points are pixel
// positions in that picture, and -1, -1 stands for a point the station does not have.
struct ModeleAttendu {
  const char* nom;
  int16_t type;
  int16_t entrees[3][2];
  int16_t sortie[2];
  const char* bitmap;
  int largeur, hauteur;
};

// Shared by the next two tests: one compares the raw bytes with it, the other checks that the
// points fall on the picture. POSTE1 has no input and POSTE4 no output, so both absent cases are
// covered.
const ModeleAttendu kModeles[] = {
    {"POSTE1", 1, {{-1, -1}, {-1, -1}, {-1, -1}}, {45, 30}, "ENTREE", 50, 50},
    {"POSTE2", 2, {{5, 30}, {5, 70}, {-1, -1}}, {65, 50}, "MONTAGE", 70, 90},
    {"POSTE3", 2, {{5, 30}, {-1, -1}, {-1, -1}}, {65, 30}, "OPERAT", 70, 50},
    {"POSTE4", 3, {{5, 30}, {-1, -1}, {-1, -1}}, {-1, -1}, "SORTIE", 50, 50},
};

TEST(Ressources, LesModelesDePosteSeDecodentEnLeurTable) {
  for (const auto& m : kModeles) {
    SCOPED_TRACE(m.nom);
    const std::vector<uint8_t>* b = FindRCData(m.nom);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->size(), 48u);
    EXPECT_EQ(Mot(*b, 0), m.type);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Mot(*b, 2 + 4 * i), m.entrees[i][0]) << "input " << i;
      EXPECT_EQ(Mot(*b, 4 + 4 * i), m.entrees[i][1]) << "input " << i;
    }
    EXPECT_EQ(Mot(*b, 14), m.sortie[0]);
    EXPECT_EQ(Mot(*b, 16), m.sortie[1]);
    std::string nom(reinterpret_cast<const char*>(b->data() + 18));
    EXPECT_EQ(nom, m.bitmap);
    // NUL-padded to the end of the 30 bytes.
    for (size_t i = 18 + nom.size(); i < 48; ++i) EXPECT_EQ((*b)[i], 0) << "byte " << i;
  }
  // The operation dialog counts templates up to the first missing one.
  EXPECT_EQ(FindRCData("POSTE5"), nullptr);
}

TEST(Ressources, LesImagesDesPostesSontNoirSurBlancAvecLeursPointsSurLaBande) {
  for (const auto& m : kModeles) {
    SCOPED_TRACE(m.bitmap);
    Xpm p = ReadXpm(m.bitmap);
    ASSERT_EQ(p.w, m.largeur);
    ASSERT_EQ(p.h, m.hauteur);
    ASSERT_EQ((int)p.rows.size(), m.hauteur);
    // The composition turns white into grey and black into the station colour: nothing else.
    for (auto& [key, value] : p.colours) EXPECT_TRUE(value == "#000000" || value == "#FFFFFF") << value;
    // The name is written over the bottom rows in the complement of the station colour.
    for (int y = m.hauteur - 13; y < m.hauteur; ++y)
      for (int x = 0; x < m.largeur; ++x) ASSERT_EQ(p.Pixel(x, y), "#000000") << x << "," << y;
    // As the platform decodes it.
    std::unique_ptr<TBitmap> bmp = LoadBitmap(m.bitmap);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->Width(), m.largeur);
    EXPECT_EQ(bmp->Height(), m.hauteur);
    int autres = 0;
    for (int y = 0; y < bmp->Height(); ++y)
      for (int x = 0; x < bmp->Width(); ++x) {
        COLORREF c = bmp->GetPixel(x, y) & 0xFFFFFF;
        autres += c != RGB(0, 0, 0) && c != RGB(255, 255, 255);
      }
    EXPECT_EQ(autres, 0) << "pixels neither black nor white";
    // Every connection point sits on the station's body.
    std::vector<std::pair<int, int>> points;
    for (auto& e : m.entrees)
      if (e[0] != -1) points.push_back({e[0], e[1]});
    if (m.sortie[0] != -1) points.push_back({m.sortie[0], m.sortie[1]});
    for (auto [x, y] : points) {
      ASSERT_TRUE(x >= 0 && x < p.w && y >= 0 && y < p.h) << x << "," << y;
      EXPECT_EQ(p.Pixel(x, y), "#000000") << x << "," << y;
    }
  }
}

TEST(Ressources, BoutonsIconesEtCurseursOntLeursTailles) {
  struct Taille {
    const char* nom;
    int w, h;
  };
  const Taille tailles[] = {
      {"BOUTONMAN", 60, 20},  {"BOUTONMANA", 60, 20},  {"BOUTONREPETE", 60, 20}, {"BOUTONREPETEA", 60, 20},
      {"BOUTONPROG", 60, 20}, {"BOUTONPROGA", 60, 20}, {"BOUTON2", 45, 20},      {"BOUTON2A", 45, 20},
      {"BOUTON3", 45, 20},    {"BOUTON3A", 45, 20},    {"BOUTONMAX", 45, 20},    {"BOUTONMAXA", 45, 20},
      {"BOUTON1", 45, 20},    {"BOUTON1A", 45, 20},    {"PRECEDENT", 20, 15},    {"PRECEDENTA", 20, 15},
      {"SUIVANT", 20, 15},    {"SUIVANTA", 20, 15},    {"MODIF", 40, 15},        {"MODIFA", 40, 15},
      {"ICON_KAV", 32, 32},   {"ICON_TRESOR", 32, 32}, {"ICON_TEMPS", 32, 32},   {"ICON_PROG", 32, 32},
      {"ICON_BILAN", 32, 32}, {"ICON_HISTO", 32, 32},  {"ICON_MACHINE", 32, 32}, {"CURS_PLUS", 32, 32},
      {"CURS_MOINS", 32, 32},
  };
  for (const auto& t : tailles) {
    SCOPED_TRACE(t.nom);
    Xpm p = ReadXpm(t.nom);
    EXPECT_EQ(p.w, t.w);
    EXPECT_EQ(p.h, t.h);
    EXPECT_EQ((int)p.rows.size(), t.h);
  }
  // Pressed and released differ; so do the two cursors.
  for (const char* n : {"BOUTONMAN", "BOUTON2", "BOUTON3", "MODIF", "SUIVANT"})
    EXPECT_NE(ReadXpm(n).rows, ReadXpm((std::string(n) + "A").c_str()).rows) << n;
  EXPECT_NE(ReadXpm("CURS_PLUS").rows, ReadXpm("CURS_MOINS").rows);
  // A cursor shows the workshop around its arrow.
  for (const char* n : {"CURS_PLUS", "CURS_MOINS"}) {
    Xpm p = ReadXpm(n);
    EXPECT_EQ(p.Pixel(31, 31), "None") << n;
    EXPECT_NE(p.Pixel(0, 0), "None") << n;  // the arrow's tip is the hot spot
  }
}

// Command ids of a menu in order, and those checked; popups are walked depth first.
void Parcourt(const std::vector<TMenuTemplate::Item>& items, std::vector<int>& ids, std::set<int>& coches,
              int& separateurs) {
  // Results are added to the caller's containers and never cleared, which lets the recursion build
  // one list in menu order. A caller that wants separate results must pass empty containers.
  for (const auto& it : items) {
    // Tested before the id: an item with children is entered whatever its id, and its own id and
    // check mark are not recorded. An id of 0 therefore means a separator only for an item without
    // children.
    if (!it.popup.empty()) {
      Parcourt(it.popup, ids, coches, separateurs);
    } else if (it.id == 0) {
      EXPECT_TRUE(it.text.empty());
      ++separateurs;
    } else {
      ids.push_back(it.id);
      if (it.checked) coches.insert(it.id);
    }
  }
}

bool MemeMenu(const TMenuTemplate::Item& a, const TMenuTemplate::Item& b) {
  if (a.text != b.text || a.id != b.id || a.checked != b.checked || a.popup.size() != b.popup.size()) return false;
  for (size_t i = 0; i < a.popup.size(); ++i)
    if (!MemeMenu(a.popup[i], b.popup[i])) return false;
  return true;
}

TEST(Ressources, LesMenusPortentLeursCommandes) {
  const TMenuTemplate* etudiant = FindMenuTemplate("MenuEtudiant");
  const TMenuTemplate* prof = FindMenuTemplate("MenuProf");
  ASSERT_NE(etudiant, nullptr);
  ASSERT_NE(prof, nullptr);

  // The play commands (90, 91, 92) come after the commands of old in their popups.
  const std::vector<int> communs = {30, 12, 13, 15, 16, 17, 18, 14, 90, 91, 23, 20,
                                    21, 22, 24, 25, 26, 27, 92, 70, 71, 72, 75};
  // Both menus end with the help popup "?", after the described ones, on the right: the guide
  // (F1), then the About box.
  for (const TMenuTemplate* m : {etudiant, prof}) {
    ASSERT_FALSE(m->items.empty());
    const auto& aide = m->items.back();
    EXPECT_EQ(aide.text, "\b&?");
    ASSERT_EQ(aide.popup.size(), 3u);
    EXPECT_EQ(aide.popup[0].text, "&Aide de KAV\tF1");
    EXPECT_EQ(aide.popup[0].id, 95);  // ID_AIDE of the main window
    EXPECT_TRUE(aide.popup[1].text.empty() && aide.popup[1].id == 0);
    EXPECT_EQ(aide.popup[2].text, "À &propos de KAV...");
    EXPECT_EQ(aide.popup[2].id, 96);  // ID_A_PROPOS
  }
  EXPECT_TRUE(MemeMenu(etudiant->items.back(), prof->items.back()));
  const std::vector<TMenuTemplate::Item> decritsEtudiant(etudiant->items.begin(), etudiant->items.end() - 1);
  const std::vector<TMenuTemplate::Item> decritsProf(prof->items.begin(), prof->items.end() - 1);

  std::vector<int> ids;
  std::set<int> coches;
  int seps = 0;
  Parcourt(decritsEtudiant, ids, coches, seps);
  // Ours, among them: the export after the play files, with its separator; the clock's play and
  // pause at the end of "Fenêtre"; the recent files' popup (its item saying there is none, -1).
  std::vector<int> anciens = ids;
  for (int id : {93, 98, -1}) std::erase(anciens, id);  // 93, 98: ID_EXPORTER, ID_MARCHE_PAUSE
  EXPECT_EQ(anciens, communs);
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 93) - ids.begin(), 11);
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 98) - ids.begin(), 21);
  EXPECT_EQ(coches, (std::set<int>{20, 21, 22, 23, 24, 25}));
  EXPECT_EQ(seps, 11);

  // The teacher's menu is the student's plus Configuration and Options, on the right.
  ASSERT_EQ(decritsProf.size(), decritsEtudiant.size() + 2);
  for (size_t i = 0; i < decritsEtudiant.size(); ++i)
    EXPECT_TRUE(MemeMenu(decritsProf[i], decritsEtudiant[i])) << decritsEtudiant[i].text;
  EXPECT_EQ(prof->items[3].text, "\b&Configuration");
  EXPECT_EQ(prof->items[4].text, "\b&Options");
  std::vector<int> idsProf;
  std::set<int> cochesProf;
  int sepsProf = 0;
  Parcourt({prof->items[3], prof->items[4]}, idsProf, cochesProf, sepsProf);
  // 94: "Vérifier l'atelier"; 97: "Enregistrer" (ID_ENREGISTRER)
  EXPECT_EQ(idsProf, (std::vector<int>{30, 31, 32, 33, 34, 94, 97, 40, 41, 42}));
  EXPECT_EQ(cochesProf, (std::set<int>{40, 41}));
  EXPECT_EQ(sepsProf, 4);

  std::vector<std::string> titres;
  for (const auto& it : etudiant->items) titres.push_back(it.text);
  EXPECT_EQ(titres, (std::vector<std::string>{"&Fichier", "F&enêtre", "&Programmation", "\b&?"}));
  const auto& fichier = etudiant->items[0].popup;
  ASSERT_EQ(fichier.size(), 15u);
  EXPECT_EQ(fichier[5].text, "&Imprimer");
  EXPECT_EQ(fichier[5].popup.size(), 4u);
  // The recent files before "Quitter", as desktops have them: a popup with an id, asked for its
  // items as it opens (ID_RECENTS).
  EXPECT_EQ(fichier[7].text, "Fichiers &récents");
  EXPECT_EQ(fichier[7].id, 99);
  EXPECT_EQ(fichier[9].text, "&Quitter");
  EXPECT_EQ(fichier[11].text, "Charger la partie...");
  EXPECT_EQ(fichier[12].text, "Sauver la partie...");
  EXPECT_EQ(fichier[14].text, "&Exporter...");
  EXPECT_EQ(prof->items[3].popup.back().text, "En&registrer");  // ID_ENREGISTRER, after the check
  const auto& fenetre = etudiant->items[1].popup;
  ASSERT_EQ(fenetre.size(), 14u);
  EXPECT_EQ(fenetre[13].text, "Horloge : &marche / pause\tF8");
  EXPECT_EQ(fenetre[9].text, "&Voir Paramètres");
  EXPECT_EQ(fenetre[11].text, "Partie enregistrée");
  EXPECT_FALSE(fenetre[11].checked);  // the play window starts hidden
}

TEST(Ressources, LesModelesDeDialoguePortentLeursControles) {
  using K = TControlKind;
  struct Attendu {
    const char* nom;
    const char* caption;
    std::vector<std::pair<int, K>> controles;
  };
  const Attendu attendus[] = {
      {"32514", "", {{4091, K::Static}, {4090, K::Edit}, {1, K::DefButton}, {2, K::Button}}},
      {"SAISIE_TEMPS",
       "vitesse maxi jusqu'à ...",
       {{250, K::Edit},
        {251, K::Edit},
        {252, K::Edit},
        {253, K::Edit},
        {254, K::Edit},
        {1, K::Button},
        {2, K::Button}}},
      {"SAISIE_OPER",
       "Saisie d'une opération",
       {{200, K::Edit},
        {204, K::Edit},
        {205, K::Edit},
        {206, K::Edit},
        {207, K::Edit},
        {201, K::ListBox},
        {202, K::ComboBox},
        {1, K::DefButton},
        {2, K::Button},
        {203, K::Static},
        {208, K::Static},
        {209, K::Static},
        {210, K::Static},
        {211, K::Static}}},
      {"SAISIE_LIAISON",
       "Saisie d'un transfert",
       {{230, K::Static}, {231, K::Static}, {232, K::Edit}, {1, K::Button}, {2, K::Button}}},
      {"SAISIE_LOT_PROD",
       "Lot de Production",
       {{290, K::ListBox},
        {291, K::CheckBox},
        {260, K::Edit},
        {266, K::GroupBox},
        {264, K::RadioButton},
        {263, K::RadioButton},
        {265, K::RadioButton},
        {262, K::Edit},
        {261, K::Edit},
        {1, K::Button},
        {2, K::Button},
        {268, K::Button},
        {267, K::Static}}},
      {"SAISIE_LOT_TRANSFERT",
       "Lot de transfert",
       {{280, K::ListBox},
        {281, K::CheckBox},
        {260, K::Edit},
        {266, K::GroupBox},
        {264, K::RadioButton},
        {263, K::RadioButton},
        {265, K::RadioButton},
        {262, K::Edit},
        {261, K::Edit},
        {1, K::Button},
        {2, K::Button},
        {268, K::Button},
        {267, K::Static}}},
      {"SAISIE_LOT_MATIERE",
       "Lot de matière première",
       {{275, K::ListBox},
        {260, K::Edit},
        {266, K::GroupBox},
        {264, K::RadioButton},
        {263, K::RadioButton},
        {265, K::RadioButton},
        {262, K::Edit},
        {261, K::Edit},
        {1, K::Button},
        {2, K::Button},
        {268, K::Button},
        {267, K::Static}}},
      {"SAISIE_ACTION",
       "Action enregistrée",
       {{240, K::Static},
        {241, K::Edit},
        {242, K::Static},
        {243, K::Static},
        {244, K::Edit},
        {1, K::DefButton},
        {245, K::Button},
        {2, K::Button}}},
  };
  for (const auto& a : attendus) {
    SCOPED_TRACE(a.nom);
    const TDialogTemplate* t = FindDialogTemplate(a.nom);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->caption, a.caption);
    std::multiset<int> ids;
    for (const auto& c : t->controls) {
      if (c.id != -1) ids.insert(c.id);
      // Everything lies inside the dialog (a combo box's height includes its drop-down list).
      EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.cx <= t->cx && (c.kind == K::ComboBox || c.y + c.cy <= t->cy))
          << "control " << c.id << " \"" << c.text << "\"";
    }
    EXPECT_EQ(ids.size(), a.controles.size()) << "controls with an id";
    for (auto [id, kind] : a.controles) {
      EXPECT_EQ(ids.count(id), 1u) << "id " << id;
      auto it = std::find_if(t->controls.begin(), t->controls.end(), [id = id](auto& c) { return c.id == id; });
      if (it != t->controls.end()) {
        EXPECT_EQ(it->kind, kind) << "id " << id;
      }
    }
  }
  // The matter lot has no option to check.
  const TDialogTemplate* matiere = FindDialogTemplate("SAISIE_LOT_MATIERE");
  ASSERT_NE(matiere, nullptr);
  for (const auto& c : matiere->controls) EXPECT_NE(c.kind, K::CheckBox);
}

TEST(Ressources, UnNomAbsentRepondNul) {
  EXPECT_EQ(FindRCData("POSTE0"), nullptr);
  EXPECT_EQ(FindXpm("BOUTON4"), nullptr);
  EXPECT_EQ(FindXpm(""), nullptr);
  EXPECT_EQ(LoadBitmap("BOUTON4"), nullptr);
  EXPECT_EQ(FindDialogTemplate("SAISIE_LOT"), nullptr);
  EXPECT_EQ(FindMenuTemplate("MenuInvite"), nullptr);
  // Each kind has its own names: a bitmap is not raw data, a menu is not a dialog.
  EXPECT_EQ(FindRCData("ENTREE"), nullptr);
  EXPECT_EQ(FindDialogTemplate("MenuProf"), nullptr);
}

}  // namespace

// Dialog templates, in dialog units. Labels that the code never addresses have the id -1.
#include "platform/control_styles.h"
#include "platform/modeles.h"
#include "platform/resources.h"
#include "platform/types.h"

// The tables keep their hand layout: one control or one item a line.
// clang-format off
namespace {

using K = TControlKind;
constexpr uint32_t EDIT = WS_BORDER | WS_TABSTOP;
constexpr uint32_t LISTE = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The single-line input dialog; its caption and prompt are set by the caller.
const TDialogTemplate saisie{
    "",
    20, 20, 180, 62,
    {
        {4091, K::Static, "", 6, 6, 168, 10, SS_LEFT},
        {4090, K::Edit, "", 6, 20, 168, 12, EDIT | ES_AUTOHSCROLL},
        {1, K::DefButton, "&OK", 36, 40, 44, 14, WS_TABSTOP},
        {2, K::Button, "&Annuler", 100, 40, 44, 14, WS_TABSTOP},
    }};

// Run-until instant of the clock: week, day, hour and minute, or the total in minutes.
const TDialogTemplate saisieTemps{
    "vitesse maxi jusqu'à ...",
    22, 29, 105, 121,
    {
        {250, K::Edit, "", 54, 12, 36, 11, EDIT},
        {251, K::Edit, "", 54, 24, 36, 11, EDIT},
        {252, K::Edit, "", 54, 36, 36, 11, EDIT},
        {253, K::Edit, "", 54, 48, 36, 11, EDIT},
        {254, K::Edit, "", 54, 76, 36, 12, EDIT},
        {1, K::Button, "OK", 18, 102, 31, 14, WS_TABSTOP},
        {2, K::Button, "Annuler", 58, 102, 31, 14, WS_TABSTOP},
        {-1, K::Static, "Semaine :", 12, 12, 36, 11, SS_LEFT},
        {-1, K::Static, "Jour :", 12, 25, 36, 11, SS_LEFT},
        {-1, K::Static, "Heure :", 12, 38, 36, 11, SS_LEFT},
        {-1, K::Static, "Minute :", 12, 51, 36, 11, SS_LEFT},
        {-1, K::Static, "total minutes :", 10, 72, 32, 18, SS_LEFT},
    }};

// Station record: name, template picture, colour, machine, times and price, with a preview.
const TDialogTemplate saisieOper{
    "Saisie d'une opération",
    14, -16, 257, 153,
    {
        {200, K::Edit, "", 76, 8, 44, 12, EDIT},
        {204, K::Edit, "", 76, 24, 44, 12, EDIT},
        {205, K::Edit, "", 76, 40, 44, 12, EDIT},
        {206, K::Edit, "", 76, 56, 44, 12, EDIT},
        {207, K::Edit, "", 76, 72, 44, 12, EDIT},
        {-1, K::Static, "Nom du BITMAP :", 132, 8, 62, 14, SS_LEFT},
        {201, K::ListBox, "", 132, 20, 100, 46, LISTE},
        {202, K::ComboBox, "", 132, 72, 28, 96,
         CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP},
        {1, K::DefButton, "OK", 26, 112, 37, 14, WS_TABSTOP},
        {2, K::Button, "Annule", 74, 112, 37, 14, WS_TABSTOP},
        {-1, K::Static, "Nom de l'opération :", 4, 10, 72, 14, SS_LEFT},
        {203, K::Static, "", 166, 72, 66, 76, SS_BLACKFRAME},
        {208, K::Static, "N° de machine :", 4, 25, 72, 14, SS_LEFT},
        {209, K::Static, "temps de réglage :", 4, 42, 72, 14, SS_LEFT},
        {210, K::Static, "temps de production :", 4, 58, 72, 14, SS_LEFT},
        {211, K::Static, "prix :", 4, 74, 72, 14, SS_LEFT},
    }};

// Link: its two stations, written by the dialog, and its transfer time.
const TDialogTemplate saisieLiaison{
    "Saisie d'un transfert",
    18, 18, 120, 80,
    {
        {230, K::Static, "", 5, 8, 110, 12, SS_LEFT},
        {231, K::Static, "", 5, 25, 110, 12, SS_LEFT},
        {232, K::Edit, "", 75, 41, 26, 12, EDIT},
        {2, K::Button, "Annuler", 72, 64, 38, 14, WS_TABSTOP},
        {1, K::Button, "OK", 18, 64, 38, 14, WS_TABSTOP},
        {-1, K::Static, "Temps de transfert :", 5, 42, 68, 12, SS_LEFT},
        {-1, K::Static, "mn", 103, 42, 16, 12, SS_LEFT},
    }};

// The three lot dialogs share their layout; they differ in the top part (label, list, check box)
// and by a unit or two in the position of the buttons and of the explanation area 267.
struct Variante {
  const char* caption;
  int x, y, cx, cy;
  const char* libelle;
  int idListe, largeur;  // list box id; width of the list box and of the size edit
  int idCoche;           // check box id, 0 for none
  const char* texteCoche;
  int yCoche;
  int largeurGroupe;
  int xBas, yBoutons, yMessage;  // left of OK, 268 and 267; rows of the buttons and of 267
  // The transfer dialog's list, whose rows name two stations, takes the whole width under its
  // label and six rows: what follows it moves down by `bas`.
  int xListe = 91, yListe = 5, hListe = 33, bas = 0;
};

TDialogTemplate DialogueLot(const Variante& v) {
  const int b = v.bas;
  TDialogTemplate t{v.caption, v.x, v.y, v.cx, v.cy + b, {}};
  auto& c = t.controls;
  c.push_back({-1, K::Static, v.libelle, 4, 6, 72, 12, SS_LEFT});
  c.push_back({v.idListe, K::ListBox, "", v.xListe, v.yListe, v.largeur, v.hListe, LISTE});
  if (v.idCoche)
    c.push_back({v.idCoche, K::CheckBox, v.texteCoche, 6, v.yCoche + b, 54, 12, WS_TABSTOP});
  c.push_back({-1, K::Static, "taille :", 4, 44 + b, 52, 12, SS_LEFT});
  c.push_back({260, K::Edit, "", 91, 44 + b, b ? 58 : v.largeur, 12, EDIT});
  c.push_back({266, K::GroupBox, "Lancer lot :", 4, 60 + b, v.largeurGroupe, 74, 0});
  c.push_back({264, K::RadioButton, "à l'instant  :", 6, 74 + b, 50, 12, WS_GROUP | WS_TABSTOP});
  c.push_back({263, K::RadioButton, "quand lot fini", 6, 94 + b, 52, 12, 0});
  c.push_back({265, K::RadioButton, "quand", 6, 114 + b, 32, 12, 0});
  c.push_back({262, K::Edit, "", 62, 74 + b, 40, 12, EDIT | ES_AUTOHSCROLL | WS_GROUP});
  c.push_back({261, K::Edit, "", 42, 114 + b, 28, 12, EDIT});
  c.push_back({-1, K::Static, "pièces finies", 78, 116 + b, 44, 10, SS_LEFT});
  c.push_back({1, K::Button, "OK", v.xBas, v.yBoutons + b, 90, 14, WS_TABSTOP});
  c.push_back({2, K::Button, "Annuler", v.xBas + 97, v.yBoutons + b, 46, 14, WS_TABSTOP});
  c.push_back({268, K::Button, "Modification lot de contrainte", v.xBas, v.yBoutons + 18 + b, 144, 14,
               WS_TABSTOP});
  c.push_back({267, K::Static, "", v.xBas + 1, v.yMessage + b, 142, 48, SS_WHITERECT});
  return t;
}

const TDialogTemplate lotProd = DialogueLot({"Lot de Production", 99, 14, 155, 226,
                                             " Poste de production :", 290, 56, 291, "Avec réglage",
                                             20, 144, 6, 192, 140});
const TDialogTemplate lotTransfert = DialogueLot({"Lot de transfert", 101, 19, 155, 227, "Transfert :", 280, 145,
                                                  281, "Automatique", 32, 144, 5, 194, 142, 5, 18, 58, 50});
const TDialogTemplate lotMatiere = DialogueLot({"Lot de matière première", 100, 19, 153, 226,
                                                " Poste d'achat :", 275, 54, 0, "", 0, 142, 5, 193,
                                                141});

// A recorded action of the play window: its minute and quantity, or its deletion.
const TDialogTemplate saisieAction{
    "Action enregistrée",
    30, 30, 196, 94,
    {
        {240, K::Static, "", 6, 6, 184, 10, SS_LEFT},
        {-1, K::Static, "Minute :", 6, 23, 40, 10, SS_LEFT},
        {241, K::Edit, "", 50, 21, 36, 12, EDIT},
        {-1, K::Static, "(0 à 4800)", 92, 23, 60, 10, SS_LEFT},
        {242, K::Static, "", 50, 37, 140, 10, SS_LEFT},
        {243, K::Static, "Quantité :", 6, 54, 40, 10, SS_LEFT},
        {244, K::Edit, "", 50, 52, 36, 12, EDIT},
        {1, K::DefButton, "OK", 6, 74, 54, 14, WS_TABSTOP},
        {245, K::Button, "Supprimer", 71, 74, 54, 14, WS_TABSTOP},
        {2, K::Button, "Annuler", 136, 74, 54, 14, WS_TABSTOP},
    }};

const TResourceRegistrar r0("32514", &saisie);
const TResourceRegistrar r1("SAISIE_TEMPS", &saisieTemps);
const TResourceRegistrar r2("SAISIE_OPER", &saisieOper);
const TResourceRegistrar r3("SAISIE_LIAISON", &saisieLiaison);
const TResourceRegistrar r4("SAISIE_LOT_PROD", &lotProd);
const TResourceRegistrar r5("SAISIE_LOT_TRANSFERT", &lotTransfert);
const TResourceRegistrar r6("SAISIE_LOT_MATIERE", &lotMatiere);
const TResourceRegistrar r7("SAISIE_ACTION", &saisieAction);

}  // namespace
// clang-format on

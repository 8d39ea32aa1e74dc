// Workshop editing with the mouse: the states of the editor, its cursor modes, the hit codes of
// a press, and the workshop identifier drawn at every change of structure. The handlers
// themselves are members of the main window (menu.h).
#pragma once
#include <cstdint>
#include <ctime>

// Interaction states (TFenPrinc::etat); 2 and 5 are never used.
enum EtatEditionEnum : int16_t {
  REPOS = 0,           // nothing in progress
  POSE_POSTE = 1,      // the next left press places the station of imageCourante
  POSTE_SELECT = 3,    // pImageSel is selected
  POSTE_DEPLACE = 4,   // pImageSel follows the mouse
  LIAISON_TRACE = 6,   // rubber band from the output pConnexionSel of pImageSel
  LIAISON_SELECT = 7,  // pLiaisonSel is selected
  POINT_DEPLACE = 8,   // pPointSel of pLiaisonSel follows the mouse
  CHOIX_SORTIE = 9,    // the next left press chooses the reference exit
};

// Cursor modes (TFenPrinc::modeCurseur).
enum ModeCurseurEnum : int16_t {
  CURSEUR_FLECHE = 0,
  CURSEUR_CROIX = 1,  // a press is awaited to place a station or choose the reference exit
  CURSEUR_PLUS = 2,   // a press on the selected link inserts a point
  CURSEUR_MOINS = 3,  // a press on a point of the selected link deletes it
};

// What a left press hit.
enum CodeToucheEnum : int {
  TOUCHE_RIEN = 0,
  TOUCHE_POSTE = 1,   // a station's body, or one of its connections that is not an output
  TOUCHE_SORTIE = 2,  // a station's output connection
  TOUCHE_LIAISON = 3,
};

// The workshop identifier that the generator gives first after being seeded with `graine`:
// 0..32767. The same second always gives the same identifier.
int16_t TirageIdAtelier(std::time_t graine);
// A new identifier, the generator seeded from the current time in whole seconds.
int16_t NouvelIdAtelier();

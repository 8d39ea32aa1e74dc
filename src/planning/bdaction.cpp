#include "planning/bdaction.h"

#include <cstdint>

#include "engine/temps.h"
#include "platform/ui.h"

TBDAction::TBDAction(TWindow* parent, const std::string& t, int16_t* m, int16_t* q, bool avecQ)
    : TDialog(parent, "SAISIE_ACTION"), texte(t), pMinute(m), pQuantite(q), avecQuantite(avecQ) {
  for (int id : {ID_ACTION_MINUTE, ID_ACTION_QUANTITE})
    if (TDlgItem* item = Item(id)) item->TextLimit = 7;
}

void TBDAction::AfficheInstant() {
  int32_t t = -1;
  const bool nombre = TexteEntier(GetItemText(ID_ACTION_MINUTE), t);
  SetItemText(ID_ACTION_INSTANT,
              nombre && t >= 0 && t <= TEMPS_FIN ? TexteInstant(t) : std::string("minute de 0 à 4800"));
}

void TBDAction::SetupWindow() {
  TDialog::SetupWindow();
  SetItemText(ID_ACTION_TEXTE, texte);
  SetItemText(ID_ACTION_MINUTE, std::to_string(*pMinute));
  SetItemText(ID_ACTION_QUANTITE, avecQuantite ? std::to_string(*pQuantite) : std::string());
  if (TDlgItem* q = Item(ID_ACTION_QUANTITE)) q->Enable(avecQuantite);
  if (TDlgItem* l = Item(ID_ACTION_LIBELLE_QTE)) l->Enable(avecQuantite);
  AfficheInstant();
}

void TBDAction::Notify(int id, int code) {
  if (id == ID_ACTION_MINUTE) {
    if (code == EN_CHANGE) AfficheInstant();
    return;
  }
  if (id == ID_ACTION_SUPPRIMER) {
    if (code == BN_CLICKED) CloseWindow(ID_ACTION_SUPPRIMER);
    return;
  }
  TDialog::Notify(id, code);
}

// A minute that is not a whole number of the two weeks, or a quantity that is not one of at
// least one piece, is refused with a message; the dialog stays open, the field's text selected,
// so that the teacher corrects it.
void TBDAction::Ok() {
  int32_t minute = -1, quantite = *pQuantite;
  if (!TexteEntier(GetItemText(ID_ACTION_MINUTE), minute) || minute < 0 || minute > TEMPS_FIN)
    return Refuse(ID_ACTION_MINUTE, "La minute doit être un nombre entier de 0 à 4800.");
  if (avecQuantite &&
      (!TexteEntier(GetItemText(ID_ACTION_QUANTITE), quantite) || quantite < 1 || quantite > INT16_MAX))
    return Refuse(ID_ACTION_QUANTITE, "La quantité doit être un nombre entier de 1 à 32767.");
  *pMinute = (int16_t)minute;
  *pQuantite = (int16_t)quantite;
  CloseWindow(IDOK);
}

void TBDAction::Refuse(int id, const std::string& message) {
  MessageBox(Parent, message, Template.caption, MB_OK | MB_ICONEXCLAMATION);
  if (TDlgItem* champ = Item(id)) champ->SetFocus();
}

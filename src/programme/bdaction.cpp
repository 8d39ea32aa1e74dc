/*
 * Edits the minute of an action and, where it has one, its quantity, both held by the caller and
 * reached through pointers. SetupWindow fills the fields from them, Notify refreshes the readable
 * instant as the minute changes, and Ok alone writes back. The caller's values must outlive the
 * dialog.
 */
#include "programme/bdaction.h"

#include "clock/fentemps.h"
#include "platform/ui.h"

TBDAction::TBDAction(TWindow* parent, const std::string& t, int16_t* m, int16_t* q, bool avecQ)
    : TDialog(parent, "SAISIE_ACTION"), texte(t), pMinute(m), pQuantite(q), avecQuantite(avecQ) {
  for (int id : {ID_ACTION_MINUTE, ID_ACTION_QUANTITE})
    if (TDlgItem* item = Item(id)) item->TextLimit = 7;
}

void TBDAction::AfficheInstant() {
  const int t = TexteEnEntier16(GetItemText(ID_ACTION_MINUTE));
  SetItemText(ID_ACTION_INSTANT, t >= 0 && t <= TEMPS_FIN ? TexteInstant(t) : std::string("minute de 0 à 4800"));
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
    // Closes with the button's own id as the result and leaves the caller's values untouched.
    if (code == BN_CLICKED) CloseWindow(ID_ACTION_SUPPRIMER);
    return;
  }
  TDialog::Notify(id, code);
}

// A minute outside the two weeks or a quantity below one is refused with a beep; the dialog
// stays open so that the teacher can correct it.
void TBDAction::Ok() {
  // Both values go into locals and are checked before either is stored, so a refusal changes
  // nothing. Without a quantity the old one is read and stored back: pQuantite must be valid even
  // then.
  const int16_t minute = TexteEnEntier16(GetItemText(ID_ACTION_MINUTE));
  const int16_t quantite = avecQuantite ? TexteEnEntier16Borne(GetItemText(ID_ACTION_QUANTITE)) : *pQuantite;
  if (minute < 0 || minute > TEMPS_FIN || (avecQuantite && quantite < 1)) {
    MessageBeep(0);
    return;
  }
  *pMinute = minute;
  *pQuantite = quantite;
  CloseWindow(IDOK);
}

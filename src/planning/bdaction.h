// The dialog of a recorded action: its minute and its quantity changed, or the action deleted.
#pragma once
#include <cstdint>
#include <memory>  // platform/dialog.h uses unique_ptr without including it
#include <string>
#include "platform/dialog.h"

enum : int {
  ID_ACTION_TEXTE = 240,
  ID_ACTION_MINUTE = 241,
  ID_ACTION_INSTANT = 242,
  ID_ACTION_LIBELLE_QTE = 243,
  ID_ACTION_QUANTITE = 244,
  ID_ACTION_SUPPRIMER = 245
};

class TBDAction : public TDialog {
 public:
  // texte: the action and its object; *pMinute and *pQuantite hold the row, and receive the new
  // values on OK. The quantity field is disabled for the kinds that have none.
  TBDAction(TWindow* parent, const std::string& texte, int16_t* pMinute, int16_t* pQuantite, bool avecQuantite);
  void SetupWindow() override;
  void Ok() override;
  void Notify(int id, int code) override;

 private:
  void AfficheInstant();
  // Tells what the field `id` must hold and gives it the focus, its text selected.
  void Refuse(int id, const std::string& message);
  std::string texte;
  int16_t* pMinute;
  int16_t* pQuantite;
  bool avecQuantite;
};

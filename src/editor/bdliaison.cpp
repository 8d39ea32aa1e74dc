/*
 * Edits the transfer time of one link; the station names are only displayed. The constructor binds
 * the items, SetupWindow fills them from the link, and Ok alone writes to it, so closing the
 * dialog any other way leaves the link as it was.
 */
#include "editor/bdliaison.h"

#include <string>

#include "editor/bdmodale.h"
#include "engine/liaison.h"

namespace {
constexpr int TAILLE_TEXTE = 30;  // 29 characters and the zero
}

TBDLiaison::TBDLiaison(TWindow* parent, const char* ressource, TLiaison* pLiaison)
    : TDialog(parent, ressource),
      pLiaisonEdit(pLiaison),
      pDebut(Item(ID_POSTE_DEBUT)),
      pFin(Item(ID_POSTE_FIN)),
      pTemps(Item(ID_TPS_TRANSFERT)) {
  for (TDlgItem* it : {pDebut, pFin, pTemps})
    if (it) it->TextLimit = TAILLE_TEXTE;
}

void TBDLiaison::SetupWindow() {
  TDialog::SetupWindow();
  // Zero-filled, so that without a link both lines end after their label.
  char nomDebut[30] = {}, nomFin[30] = {};
  if (pLiaisonEdit) pLiaisonEdit->GetNomImage(nomDebut, nomFin);
  if (pDebut) pDebut->SetText(std::string("Poste de début: ") + nomDebut);
  if (pFin) pFin->SetText(std::string("Poste de fin: ") + nomFin);
  if (pTemps && pLiaisonEdit) pTemps->SetText(std::to_string(pLiaisonEdit->GetTempsTransfert()));
  PlaceDialogue(*this);
}

void TBDLiaison::Ok() {
  std::string texte = pTemps ? pTemps->GetText() : std::string();
  // Cut before the conversion: characters past the 29th never count.
  if (texte.size() > TAILLE_TEXTE - 1) texte.resize(TAILLE_TEXTE - 1);
  // Held at the 16-bit bound, never wrapped into a negative time.
  if (pLiaisonEdit) pLiaisonEdit->SetTempsTransfert(TexteEnEntier16Borne(texte));
  CloseWindow(IDOK);
}

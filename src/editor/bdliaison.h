// The link dialog: the two stations a link joins, and its transfer time.
#pragma once
#include <memory>  // platform/dialog.h uses unique_ptr without including it

#include "platform/dialog.h"

class TLiaison;

enum : int { ID_POSTE_DEBUT = 230, ID_POSTE_FIN = 231, ID_TPS_TRANSFERT = 232 };

class TBDLiaison : public TDialog {
 public:
  TBDLiaison(TWindow* parent, const char* ressource, TLiaison* pLiaison);
  void SetupWindow() override;
  void Ok() override;

  TLiaison* pLiaisonEdit;
  TDlgItem* pDebut;
  TDlgItem* pFin;
  TDlgItem* pTemps;
};

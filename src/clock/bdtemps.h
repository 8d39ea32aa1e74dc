// The run-until dialog: up to which instant the clock runs at maximum speed, typed as week,
// day, hour and minute or as a total of minutes, the two forms kept in step.
#pragma once
#include <cstdint>
#include <memory>  // platform/dialog.h uses unique_ptr without including it
#include "platform/dialog.h"

enum : int { ID_SEMAINE = 250, ID_JOUR = 251, ID_HEURE = 252, ID_MINUTE = 253, ID_TOTAL = 254 };

class TBDTemps : public TDialog {
 public:
  // *pTemps holds the proposed instant, the latest one accepted; it receives the choice on OK.
  TBDTemps(TWindow* parent, const char* ressource, int16_t* pTemps);
  void SetupWindow() override;
  void Ok() override;
  void Notify(int id, int code) override;

  int16_t* pTemps;

 private:
  // The instant of the week, day, hour and minute fields (computed wide, so that absurd
  // fields cannot wrap round into an accepted instant).
  int32_t TotalDesChamps();
  void EcritChamps(int t);  // minute, hour, day, week from a total
  void EcritChamp(int id, int v);
  // Set while the dialog writes its own fields: their change notifications are not the user's.
  bool miseAJour = false;
};

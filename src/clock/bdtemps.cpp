/*
 * Converts between a total of minutes and week, day, hour and minute, with days of 8 hours and
 * weeks of 5 days. A change in one form rewrites the other through Notify, with miseAJour raised
 * so that these writes do not call for further ones.
 */
#include "clock/bdtemps.h"

#include <string>

#include "platform/ui.h"

TBDTemps::TBDTemps(TWindow* parent, const char* ressource, int16_t* pTemps)
    : TDialog(parent, ressource), pTemps(pTemps) {
  for (int id = ID_SEMAINE; id <= ID_TOTAL; id++)
    if (TDlgItem* item = Item(id)) item->TextLimit = 31;  // 30 characters and the zero
}

void TBDTemps::EcritChamp(int id, int v) { SetItemText(id, std::to_string(v)); }

// Days and weeks count from 1: 2945 gives minute 5, hour 1, day 2, week 2.
void TBDTemps::EcritChamps(int t) {
  EcritChamp(ID_MINUTE, t % 60);
  EcritChamp(ID_HEURE, (t / 60) % 8);
  EcritChamp(ID_JOUR, (t / 480) % 5 + 1);
  EcritChamp(ID_SEMAINE, t / 2400 + 1);
}

// A field beyond 16 bits is held at the bound, so that 70000 minutes is refused rather than
// wrapped round to 4464.
int32_t TBDTemps::TotalDesChamps() {
  const int32_t semaine = TexteEnEntier16Borne(GetItemText(ID_SEMAINE));
  const int32_t jour = TexteEnEntier16Borne(GetItemText(ID_JOUR));
  const int32_t heure = TexteEnEntier16Borne(GetItemText(ID_HEURE));
  const int32_t minute = TexteEnEntier16Borne(GetItemText(ID_MINUTE));
  // Fields past their usual range carry over: hour 9 of day 1 counts as 540, the same instant as
  // day 2, 1 h.
  return (semaine - 1) * 2400 + (jour - 1) * 480 + heure * 60 + minute;
}

void TBDTemps::SetupWindow() {
  TDialog::SetupWindow();
  miseAJour = true;
  EcritChamps(*pTemps);
  EcritChamp(ID_TOTAL, *pTemps);
  miseAJour = false;
}

void TBDTemps::Notify(int id, int code) {
  if (id >= ID_SEMAINE && id <= ID_TOTAL) {
    if (code != EN_CHANGE || miseAJour) return;
    miseAJour = true;
    if (id == ID_TOTAL) EcritChamps(TexteEnEntier16Borne(GetItemText(ID_TOTAL)));
    else EcritChamp(ID_TOTAL, TotalDesChamps());
    miseAJour = false;
    return;
  }
  TDialog::Notify(id, code);
}

// The total field is not read: the four fields decide.
void TBDTemps::Ok() {
  const int32_t total = TotalDesChamps();
  // A refused instant closes the dialog as a cancel and leaves *pTemps unchanged.
  if (total >= 0 && total <= *pTemps) {
    *pTemps = (int16_t)total;
    CloseWindow(IDOK);
  } else {
    MessageBeep(-1);
    CloseWindow(IDCANCEL);
  }
}

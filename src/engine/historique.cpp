#include "engine/historique.h"

#include "engine/tresor.h"

THistorique::THistorique(const TTresor& t) : tresor(t) {
  for (int32_t& v : tabTresor) v = -1;
}

int32_t THistorique::TresorInitial() const { return tresor.tresorInit; }

void THistorique::RAZHisto() {
  for (int32_t& v : tabTresor) v = -1;
  tabTresor[0] = TresorInitial();
  dernierT = 0;
}

void THistorique::Top(int t) {
  // The last tick, 4800, has no entry in the table: nothing is recorded or drawn for it.
  if (t < 1 || t >= NB_MINUTES) return;
  tabTresor[t] = tresor.tresor;
  if (t % 5 != 0 || tabTresor[t] == -1) return;
  if (surPoint) surPoint(t);
  dernierT = (int16_t)t;
}

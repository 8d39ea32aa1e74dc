/*
 * Keeps the cash together with separate totals of sales and purchases, and calls surChange after
 * each change.
 */
#include "engine/tresor.h"

namespace {
// Money is 32-bit and wraps as the stored fields do, without overflow traps.
int32_t Somme(int32_t a, int32_t b) { return (int32_t)((uint32_t)a + (uint32_t)b); }
}  // namespace

void TTresor::Ajoute(int32_t montant) {
  if (montant > 0) ventes = Somme(ventes, montant);
  else achats = Somme(achats, montant);
  tresor = Somme(tresor, montant);
  Change();
}

// The expenses touch the cash alone, not achats. Cash of exactly 0 still returns 1.
int TTresor::RetrancheDepense() {
  tresor = Somme(tresor, -depenses);
  Change();
  return tresor >= 0 ? 1 : 0;
}

void TTresor::RAZTresor() {
  tresor = tresorInit;
  ventes = achats = 0;
  Change();
}

void TTresor::GetTresorStruct(TresorStruct& s) const {
  s.tresorInit = tresorInit;
  s.depenses = depenses;
  s.tresor = tresor;
  s.ventes = ventes;
  s.achats = achats;
}

// Only the initial cash and the expenses are taken from s; RAZTresor restarts the running totals
// from them.
void TTresor::SetTresorStruct(const TresorStruct& s) {
  tresorInit = s.tresorInit;
  depenses = s.depenses;
  RAZTresor();
}

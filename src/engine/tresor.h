// The treasury: the workshop's cash, what the sales brought and the purchases cost. The window
// that shows it is the reports' (TFenTresor); it is told of every change.
#pragma once
#include <cstdint>
#include <functional>

struct TresorStruct {
  int32_t tresorInit = 0;
  int32_t depenses = 0;
  int32_t tresor = 0;
  int32_t ventes = 0;
  int32_t achats = 0;  // 0 or negative
};

class TTresor {
 public:
  // Sales come in positive, purchases negative.
  void Ajoute(int32_t montant);
  // Takes the weekly expenses; 0 when the treasury is negative afterwards.
  int RetrancheDepense();
  void RAZTresor();
  void GetTresorStruct(TresorStruct& s) const;
  void SetTresorStruct(const TresorStruct& s);

  // Called after every change (the window repaints); empty when nobody shows it.
  std::function<void()> surChange;

  int32_t tresorInit = 0;
  int32_t depenses = 0;
  int32_t tresor = 0;
  int32_t ventes = 0;
  int32_t achats = 0;

 private:
  void Change() {
    if (surChange) surChange();
  }
};

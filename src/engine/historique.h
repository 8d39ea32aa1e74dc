// The treasury history: the treasury recorded at every simulated minute. The history window
// (reports/tfenhist) draws it, live every fifth minute.
#pragma once
#include <cstdint>
#include <functional>

class TTresor;

class THistorique {
 public:
  // Minutes 0 to 4799.
  enum : int { NB_MINUTES = 4800 };

  explicit THistorique(const TTresor& tresor);
  THistorique(const THistorique&) = delete;
  THistorique& operator=(const THistorique&) = delete;

  // Records minute t; every fifth minute that holds a record is a point of the live chart.
  void Top(int t);
  void RAZHisto();
  int32_t TresorInitial() const;

  // Called with the minute of a new point of the live chart, before dernierT becomes it.
  std::function<void(int t)> surPoint;

  int32_t tabTresor[NB_MINUTES];  // -1: no record
  // Minute of the last point of the live chart; 0 at start and after every reset.
  int16_t dernierT = 0;

 private:
  const TTresor& tresor;
};

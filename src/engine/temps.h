// The simulation's time: the minute counter and the run mode. The simulation keeps them; the
// clock window shows them and its timer advances the minute, the events and the recorder read it.
#pragma once
#include <cstdint>
#include <string>

enum EtatExecEnum : int { MANUEL = 0, BIS = 1, PROG = 2 };

// Last minute of the simulation, and the end of its first week.
enum : int { TEMPS_FIN = 4800, TEMPS_SEMAINE = 2400 };

// A minute as week, day, hour and minute: "Sem. 1 - Jour 2 - 3 h 15 mn".
std::string TexteInstant(int t);

class TTemps {
 public:
  int GetTemps() const { return temps; }
  void SetTemps(int t) { temps = (int16_t)t; }
  int GetEtatExec() const { return etatExec; }
  void SetEtatExec(int e) { etatExec = (int16_t)e; }

 private:
  int16_t temps = 0;
  int16_t etatExec = MANUEL;
};

#include "engine/machine.h"

#include <algorithm>

TMachine::TMachine(int n) : numero((int16_t)n) {}

TMachine::~TMachine() = default;

void TMachine::NewTabPoste() {
  // Codes are signed bytes: a machine holds at most 127 stations.
  tabPoste.reset(new TPoste*[std::max<int>(nbPostes, 0)]());
  nbPostesAjoutes = 0;
}

void TMachine::AjoutePoste(TPoste* poste) {
  if (!tabPoste || nbPostesAjoutes >= nbPostes || nbPostesAjoutes >= 127) return;
  tabPoste[nbPostesAjoutes++] = poste;
}

/*
 * Writes minutes as 8-hour days and 5-day weeks: 2400 opens week 2.
 */
#include "engine/temps.h"

#include <cstdio>

std::string TexteInstant(int t) {
  char b[64];
  std::snprintf(b, sizeof b, "Sem. %d - Jour %d - %d h %d mn", t / 2400 + 1, (t / 480) % 5 + 1, (t / 60) % 8, t % 60);
  return b;
}

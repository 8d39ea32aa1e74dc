/*
 * Counts the processors in the calling thread's affinity mask, or failing that the machine's,
 * never below 1.
 */
#include "platform/processeurs.h"

#include <sched.h>

#include <algorithm>
#include <thread>

int ProcesseursAlloues() {
  cpu_set_t jeu;
  if (sched_getaffinity(0, sizeof jeu, &jeu) == 0) return std::max(1, CPU_COUNT(&jeu));
  return std::max(1, (int)std::thread::hardware_concurrency());
}

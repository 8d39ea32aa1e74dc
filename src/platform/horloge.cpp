/*
 * Tells the time from one replaceable function held in a static slot, or from std::time while that
 * is empty.
 */
#include "platform/horloge.h"

#include <utility>

namespace {
std::function<std::time_t()>& Source() {
  static std::function<std::time_t()> source;
  return source;
}
}  // namespace

std::time_t HeureSysteme() { return Source() ? Source()() : std::time(nullptr); }

void RemplaceHeureSysteme(std::function<std::time_t()> source) { Source() = std::move(source); }

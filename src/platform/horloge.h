// The system's time of day, which a test can replace by a time of its own so that a run that
// draws from it (workshop identifiers) is the same every time.
#pragma once
#include <ctime>
#include <functional>

std::time_t HeureSysteme();
// Empty: the real clock again.
void RemplaceHeureSysteme(std::function<std::time_t()> source);

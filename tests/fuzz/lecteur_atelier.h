// What the workshop reader's fuzz target and the corpus test do with one input, below the
// editor: read it; when it is accepted, build its workshop, run it a few simulated minutes,
// save it again and read back what was saved.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// "" when the input was refused with a message, or accepted, run, saved and read back the same;
// else what went wrong (a finding). Needs no window: the engine alone.
std::string EssaieAtelier(const uint8_t* data, size_t n);

// Text laid out in columns for the batch's reports.
#pragma once
#include <cstddef>
#include <string>

// Pads to a width in characters (the text is UTF-8), on the right or, aDroite, on the left.
std::string Cadre(const std::string& s, size_t largeur, bool aDroite = false);

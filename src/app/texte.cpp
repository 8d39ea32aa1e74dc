/*
 * Pads a cell by UTF-8 characters; longer text is returned whole, never cut.
 */
#include "app/texte.h"

std::string Cadre(const std::string& s, size_t largeur, bool aDroite) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  std::string blancs(n < largeur ? largeur - n : 0, ' ');
  return aDroite ? blancs + s : s + blancs;
}

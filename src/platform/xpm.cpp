/*
 * Turns an XPM text, given as an array of strings, into 32-bit pixels. The first string holds
 * width, height, number of colours and characters per pixel; the colour entries come next and fill
 * a table from code to pixel, then each row is cut into codes that are looked up in it. An entry,
 * code or row that cannot be read fails the whole picture.
 */
#include "platform/xpm.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RGB", "#RRGGBB" or "#RRRRGGGGBBBB" (the high byte of each), or None.
bool Couleur(const std::string& v, uint32_t& pixel) {
  if (v.size() == 4 && (v == "None" || v == "none" || v == "NONE")) {
    pixel = 0;
    return true;
  }
  if (v.empty() || v[0] != '#') return false;
  const size_t n = v.size() - 1;
  if (n != 3 && n != 6 && n != 12) return false;
  const size_t par = n / 3;
  uint32_t rgb = 0;
  for (size_t k = 0; k < 3; ++k) {
    const char* c = v.data() + 1 + k * par;
    for (size_t i = 0; i < par; ++i)
      if (Hex(c[i]) < 0) return false;
    // One digit is repeated by the factor 17, so #F80 gives FF, 88, 00; of four digits only the
    // first two count, so #FFFF80000000 gives FF, 80, 00.
    const int octet = par == 1 ? Hex(c[0]) * 17 : Hex(c[0]) * 16 + Hex(c[1]);
    rgb = rgb << 8 | (uint32_t)octet;
  }
  pixel = 0xFF000000u | rgb;
  return true;
}

// The colour of one entry: its "c" (colour) value, else its grey or monochrome one.
bool Entree(const char* texte, int cpp, std::string& code, uint32_t& pixel) {
  if ((int)std::strlen(texte) < cpp) return false;
  // Taken by length and not as a word, since a blank may be part of a code.
  code.assign(texte, cpp);
  std::vector<std::string> mots;
  for (const char* p = texte + cpp; *p;) {
    while (*p == ' ' || *p == '\t') ++p;
    const char* debut = p;
    while (*p && *p != ' ' && *p != '\t') ++p;
    if (p > debut) mots.emplace_back(debut, p);
  }
  // The first key found decides: a "c" value that Couleur refuses fails the entry even when a "g"
  // follows.
  for (const char* cle : {"c", "g", "g4", "m"})
    for (size_t i = 0; i + 1 < mots.size(); i += 2)
      if (mots[i] == cle) return Couleur(mots[i + 1], pixel);
  return false;
}

}  // namespace

bool LitXpm(const char* const* xpm, TXpm& image) {
  image = TXpm();
  if (!xpm || !xpm[0]) return false;
  int w = 0, h = 0, ncouleurs = 0, cpp = 0;
  if (std::sscanf(xpm[0], "%d %d %d %d", &w, &h, &ncouleurs, &cpp) != 4) return false;
  if (w <= 0 || h <= 0 || ncouleurs <= 0 || cpp <= 0 || cpp > 8 || w > 1 << 14 || h > 1 << 14) return false;
  std::unordered_map<std::string, uint32_t> table;
  std::string code;
  for (int i = 0; i < ncouleurs; ++i) {
    const char* ligne = xpm[1 + i];
    uint32_t pixel = 0;
    if (!ligne || !Entree(ligne, cpp, code, pixel)) return false;
    table[code] = pixel;
  }
  image.pixels.resize(size_t(w) * h);
  // One character a pixel, as most pictures are: a table of every byte.
  uint32_t octets[256] = {};
  // Kept apart from the pixels because 0 is a real value there, the transparent one.
  bool connus[256] = {};
  if (cpp == 1)
    for (auto& [c, p] : table) {
      octets[(unsigned char)c[0]] = p;
      connus[(unsigned char)c[0]] = true;
    }
  for (int y = 0; y < h; ++y) {
    const char* ligne = xpm[1 + ncouleurs + y];
    if (!ligne || std::strlen(ligne) < size_t(w) * cpp) return false;
    uint32_t* sortie = image.pixels.data() + size_t(y) * w;
    for (int x = 0; x < w; ++x) {
      if (cpp == 1) {
        const unsigned char c = (unsigned char)ligne[x];
        if (!connus[c]) return false;
        sortie[x] = octets[c];
      } else {
        auto it = table.find(std::string(ligne + size_t(x) * cpp, cpp));
        if (it == table.end()) return false;
        sortie[x] = it->second;
      }
    }
  }
  // Set last, so that after a failure the size stays 0 x 0 even if pixels is already allocated.
  image.largeur = w;
  image.hauteur = h;
  return true;
}

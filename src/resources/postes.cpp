// Station templates "POSTE1".."POSTE4": 48 bytes each, 16-bit little-endian values:
// type, three inputs (x, y), output (x, y), then the 30-byte name of the station's bitmap.
// x = -1 marks a point the template does not have.
#include <cstdint>
#include <cstring>
#include <vector>
#include "platform/resources.h"

namespace {

struct PointModele {
  int16_t x, y;
};
constexpr PointModele ABSENT{-1, -1};

std::vector<uint8_t> Modele(int16_t type, PointModele e0, PointModele e1, PointModele e2, PointModele sortie,
                            const char* bitmap) {
  std::vector<uint8_t> b;
  auto mot = [&b](int16_t v) {
    b.push_back((uint8_t)(v & 0xFF));
    b.push_back((uint8_t)(((uint16_t)v >> 8) & 0xFF));
  };
  mot(type);
  for (PointModele p : {e0, e1, e2, sortie}) {
    mot(p.x);
    mot(p.y);
  }
  char nom[30] = {};
  std::strncpy(nom, bitmap, sizeof nom - 1);
  b.insert(b.end(), nom, nom + sizeof nom);
  return b;
}

// The points lie on the pictures of the same names (bitmaps_postes.cpp).
const TResourceRegistrar r1("POSTE1", Modele(1, ABSENT, ABSENT, ABSENT, {45, 30}, "ENTREE"));
const TResourceRegistrar r2("POSTE2", Modele(2, {5, 30}, {5, 70}, ABSENT, {65, 50}, "MONTAGE"));
const TResourceRegistrar r3("POSTE3", Modele(2, {5, 30}, ABSENT, ABSENT, {65, 30}, "OPERAT"));
const TResourceRegistrar r4("POSTE4", Modele(3, {5, 30}, ABSENT, ABSENT, ABSENT, "SORTIE"));

}  // namespace

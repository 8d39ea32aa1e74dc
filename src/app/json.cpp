/*
 * Builds compact JSON by appending to one string, with no tree of values in between. One flag,
 * apresValeur, decides the commas: Separe writes one if a value came before in the same container,
 * then clears the flag, so a value that follows its key gets none. Strings go through
 * AjouteChaineJson, which converts them with QString only when they fail the UTF-8 check. Debug
 * builds also keep the last key of each open object to assert the key order.
 */
#include "app/json.h"

#include <QString>
#include <cassert>
#include <charconv>

namespace {

char Hexa(unsigned v) { return (char)(v < 10 ? '0' + v : 'a' + v - 10); }

// The length of the well-formed UTF-8 sequence at s[i], or 0. Noncharacters count as not
// well-formed here: whatever is not plainly valid goes through the toolkit's own decoding.
size_t LongueurUtf8(std::string_view s, size_t i) {
  const auto o = [&](size_t k) { return (unsigned char)s[i + k]; };
  const unsigned c = o(0);
  size_t n;
  uint32_t point;
  if (c >= 0xC2 && c <= 0xDF) n = 2, point = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, point = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, point = c & 0x07;
  else return 0;
  // Must come before the loop, which reads up to s[i + n - 1].
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((o(k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds 6 bits: C3 A9 starts at 3 and gives 3 << 6 | 0x29 = 0xE9, é.
    point = point << 6 | (o(k) & 0x3F);
  }
  // Indexed by n: the smallest code point that needs n bytes, so an overlong form such as E0 80 80
  // is refused. Surrogates are refused by the same test.
  const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < minimum[n] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  if ((point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFE) == 0xFFFE) return 0;
  return n;
}

bool Utf8Simple(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if ((unsigned char)s[i] < 0x80) {
      ++i;
      continue;
    }
    const size_t n = LongueurUtf8(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Valid UTF-8 is copied as it is; ASCII quotes, backslashes and control characters escaped.
void AjouteEchappe(std::string& sortie, std::string_view s) {
  // debut marks the first byte not yet copied: plain stretches are appended whole when an escape
  // or the end is met.
  size_t debut = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = (unsigned char)s[i];
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    sortie.append(s, debut, i - debut);
    debut = i + 1;
    sortie += '\\';
    switch (c) {
      case '"': sortie += '"'; break;
      case '\\': sortie += '\\'; break;
      case '\b': sortie += 'b'; break;
      case '\f': sortie += 'f'; break;
      case '\n': sortie += 'n'; break;
      case '\r': sortie += 'r'; break;
      case '\t': sortie += 't'; break;
      default:
        sortie += "u00";
        sortie += Hexa(c >> 4);
        sortie += Hexa(c & 0xF);
    }
  }
  sortie.append(s, debut, s.size() - debut);
}

}  // namespace

void AjouteChaineJson(std::string& sortie, std::string_view s) {
  sortie += '"';
  if (Utf8Simple(s)) {
    AjouteEchappe(sortie, s);
  } else {
    // Bytes that are not plain UTF-8 become what the toolkit's string makes of them.
    const std::string converti = QString::fromUtf8(s.data(), (qsizetype)s.size()).toStdString();
    AjouteEchappe(sortie, converti);
  }
  sortie += '"';
}

void EcritureJson::Ouvre(char c) {
  Separe();
  texte += c;
#ifndef NDEBUG
  if (c == '{') dernieresCles.emplace_back();
#endif
}

void EcritureJson::Ferme(char c) {
  texte += c;
  // The closed object or array is itself a value of its parent, so what follows it there takes a
  // comma.
  apresValeur = true;
#ifndef NDEBUG
  if (c == '}') dernieresCles.pop_back();
#endif
}

void EcritureJson::Cle(std::string_view cle) {
#ifndef NDEBUG
  // Strictly increasing, so a key given twice in one object fails too, as does a key with no
  // object open.
  assert(!dernieresCles.empty() && (dernieresCles.back().empty() || dernieresCles.back() < cle));
  dernieresCles.back() = cle;
#endif
  Separe();
  // Our keys are plain ASCII names: nothing to escape.
  texte += '"';
  texte += cle;
  texte += "\":";
}

void EcritureJson::Entier(int64_t v) {
  Separe();
  // An int64_t takes at most 20 characters, sign included, so to_chars has room.
  char tampon[24];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, v);
  texte.append(tampon, r.ptr);
  apresValeur = true;
}

void EcritureJson::Booleen(bool v) {
  Separe();
  texte += v ? "true" : "false";
  apresValeur = true;
}

void EcritureJson::Nul() {
  Separe();
  texte += "null";
  apresValeur = true;
}

void EcritureJson::Chaine(std::string_view s) {
  Separe();
  AjouteChaineJson(texte, s);
  apresValeur = true;
}

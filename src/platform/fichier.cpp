#include "platform/fichier.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

bool TFicLecture::Ouvre(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  data.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  if (f.bad()) return false;
  pos = 0;
  echec = false;
  return true;
}

bool TFicLecture::Lit(void* buf, size_t n) {
  if (echec || pos + n > data.size()) {
    echec = true;
    std::memset(buf, 0, n);
    return false;
  }
  std::memcpy(buf, data.data() + pos, n);
  pos += n;
  return true;
}

bool TFicLecture::Lit16(int16_t& v) {
  uint8_t b[2];
  bool ok = Lit(b, 2);
  v = (int16_t)(uint16_t)(b[0] | (b[1] << 8));
  return ok;
}

bool TFicLecture::Lit32(int32_t& v) {
  uint8_t b[4];
  bool ok = Lit(b, 4);
  v = (int32_t)((uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24));
  return ok;
}

void TFicEcriture::Ecrit(const void* buf, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(buf);
  data.insert(data.end(), p, p + n);
}

void TFicEcriture::Ecrit16(int v) {
  uint16_t u = (uint16_t)v;
  data.push_back(u & 0xFF);
  data.push_back(u >> 8);
}

void TFicEcriture::Ecrit32(int32_t v) {
  uint32_t u = (uint32_t)v;
  for (int i = 0; i < 4; ++i) data.push_back((u >> (8 * i)) & 0xFF);
}

bool TFicEcriture::SauveAtomique(const std::string& path, std::string* erreur) const {
  std::string tmp = path + ".tmp~";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    if (erreur) *erreur = "Impossible de créer le fichier";
    return false;
  }
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (fsync(fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    if (erreur) *erreur = "Erreur d'écriture du fichier";
    return false;
  }
  return true;
}

std::string Latin1VersUtf8(const char* s, size_t maxLen) {
  std::string out;
  for (size_t i = 0; i < maxLen && s[i]; ++i) {
    unsigned char c = (unsigned char)s[i];
    if (c < 0x80) {
      out += (char)c;
    } else {
      out += (char)(0xC0 | (c >> 6));
      out += (char)(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Utf8VersLatin1(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = (unsigned char)s[i];
    if (c < 0x80) {
      out += (char)c;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
      unsigned v = ((c & 0x1F) << 6) | ((unsigned char)s[i + 1] & 0x3F);
      out += v < 0x100 ? (char)v : '?';
      ++i;
    } else {
      // Characters beyond Latin-1 cannot be stored in one byte.
      while (i + 1 < s.size() && ((unsigned char)s[i + 1] & 0xC0) == 0x80) ++i;
      out += '?';
    }
  }
  return out;
}

// Binary files: little-endian 16/32-bit values and zero-terminated strings. Reading loads the
// whole file first, so a short file shows as a failed read, never as garbage.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TFicLecture {
 public:
  TFicLecture() = default;
  explicit TFicLecture(std::vector<uint8_t> bytes) : data(std::move(bytes)) {}
  // Opens for reading only (a read-only file is fine). false when it cannot be read.
  bool Ouvre(const std::string& path);
  // Each read returns false, reads zeros and sets the failure flag when bytes are missing.
  bool Lit(void* buf, size_t n);
  bool Lit16(int16_t& v);
  bool Lit32(int32_t& v);
  int16_t Lit16() { int16_t v; Lit16(v); return v; }
  int32_t Lit32() { int32_t v; Lit32(v); return v; }
  bool Echec() const { return echec; }
  size_t Position() const { return pos; }
  size_t Taille() const { return data.size(); }
  bool Fin() const { return pos >= data.size(); }
  std::vector<uint8_t> data;
 private:
  size_t pos = 0;
  bool echec = false;
};

class TFicEcriture {
 public:
  void Ecrit(const void* buf, size_t n);
  void Ecrit16(int v);
  void Ecrit32(int32_t v);
  // Writes the bytes to a temporary file beside path, then renames it: a failed save leaves
  // the previous file intact. false on failure, with a reason in erreur.
  bool SauveAtomique(const std::string& path, std::string* erreur = nullptr) const;
  std::vector<uint8_t> data;
};

// Names on disk are one byte per character (Latin-1); the program works in UTF-8.
std::string Latin1VersUtf8(const char* s, size_t maxLen);
std::string Utf8VersLatin1(const std::string& s);

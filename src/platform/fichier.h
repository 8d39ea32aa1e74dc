// Binary files: little-endian 16/32-bit values and zero-terminated strings. Reading loads the
// whole file first, so a short file shows as a failed read, never as garbage.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TFicLecture {
 public:
  TFicLecture() = default;
  explicit TFicLecture(std::vector<uint8_t> bytes) : data(std::move(bytes)) {}
  // Opens for reading only (a read-only file is fine). false when it cannot be read: Absent()
  // when there is no such file, else Raison() says why in French (a folder, a pipe or a device,
  // no permission...).
  bool Ouvre(const std::string& path);
  bool Absent() const { return absent; }
  const std::string& Raison() const { return raison; }
  // Each read returns false, reads zeros and sets the failure flag when bytes are missing.
  bool Lit(void* buf, size_t n);
  bool Lit16(int16_t& v);
  bool Lit32(int32_t& v);
  int16_t Lit16() {
    int16_t v;
    Lit16(v);
    return v;
  }
  int32_t Lit32() {
    int32_t v;
    Lit32(v);
    return v;
  }
  bool Echec() const { return echec; }
  size_t Position() const { return pos; }
  size_t Taille() const { return data.size(); }
  bool Fin() const { return pos >= data.size(); }
  std::vector<uint8_t> data;

 private:
  size_t pos = 0;
  bool echec = false;
  bool absent = false;
  std::string raison;
};

class TFicEcriture {
 public:
  void Ecrit(const void* buf, size_t n);
  void Ecrit16(int v);
  void Ecrit32(int32_t v);
  // Writes the bytes to a temporary file beside the file that path names (through symbolic
  // links), then renames it over: a failed save leaves the previous file intact and nothing
  // else behind; one stopped (killed) between naming its new file and the rename leaves at most
  // that file, NOM.enregistrement~, which the next save replaces. A file that exists keeps its mode and, where the
  // system lets us, its owner; a read-only file is refused. false on failure, with the reason in French in erreur.
  bool SauveAtomique(const std::string& path, std::string* erreur = nullptr) const;
  std::vector<uint8_t> data;
};

// The steps of the atomic save that reach the disk once its bytes are written, which a test can
// replace to see a save fail or stop there; each answers as the system's call (0, or -1 with
// errno). An empty member is the system's own.
struct EtapesSauvegarde {
  std::function<int(int fd)> synchronise;                        // the data flushed to the disk
  std::function<int(const char* de, const char* vers)> renomme;  // the new file put in place
};
void RemplaceEtapesSauvegarde(EtapesSauvegarde etapes);

// Why a save to path is bound to fail, found before anything is written (a folder, a read-only
// file, a folder we may not write in, a missing folder...); empty when nothing stands in the way.
std::string RefusEcriture(const std::string& path);
// The French reason for a system error code of a file operation.
std::string RaisonErreurFichier(int err);
// The boxes of a file that could not be read or saved, naming it, with the reason.
std::string TexteLectureImpossible(const std::string& chemin, const std::string& raison);
std::string TexteEcritureImpossible(const std::string& chemin, const std::string& raison);

// Names on disk are one byte per character (Latin-1); the program works in UTF-8.
std::string Latin1VersUtf8(const char* s, size_t maxLen);
std::string Utf8VersLatin1(const std::string& s);

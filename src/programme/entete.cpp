/*
 * Writes and checks the head that ties a file to its workshop: marker, signature with its final
 * zero, then 16-bit identifier, in the same order for writing and reading. The reading that checks
 * the identifier builds on the one that returns it.
 */
#include "programme/entete.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/fichier.h"

void EcritEntete(TFicEcriture& f, const char* marqueur, size_t lgMarqueur, int idAtelier, const char* signature) {
  f.Ecrit(marqueur, lgMarqueur);
  f.Ecrit(signature, std::strlen(signature) + 1);
  f.Ecrit16(idAtelier);
}

EnteteLu LitEntete(TFicLecture& f, const char* marqueur, size_t lgMarqueur, const char* signature,
                   int16_t& idAtelier) {
  std::vector<char> lu(lgMarqueur);
  if (!f.Lit(lu.data(), lgMarqueur) || std::memcmp(lu.data(), marqueur, lgMarqueur) != 0) return EnteteLu::Etranger;
  const size_t lg = std::strlen(signature) + 1;
  lu.resize(lg);
  if (!f.Lit(lu.data(), lg) || std::memcmp(lu.data(), signature, lg) != 0) return EnteteLu::Etranger;
  return f.Lit16(idAtelier) ? EnteteLu::Bon : EnteteLu::Incomplet;
}

EnteteLu LitEntete(TFicLecture& f, const char* marqueur, size_t lgMarqueur, int idAtelier, const char* signature) {
  int16_t id;
  const EnteteLu lu = LitEntete(f, marqueur, lgMarqueur, signature, id);
  if (lu != EnteteLu::Bon) return lu;
  // Narrowed to 16 bits like the identifier read: 70000 compares as 4464.
  return id == (int16_t)idAtelier ? EnteteLu::Bon : EnteteLu::AutreAtelier;
}

// With a 4-byte marker and the signature "ABC": 4 + 3 + 1 + 2 = 10 bytes.
size_t TailleEntete(size_t lgMarqueur, const char* signature) { return lgMarqueur + std::strlen(signature) + 1 + 2; }

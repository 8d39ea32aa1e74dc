// The head of the files tied to a workshop (programme, play): a marker of their kind, then the
// workshop's signature and identifier.
#pragma once
#include <cstddef>
#include <cstdint>

class TFicEcriture;
class TFicLecture;

enum class EnteteLu {
  Bon,
  Etranger,      // another kind of file, or made for another signature
  Incomplet,     // cut before the identifier
  AutreAtelier,  // made for another workshop
};

void EcritEntete(TFicEcriture& f, const char* marqueur, size_t lgMarqueur, int idAtelier, const char* signature);
// Reads and checks the head; the file is left just after it.
EnteteLu LitEntete(TFicLecture& f, const char* marqueur, size_t lgMarqueur, int idAtelier, const char* signature);
// Reads the head of a file whose workshop is not known yet: Bon with the identifier it names.
EnteteLu LitEntete(TFicLecture& f, const char* marqueur, size_t lgMarqueur, const char* signature,
                   int16_t& idAtelier);
// The head's size in bytes.
size_t TailleEntete(size_t lgMarqueur, const char* signature);

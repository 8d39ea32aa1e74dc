// What the programme and play readers' fuzz targets and the corpus test do with one input, in
// the main window: read it; when it is accepted, run the workshop a few simulated minutes, save
// it again and read back what was saved. The workshop reader's is below the editor
// (lecteur_atelier.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class TFenPrinc;

// "" when the input was refused with a message, or accepted, run, saved and read back; else
// what went wrong (a finding). fen holds the workshop the programme is read against (the
// example's).
std::string EssaieProgramme(TFenPrinc& fen, const uint8_t* data, size_t n);
// The play reader, against fen's workshop (the example's). The last four bytes are first made
// the right checksum, so that the rows behind it are tried too; an accepted play is replayed a
// few minutes (BIS), read back from the recorder, saved and read again.
std::string EssaiePartie(TFenPrinc& fen, const uint8_t* data, size_t n);
// The fuzz targets' main window, made once: without a display, a scripted user, no printer; with
// the example workshop when avecExemple.
TFenPrinc& FenetreDeFuzz(bool avecExemple);

// `kav FICHIER.kav [FICHIER.prg]`: the program opened on a workshop and its programme.
#pragma once
#include <string>

class TFenPrinc;

// Loads as the open commands do, without their file dialogs; refusals are shown to the user.
// Returns false when a file was refused.
bool OuvreFichiersDeLaLigne(TFenPrinc& fen, const std::string& atelier, const std::string& programme);

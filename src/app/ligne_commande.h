// The command line, read once for the window and for the batch run, and what it opens.
#pragma once
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/optimisation.h"

class TFenPrinc;

struct LigneDeCommande {
  enum Action { Fenetre, Batch, Aide, Version, Optimiser };
  Action action = Fenetre;
  BatchOptions batch;                 // with --batch
  OptimiseurOptions optimiseur;       // with --optimiser (--programme, --json, --paralleles from batch)
  std::vector<std::string> fichiers;  // the window: FICHIER.kav [FICHIER.prg], or one FICHIER.prg
  int fermerApres = -1;               // ms; -1: the window stays until the user closes it
  std::string capture;                // picture taken before --fermer-apres closes
};

// Reads the arguments (argv[0] excluded). 0 read, 2 usage error with the reason in message.
int LitLigneDeCommande(const std::vector<std::string>& args, LigneDeCommande& l, std::string& message);

// The synopsis lines, and the whole help (synopsis and every option); programme is the
// program's name.
std::string UsageLigneDeCommande(const std::string& programme);
std::string AideLigneDeCommande(const std::string& programme);

// Names of every option, without the dashes, in help order.
std::vector<std::string> NomsDesOptions();

// Loads as the open commands do, without their file dialogs; refusals are shown to the user.
// Returns false when a file was refused.
bool OuvreFichiersDeLaLigne(TFenPrinc& fen, const std::string& atelier, const std::string& programme);

// One file given alone: a workshop, or a programme or a play, whose workshop is looked for beside
// it (same identifier); when there is none the user is told which file to open first.
bool OuvreFichierSeul(TFenPrinc& fen, const std::string& chemin);

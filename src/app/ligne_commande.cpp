#include "app/ligne_commande.h"

#include "editor/fichier.h"
#include "editor/menu.h"
#include "platform/ui.h"
#include "programme/tfenprog.h"

bool OuvreFichiersDeLaLigne(TFenPrinc& fen, const std::string& atelier, const std::string& programme) {
  if (atelier.empty()) return true;
  MessageFichier m;
  if (ChargeSimulation(fen, atelier, [] { return true; }, m) != 1) {
    MessageBox(&fen, m.texte, m.titre, m.style);
    return false;
  }
  if (programme.empty()) return true;
  std::string message;
  if (fen.pFenProg->Charger_Prog(fen.idAtelier, fen.signature, programme, message, [] { return true; }) != 1) {
    MessageBox(&fen, message, kTitreOuvrirProg, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

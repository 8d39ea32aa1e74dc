/*
 * Drives the programme and play readers with arbitrary bytes through the main window. Each of the
 * two entry points reads the input, runs the clock if it was accepted, writes the result out and
 * reads it again; an empty string means nothing went wrong, and other text names the step that
 * failed. FenetreDeFuzz hands out the same window at each call, so what one input leaves in its
 * lists, recorder and clock is still there when the next begins.
 */
#include "fuzz/lecteurs.h"

#include <cstdlib>
#include <vector>

#include "clock/fentemps.h"
#include "editor/fichier.h"
#include "editor/menu.h"
#include "planning/tfenprog.h"
#include "platform/imprimante.h"
#include "platform/scripted_ui.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "programme/event.h"
#include "programme/jeu.h"

namespace {

// Enough minutes for lots to start and pieces to move; little enough to keep the targets fast.
constexpr int MINUTES = 45;

void Tourne(TFenPrinc& fen) {
  for (int t = 1; t <= MINUTES; ++t) fen.Top(t);
}

// Millions of inputs: the scripted user's record of boxes must not grow with them.
void OublieBoites() {
  if (auto* s = dynamic_cast<TScriptedUi*>(&Ui())) s->Clear();
}

}  // namespace

std::string EssaieProgramme(TFenPrinc& fen, const uint8_t* data, size_t n) {
  OublieBoites();
  TProgramme& prog = *fen.pProgramme;
  TFicLecture f(std::vector<uint8_t>(data, data + n));
  std::string message;
  if (prog.LitProgramme(f, fen.idAtelier, fen.signature, message) != 0)
    return message.empty() ? "programme refusé sans message" : "";
  // Counted before the run, because the second read goes into this same programme object. Only the
  // total of the three lists is compared afterwards.
  const int lots = prog.listeMatiere.nbNoeud() + prog.listeProd.nbNoeud() + prog.listeTransfert.nbNoeud();
  fen.pFenTemps->SetEtatExec(PROG);
  fen.RAZFen();
  Tourne(fen);
  TFicEcriture e;
  if (prog.EcritProgramme(e, fen.idAtelier, fen.signature) != 0) return "un programme lu ne s'enregistre pas";
  TFicLecture relu(e.data);
  if (prog.LitProgramme(relu, fen.idAtelier, fen.signature, message) != 0)
    return "le programme enregistré est refusé : " + message;
  if (prog.listeMatiere.nbNoeud() + prog.listeProd.nbNoeud() + prog.listeTransfert.nbNoeud() != lots)
    return "le programme enregistré n'a plus les mêmes lots";
  return "";
}

std::string EssaiePartie(TFenPrinc& fen, const uint8_t* data, size_t n) {
  OublieBoites();
  std::vector<uint8_t> v(data, data + n);
  // A shorter input has no checksum to replace, and size() - 4 would wrap round. The sum goes in
  // low byte first: 0x01020304 is stored as 04 03 02 01.
  if (v.size() >= 4) {
    const uint32_t somme = SommeJeu(v.data(), v.size() - 4);
    for (int i = 0; i < 4; ++i) v[v.size() - 4 + (size_t)i] = (uint8_t)(somme >> (8 * i));
  }
  std::vector<ActionJeu> actions;
  std::string message;
  if (VerifieJeu(v, fen.listeImage, fen.listeLiaison, fen.idAtelier, fen.signature, actions, message) != 0)
    return message.empty() ? "partie refusée sans message" : "";
  TPerroquet& perroquet = *fen.GetPerroquet();
  RemplitPerroquet(perroquet, actions, fen.listeImage, fen.listeLiaison);
  fen.pFenTemps->SetEtatExec(BIS);
  fen.RAZFen();
  Tourne(fen);
  std::vector<ActionJeu> relues;
  if (LitPerroquet(perroquet, fen.listeImage, fen.listeLiaison, relues) != 0 || relues != actions)
    return "le rejeu a changé la partie";
  const std::vector<uint8_t> e = EcritJeu(relues, fen.idAtelier, fen.signature);
  // Compared with v, not data, since v carries the recomputed checksum.
  if (e != v) return "la partie enregistrée n'est plus le même fichier";
  if (VerifieJeu(e, fen.listeImage, fen.listeLiaison, fen.idAtelier, fen.signature, relues, message) != 0)
    return "la partie enregistrée est refusée : " + message;
  return "";
}

TFenPrinc& FenetreDeFuzz(bool avecExemple) {
  // Never deleted, like the scripted user.
  static TFenPrinc* fen = nullptr;
  // Only the first call builds the window, so its avecExemple decides for the whole process.
  if (!fen) {
    // No display: nothing is painted or measured, and no toolkit application is needed.
    SetSansAffichage(true);
    SetSourceImprimante(TSourceImprimante::Aucune);
    static TScriptedUi ui;
    SetUi(&ui);
    fen = new TFenPrinc("V.U.Z.");
    fen->Create();
    if (avecExemple) {
      MessageFichier m;
      // Any result but 1 stops the process: the inputs would otherwise be read without the example
      // workshop they are meant for.
      if (ChargeSimulation(
              *fen, KAV_SOURCE_DIR "/examples/atelier.kav", [] { return true; }, m) != 1)
        std::abort();
    }
  }
  return *fen;
}

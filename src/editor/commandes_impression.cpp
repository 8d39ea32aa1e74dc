// The print commands of the main window (15 workshop, 16 programme, 17 history, 18 machines).
#include "editor/commandes_impression.h"

#include "editor/menu.h"
#include "planning/tfenprog.h"
#include "reports/impression.h"
#include "reports/tfenhist.h"
#include "reports/tfenmach.h"

bool ImprimeAtelier(TFenPrinc& fen) {
  return ImprimePage(&fen, "KAV : Atelier", "Atelier.pdf", [&fen](TDC& dc) {
    PageAtelier(fen.nomFichier, fen.GetListeImage(), fen.GetListeLiaison(), dc);
  });
}

bool ImprimeProgramme(TFenPrinc& fen) {
  // Without its window there is no programme to lay out: nothing is printed and the answer is
  // false.
  if (!fen.pFenProg) return false;
  return ImprimePage(&fen, "KAV : Programmation", "Programmation.pdf",
                     [&fen](TDC& dc) { PageProgramme(*fen.pFenProg, dc); });
}

// The history window prints itself through Imprime; a null window gives false before the call.
bool ImprimeHistorique(TFenPrinc& fen) { return fen.pFenHisto && fen.pFenHisto->Imprime(); }

bool ImprimeMachines(TFenPrinc& fen) {
  if (!fen.pFenMach) return false;
  // Set after the null test, so the early return cannot leave the wait cursor on; the result is
  // held in fait so that the arrow comes back before returning.
  fen.SetCursor(fen.hCurseurAttente);
  const bool fait = ImprimePage(&fen, "KAV : Machines", "Machines.pdf",
                                [&fen](TDC& dc) { PageMachines(*fen.pFenMach, dc); });
  fen.SetCursor(fen.hCurseurFleche);
  return fait;
}

// The menu commands ignore the result.
void TFenPrinc::Trt_Imp_Atelier() { ImprimeAtelier(*this); }
void TFenPrinc::Trt_Imp_Programme() { ImprimeProgramme(*this); }
void TFenPrinc::Trt_Imp_Historique() { ImprimeHistorique(*this); }
void TFenPrinc::Trt_Imp_Machines() { ImprimeMachines(*this); }

/*
 * Exports one window of the program as a picture, a PDF page or CSV text. The active window is
 * first matched to a TypeExport by climbing its chain of parents, and that value then selects the
 * file name, the data, the capture or the page. The functions keep no state of their own: they
 * read the main window and its child windows at the moment of the call.
 */
#include "editor/exports.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include "clock/fentemps.h"
#include "editor/menu.h"
#include "engine/tresor.h"
#include "planning/tfenprog.h"
#include "platform/capture.h"
#include "platform/fichier.h"
#include "platform/imprimante.h"
#include "reports/bilan.h"
#include "reports/impression.h"
#include "reports/tfenhist.h"
#include "reports/tfenmach.h"
#include "reports/tfentresor.h"
#include "simulation/export.h"

namespace {

// The window itself counts as inside. A null `cadre` matches nothing, since the loop stops before
// comparing null.
bool Dans(TWindow* w, TWindow* cadre) {
  for (; w; w = w->Parent)
    if (w == cadre) return true;
  return false;
}

}  // namespace

TypeExport TypeExportActif(TFenPrinc& fen, TWindow* active) {
  if (Dans(active, fen.pFenMereProg)) return TypeExport::Programme;
  if (Dans(active, fen.pFenHisto) || Dans(active, fen.pFenTresor)) return TypeExport::Historique;
  if (Dans(active, fen.pFenMach)) return TypeExport::Machines;
  if (Dans(active, fen.pFenMereBilan)) return TypeExport::Bilan;
  return TypeExport::Atelier;
}

const char* NomExport(TypeExport type) {
  switch (type) {
    case TypeExport::Programme: return "programme";
    case TypeExport::Historique: return "tresorerie";
    case TypeExport::Machines: return "machines";
    case TypeExport::Bilan: return "bilan";
    default: return "atelier";
  }
}

std::string CsvDe(TFenPrinc& fen, TypeExport type) {
  // Without a clock window the data is taken at time 0.
  const int t = fen.pFenTemps ? fen.pFenTemps->GetTemps() : 0;
  switch (type) {
    case TypeExport::Programme: return CsvProgramme(*fen.pProgramme);
    case TypeExport::Historique: {
      TresorStruct ts{};
      fen.tresor.GetTresorStruct(ts);
      return CsvTresorerie(fen.histo, t, ts.tresor);
    }
    case TypeExport::Machines: return CsvMachines(fen.listeMachine, t);
    default: break;
  }
  // A shown snapshot at time 0 counts as none. That case and the workshop both go on to a balance
  // computed here from the current source.
  TBilan* montre = fen.pFenMereBilan ? fen.pFenMereBilan->GetPFenBilan()->GetBilan() : nullptr;
  if (type == TypeExport::Bilan && montre && montre->GetTemps() != 0) return CsvBilan(*montre);
  TBilan courant;
  courant.MisAJour(fen.GetSourceBilan());
  return CsvBilan(courant);
}

bool ExportePng(TFenPrinc& fen, TypeExport type, const std::string& chemin) {
  switch (type) {
    case TypeExport::Programme: return CaptureFenetre(fen.pFenMereProg, chemin);
    // A click in the treasury window also leads here, so the picture is that of the history.
    case TypeExport::Historique: return CaptureFenetre(fen.pFenHisto, chemin);
    case TypeExport::Machines: return CaptureFenetre(fen.pFenMach, chemin);
    case TypeExport::Bilan: return CaptureFenetre(fen.pFenMereBilan, chemin);
    default:
      // The workshop alone, without the child windows over it.
      fen.UpdateWindow();
      return SavePng(fen.Surface(), chemin);
  }
}

bool ExportePdf(TFenPrinc& fen, TypeExport type, const std::string& chemin) {
  static const char* const documents[] = {"KAV : Atelier", "KAV : Programmation", "KAV : Historique",
                                          "KAV : Machines", "KAV : Bilan"};
  // The titles are indexed by the enum's value, so both must keep the same order: Machines is 3
  // and takes the fourth title.
  std::unique_ptr<TImprimante> pdf = TImprimante::SurPdf(chemin, documents[(int)type]);
  // Nothing has been drawn yet; the caller reports the failure.
  if (!pdf) return false;
  TDC& dc = pdf->DC();
  switch (type) {
    case TypeExport::Programme: PageProgramme(*fen.pFenProg, dc); break;
    case TypeExport::Historique: PageHistorique(*fen.pFenHisto, dc); break;
    case TypeExport::Machines: PageMachines(*fen.pFenMach, dc); break;
    case TypeExport::Bilan: {
      // The whole drawing of the snapshot shown, as the pane draws it.
      TFenBilan* pane = fen.pFenMereBilan->GetPFenBilan();
      // The page keeps the drawing's proportions: 240 x 150 mm hold a logical page of 16 x 10.
      const int hauteur = std::max<int>(pane->CalculEtendue(), 1);
      // The page grows on one side until it is 16 x 10 around the drawing. With a width of 640, a
      // height of 800 gives 1280 x 800, and a height of 300 gives 640 x 400.
      const int largeurPage = std::max<int>(TFenMereBilan::LARGEUR, hauteur * 16 / 10);
      const int hauteurPage = std::max<int>(hauteur, TFenMereBilan::LARGEUR * 10 / 16);
      MappePage(dc, largeurPage, hauteurPage);
      // Titled as the frame is, with the instant of the snapshot: the pages of two weeks differ.
      TitrePage(dc, TFenMereBilan::LARGEUR, hauteur, fen.pFenMereBilan->GetCaption());
      pane->Paint(dc, false, RECT{0, 0, TFenMereBilan::LARGEUR, hauteur});
      break;
    }
    default: PageAtelier(fen.nomFichier, fen.GetListeImage(), fen.GetListeLiaison(), dc); break;
  }
  pdf->Termine();
  return true;
}

// Printing of the workshop, the programme, the history and the machine chart: one page each on the default printer,
// the logical page mapped onto 240 x 150 mm from 20 mm in, with its title just below it.
#pragma once
#include <functional>
#include <string>
#include "platform/tdc.h"

class TFenHisto;
class TFenMach;
class TFenProg;
class TListeImage;
class TListeLiaison;
class TWindow;

// Logical page of the workshop and of the charts.
enum : int {
  LARGEUR_PAGE_ATELIER = 800,
  HAUTEUR_PAGE_ATELIER = 600,
  LARGEUR_PAGE_GRAPHE = 1100,
  HAUTEUR_PAGE_GRAPHE = 600
};

// Maps the logical page (0, 0, largeur, hauteur) onto 240 x 150 mm of the device, 20 mm from the
// top-left corner of its printable area; text is centred, top-aligned.
void MappePage(TDC& dc, int largeur, int hauteur);
// The title in bold, centred, its top on the bottom edge of the logical page.
void TitrePage(TDC& dc, int largeur, int hauteur, const std::string& titre);

// Whole pages, drawn on the context of any page.
// The workshop: its stations and links, titled with the simulation file's name.
void PageAtelier(const char* nomFichier, TListeImage& images, TListeLiaison& liaisons, TDC& dc);
void PageProgramme(TFenProg& prog, TDC& dc);
void PageHistorique(TFenHisto& histo, TDC& dc);
void PageMachines(TFenMach& mach, TDC& dc);

// One document on the default printer (or the PDF file the user chooses when there is none):
// the page is drawn and the document ended. false when nothing was printed.
bool ImprimePage(TWindow* owner, const std::string& nomDocument, const std::string& nomPdf,
                 const std::function<void(TDC&)>& page);

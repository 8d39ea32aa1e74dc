/*
 * Lays out whole pages on a device context and sends them out as print jobs. Each page function
 * first maps a logical page onto the sheet, then writes the title and has the drawn objects or
 * windows paint themselves in logical units. They know nothing of the job, so the same page can go
 * to any context. ImprimePage supplies the job and calls the page function it is given on the
 * job's context.
 */
#include "reports/impression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/image.h"
#include "engine/liaison.h"
#include "foundation/outil.h"
#include "planning/tfenprog.h"
#include "platform/imprimante.h"
#include "reports/tfenhist.h"
#include "reports/tfenmach.h"

// The mode comes first because the window and viewport extents count only in a scalable mode. Each
// axis has its own scale: a chart puts 1100 units on 240 mm across but 600 on 150 mm down.
void MappePage(TDC& dc, int largeur, int hauteur) {
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetTextAlign(TA_CENTER | TA_TOP);
  const int mmX = dc.GetDeviceCaps(HORZSIZE), mmY = dc.GetDeviceCaps(VERTSIZE);
  // Whole pixels per millimetre, as the page is laid out in millimetres.
  const int parMmX = mmX > 0 ? dc.GetDeviceCaps(HORZRES) / mmX : 1;
  // A device that reports no size counts as one pixel per millimetre, which avoids a division by
  // zero.
  const int parMmY = mmY > 0 ? dc.GetDeviceCaps(VERTRES) / mmY : 1;
  dc.SetWindowExt(largeur, hauteur);
  dc.SetViewportExt(240 * parMmX, 150 * parMmY);
  dc.SetViewportOrg(20 * parMmX, 20 * parMmY);
}

void TitrePage(TDC& dc, int largeur, int hauteur, const std::string& titre) {
  // Relies on the centred, top-aligned text set by MappePage, so the mapping must be done first.
  Font.Select(dc, GRAS);
  dc.TextOut(largeur / 2, hauteur, titre);
}

void PageAtelier(const char* nomFichier, TListeImage& images, TListeLiaison& liaisons, TDC& dc) {
  // A workshop that reaches beyond 800 x 600 gets a larger logical page, in the same proportions,
  // so that it fits the sheet and stays clear of the title below.
  const RECT e = EtendueAtelier(images, liaisons);
  const double l0 = LARGEUR_PAGE_ATELIER, h0 = HAUTEUR_PAGE_ATELIER;
  // Never below 1, so a small workshop is not enlarged. One reaching 1000 x 600 gives 1.25, hence
  // a page of 1000 x 750.
  const double echelle = std::max({1.0, e.right / l0, e.bottom / h0});
  const int largeur = (int)std::ceil(l0 * echelle), hauteur = (int)std::ceil(h0 * echelle);
  MappePage(dc, largeur, hauteur);
  Brush.Select(dc, GRIS_CLAIR);
  dc.Rectangle(0, 0, largeur, hauteur);
  char titre[160];
  std::snprintf(titre, sizeof titre, "Atelier : %s", nomFichier);
  TitrePage(dc, largeur, hauteur, titre);
  // Parameters rather than running values, no connection points; links over the stations.
  PourChaque<TImage>(images, [&](TImage* im) { im->PaintImage(dc, 0, 1); });
  PourChaque<TLiaison>(liaisons, [&](TLiaison* l) { l->PaintLiaison(dc, 1); });
}

void PageProgramme(TFenProg& prog, TDC& dc) {
  MappePage(dc, LARGEUR_PAGE_GRAPHE, HAUTEUR_PAGE_GRAPHE);
  TitrePage(dc, LARGEUR_PAGE_GRAPHE, HAUTEUR_PAGE_GRAPHE, "Programmation : " + prog.GetProgramme()->nomFichier);
  prog.Print(dc, RECT{0, 0, LARGEUR_PAGE_GRAPHE, HAUTEUR_PAGE_GRAPHE}, 1);
}

void PageHistorique(TFenHisto& histo, TDC& dc) {
  MappePage(dc, LARGEUR_PAGE_GRAPHE, HAUTEUR_PAGE_GRAPHE);
  TitrePage(dc, LARGEUR_PAGE_GRAPHE, HAUTEUR_PAGE_GRAPHE, "Historique de trésorerie");
  histo.Print(dc, RECT{0, 0, LARGEUR_PAGE_GRAPHE, HAUTEUR_PAGE_GRAPHE}, 1);
}

void PageMachines(TFenMach& mach, TDC& dc) {
  MappePage(dc, LARGEUR_PAGE_GRAPHE, HAUTEUR_PAGE_GRAPHE);
  TitrePage(dc, LARGEUR_PAGE_GRAPHE, HAUTEUR_PAGE_GRAPHE, "Occupation Machines");
  mach.Print(dc, RECT{0, 0, LARGEUR_PAGE_GRAPHE, HAUTEUR_PAGE_GRAPHE}, 1);
}

bool ImprimePage(TWindow* owner, const std::string& nomDocument, const std::string& nomPdf,
                 const std::function<void(TDC&)>& page) {
  std::unique_ptr<TImprimante> job = TImprimante::Ouvre(owner, nomDocument, nomPdf);
  // Without a job the page function is never called.
  if (!job) return false;
  page(job->DC());
  job->Termine();
  return true;
}

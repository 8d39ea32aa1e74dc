// The printer: one-page documents on the system's default printer or, when there is none and the
// user agrees, in a PDF file. Pages are drawn through the document's device context.
#pragma once
#include <memory>
#include <string>
#include "platform/gdi.h"
#include "platform/tdc.h"

class TWindow;

// Where documents go. The program asks the printing system; tests say that there is no printer,
// or give a PDF file that stands for the default printer, so that nothing reaches a real printer.
enum class TSourceImprimante { Systeme, Aucune, Fichier };
void SetSourceImprimante(TSourceImprimante source, const std::string& fichierPdf = {});

// The default printer's name (the file's path for the test source); empty when there is none.
std::string ImprimanteParDefaut();

class TImprimante {
 public:
  // Starts a document of one page under that name on the default printer. Without a printer the
  // user is told and may choose a PDF file instead (nomPdf: the file name offered). Null when
  // nothing is to be printed: no printer and no file chosen, or a printer or file that cannot be
  // written (the user has been told).
  static std::unique_ptr<TImprimante> Ouvre(TWindow* owner, const std::string& nomDocument,
                                            const std::string& nomPdf);
  // A document in that PDF file, on an A4 landscape page; null when the file cannot be written.
  static std::unique_ptr<TImprimante> SurPdf(const std::string& chemin, const std::string& nomDocument);
  // A page in memory of largeur x hauteur pixels standing for largeurMm x hauteurMm.
  static std::unique_ptr<TImprimante> SurImage(int largeur, int hauteur, int largeurMm, int hauteurMm);

  ~TImprimante();  // ends the page and the document
  TImprimante(const TImprimante&) = delete;
  TImprimante& operator=(const TImprimante&) = delete;

  TDC& DC();
  // Ends the page and the document; the context is gone afterwards.
  void Termine();
  // The page in memory of SurImage, once ended (an empty bitmap for the other documents).
  TBitmap Page() const;

  struct Impl;

 private:
  explicit TImprimante(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> d;
};

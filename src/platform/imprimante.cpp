/*
 * Opens print jobs and hands the caller a drawing context for one of three devices: a printer, a
 * PDF file or an in-memory image. A file-wide setting chooses where jobs go, and the interactive
 * opening falls back to a PDF chosen by the user when that setting yields no printer name. The
 * factories prepare the device first and make the context on it last. The caller then draws and
 * ends the job, explicitly or by destroying it; an image's pixels can be read only after that end.
 */
#include "platform/imprimante.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cctype>
#include <cmath>

#include "platform/qt_bridge.h"
#include "platform/ui.h"

namespace {

TSourceImprimante source = TSourceImprimante::Systeme;
std::string fichierSource;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Case is ignored, so "PLAN.PDF" passes. The cast to unsigned char is needed because tolower is
// undefined for negative values, which accented bytes may give.
bool FinitEnPdf(const std::string& s) {
  if (s.size() < 4) return false;
  std::string fin = s.substr(s.size() - 4);
  for (char& c : fin) c = (char)std::tolower((unsigned char)c);
  return fin == ".pdf";
}

// The file must be writable before a device is begun on it: a device that cannot open its file
// would take the drawing and silently produce nothing.
bool PeutEcrire(const std::string& chemin) {
  // Not a mere test: it creates a missing file and empties an existing one, so any question about
  // overwriting must come before it.
  QFile f(Q(chemin));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  f.close();
  return true;
}

QPageLayout PaysageA4() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

}  // namespace

void SetSourceImprimante(TSourceImprimante s, const std::string& fichierPdf) {
  source = s;
  fichierSource = fichierPdf;
}

// An empty result means no printer. It also arises when the source is a file whose path is empty,
// and Ouvre then proposes a PDF.
std::string ImprimanteParDefaut() {
  switch (source) {
    case TSourceImprimante::Aucune: return {};
    case TSourceImprimante::Fichier: return fichierSource;
    case TSourceImprimante::Systeme: break;
  }
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  return info.isNull() ? std::string() : info.printerName().toStdString();
}

// A job fills one of the three devices. The context stays last, since members are destroyed in
// reverse order and it must go before the device it draws on.
struct TImprimante::Impl {
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPdfWriter> pdf;
  std::unique_ptr<QImage> image;
  std::unique_ptr<TDC> dc;
};

TImprimante::TImprimante(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

TImprimante::~TImprimante() { Termine(); }

// Valid only until Termine, which destroys the context.
TDC& TImprimante::DC() { return *d->dc; }

// May be called again, as the destructor does: resetting an empty pointer does nothing.
void TImprimante::Termine() {
  // The context's painter ends the page and the document.
  d->dc.reset();
}

TBitmap TImprimante::Page() const {
  // While the context lives the page may be unfinished, so an empty bitmap is returned, as for a
  // job that is not on an image.
  if (!d->image || d->dc) return TBitmap(0, 0);
  TBitmap b(d->image->width(), d->image->height());
  CopieImage(*d->image, b);
  return b;
}

std::unique_ptr<TImprimante> TImprimante::SurPdf(const std::string& chemin, const std::string& nomDocument) {
  if (!PeutEcrire(chemin)) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->pdf = std::make_unique<QPdfWriter>(Q(chemin));
  impl->pdf->setTitle(Q(nomDocument));
  impl->pdf->setCreator(QStringLiteral("KAV"));
  impl->pdf->setResolution(300);
  impl->pdf->setPageLayout(PaysageA4());
  impl->dc = MakeDeviceDC(impl->pdf.get());
  return std::unique_ptr<TImprimante>(new TImprimante(std::move(impl)));
}

std::unique_ptr<TImprimante> TImprimante::SurImage(int largeur, int hauteur, int largeurMm, int hauteurMm) {
  // The millimetres are divisors below, so zero must be refused here.
  if (largeur <= 0 || hauteur <= 0 || largeurMm <= 0 || hauteurMm <= 0) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->image = std::make_unique<QImage>(largeur, hauteur, QImage::Format_RGB32);
  impl->image->fill(Qt::white);
  // Dots per metre such that the image reports exactly the millimetres asked for.
  impl->image->setDotsPerMeterX((int)std::ceil(largeur * 1000.0 / largeurMm));
  // For example, 1000 rows over 297 mm give 3367.003, rounded up to 3368.
  impl->image->setDotsPerMeterY((int)std::ceil(hauteur * 1000.0 / hauteurMm));
  impl->dc = MakeDeviceDC(impl->image.get());
  return std::unique_ptr<TImprimante>(new TImprimante(std::move(impl)));
}

// Null means cancelled or failed; a failure has already been shown to the user, so the caller need
// not report it.
std::unique_ptr<TImprimante> TImprimante::Ouvre(TWindow* owner, const std::string& nomDocument,
                                                const std::string& nomPdf) {
  const std::string imprimante = ImprimanteParDefaut();
  if (imprimante.empty()) {
    if (MessageBox(owner,
                   "Aucune imprimante par défaut n'est installée.\nEnregistrer le document dans un fichier PDF ?",
                   nomDocument, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
      return nullptr;
    std::string chemin = nomPdf;
    if (!Ui().GetFileName(owner, true, "Enregistrer le document en PDF", TFileFilter{"Document PDF", "*.pdf", {}},
                          chemin))
      return nullptr;
    // Done before the existence check, so that the question concerns the name really written:
    // "plan" is checked as "plan.pdf".
    if (!FinitEnPdf(chemin)) chemin += ".pdf";
    // The dialog does not ask; an earlier document is not lost without a word.
    if (QFile::exists(Q(chemin)) &&
        MessageBox(owner, "Ecraser le fichier ?", nomDocument, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
      return nullptr;
    auto job = SurPdf(chemin, nomDocument);
    if (!job) MessageBox(owner, "Impossible d'écrire le fichier\n" + chemin, nomDocument, MB_OK | MB_ICONEXCLAMATION);
    return job;
  }

  auto impl = std::make_unique<Impl>();
  if (source == TSourceImprimante::Fichier) {
    // A stand-in for a printer set to A4 landscape, writing into the test's file.
    if (!PeutEcrire(imprimante)) {
      MessageBox(owner, "Impossible d'imprimer sur " + imprimante, nomDocument, MB_OK | MB_ICONEXCLAMATION);
      return nullptr;
    }
    impl->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impl->printer->setOutputFormat(QPrinter::PdfFormat);
    impl->printer->setOutputFileName(Q(imprimante));
    impl->printer->setPageLayout(PaysageA4());
  } else {
    // Paper and orientation are the printer's own settings.
    impl->printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  }
  impl->printer->setDocName(Q(nomDocument));
  impl->printer->setCreator(QStringLiteral("KAV"));
  impl->dc = MakeDeviceDC(impl->printer.get());
  // Checked once the context is made on the printer, and before the caller can draw on it.
  if (impl->printer->printerState() == QPrinter::Error || impl->printer->printerState() == QPrinter::Aborted) {
    impl->dc.reset();
    MessageBox(owner, "Impossible d'imprimer sur " + imprimante, nomDocument, MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  return std::unique_ptr<TImprimante>(new TImprimante(std::move(impl)));
}

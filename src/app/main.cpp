// Program entry of both editions: KAV_EDITION (1 teacher, 2 student) and KAV_PROGRAMME are set
// by the build, one executable each.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/ligne_commande.h"
#include "app/optimisation.h"
#include "editor/menu.h"
#include "platform/capture.h"
#include "platform/qt_ui.h"

int main(int argc, char** argv) {
  LigneDeCommande ligne;
  std::string message;
  if (LitLigneDeCommande(std::vector<std::string>(argv + 1, argv + argc), ligne, message) != 0) {
    std::fprintf(stderr, "%s : %s\n%s« %s --help » décrit toutes les options.\n", KAV_PROGRAMME, message.c_str(),
                 UsageLigneDeCommande(KAV_PROGRAMME).c_str(), KAV_PROGRAMME);
    return 2;
  }
  if (ligne.action == LigneDeCommande::Aide) {
    std::fputs(AideLigneDeCommande(KAV_PROGRAMME).c_str(), stdout);
    return 0;
  }
  if (ligne.action == LigneDeCommande::Version) {
    std::printf("%s %s\n", KAV_PROGRAMME, KAV_VERSION);
    return 0;
  }
  // The batch run needs no display, nor the toolkit's application.
  if (ligne.action == LigneDeCommande::Batch) return BatchMain(ligne.batch);
  if (ligne.action == LigneDeCommande::Optimiser) return OptimiseMain(ligne.optimiseur);
  // The toolkit gets the program's name only: the command line is read above, once.
  int argcQt = 1;
  QApplication qapp(argcQt, argv);
  QApplication::setApplicationName("KAV");
  QApplication::setApplicationVersion(KAV_VERSION);
  // Ties the windows to the desktop entry (its name and icon in task bars).
  QGuiApplication::setDesktopFileName(KAV_PROGRAMME);

  TQtUi ui;
  SetUi(&ui);

  // The file dialogs give full paths, and so the captions and `nomFichier` hold them: a name
  // from the command line is made full too.
  std::vector<std::string> fichiers;
  for (const std::string& f : ligne.fichiers)
    fichiers.push_back(QFile::encodeName(QDir::cleanPath(QFileInfo(QFile::decodeName(f.c_str())).absoluteFilePath()))
                           .toStdString());
  const int fermerApres = ligne.fermerApres;
  const std::string& capture = ligne.capture;
  TApp app("V.U.Z.", KAV_EDITION);
  QTimer::singleShot(0, [&app, fichiers] {
    auto* fen = dynamic_cast<TFenPrinc*>(app.MainWindow.get());
    if (!fen || fichiers.empty()) return;
    if (fichiers.size() == 1) OuvreFichierSeul(*fen, fichiers[0]);
    else OuvreFichiersDeLaLigne(*fen, fichiers[0], fichiers[1]);
  });
  if (fermerApres >= 0) {
    QTimer::singleShot(fermerApres, [&app, capture] {
      TWindow* w = app.MainWindow.get();
      if (!w) return;
      if (!capture.empty()) CaptureFenetre(w, capture);
      std::printf("%s\n", w->GetCaption().c_str());
      for (TWindow* c : w->Children())
        std::printf("  %s%s\n", c->GetCaption().c_str(), c->IsWindowVisible() ? "" : " (cachée)");
      std::fflush(stdout);
      TApplication::Quitte();
    });
  }
  return app.Run();
}

// Program entry: the teacher edition of the workshop simulator.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/ligne_commande.h"
#include "editor/menu.h"
#include "platform/capture.h"
#include "platform/qt_ui.h"

int main(int argc, char** argv) {
  bool batch = false;
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--batch") || !std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h") ||
        !std::strcmp(argv[i], "--version"))
      batch = true;
  // The batch run needs no display, nor the toolkit's application.
  if (batch) return BatchMain(argc, argv);
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("KAV");

  TQtUi ui;
  SetUi(&ui);

  // kav [FICHIER.kav [FICHIER.prg]]; --fermer-apres MS reports the windows that came up, then
  // closes without asking (scripts, tests); --capture FICHIER.png saves a picture first.
  std::vector<std::string> fichiers;
  int fermerApres = -1;
  std::string capture;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--fermer-apres") && i + 1 < argc) fermerApres = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--capture") && i + 1 < argc) capture = argv[++i];
    else if (argv[i][0] == '-') {
      std::fprintf(stderr, "kav : argument inattendu : %s\n\n%s", argv[i], UsageBatch().c_str());
      return 2;
    } else fichiers.push_back(argv[i]);
  }
  if (fichiers.size() > 2) {
    std::fprintf(stderr, "kav : trop de fichiers\n\n%s", UsageBatch().c_str());
    return 2;
  }

  TApp app("V.U.Z.");
  QTimer::singleShot(0, [&app, fichiers] {
    if (auto* fen = dynamic_cast<TFenPrinc*>(app.MainWindow.get()); fen && !fichiers.empty())
      OuvreFichiersDeLaLigne(*fen, fichiers[0], fichiers.size() > 1 ? fichiers[1] : std::string());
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

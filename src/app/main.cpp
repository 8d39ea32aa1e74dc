// Program entry: the teacher edition of the workshop simulator.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/menu.h"
#include "platform/qt_ui.h"
#include "platform/capture.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("KAV");
  TQtUi ui;
  SetUi(&ui);

  // --fermer-apres MS: report the windows that came up, then close without asking (scripts, tests).
  // --capture FICHIER.png: with --fermer-apres, saves a picture of the main window first.
  int fermerApres = -1;
  std::string capture;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--fermer-apres") && i + 1 < argc) fermerApres = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--capture") && i + 1 < argc) capture = argv[++i];
  }

  TApp app("V.U.Z.");
  if (fermerApres >= 0) {
    QTimer::singleShot(fermerApres, [&app, capture] {
      TWindow* w = app.MainWindow.get();
      if (!w) return;
      if (!capture.empty()) CaptureFenetre(w, capture);
      std::printf("%s\n", w->GetCaption().c_str());
      for (TWindow* c : w->Children())
        std::printf("  %s%s\n", c->GetCaption().c_str(), c->IsWindowVisible() ? "" : " (cachée)");
      std::fflush(stdout);
      QApplication::quit();
    });
  }
  return app.Run();
}

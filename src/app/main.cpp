// The window program of both editions, which the light programs kav and kav-etudiant become
// (app/lanceur.cpp): the edition (1 teacher, 2 student) and the program's name come from them.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/ligne_commande.h"
#include "editor/menu.h"
#include "platform/capture.h"
#include "platform/qt_ui.h"

int main(int argc, char** argv) {
  // The edition and the name of the light program that handed over (app/lanceur.cpp); run
  // directly, the teacher's.
  const char* edition = std::getenv("KAV_EDITION");
  const int simulMode = edition && std::strcmp(edition, "2") == 0 ? 2 : 1;
  const char* nom = std::getenv("KAV_PROGRAMME");
  const std::string programme = nom && *nom ? nom : (simulMode == 2 ? "kav-etudiant" : "kav");
  // The light program has checked the command line and run what needs no window.
  LigneDeCommande ligne;
  std::string message;
  if (LitLigneDeCommande(std::vector<std::string>(argv + 1, argv + argc), ligne, message) != 0 ||
      ligne.action != LigneDeCommande::Fenetre) {
    std::fprintf(stderr, "%s : %s\n", programme.c_str(), message.c_str());
    return 2;
  }
  // The toolkit gets the program's name only: the command line is read above, once.
  int argcQt = 1;
  QApplication qapp(argcQt, argv);
  QApplication::setApplicationName("KAV");
  QApplication::setApplicationVersion(KAV_VERSION);
  // Ties the windows to the desktop entry (its name and icon in task bars).
  QGuiApplication::setDesktopFileName(QString::fromStdString(programme));

  TQtUi ui;
  SetUi(&ui);

  // The file dialogs give full paths, and so the captions and `nomFichier` hold them: a name
  // from the command line is made full too.
  std::vector<std::string> fichiers;
  for (const std::string& f : ligne.fichiers)
    fichiers.push_back(
        QFile::encodeName(QDir::cleanPath(QFileInfo(QFile::decodeName(f.c_str())).absoluteFilePath())).toStdString());
  const int fermerApres = ligne.fermerApres;
  const std::string& capture = ligne.capture;
  TApp app("V.U.Z.", simulMode);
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

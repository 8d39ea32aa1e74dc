// Prints the MIME type the desktop's database gives each file, as file managers and file dialogs
// see it (XDG_DATA_DIRS chooses the database):
//   kav_type_mime FICHIER...
#include <QCoreApplication>
#include <QMimeDatabase>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QMimeDatabase db;
  for (int i = 1; i < argc; ++i)
    std::printf("%s\n", qPrintable(db.mimeTypeForFile(QString::fromLocal8Bit(argv[i])).name()));
  return 0;
}

// Program entry: the teacher edition of the workshop simulator.
#include <QApplication>

#include "editor/menu.h"
#include "platform/qt_ui.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("KAV");
  TQtUi ui;
  SetUi(&ui);
  TApp app("V.U.Z.");
  return app.Run();
}

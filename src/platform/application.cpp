#include "platform/application.h"

#include <QApplication>

#include "platform/window.h"

TApplication::TApplication(const char* name) : Name(name ? name : "") {}

TApplication::~TApplication() = default;

int TApplication::Run() {
  InitMainWindow();
  if (!MainWindow || !MainWindow->Create()) return 1;
  MainWindow->Show(SW_SHOW);
  int r = QApplication::exec();
  MainWindow.reset();
  return r;
}

void TApplication::ProcessMessages() { QApplication::processEvents(); }

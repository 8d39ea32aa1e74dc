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

// The toolkit's quit asks every shown window to close first: the main window would ask its
// question. Leaving the loop does not.
void TApplication::Quitte(int status) { QCoreApplication::exit(status); }

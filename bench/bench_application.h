// Text and windows need the toolkit, hence one application for the benchmarks (offscreen).
#pragma once
#include <QApplication>
#include <cstdlib>

// The application is never destroyed: from a static, its destructor would run after the
// toolkit's own statics are gone, and crash at exit.
inline void ApplicationBench() {
  static QApplication* app = nullptr;
  if (app) return;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char nom[] = "kav_bench";
  static char* argv[] = {nom, nullptr};
  app = new QApplication(argc, argv);
}

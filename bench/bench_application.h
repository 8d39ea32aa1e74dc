// Text and windows need the toolkit, hence one application for the benchmarks (offscreen).
#pragma once
#include <QApplication>
#include <cstdlib>
#include <memory>

inline void ApplicationBench() {
  static std::unique_ptr<QApplication> app;
  if (app) return;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char nom[] = "kav_bench";
  static char* argv[] = {nom, nullptr};
  app = std::make_unique<QApplication>(argc, argv);
}

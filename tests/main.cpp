// Test entry: a toolkit application on the offscreen platform and the scripted user.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/imprimante.h"
#include "platform/scripted_ui.h"
#include "support/ui_script.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // No test may reach a real printer: the ones that print choose their own stand-in.
  SetSourceImprimante(TSourceImprimante::Aucune);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ScriptedUiEnvironment);
  return RUN_ALL_TESTS();
}

// Test entry: a toolkit application on the offscreen platform and the scripted user.
#include <gtest/gtest.h>
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/imprimante.h"
#include "platform/reglages.h"
#include "platform/scripted_ui.h"
#include "support/ui_script.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // No test may touch the user's own settings, nor may the programs the tests run: a folder of
  // the run's own, for this process and its children.
  std::string modele = (std::filesystem::temp_directory_path() / "kav-reglages-XXXXXX").string();
  const char* reglages = mkdtemp(modele.data());
  if (!reglages) return 1;
  setenv("XDG_CONFIG_HOME", reglages, 1);
  QApplication app(argc, argv);
  PlaceReglages(reglages);
  // No test may reach a real printer: the ones that print choose their own stand-in.
  SetSourceImprimante(TSourceImprimante::Aucune);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ScriptedUiEnvironment);
  const int r = RUN_ALL_TESTS();
  std::error_code e;
  std::filesystem::remove_all(reglages, e);
  return r;
}

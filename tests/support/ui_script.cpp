#include "support/ui_script.h"

#include "platform/ui.h"

TScriptedUi& ScriptedUi() {
  static TScriptedUi ui;
  return ui;
}

namespace {
// Clears the script before each test so that answers never leak from one test to the next.
class ClearScript : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ScriptedUi().Clear(); }
};
}  // namespace

void ScriptedUiEnvironment::SetUp() {
  SetUi(&ScriptedUi());
  ::testing::UnitTest::GetInstance()->listeners().Append(new ClearScript);
}

// The scripted user shared by every test; each test starts with an empty script.
#pragma once
#include <gtest/gtest.h>

#include "platform/scripted_ui.h"

TScriptedUi& ScriptedUi();

class ScriptedUiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
};

#pragma once
// The whole program in one test process: a fresh install root and every
// library's windows registered, as main() registers them.
#include "app/every_window.h"
#include "core/globals.h"
#include "data/install.h"
#include "scripted_desktop.h"
#include "temp_root.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <gtest/gtest.h>

// No window, the globals at their process start values, every window class
// reachable by name.
inline void StartProcessWithEveryWindow() {
  forms::resetForTests();
  ResetGlobals();
  RegisterEveryWindow();
}

class WholeProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setup::Install(root.path()).ok);
    StartProcessWithEveryWindow();
    forms::setLastFormHandler([this] { ++ended; });
  }
  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();
  }

  TempRoot root;
  int ended = 0;  // times the last window went
  ScriptedDesktop desk;
  VirtualScheduler clock;
};

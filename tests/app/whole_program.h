#pragma once
// The whole program in one test process: a fresh install root and every
// library's windows registered, as main() registers them.
#include "app/every_window.h"
#include "core/globals.h"
#include "core/system.h"
#include "data/install.h"
#include "rulers/menu/instrument_windows.h"
#include "scripted_desktop.h"
#include "temp_root.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// No window, the globals at their process start values, every window class
// reachable by name.
inline void StartProcessWithEveryWindow() {
  forms::resetForTests();
  ResetGlobals();
  RegisterEveryWindow();
}

// Every registered window class, in the order a walk over all of them loads
// them: the Teacher Corner and the twenty instrument windows first (they set
// up the shared account rows the others read), then the rest by name.
inline std::vector<QString> EveryWindowInLoadOrder() {
  std::vector<QString> names = {QStringLiteral("frmTeacherCorner")};
  for (const menu::InstrumentWindow& w : menu::InstrumentWindows()) names.push_back(QString::fromLatin1(w.form));
  for (const QString& name : forms::registeredNames())
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  return names;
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
  // Main, then a click on the splash: the home window is up. Returns it.
  Form* startAtTheHomeWindow() {
    if (!Main()) return nullptr;
    Form* splash = forms::find(QStringLiteral("frmSplashMeasure"));
    if (!splash) return nullptr;
    QTest::mouseClick(splash, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    Form* home = forms::find(QStringLiteral("frmEnglishRulerLevel4"));
    return home && home->isVisible() ? home : nullptr;
  }

  TempRoot root;
  int ended = 0;  // times the last window went
  ScriptedDesktop desk;
  VirtualScheduler clock;
};

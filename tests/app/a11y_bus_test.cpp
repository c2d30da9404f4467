// What a screen reader meets, on a real X server with the desktop's
// accessibility bus: the scenarios of a11y_under_x. Without Xvfb or the
// bus's packages (dbus-daemon, at-spi2-core) they are skipped, with the
// reason; where TAVORIN_REQUIRE_X is set they fail instead.
#include "a11y_bus.h"
#include "x_display.h"

#include <gtest/gtest.h>

TEST(OnTheAccessibilityBus, AScreenReaderMeetsTheProgram) {
  const xtest::TestTempFolder temp;  // the bus's folder too goes with the test
  const a11ybus::AccessibilityBus bus;
  if (!bus.failure().isEmpty()) TAVORIN_SKIP_WITHOUT_X(bus.failure().toStdString());
  xtest::RunUnderX(QStringLiteral(A11Y_UNDER_X), {.environment = bus.environment()});
}

// What a screen reader hears first, with a window manager framing and
// activating the windows too.
TEST(OnTheAccessibilityBus, WhatIsHeardFirstUnderAWindowManager) {
  const xtest::TestTempFolder temp;
  const a11ybus::AccessibilityBus bus;
  if (!bus.failure().isEmpty()) TAVORIN_SKIP_WITHOUT_X(bus.failure().toStdString());
  auto environment = bus.environment();
  environment.emplace_back(QStringLiteral("GTEST_FILTER"), QStringLiteral("HeardFirstOnTheBus.*"));
  xtest::RunUnderX(QStringLiteral(A11Y_UNDER_X), {.windowManager = true, .environment = environment});
}

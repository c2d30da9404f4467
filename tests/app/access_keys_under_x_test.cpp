// Access keys typed as a keyboard sends them: the scenarios of
// access_keys_under_x, on a bare server and under a window manager, each with
// and without a screen reader's listener registered for keys on the
// accessibility bus (the toolkit then hands every key round the bus before
// the program has it). Without Xvfb, openbox or the bus's packages they are
// skipped, with the reason; where TAVORIN_REQUIRE_X is set they fail instead.
#include "a11y_bus.h"
#include "x_display.h"

#include <gtest/gtest.h>

namespace {

void runWithAListener(bool windowManager) {
  const xtest::TestTempFolder temp;  // the bus's folder too goes with the test
  const a11ybus::AccessibilityBus bus;
  if (!bus.failure().isEmpty()) TAVORIN_SKIP_WITHOUT_X(bus.failure().toStdString());
  xtest::RunUnderX(QStringLiteral(ACCESS_KEYS_UNDER_X), {.windowManager = windowManager, .environment = bus.environment()});
}

}  // namespace

TEST(AccessKeysUnderX, OnABareServer) { xtest::RunUnderX(QStringLiteral(ACCESS_KEYS_UNDER_X)); }

TEST(AccessKeysUnderX, OnABareServerWithAListenerOnTheBus) { runWithAListener(false); }

TEST(AccessKeysUnderX, UnderAWindowManager) { xtest::RunUnderX(QStringLiteral(ACCESS_KEYS_UNDER_X), {.windowManager = true}); }

TEST(AccessKeysUnderX, UnderAWindowManagerWithAListenerOnTheBus) { runWithAListener(true); }

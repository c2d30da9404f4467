// The whole program on a real X server: the scenarios of app_under_x, on a
// bare server and under a window manager on a small (800 x 600) screen.
// Without Xvfb, or without openbox for the second, they are skipped.
#include "x_display.h"

#include <gtest/gtest.h>

TEST(UnderX, OnABareServer) { xtest::RunUnderX(QStringLiteral(APP_UNDER_X)); }

TEST(UnderX, UnderAWindowManagerOnASmallScreen) {
  xtest::RunUnderX(QStringLiteral(APP_UNDER_X), {.screen = QSize(800, 600), .windowManager = true});
}

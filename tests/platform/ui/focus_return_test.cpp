// The keyboard focus comes back to the window under a modal one when that
// closes. Only a real window system shows it (offscreen, nobody takes the
// focus away), so this test starts its own X server and runs the scenarios of
// ui_focus_under_x on it. Without Xvfb it is skipped (it fails where
// TAVORIN_REQUIRE_X is set).
#include "x_display.h"

#include <gtest/gtest.h>

TEST(FocusReturn, TheOwnerHasTheFocusAfterAModalWindowOrAMessageCloses) {
  xtest::RunUnderX(QStringLiteral(FOCUS_UNDER_X));
}

// The report window on a real X server: the scenarios of report_under_x, on
// a bare server and under a window manager, each with and without a screen
// reader's listener registered for keys on the accessibility bus (the toolkit
// then hands every key round the bus before the program has it). Without
// Xvfb, openbox or the bus's packages they are skipped, with the reason;
// where TAVORIN_REQUIRE_X is set they fail instead.
#include "with_a_key_listener.h"
#include "x_display.h"

#include <gtest/gtest.h>

TEST(TheReportUnderX, OnABareServer) { xtest::RunUnderX(QStringLiteral(REPORT_UNDER_X)); }

TEST(TheReportUnderX, OnABareServerWithAListenerOnTheBus) { RunUnderXWithAKeyListener(QStringLiteral(REPORT_UNDER_X), false); }

TEST(TheReportUnderX, UnderAWindowManager) { xtest::RunUnderX(QStringLiteral(REPORT_UNDER_X), {.windowManager = true}); }

TEST(TheReportUnderX, UnderAWindowManagerWithAListenerOnTheBus) { RunUnderXWithAKeyListener(QStringLiteral(REPORT_UNDER_X), true); }

// Access keys typed as a keyboard sends them: the scenarios of
// access_keys_under_x, on a bare server and under a window manager, each with
// and without a screen reader's listener registered for keys on the
// accessibility bus (the toolkit then hands every key round the bus before
// the program has it). Without Xvfb, openbox or the bus's packages they are
// skipped, with the reason; where TAVORIN_REQUIRE_X is set they fail instead.
#include "with_a_key_listener.h"
#include "x_display.h"

#include <gtest/gtest.h>

TEST(AccessKeysUnderX, OnABareServer) { xtest::RunUnderX(QStringLiteral(ACCESS_KEYS_UNDER_X)); }

TEST(AccessKeysUnderX, OnABareServerWithAListenerOnTheBus) { RunUnderXWithAKeyListener(QStringLiteral(ACCESS_KEYS_UNDER_X), false); }

TEST(AccessKeysUnderX, UnderAWindowManager) { xtest::RunUnderX(QStringLiteral(ACCESS_KEYS_UNDER_X), {.windowManager = true}); }

TEST(AccessKeysUnderX, UnderAWindowManagerWithAListenerOnTheBus) { RunUnderXWithAKeyListener(QStringLiteral(ACCESS_KEYS_UNDER_X), true); }

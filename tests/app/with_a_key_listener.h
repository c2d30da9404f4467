#pragma once
// Runs a scenario program under X with a screen reader's listener registered
// for keys on the accessibility bus (the toolkit then hands every key round
// the bus before the program has it), on a bare server or under a window
// manager. Without Xvfb or the bus's packages the test is skipped, with the
// reason; where TAVORIN_REQUIRE_X is set it fails instead.
#include "a11y_bus.h"
#include "x_display.h"

#include <QString>

inline void RunUnderXWithAKeyListener(const QString& program, bool windowManager) {
  const xtest::TestTempFolder temp;  // the bus's folder too goes with the test
  const a11ybus::AccessibilityBus bus;
  if (!bus.failure().isEmpty()) TAVORIN_SKIP_WITHOUT_X(bus.failure().toStdString());
  auto environment = bus.environment();
  // Under the sanitizers: the toolkit's bridge leaks the copy of a key it
  // held for a window that closed meanwhile (held_keys.supp says more).
  if (const QString asan = qEnvironmentVariable("ASAN_OPTIONS"); !asan.isEmpty()) {
    environment.emplace_back(QStringLiteral("ASAN_OPTIONS"),
                             asan + QStringLiteral(":strict_string_checks=0:fast_unwind_on_malloc=0"));
    environment.emplace_back(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" HELD_KEYS_SUPP));
  }
  xtest::RunUnderX(program, {.windowManager = windowManager, .environment = environment});
}

#pragma once
// Runs a scenario program under X with a screen reader's listener registered
// for keys on the accessibility bus (the toolkit then hands every key round
// the bus before the program has it), on a bare server or under a window
// manager. Without Xvfb or the bus's packages the test is skipped, with the
// reason; where TAVORIN_REQUIRE_X is set it fails instead.
//
// Under the sanitizers the toolkit's bridge (Qt 6.4) leaks its copy of a key
// it held for a window that closed meanwhile (held_keys.supp says more): the
// program's leak check then passes over that copy and nothing else. Its list
// is the sanitizer runs' own (scripts/lsan.supp) and the lines of
// held_keys.supp, put together in the run's temporary folder.
// TAVORIN_SOURCE_DIR names the source tree both files are in.
#include "a11y_bus.h"
#include "x_display.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

struct KeyListenerRun {
  bool windowManager = false;
  std::vector<std::pair<QString, QString>> environment{};  // more for the program, set last
  bool passOverHeldKeys = true;       // false: the toolkit's held key copies are leaks like any other
  xtest::Outcome* outcome = nullptr;  // told here how the program ended, instead of expecting a pass
  QString sanitizerLog{};             // where the sanitizer writes its reports (as files PATH.PID), if not to the output
};

namespace keylistener {

// The sanitizer settings a program run with a key listener needs, added to
// `environment`; false when the suppression list could not be written.
inline bool addSanitizerSettings(std::vector<std::pair<QString, QString>>& environment, const QString& folder,
                                 const KeyListenerRun& run) {
  const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
  if (asan.isEmpty()) return true;
  QStringList parts{QStringLiteral("/scripts/lsan.supp")};
  if (run.passOverHeldKeys) parts << QStringLiteral("/tests/support/held_keys.supp");
  QByteArray list;
  for (const QString& part : parts) {
    QFile in(QStringLiteral(TAVORIN_SOURCE_DIR) + part);
    if (!in.open(QIODevice::ReadOnly)) return false;
    list += in.readAll() + '\n';
  }
  const QString path = folder + QStringLiteral("/lsan.supp");
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(list) != list.size()) return false;
  // Each allocation keeps the one frame that made it (held_keys.supp says
  // why): the only frame a suppression of the toolkit's copy may look at.
  QString options = asan + QStringLiteral(":strict_string_checks=0:malloc_context_size=2");
  if (!run.sanitizerLog.isEmpty()) options += QStringLiteral(":log_path=") + run.sanitizerLog;
  environment.emplace_back(QStringLiteral("ASAN_OPTIONS"), options);
  environment.emplace_back(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + path);
  return true;
}

}  // namespace keylistener

inline void RunUnderXWithAKeyListener(const QString& program, const KeyListenerRun& run) {
  const xtest::TestTempFolder temp;  // the bus's folder too goes with the test
  ASSERT_TRUE(temp.isValid()) << "no temporary folder kept for the test";
  const a11ybus::AccessibilityBus bus;
  if (!bus.failure().isEmpty()) TAVORIN_SKIP_WITHOUT_X(bus.failure().toStdString());
  auto environment = bus.environment();
  ASSERT_TRUE(keylistener::addSanitizerSettings(environment, temp.path(), run))
      << "the sanitizer's suppression list could not be put together in " << temp.path().toStdString();
  environment.insert(environment.end(), run.environment.begin(), run.environment.end());
  xtest::RunUnderX(program, {.windowManager = run.windowManager, .environment = environment, .outcome = run.outcome});
}

inline void RunUnderXWithAKeyListener(const QString& program, bool windowManager) {
  RunUnderXWithAKeyListener(program, {.windowManager = windowManager});
}

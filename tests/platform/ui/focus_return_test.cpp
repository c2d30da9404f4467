// The keyboard focus comes back to the window under a modal one when that
// closes. Only a real window system shows it (offscreen, nobody takes the
// focus away), so this test starts its own X server and runs the scenarios of
// ui_focus_under_x on it. Without Xvfb it is skipped (it fails where
// TAVORIN_REQUIRE_X is set).
#include "with_a_key_listener.h"
#include "x_display.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>

TEST(FocusReturn, TheOwnerHasTheFocusAfterAModalWindowOrAMessageCloses) {
  xtest::RunUnderX(QStringLiteral(FOCUS_UNDER_X));
}

// Under the sanitizers, a run with a key listener on the bus passes over the
// toolkit's copy of a key it held for a window that closed meanwhile, and
// over nothing of ours: a leak in an application event filter of ours, where
// every key comes through, still fails the run and is named.
TEST(HeldKeysUnderX, OnlyTheToolkitsCopyOfAHeldKeyIsPassedOver) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "only a build with the address sanitizer looks for leaks (scripts/test --sanitize)";
#else
  if (qEnvironmentVariableIsEmpty("ASAN_OPTIONS"))
    GTEST_SKIP() << "the sanitizer runs set ASAN_OPTIONS (scripts/test --sanitize)";
  struct Case {
    const char* name;
    bool passOverHeldKeys;
    bool leakOfOurs;
    const char* reported;  // what the leak report names (the frame that made the leak), or nullptr: none
  };
  const Case cases[] = {
      // The toolkit's copy is really made and lost: listed nowhere, it is reported.
      {.name = "the toolkit's copy, with no suppression for it", .passOverHeldKeys = false, .leakOfOurs = false,
       .reported = "libQt6Gui.so.6+"},
      {.name = "the toolkit's copy passed over", .passOverHeldKeys = true, .leakOfOurs = false, .reported = nullptr},
      {.name = "a leak of ours in an application filter", .passOverHeldKeys = true, .leakOfOurs = true,
       .reported = "held_keys_under_x.cpp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const xtest::TestTempFolder logs;
    ASSERT_TRUE(logs.isValid());
    xtest::Outcome outcome;
    RunUnderXWithAKeyListener(
        QStringLiteral(HELD_KEYS_UNDER_X),
        {.environment = {{QStringLiteral("TAVORIN_LEAK_IN_A_FILTER"), c.leakOfOurs ? QStringLiteral("1") : QString()}},
         .passOverHeldKeys = c.passOverHeldKeys,
         .outcome = &outcome,
         .sanitizerLog = logs.path() + QStringLiteral("/asan")});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(outcome.ran);
    QByteArray report;
    for (const QFileInfo& f : QDir(logs.path()).entryInfoList({QStringLiteral("asan.*")}, QDir::Files)) {
      QFile in(f.filePath());
      if (in.open(QIODevice::ReadOnly)) report += in.readAll();
    }
    std::fprintf(stderr, "%s", report.constData());
    // The sanitizer lists the suppressions it used, in a run that passes too.
    const bool toolkitCopyPassedOver =
        QRegularExpression(QStringLiteral("\\n *\\d+ +\\d+ libQt6Gui\\.so\\n")).match(QString::fromUtf8(report)).hasMatch();
    EXPECT_EQ(toolkitCopyPassedOver, c.passOverHeldKeys) << "the toolkit's copy was made and passed over";
    if (!c.reported) {
      EXPECT_TRUE(outcome.passed()) << "exit status " << outcome.exitStatus << ", code " << outcome.exitCode;
      EXPECT_FALSE(report.contains("ERROR: LeakSanitizer"));
      continue;
    }
    // The leak check ends the program with abort(): a step of its own that
    // failed ends it with 1 instead.
    EXPECT_EQ(outcome.exitStatus, QProcess::CrashExit) << "exit code " << outcome.exitCode;
    EXPECT_TRUE(report.contains("ERROR: LeakSanitizer: detected memory leaks"));
    EXPECT_TRUE(report.contains(c.reported)) << "the report does not name " << c.reported;
    // Ours is reported alone: no frame of the toolkit's made a leak reported.
    if (c.leakOfOurs) {
      EXPECT_FALSE(report.contains("libQt6Gui.so.6+"));
    }
  }
#endif
}

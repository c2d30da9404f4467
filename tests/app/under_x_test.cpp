// The whole program on a real X server: the scenarios of app_under_x, on a
// bare server and under a window manager on a small (800 x 600) screen.
// Without Xvfb, or without openbox for the second, they are skipped.
#include "x_display.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>
#include <sys/types.h>

TEST(UnderX, OnABareServer) { xtest::RunUnderX(QStringLiteral(APP_UNDER_X)); }

TEST(UnderX, UnderAWindowManagerOnASmallScreen) {
  xtest::RunUnderX(QStringLiteral(APP_UNDER_X), {.screen = QSize(800, 600), .windowManager = true});
}

namespace {

// A process's state and parent, from /proc.
struct ProcessState {
  char state = 0;  // 0: no such process
  pid_t parent = 0;
};
ProcessState stateOf(pid_t pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return {};
  const QByteArray line = stat.readAll();
  const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (after.size() < 2 || after[0].isEmpty()) return {};
  return {.state = after[0][0], .parent = static_cast<pid_t>(after[1].toInt())};
}

// Still running: a process that ended but nobody has reaped yet is not.
bool running(pid_t pid) {
  const char state = stateOf(pid).state;
  return state != 0 && state != 'Z' && state != 'X';
}

std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    const pid_t pid = static_cast<pid_t>(entry.toInt(&number));
    if (number && stateOf(pid).parent == parent && running(pid)) children.push_back(pid);
  }
  return children;
}

}  // namespace

// A run its time limit ends leaves nothing behind: ctest ends a test that
// outlives its limit with SIGKILL, which leaves no code of the test to clean
// up. After it, no program the run started is running (its X server, window
// manager, programs of scenarios), and nothing it made, nor anything they
// made, stays in the temporary folder.
TEST(UnderX, ARunKilledAsATimeLimitKillsItLeavesNothingBehind) {
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
    TAVORIN_SKIP_WITHOUT_X("Xvfb or openbox is not installed");
  QProcess run;
  run.setProcessChannelMode(QProcess::SeparateChannels);
  run.start(QStringLiteral(HUNG_UNDER_X), {});
  ASSERT_TRUE(run.waitForStarted(xtest::kStartPatience));
  // Among what the run prints: "scenarios <the run's temporary folder> <the
  // scenarios' own, in it>".
  QByteArray said, line;
  while (line.isEmpty()) {
    while (!run.canReadLine() && run.waitForReadyRead(xtest::kStartPatience)) {
    }
    if (!run.canReadLine()) break;
    const QByteArray next = run.readLine();
    said += next;
    if (next.startsWith("scenarios ")) line = next;
  }
  const QStringList words = QString::fromLocal8Bit(line).trimmed().split(QLatin1Char(' '));
  ASSERT_EQ(words.size(), 3) << said.toStdString() << run.readAllStandardError().toStdString();
  const QString runFolder = words[1], scenariosFolder = words[2];
  ASSERT_TRUE(scenariosFolder.startsWith(runFolder + QLatin1Char('/')));
  ASSERT_TRUE(QFileInfo::exists(scenariosFolder + QStringLiteral("/written")));
  const std::vector<pid_t> started = childrenOf(static_cast<pid_t>(run.processId()));
  ASSERT_GE(started.size(), 3u) << "the X server, the window manager and the scenarios";

  ASSERT_EQ(kill(static_cast<pid_t>(run.processId()), SIGKILL), 0);
  ASSERT_TRUE(run.waitForFinished(xtest::kStartPatience));
  for (const pid_t pid : started)
    EXPECT_TRUE(QTest::qWaitFor([pid] { return !running(pid); }, xtest::kStartPatience)) << pid << " outlived the run";
  EXPECT_FALSE(QFileInfo::exists(runFolder)) << runFolder.toStdString() << " stayed";
}

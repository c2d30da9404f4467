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

// Ends `pid` and every process under it as ctest ends a test past its time
// limit: the process is stopped, so it starts nothing more, then each
// process whose parent it is is ended the same way, then it is killed; every
// kill is SIGKILL, which leaves no code of theirs to clean up.
void killTree(pid_t pid) {
  kill(pid, SIGSTOP);
  for (const pid_t child : childrenOf(pid)) killTree(child);
  kill(pid, SIGKILL);
}

// The running processes whose command line names `path`, or whose
// environment names it or a place in it (TMPDIR, HOME: what a program the
// run started, or one that program started in turn, inherited).
std::vector<pid_t> naming(const QString& path) {
  const QByteArray name = path.toLocal8Bit();
  const auto names = [&](const QByteArray& item) {
    const qsizetype at = item.indexOf(name);
    return at >= 0 && (at + name.size() == item.size() || item[at + name.size()] == '/');
  };
  std::vector<pid_t> found;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    const pid_t pid = static_cast<pid_t>(entry.toInt(&number));
    if (!number || !running(pid)) continue;
    bool named = false;
    for (const char* what : {"cmdline", "environ"}) {
      QFile file(QStringLiteral("/proc/%1/%2").arg(entry, QLatin1String(what)));
      if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& item : file.readAll().split('\0')) named = named || names(item);
    }
    if (named) found.push_back(pid);
  }
  return found;
}

}  // namespace

// A run its time limit ends leaves nothing behind: ctest ends a test that
// outlives its limit by killing it and every process under it with SIGKILL,
// which leaves no code of the test, nor of anything it started, to clean
// up. After it, no program the run started is running (its X server, window
// manager, programs of scenarios), nothing it made, nor anything they made,
// stays in the temporary folder, what removed the folder has ended too, and
// the X server left no socket file in /tmp. Nor did a program of the run
// start a session bus of its own when it asked for one (the bus library
// starts one for the display where it finds none, as a daemon that no kill
// of the run reaches): the one it finds is the run's, where no one answers.
TEST(UnderX, ARunKilledAsATimeLimitKillsItLeavesNothingBehind) {
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
    TAVORIN_SKIP_WITHOUT_X("Xvfb or openbox is not installed");
  QProcess run;
  run.setProcessChannelMode(QProcess::SeparateChannels);
  run.start(QStringLiteral(HUNG_UNDER_X), {});
  ASSERT_TRUE(run.waitForStarted(xtest::kStartPatience));
  // Among what the run prints: "scenarios <the run's temporary folder> <the
  // scenarios' own, in it> <the X server's display> <a-session-bus or
  // no-session-bus>".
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
  ASSERT_EQ(words.size(), 5) << said.toStdString() << run.readAllStandardError().toStdString();
  EXPECT_EQ(words[4], QStringLiteral("no-session-bus"));
  const QString runFolder = words[1], scenariosFolder = words[2];
  const QString serverSocket = QStringLiteral("/tmp/.X11-unix/X") + words[3].mid(1);
  ASSERT_TRUE(scenariosFolder.startsWith(runFolder + QLatin1Char('/')));
  ASSERT_TRUE(QFileInfo::exists(scenariosFolder + QStringLiteral("/written")));
  const std::vector<pid_t> started = childrenOf(static_cast<pid_t>(run.processId()));
  ASSERT_GE(started.size(), 3u) << "the X server, the window manager and the scenarios";

  killTree(static_cast<pid_t>(run.processId()));
  ASSERT_TRUE(run.waitForFinished(xtest::kStartPatience));
  EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);
  for (const pid_t pid : started)
    EXPECT_TRUE(QTest::qWaitFor([pid] { return !running(pid); }, xtest::kStartPatience)) << pid << " outlived the run";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(runFolder); }, xtest::kStartPatience))
      << runFolder.toStdString() << " stayed";
  EXPECT_TRUE(QTest::qWaitFor([&] { return naming(runFolder).empty(); }, xtest::kStartPatience))
      << "a process that names " << runFolder.toStdString() << " (on its command line or in its environment) is still running";
  EXPECT_FALSE(QFileInfo::exists(serverSocket)) << serverSocket.toStdString() << " stayed";
}

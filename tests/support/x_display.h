#pragma once
// A private X server for the tests that need a real window system: the
// keyboard focus as the server sees it, keys sent through the server, window
// frames. RunUnderX starts one (as xvfb-run does), with a window manager on
// it when asked, runs a program of scenarios on it and expects it to pass.
// Without Xvfb (or the window manager, when one is asked for) the test is
// skipped with the reason, except where TAVORIN_REQUIRE_X is set (CI sets it):
// there it fails.
//
// Every program on that server keeps its files (settings, caches, its
// temporary files) in a home folder of the run's own, so a run leaves the
// person's home as it found it; and /tmp as it found it, also when the
// test's time limit kills it. No program there starts a session bus of its
// own: the one it looks for is the run's, which no one answers unless the
// run gives it one. The machine's
// printers stay out of the run: its programs find no print system, so a
// print dialog offers what it offers on a machine with none. Nothing here waits a fixed time:
// each step waits for the program's own word (the server's display number,
// the window manager's start-up command, the scenarios' exit), with a
// deadline only a program that hangs reaches.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace xtest {

// How long a program on the test's X server may take to say it is ready: far
// beyond what a busy machine needs, so only a program that hangs reaches it.
constexpr int kStartPatience = 120000;

// A temporary folder that goes when the test's process ends, however it
// ends: with the object, as any temporary folder, and also when the test's
// time limit ends the process outright. ctest then stops the test and kills
// it and every process under it with SIGKILL (it finds them by their parent,
// whatever their session or process group), and no code of the test runs
// after that. So the keeper, a small process that removes the folder, is
// nobody's child here: it is started through a process that ends at once,
// in a session of its own, and waits on a pipe only the test holds; at the
// test's end, whatever ends it, the pipe closes and the keeper removes the
// folder. While the object lives, TMPDIR names the folder: every temporary
// folder the test makes and every program it starts makes go inside it.
class TestTempFolder {
 public:
  TestTempFolder() : hadTmp_(qEnvironmentVariableIsSet("TMPDIR")), tmp_(qgetenv("TMPDIR")) {
    if (!dir_.isValid() || !startKeeper(dir_.path().toLocal8Bit())) return;
    qputenv("TMPDIR", dir_.path().toLocal8Bit());
    kept_ = true;
  }
  ~TestTempFolder() {
    if (hadTmp_) qputenv("TMPDIR", tmp_);
    else qunsetenv("TMPDIR");
    // The keeper removes the folder now; the test goes on once it has ended.
    if (toKeeper_ >= 0) close(toKeeper_);
    if (fromKeeper_ >= 0) {
      readUntilClosed(fromKeeper_);
      close(fromKeeper_);
    }
  }
  TestTempFolder(const TestTempFolder&) = delete;
  TestTempFolder& operator=(const TestTempFolder&) = delete;
  // The folder exists and goes with the test.
  bool isValid() const { return kept_; }
  QString path() const { return dir_.path(); }

 private:
  // The keeper ignores the signals a terminal or a runner sends its process
  // group (Ctrl+C at ctest): it stays for the test's end. It says it is
  // ready on the pipe back to the test, which stays open until it ends. It
  // tries again while a program that was killed with the test still writes
  // into the folder. It writes nowhere the test reads: the test may be gone
  // when it has something to say.
  static constexpr char kKeeper[] =
      "trap '' INT TERM HUP QUIT; printf k >&3; cat >/dev/null; n=0; "
      "while [ -e \"$1\" ] && [ $n -lt 100 ]; do rm -rf -- \"$1\" 2>/dev/null; "
      "n=$((n + 1)); [ -e \"$1\" ] && sleep 0.1; done; true";

  bool startKeeper(const QByteArray& folder) {
    int to[2], from[2];
    if (pipe2(to, O_CLOEXEC) != 0) return false;
    if (pipe2(from, O_CLOEXEC) != 0) {
      close(to[0]);
      close(to[1]);
      return false;
    }
    const char* const argv[] = {"/bin/sh", "-c", kKeeper, "tavorin-test-temp-keeper", folder.constData(), nullptr};
    const pid_t starter = fork();
    if (starter == 0) {
      // Only what may run between fork and exec in a program with threads.
      if (setsid() < 0) _exit(1);
      const pid_t keeper = fork();
      if (keeper != 0) _exit(keeper < 0 ? 1 : 0);
      const int null = open("/dev/null", O_RDWR);
      if (null < 0 || dup2(to[0], 0) < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0 || dup2(from[1], 3) < 0)
        _exit(1);
      // Nothing else of the test's stays open in the keeper (an output pipe
      // ctest reads would keep ctest waiting for it).
      close_range(4, ~0U, 0);
      execv(argv[0], const_cast<char* const*>(argv));
      _exit(127);
    }
    close(to[0]);
    close(from[1]);
    int status = 0;
    while (starter > 0 && waitpid(starter, &status, 0) < 0 && errno == EINTR) {
    }
    toKeeper_ = to[1];
    fromKeeper_ = from[0];
    return starter > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && readUntilClosed(fromKeeper_, 1) == 1;
  }

  // What comes on `fd`, up to `most` bytes, until it closes; -1 when it says nothing in time.
  static int readUntilClosed(int fd, int most = -1) {
    int count = 0;
    while (most < 0 || count < most) {
      pollfd p{fd, POLLIN, 0};
      const int ready = poll(&p, 1, kStartPatience);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return -1;
      char c;
      const ssize_t n = read(fd, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      ++count;
    }
    return count;
  }

  bool hadTmp_;
  QByteArray tmp_;
  QTemporaryDir dir_;
  int toKeeper_ = -1;
  int fromKeeper_ = -1;
  bool kept_ = false;
};

// The home folder of one run: HOME, the desktop's settings, cache, data and
// state folders and its runtime folder, all in a temporary folder removed
// with the run.
//
// The runtime folder holds the session bus's socket, as a desktop's does,
// and no one answers on it: a program that looks for the session bus (the
// toolkit does, for the accessibility bus and the desktop's settings) finds
// it there and goes on without one. Were there none, the bus library would
// start one for the display (dbus-launch --autolaunch) as a daemon of its
// own, with its socket in /tmp, that no end of the run ends.
class SessionHome {
 public:
  SessionHome() {
    // The runtime folder is the user's alone, as the desktop makes it.
    if (dir_.isValid() && QDir(dir_.path()).mkdir(QStringLiteral(".runtime"))) {
      QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      busMade_ = makeSilentSocket(QFile::encodeName(runtime() + QStringLiteral("/bus")));
    }
  }
  bool isValid() const { return dir_.isValid() && QFileInfo(runtime()).isDir() && busMade_; }
  void applyTo(QProcessEnvironment& env) const {
    const QString home = dir_.path();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
    // No print system: its server's address is a socket nobody listens on,
    // and its settings folder (the machine's default printer, its server)
    // is one that holds none; nor does the environment name a printer.
    env.insert(QStringLiteral("CUPS_SERVER"), home + QStringLiteral("/.cups/no-print-server"));
    env.insert(QStringLiteral("CUPS_SERVERROOT"), home + QStringLiteral("/.cups"));
    env.remove(QStringLiteral("PRINTER"));
    env.remove(QStringLiteral("LPDEST"));
  }

 private:
  // A socket at `path` on which nothing listens: connecting to it is refused.
  static bool makeSilentSocket(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return bound;
  }
  QString runtime() const { return dir_.path() + QStringLiteral("/.runtime"); }
  QTemporaryDir dir_;
  bool busMade_ = false;
};

// The environment of a program on `display` (of the server itself, when
// empty): the run's home, and nothing of the person's own session (its X
// authority, a Wayland display, its session bus: the session bus is the
// home's, where no one answers, unless the run names another).
inline QProcessEnvironment sessionEnvironment(const QString& display, const SessionHome& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (display.isEmpty()) env.remove(QStringLiteral("DISPLAY"));
  else env.insert(QStringLiteral("DISPLAY"), display);
  env.remove(QStringLiteral("XAUTHORITY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  home.applyTo(env);
  return env;
}

// The program started by `p` ends when the test's process does, however that
// ends (its time limit kills it): no server or program of a run outlives it.
// It is sent `signal` then (an X server told SIGTERM removes its lock file).
inline void endsWithTheTest(QProcess& p, std::function<void()> more = {}, int signal = SIGKILL) {
  const pid_t test = getpid();
  p.setChildProcessModifier([test, signal, more = std::move(more)] {
    prctl(PR_SET_PDEATHSIG, signal);
    if (getppid() != test) _exit(1);  // the test ended before the line above
    if (more) more();
  });
}

// A private X server on the first free display; it tells which one through a pipe.
class XServer {
 public:
  XServer(const QString& program, const QSize& screen, const SessionHome& home) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const int readEnd = fds[0], writeEnd = fds[1];
    // The server's end of the pipe stays open in the server only.
    endsWithTheTest(server_, [writeEnd] { fcntl(writeEnd, F_SETFD, 0); }, SIGTERM);
    server_.setProcessEnvironment(sessionEnvironment(QString(), home));
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    // Its programs reach it through the abstract socket alone: no socket file
    // in /tmp/.X11-unix, where a server killed with the test would leave one.
    server_.start(program, {"-displayfd", QString::number(writeEnd), "-screen", "0", size, "-nolisten", "tcp",
                            "-nolisten", "unix", "-noreset"});
    close(writeEnd);
    if (server_.waitForStarted(kStartPatience)) display_ = readDisplay(readEnd);
    close(readEnd);
  }
  ~XServer() { stop(server_); }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  // ":N", or empty when the server did not come up.
  QString display() const { return display_; }

  static void stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(10000)) p.kill();
    p.waitForFinished(10000);
  }

 private:
  static QString readDisplay(int fd) {
    QByteArray number;
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      const int ready = poll(&p, 1, kStartPatience);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return {};
      char c;
      const ssize_t n = read(fd, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return {};
      if (c == '\n') break;
      number.append(c);
    }
    return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
  }

  QProcess server_;
  QString display_;
};

// A window manager (openbox) on a display. It runs its start-up command once
// it manages the screen; that command's word on its output says it is ready.
class WindowManager {
 public:
  WindowManager(const QString& program, const QString& display, const SessionHome& home) {
    wm_.setProcessEnvironment(sessionEnvironment(display, home));
    endsWithTheTest(wm_);
    wm_.setProcessChannelMode(QProcess::SeparateChannels);
    wm_.setStandardErrorFile(QProcess::nullDevice());
    wm_.start(program, {"--sm-disable", "--startup", QStringLiteral("echo %1").arg(QLatin1String(kReady))});
    if (!wm_.waitForStarted(kStartPatience)) return;
    QByteArray said;
    while (!said.contains(kReady) && wm_.waitForReadyRead(kStartPatience)) said += wm_.readAllStandardOutput();
    ready_ = said.contains(kReady);
  }
  ~WindowManager() { XServer::stop(wm_); }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  bool ready() const { return ready_; }

 private:
  static constexpr char kReady[] = "tavorin-window-manager-ready";
  QProcess wm_;
  bool ready_ = false;
};

// Where no X server can run: skipped with the reason on a developer's machine,
// a failure where the X tests must run.
#define TAVORIN_SKIP_WITHOUT_X(reason)                                                      \
  do {                                                                                      \
    if (!qEnvironmentVariableIsEmpty("TAVORIN_REQUIRE_X"))                                  \
      FAIL() << (reason) << "; TAVORIN_REQUIRE_X is set, so the X server tests must run"; \
    GTEST_SKIP() << (reason);                                                               \
  } while (false)

// How a program run under X ended, for a run that is told it rather than
// expecting a pass (Setup::outcome).
struct Outcome {
  bool ran = false;  // it started and ended; false when the run was skipped or failed before it
  QProcess::ExitStatus exitStatus = QProcess::NormalExit;
  int exitCode = -1;
  bool passed() const { return ran && exitStatus == QProcess::NormalExit && exitCode == 0; }
};

struct Setup {
  QSize screen{1280, 1024};
  bool windowManager = false;  // openbox on the server; the program is told by TAVORIN_TEST_WM=1
  // Set last in the program's environment (the accessibility bus's address...).
  std::vector<std::pair<QString, QString>> environment{};
  Outcome* outcome = nullptr;  // told here how the program ended, instead of expecting it to pass
};

// Runs `program` on a fresh X server set up as asked; it must exit with 0
// (or, with `outcome`, the caller is told how it ended).
inline void RunUnderX(const QString& program, const Setup& setup = {}) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) TAVORIN_SKIP_WITHOUT_X("Xvfb is not installed (Debian package xvfb)");
  // Everything of the run in one folder that goes with the test, and in it
  // the run's own home folder, for every program on its server.
  const TestTempFolder temp;
  ASSERT_TRUE(temp.isValid()) << "no temporary folder kept for the test";
  const SessionHome home;
  ASSERT_TRUE(home.isValid()) << "no home folder made for the run (its runtime folder, the bus's socket there)";
  XServer server(xvfb, setup.screen, home);
  if (server.display().isEmpty()) TAVORIN_SKIP_WITHOUT_X("Xvfb could not start here");
  std::unique_ptr<WindowManager> wm;
  if (setup.windowManager) {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) TAVORIN_SKIP_WITHOUT_X("openbox is not installed (Debian package openbox)");
    wm = std::make_unique<WindowManager>(openbox, server.display(), home);
    if (!wm->ready()) TAVORIN_SKIP_WITHOUT_X("openbox could not start here");
  }

  QProcess scenarios;
  QProcessEnvironment env = sessionEnvironment(server.display(), home);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("TAVORIN_TEST_WM"), setup.windowManager ? QStringLiteral("1") : QStringLiteral("0"));
  // Under the sanitizers: the X platform loads the system keyboard library,
  // which trips the strict string checks, so they are off for the program on
  // the X server; every other test keeps them.
  if (const QString asan = env.value(QStringLiteral("ASAN_OPTIONS")); !asan.isEmpty())
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral(":strict_string_checks=0"));
  for (const auto& [name, value] : setup.environment) env.insert(name, value);
  scenarios.setProcessEnvironment(env);
  // Its report goes straight to the test's own output, as it is written: a
  // run the test's time limit ends still shows how far it got.
  scenarios.setProcessChannelMode(QProcess::ForwardedChannels);
  endsWithTheTest(scenarios);
  scenarios.start(program, {});
  ASSERT_TRUE(scenarios.waitForStarted(kStartPatience)) << scenarios.errorString().toStdString();
  // The scenarios bound each of their own waits; the run as a whole has the
  // test's time limit and no shorter one of its own.
  scenarios.waitForFinished(-1);
  if (setup.outcome) {
    *setup.outcome = {.ran = true, .exitStatus = scenarios.exitStatus(), .exitCode = scenarios.exitCode()};
    return;
  }
  EXPECT_EQ(scenarios.exitStatus(), QProcess::NormalExit) << "the scenarios ended abnormally (see above)";
  EXPECT_EQ(scenarios.exitCode(), 0) << "the scenarios failed (see above)";
}

}  // namespace xtest

#pragma once
// A private X server for the tests that need a real window system: the
// keyboard focus as the server sees it, keys sent through the server, window
// frames. RunUnderX starts one (as xvfb-run does), with a window manager on
// it when asked, runs a program of scenarios on it and expects it to pass.
// Without Xvfb (or the window manager, when one is asked for) the test is
// skipped with the reason, except where TAVORIN_REQUIRE_X is set (CI sets it):
// there it fails.
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace xtest {

// A private X server on the first free display; it tells which one through a pipe.
class XServer {
 public:
  XServer(const QString& program, const QSize& screen) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const int readEnd = fds[0], writeEnd = fds[1];
    // The server's end of the pipe stays open in the server only.
    server_.setChildProcessModifier([writeEnd] { fcntl(writeEnd, F_SETFD, 0); });
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    server_.start(program, {"-displayfd", QString::number(writeEnd), "-screen", "0", size, "-nolisten", "tcp",
                            "-noreset"});
    close(writeEnd);
    if (server_.waitForStarted(10000)) display_ = readDisplay(readEnd);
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
      if (poll(&p, 1, 20000) <= 0) return {};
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
  WindowManager(const QString& program, const QString& display) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("XAUTHORITY"));
    wm_.setProcessEnvironment(env);
    wm_.setProcessChannelMode(QProcess::SeparateChannels);
    wm_.setStandardErrorFile(QProcess::nullDevice());
    wm_.start(program, {"--sm-disable", "--startup", QStringLiteral("echo %1").arg(QLatin1String(kReady))});
    if (!wm_.waitForStarted(10000)) return;
    QByteArray said;
    while (!said.contains(kReady) && wm_.waitForReadyRead(20000)) said += wm_.readAllStandardOutput();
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

struct Setup {
  QSize screen{1280, 1024};
  bool windowManager = false;  // openbox on the server; the program is told by TAVORIN_TEST_WM=1
  // Set last in the program's environment (the accessibility bus's address...).
  std::vector<std::pair<QString, QString>> environment{};
};

// Runs `program` on a fresh X server set up as asked; it must exit with 0.
inline void RunUnderX(const QString& program, const Setup& setup = {}) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) TAVORIN_SKIP_WITHOUT_X("Xvfb is not installed (Debian package xvfb)");
  XServer server(xvfb, setup.screen);
  if (server.display().isEmpty()) TAVORIN_SKIP_WITHOUT_X("Xvfb could not start here");
  std::unique_ptr<WindowManager> wm;
  if (setup.windowManager) {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) TAVORIN_SKIP_WITHOUT_X("openbox is not installed (Debian package openbox)");
    wm = std::make_unique<WindowManager>(openbox, server.display());
    if (!wm->ready()) TAVORIN_SKIP_WITHOUT_X("openbox could not start here");
  }

  QProcess scenarios;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), server.display());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("TAVORIN_TEST_WM"), setup.windowManager ? QStringLiteral("1") : QStringLiteral("0"));
  env.remove(QStringLiteral("XAUTHORITY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // Under the sanitizers: the X platform loads the system keyboard library,
  // which trips the strict string checks, so they are off for the program on
  // the X server; every other test keeps them.
  if (const QString asan = env.value(QStringLiteral("ASAN_OPTIONS")); !asan.isEmpty())
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral(":strict_string_checks=0"));
  // What Qt keeps in the person's settings (the file dialog's history) goes
  // to a folder of the test's own.
  QTemporaryDir settings;
  ASSERT_TRUE(settings.isValid());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
  for (const auto& [name, value] : setup.environment) env.insert(name, value);
  scenarios.setProcessEnvironment(env);
  scenarios.setProcessChannelMode(QProcess::MergedChannels);
  scenarios.start(program, {});
  const bool finished = scenarios.waitForFinished(240000);
  const QString output = QString::fromLocal8Bit(scenarios.readAll());
  ASSERT_TRUE(finished) << "the scenarios did not finish\n" << output.toStdString();
  EXPECT_EQ(scenarios.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(scenarios.exitCode(), 0) << output.toStdString();
}

}  // namespace xtest

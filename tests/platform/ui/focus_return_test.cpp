// The keyboard focus comes back to the window under a modal one when that
// closes. Only a real window system shows it (offscreen, nobody takes the
// focus away), so this test starts its own X server, as xvfb-run does, and
// runs the scenarios of ui_focus_under_x on it. Without Xvfb it is skipped,
// except where TAVORIN_REQUIRE_X is set (CI sets it): there it fails.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// A private X server on the first free display; it tells which one through a pipe.
class XServer {
 public:
  explicit XServer(const QString& program) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const int readEnd = fds[0], writeEnd = fds[1];
    // The server's end of the pipe stays open in the server only.
    server_.setChildProcessModifier([writeEnd] { fcntl(writeEnd, F_SETFD, 0); });
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(program, {"-displayfd", QString::number(writeEnd), "-screen", "0", "1280x1024x24", "-nolisten",
                            "tcp", "-noreset"});
    close(writeEnd);
    if (server_.waitForStarted(10000)) display_ = readDisplay(readEnd);
    close(readEnd);
  }
  ~XServer() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    if (!server_.waitForFinished(10000)) server_.kill();
    server_.waitForFinished(10000);
  }
  // ":N", or empty when the server did not come up.
  QString display() const { return display_; }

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

// Where no X server can run: skipped with the reason on a developer's machine,
// a failure where the X tests must run.
#define SKIP_WITHOUT_X(reason)                                                              \
  do {                                                                                      \
    if (!qEnvironmentVariableIsEmpty("TAVORIN_REQUIRE_X"))                                  \
      FAIL() << (reason) << "; TAVORIN_REQUIRE_X is set, so the X server tests must run"; \
    GTEST_SKIP() << (reason);                                                               \
  } while (false)

}  // namespace

TEST(FocusReturn, TheOwnerHasTheFocusAfterAModalWindowOrAMessageCloses) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) SKIP_WITHOUT_X("Xvfb is not installed (Debian package xvfb)");
  XServer server(xvfb);
  if (server.display().isEmpty()) SKIP_WITHOUT_X("Xvfb could not start here");

  QProcess scenarios;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), server.display());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.remove(QStringLiteral("XAUTHORITY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // Under the sanitizers: the X platform loads the system keyboard library,
  // which trips the strict string checks, so they are off for this one
  // program; every other test keeps them.
  if (const QString asan = env.value(QStringLiteral("ASAN_OPTIONS")); !asan.isEmpty())
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral(":strict_string_checks=0"));
  // What Qt keeps in the person's settings (the file dialog's history) goes
  // to a folder of the test's own.
  QTemporaryDir settings;
  ASSERT_TRUE(settings.isValid());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
  scenarios.setProcessEnvironment(env);
  scenarios.setProcessChannelMode(QProcess::MergedChannels);
  scenarios.start(QStringLiteral(FOCUS_UNDER_X), {});
  ASSERT_TRUE(scenarios.waitForFinished(120000)) << "the scenarios did not finish";
  const QString output = QString::fromLocal8Bit(scenarios.readAll());
  EXPECT_EQ(scenarios.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(scenarios.exitCode(), 0) << output.toStdString();
}

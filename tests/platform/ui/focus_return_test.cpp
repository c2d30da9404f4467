// The keyboard focus comes back to the window under a modal one when that
// closes. Only a real window system shows it (offscreen, nobody takes the
// focus away), so this test starts its own X server, as xvfb-run does, and
// runs the scenarios of ui_focus_under_x on it. Without Xvfb it is skipped.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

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

}  // namespace

TEST(FocusReturn, TheOwnerHasTheFocusAfterAModalWindowOrAMessageCloses) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  XServer server(xvfb);
  if (server.display().isEmpty()) GTEST_SKIP() << "Xvfb could not start here";

  QProcess scenarios;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), server.display());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.remove(QStringLiteral("XAUTHORITY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  scenarios.setProcessEnvironment(env);
  scenarios.setProcessChannelMode(QProcess::MergedChannels);
  scenarios.start(QStringLiteral(FOCUS_UNDER_X), {});
  ASSERT_TRUE(scenarios.waitForFinished(120000)) << "the scenarios did not finish";
  const QString output = QString::fromLocal8Bit(scenarios.readAll());
  EXPECT_EQ(scenarios.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(scenarios.exitCode(), 0) << output.toStdString();
}

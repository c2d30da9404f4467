// A run of scenarios on a real X server that never ends, for the test that
// ends it as ctest's time limit does (under_x_test.cpp). Started bare, it
// runs itself with RunUnderX as the program of scenarios, under a window
// manager; as that program it asks for the session bus as the toolkit does,
// writes into a temporary folder of its own, says where (and where the run's
// temporary folder is, its X server's display and whether it found a
// session bus), and waits to be killed.
#include "x_display.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

TEST(HungRun, WaitsToBeKilled) {
  xtest::RunUnderX(QCoreApplication::applicationFilePath(),
                   {.windowManager = true, .environment = {{QStringLiteral("TAVORIN_HUNG_RUN"), QStringLiteral("1")}}});
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (qEnvironmentVariableIsEmpty("TAVORIN_HUNG_RUN")) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  QTemporaryDir mine;
  QFile written(mine.filePath(QStringLiteral("written")));
  if (!mine.isValid() || !written.open(QIODevice::WriteOnly)) return 1;
  const bool bus = QDBusConnection::sessionBus().isConnected();
  std::printf("scenarios %s %s %s %s\n", qPrintable(QDir::tempPath()), qPrintable(mine.path()),
              qPrintable(qEnvironmentVariable("DISPLAY")), bus ? "a-session-bus" : "no-session-bus");
  std::fflush(stdout);
  for (;;) pause();
}

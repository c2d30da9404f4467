// Every test program runs GoogleTest inside one QApplication, offscreen.
#include "ui/appearance.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Where the build put the program and the link module; screenshots go to its tests/screenshots.
  if (qEnvironmentVariableIsEmpty("TAVORIN_BUILD_DIR")) qputenv("TAVORIN_BUILD_DIR", TAVORIN_BUILD_DIR_DEFAULT);
  // The person's own settings stay as they are: what Qt keeps (the file
  // dialog's history, for one) goes to its test folders (~/.qttest), never to
  // ~/.config. Set before anything reads a setting.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // The program's fonts and icon, as the program sets them up.
  ui::setUpAppearance();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// The program's entry: one QApplication, every library's windows made
// reachable by name, then Main and the event loop. The program ends when its
// last window is unloaded, not when Qt sees the last window closed.
#include "app/every_window.h"
#include "core/system.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/forms.h"
#include "ui/geometry.h"

#include <QApplication>
#include <QMetaObject>
#include <QScreen>

int main(int argc, char** argv) {
  ui::Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavorin"));
  QApplication::setQuitOnLastWindowClosed(false);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const double dpi = screen->logicalDotsPerInch();
    if (dpi > 0) geometry::setTwipsPerPixel(geometry::kTwipsPerInch / dpi);
  }
  desktop::routeUrlOpening();
  // Queued, so an end that comes before the event loop runs is not lost.
  forms::setLastFormHandler([] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });

  RegisterEveryWindow();

  if (!Main()) return 1;
  return app.exec();
}

#include "application.h"

#include "appearance.h"
#include "desktop.h"

#include "data/error.h"

#include <cstdio>
#include <exception>

namespace {
int g_telling = 0;  // a failure while the message is up is not told again
}

bool ui::deliverGuarded(const std::function<bool()>& deliver) {
  QString why;
  try {
    return deliver();
  } catch (const data::Error& e) {
    why = e.message();
  } catch (const std::exception& e) {
    why = QString::fromLocal8Bit(e.what());
  }
  // The detail (a statement, a file) is for whoever looks after the program.
  std::fprintf(stderr, "Tavorin: %s\n", qPrintable(why));
  if (g_telling == 0) {
    ++g_telling;
    try {
      desktop::services().messageBox(
          QStringLiteral("This step could not be completed.\n\nNothing more was done; Tavorin goes on. "),
          desktop::Buttons::OK, desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
    } catch (...) {
    }
    --g_telling;
  }
  return false;
}

ui::Application::Application(int& argc, char** argv) : QApplication(argc, argv) { setUpAppearance(); }

bool ui::Application::notify(QObject* receiver, QEvent* event) {
  return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

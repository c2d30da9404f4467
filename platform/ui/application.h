#pragma once
// The program's QApplication. A failure that escapes a window's handler
// (an event, a click, a timer) is told in a message and the program runs on;
// it never ends the program.
#include <QApplication>

#include <functional>

namespace ui {

// Runs `deliver`; a std::exception it throws is told in a message box
// (through the desktop services) and false is returned instead.
bool deliverGuarded(const std::function<bool()>& deliver);

class Application : public QApplication {
 public:
  // Sets up the program's fonts and icon (appearance.h).
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui

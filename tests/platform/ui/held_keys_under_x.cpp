// A program run under X with a screen reader's key listener on the bus (the
// focus return tests start it), for the sanitizer settings of such runs: its
// window closes on Escape while the bus still holds the key, so the toolkit's
// bridge never frees its copy of that key, the one leak those runs pass over.
// With TAVORIN_LEAK_IN_A_FILTER=1 an application event filter of its own also
// keeps every key it sees and forgets it: a leak of ours that such a run must
// still report. It exits with 0 once its window is gone; the sanitizer's
// leak check at exit decides the rest.
#include "a11y_bus.h"
#include "x_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// Closes the window on a key as it comes from the keyboard, before the bus's
// listener has had it: the bridge's copy of that key then names a window that
// is gone once the listener answers. With `leak`, keeps every key it sees.
class CloseOnEscape : public QObject {
 public:
  CloseOnEscape(QWidget* window, bool leak) : window_(window), leak_(leak) {}

  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    if (leak_) {
      // The fault under test: the previous key's record is dropped, never freed.
      kept_ = new KeptKey{.key = static_cast<QKeyEvent*>(event)->key(), .target = target};
    }
    if (event->spontaneous() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      // After this event, before the listener's answer (which comes by the
      // event loop too, later).
      QMetaObject::invokeMethod(
          qApp, [window = window_] { delete window.data(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  struct KeptKey {
    int key;
    QObject* target;
  };
  QPointer<QWidget> window_;
  const bool leak_;
  KeptKey* kept_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const std::unique_ptr<a11ybus::BusListener> reader = a11ybus::keyListenerIfOnTheBus();
  if (!reader) {
    std::fprintf(stderr, "no accessibility bus to listen on\n");
    return 1;
  }
  auto* window = new QWidget;
  window->setWindowTitle(QStringLiteral("Held keys"));
  auto* box = new QLineEdit(window);
  window->resize(300, 80);
  window->show();
  window->activateWindow();
  box->setFocus();

  // A first key shows that the bus holds every key now: the bridge's filter
  // is in place, and the one installed after it sees each key before it.
  const int heard = reader->keysHeard();
  if (!xtest::pressKey({.step = "A key the listener hears", .at = box, .key = Qt::Key_A,
                        .effect = [&] { return reader->keysHeard() > heard && box->text() == QStringLiteral("a"); }})) {
    std::fprintf(stderr, "the bus's listener never heard a key, or the box never had it\n");
    return 1;
  }
  CloseOnEscape filter(window, qEnvironmentVariableIntValue("TAVORIN_LEAK_IN_A_FILTER") == 1);
  application.installEventFilter(&filter);

  const QPointer<QWidget> open = window;
  const QWidget* at = box;
  const auto closed = xtest::pressKey({.step = "Escape closes the window", .at = at, .key = Qt::Key_Escape,
                                       .effect = [&] { return open.isNull(); }});
  if (!closed) {
    std::fprintf(stderr, "%s\n", closed.message());
    return 1;
  }
  // The bus answers every key held so far; the next key's answer comes after
  // theirs, so once it is in, the bridge has had its word on the Escape.
  auto* next = new QLineEdit;
  next->show();
  next->activateWindow();
  next->setFocus();
  if (!xtest::pressKey({.step = "A key after the window closed", .at = next, .key = Qt::Key_B,
                        .effect = [&] { return next->text() == QStringLiteral("b"); }})) {
    std::fprintf(stderr, "the key after the window closed never came\n");
    return 1;
  }
  application.removeEventFilter(&filter);
  delete next;
  return 0;
}

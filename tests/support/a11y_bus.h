#pragma once
// The desktop's accessibility bus, for tests that show what a screen reader
// meets: the events the program sends there and its answers to requests.
//
//   AccessibilityBus  in the test that starts a program of scenarios (with
//                     RunUnderX): a private session bus in the test's own
//                     temporary folder, on which the desktop's bus launcher
//                     (at-spi2-core) starts the accessibility bus and its
//                     registry. Everything they write stays in that folder.
//   BusListener       in the program of scenarios: a client of that bus that
//                     registers for events as a screen reader does, records
//                     every event the program sends, and calls the program's
//                     objects as a screen reader calls them.
//
// Nothing sleeps: every wait is for what the bus carries, within a bounded
// patience.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAccessibleInterface;
class QWidget;

namespace a11ybus {

constexpr int kPatience = 60000;  // ms the bus and the program may take to answer: only a fault uses it up

class AccessibilityBus {
 public:
  AccessibilityBus();
  ~AccessibilityBus();
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  // Empty when the bus is up; otherwise why not (a package missing...).
  QString failure() const { return failure_; }
  // What a program needs in its environment to use the bus (and to keep its
  // files in the test's folder).
  std::vector<std::pair<QString, QString>> environment() const;

 private:
  QTemporaryDir dir_;
  QProcess daemon_;
  QString address_;
  QString failure_;
};

// One event the program sent on the accessibility bus.
struct BusEvent {
  QString sender;    // the program's name on the bus
  QString path;      // the object it is about
  QString kind;      // "Object:StateChanged", "Window:Activate", "Focus:Focus"...
  QString detail;    // "showing", "insert"...
  int detail1 = 0;
  int detail2 = 0;
  QString text;      // the event's data when it is a text
};

class BusListener : public QObject {
  Q_OBJECT

 public:
  BusListener();
  // Connected and registered, and the program's own events reach it.
  bool ready() const { return ready_; }

  const std::vector<BusEvent>& events() const { return events_; }
  // Waits until an event since `from` (an index into events()) matches;
  // its index, or -1.
  int waitFor(const std::function<bool(const BusEvent&)>& match, std::size_t from = 0, int patience = kPatience);

  // The path of an object on the bus.
  static QString pathOf(QAccessibleInterface* iface);
  static QString pathOf(QWidget* w);
  // Calls `method` of `interface` on the program's object at `path`, as a
  // screen reader does, and waits for the answer; `answered` false when none
  // came within the patience.
  QVariantList call(const QString& path, const QString& interface, const QString& method, const QVariantList& args,
                    bool* answered, int patience = kPatience);
  // The program's name on the bus (the sender of its events).
  QString program() const { return program_; }
  // Registers for the keyboard as a screen reader does (for every key pressed
  // and released, with any modifiers): the toolkit then hands each key the
  // person types round the bus, to this listener, before the program has it.
  // False when the bus refused.
  bool listenForKeys();
  // Keys (presses and releases) the bus brought this listener since then.
  int keysHeard() const;

 private slots:
  void received(const QDBusMessage& m);

 private:
  QDBusConnection bus_;
  std::vector<BusEvent> events_;
  QString program_;
  bool ready_ = false;
  class KeyListener;
  KeyListener* keys_ = nullptr;
};

// In a program of scenarios: when the run has a session bus, a screen
// reader's listener registered for keys (it says so and ends the program
// when the bus refuses); none otherwise.
std::unique_ptr<BusListener> keyListenerIfOnTheBus();

}  // namespace a11ybus

#include "a11y_bus.h"

#include "x_display.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace a11ybus {

namespace {

constexpr char kLauncher[] = "/usr/libexec/at-spi-bus-launcher";

// A session bus that starts the desktop's services it knows of (among them
// the accessibility bus launcher) when they are first asked for.
QString sessionConfig(const QString& address) {
  return QStringLiteral(
      "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
      "<busconfig>\n"
      "  <type>session</type>\n"
      "  <servicedir>/usr/share/dbus-1/services</servicedir>\n"
      "  <auth>EXTERNAL</auth>\n"
      "  <listen>%1</listen>\n"
      "  <policy context=\"default\">\n"
      "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
      "    <allow eavesdrop=\"true\"/>\n"
      "    <allow own=\"*\"/>\n"
      "  </policy>\n"
      "</busconfig>\n")
      .arg(address.toHtmlEscaped());
}

}  // namespace

AccessibilityBus::AccessibilityBus() {
  const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
  if (daemon.isEmpty()) {
    failure_ = QStringLiteral("dbus-daemon is not installed (Debian package dbus-daemon)");
    return;
  }
  if (!QFileInfo::exists(QString::fromLatin1(kLauncher))) {
    failure_ = QStringLiteral("the accessibility bus launcher is not installed (Debian package at-spi2-core)");
    return;
  }
  if (!dir_.isValid()) {
    failure_ = QStringLiteral("no temporary folder");
    return;
  }
  const QDir root(dir_.path());
  for (const char* sub : {"home", "run", "config", "cache", "data"}) root.mkpath(QString::fromLatin1(sub));
  QFile::setPermissions(root.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  address_ = QStringLiteral("unix:path=") + root.filePath(QStringLiteral("bus"));
  QFile config(root.filePath(QStringLiteral("session.conf")));
  if (!config.open(QIODevice::WriteOnly) || config.write(sessionConfig(address_).toUtf8()) < 0) {
    failure_ = QStringLiteral("the bus's configuration could not be written");
    return;
  }
  config.close();

  // The daemon, and the services it starts, live in the test's folder.
  QProcessEnvironment env;
  env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
  for (const auto& [name, value] : environment())
    if (name != QLatin1String("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) env.insert(name, value);
  daemon_.setProcessEnvironment(env);
  daemon_.setStandardOutputFile(QProcess::nullDevice());
  daemon_.setStandardErrorFile(root.filePath(QStringLiteral("bus.log")));
  xtest::endsWithTheTest(daemon_, {}, SIGTERM);  // and the services it started with it
  daemon_.start(daemon, {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + config.fileName()});
  if (!daemon_.waitForStarted(10000)) {
    failure_ = QStringLiteral("dbus-daemon could not start here");
    return;
  }
  // The accessibility bus starts on the first question for it, as a desktop
  // session starts it; the program then finds it up.
  const QString name = QStringLiteral("tavorin-bus-setup-%1").arg(reinterpret_cast<quintptr>(this));
  bool up = false;
  const bool answered = QTest::qWaitFor(
      [&] {
        QDBusConnection c = QDBusConnection::connectToBus(address_, name);
        if (c.isConnected()) {
          const QDBusMessage reply = c.call(QDBusMessage::createMethodCall(
              QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
              QStringLiteral("GetAddress")));
          up = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().value(0).toString().isEmpty();
        }
        QDBusConnection::disconnectFromBus(name);
        return up || daemon_.state() != QProcess::Running;
      },
      kPatience);
  if (!answered || !up) {
    QFile log(root.filePath(QStringLiteral("bus.log")));
    const QString said = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed() : QString();
    failure_ = QStringLiteral("the accessibility bus did not start here") +
               (said.isEmpty() ? QString() : QStringLiteral(": ") + said);
  }
}

AccessibilityBus::~AccessibilityBus() {
  if (daemon_.state() == QProcess::NotRunning) return;
  daemon_.terminate();
  if (!daemon_.waitForFinished(10000)) daemon_.kill();
  daemon_.waitForFinished(10000);
}

std::vector<std::pair<QString, QString>> AccessibilityBus::environment() const {
  const QDir root(dir_.path());
  return {
      {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_},
      {QStringLiteral("HOME"), root.filePath(QStringLiteral("home"))},
      {QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run"))},
      {QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config"))},
      {QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache"))},
      {QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data"))},
      // What a screen reader's start says to programs: assistive tools listen.
      {QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1")},
  };
}

// ---- The listener -----------------------------------------------------------------------------

namespace {

// What the bus's device event controller takes when a reader registers for
// keys: the keys (none: every key) and how it listens.
struct KeyDefinition {
  int keycode = 0;
  int keysym = 0;
  QString keystring;
  int unused = 0;
};
struct ListenerMode {
  bool synchronous = true;  // the program waits for the reader's word on each key
  bool preemptive = true;   // the reader may keep a key from the program
  bool global = false;      // the keys of the program that has the keyboard
};

QDBusArgument& operator<<(QDBusArgument& a, const KeyDefinition& k) {
  a.beginStructure();
  a << k.keycode << k.keysym << k.keystring << k.unused;
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, KeyDefinition& k) {
  a.beginStructure();
  a >> k.keycode >> k.keysym >> k.keystring >> k.unused;
  a.endStructure();
  return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const ListenerMode& m) {
  a.beginStructure();
  a << m.synchronous << m.preemptive << m.global;
  a.endStructure();
  return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, ListenerMode& m) {
  a.beginStructure();
  a >> m.synchronous >> m.preemptive >> m.global;
  a.endStructure();
  return a;
}

}  // namespace

}  // namespace a11ybus

Q_DECLARE_METATYPE(a11ybus::KeyDefinition)
Q_DECLARE_METATYPE(a11ybus::ListenerMode)

namespace a11ybus {

// The reader's end of the keys: the controller calls it with every key the
// program shows the bus, and waits for its word (false: the program may have
// the key, as a screen reader answers for any key it does not use itself).
class BusListener::KeyListener : public QDBusVirtualObject {
 public:
  static constexpr char kPath[] = "/org/tavorin/screenreader/keys";
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != QLatin1String("NotifyEvent")) return false;
    heard.fetch_add(1);
    connection.send(message.createReply(QVariantList{false}));
    return true;
  }
  QString introspect(const QString&) const override { return {}; }
  std::atomic<int> heard{0};
};

bool BusListener::listenForKeys() {
  if (!bus_.isConnected()) return false;
  if (keys_) return true;
  qDBusRegisterMetaType<KeyDefinition>();
  qDBusRegisterMetaType<QList<KeyDefinition>>();
  qDBusRegisterMetaType<ListenerMode>();
  keys_ = new KeyListener;
  keys_->setParent(this);
  if (!bus_.registerVirtualObject(QString::fromLatin1(KeyListener::kPath), keys_)) return false;
  // Every key under every combination of modifiers, pressed and released,
  // as a screen reader asks for them.
  constexpr uint kPressedAndReleased = (1u << 0) | (1u << 1);
  bool registered = true;
  for (uint mask = 0; mask < 256 && registered; ++mask) {
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"), QStringLiteral("RegisterKeystrokeListener"));
    m << QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(KeyListener::kPath)))
      << QVariant::fromValue(QList<KeyDefinition>()) << mask << kPressedAndReleased
      << QVariant::fromValue(ListenerMode{});
    const QDBusMessage reply = bus_.call(m);
    // The registry answers false for a listener that grabs no keys of the
    // whole desktop, and still registers it.
    registered = reply.type() == QDBusMessage::ReplyMessage;
  }
  return registered;
}

std::unique_ptr<BusListener> keyListenerIfOnTheBus() {
  if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) return nullptr;
  auto reader = std::make_unique<BusListener>();
  if (!reader->listenForKeys()) {
    std::fprintf(stderr, "the listener could not register for keys on the bus\n");
    std::exit(1);
  }
  return reader;
}

int BusListener::keysHeard() const { return keys_ ? keys_->heard.load() : 0; }

BusListener::BusListener() : bus_(QString()) {
  const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
      QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
      QStringLiteral("GetAddress")));
  const QString address = reply.arguments().value(0).toString();
  if (address.isEmpty()) return;
  bus_ = QDBusConnection::connectToBus(address, QStringLiteral("tavorin-screen-reader"));
  if (!bus_.isConnected()) return;
  for (const char* iface : {"org.a11y.atspi.Event.Object", "org.a11y.atspi.Event.Window", "org.a11y.atspi.Event.Focus"})
    bus_.connect(QString(), QString(), QString::fromLatin1(iface), QString(), this, SLOT(received(QDBusMessage)));
  // Registered as a screen reader registers: the program sends only what
  // someone listens for.
  for (const char* event : {"object:", "window:", "focus:"}) {
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                                    QStringLiteral("/org/a11y/atspi/registry"),
                                                    QStringLiteral("org.a11y.atspi.Registry"),
                                                    QStringLiteral("RegisterEvent"));
    m << QString::fromLatin1(event) << QStringList() << QString();
    bus_.call(m);
  }
  // Ready once the program's own events come through: a name changed on an
  // object of its own until the change is heard.
  QLabel probe;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&probe);
  const QString path = pathOf(iface);
  ready_ = QTest::qWaitFor(
      [&] {
        if (!QAccessible::isActive()) return false;
        const std::size_t from = events_.size();
        QAccessibleEvent named(&probe, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        return waitFor([&](const BusEvent& e) { return e.path == path; }, from, 200) >= 0;
      },
      kPatience);
  program_ = QDBusConnection(QStringLiteral("a11y")).baseService();
  events_.clear();
}

void BusListener::received(const QDBusMessage& m) {
  const QVariantList a = m.arguments();
  BusEvent e;
  e.sender = m.service();
  e.path = m.path();
  e.kind = m.interface().section(QLatin1Char('.'), -1) + QLatin1Char(':') + m.member();
  e.detail = a.value(0).toString();
  e.detail1 = a.value(1).toInt();
  e.detail2 = a.value(2).toInt();
  const QVariant data = a.value(3).value<QDBusVariant>().variant();
  if (data.typeId() == QMetaType::QString) e.text = data.toString();
  events_.push_back(e);
}

int BusListener::waitFor(const std::function<bool(const BusEvent&)>& match, std::size_t from, int patience) {
  int found = -1;
  const bool seen = QTest::qWaitFor(
      [&] {
        for (std::size_t i = from; i < events_.size(); ++i)
          if (match(events_[i])) {
            found = static_cast<int>(i);
            return true;
          }
        return false;
      },
      patience);
  return seen ? found : -1;
}

QString BusListener::pathOf(QAccessibleInterface* iface) {
  return QStringLiteral("/org/a11y/atspi/accessible/%1").arg(iface ? QAccessible::uniqueId(iface) : 0);
}

QString BusListener::pathOf(QWidget* w) { return pathOf(QAccessible::queryAccessibleInterface(w)); }

QVariantList BusListener::call(const QString& path, const QString& interface, const QString& method,
                               const QVariantList& args, bool* answered, int patience) {
  QDBusMessage m = QDBusMessage::createMethodCall(program_, path, interface, method);
  m.setArguments(args);
  // The program answers on its own thread, which this waits on: the call
  // goes out and the wait goes on handling the program's events.
  QDBusPendingCall pending = bus_.asyncCall(m, patience);
  const bool done = QTest::qWaitFor([&] { return pending.isFinished(); }, patience);
  if (answered) *answered = done && !pending.isError();
  return done ? pending.reply().arguments() : QVariantList();
}

}  // namespace a11ybus

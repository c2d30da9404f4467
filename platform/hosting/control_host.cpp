#include "hosting/control_host.h"

#include "hosting/control_server.h"
#include "machine/registry.h"
#include "ui/desktop.h"

#include <QEvent>
#include <QFile>
#include <QMetaMethod>
#include <QWidget>

#include <dlfcn.h>

#include <map>
#include <set>

namespace hosting {

namespace {

using machine::RegRoot;

struct LoadedModule {
  void* handle = nullptr;
  DllGetClassObjectFn getClassObject = nullptr;
};

// Modules by path. They stay loaded for the life of the process: controls made
// by them may live anywhere, and Qt code is not safely unloaded while Qt runs.
std::map<QString, LoadedModule>& modules() {
  static std::map<QString, LoadedModule> m;
  return m;
}

const LoadedModule* load(const QString& path, QString& error) {
  auto it = modules().find(path);
  if (it != modules().end()) return &it->second;
  void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? QString::fromLocal8Bit(why) : QStringLiteral("it cannot be loaded");
    return nullptr;
  }
  auto fn = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
  if (!fn) {
    dlclose(handle);
    error = QStringLiteral("it is not a control module");
    return nullptr;
  }
  return &modules().emplace(path, LoadedModule{handle, fn}).first->second;
}

// Receives one signal of any signature through a slot index of its own and
// hands the arguments to a handler as variants.
class SignalSink : public QObject {
 public:
  SignalSink(QObject* sender, const QMetaMethod& signal, EventHandler handler)
      : QObject(sender), signal_(signal), handler_(std::move(handler)) {}

  static int slotIndex() { return QObject::staticMetaObject.methodCount(); }

  int qt_metacall(QMetaObject::Call call, int id, void** argv) override {
    if (call != QMetaObject::InvokeMetaMethod || id != slotIndex()) return QObject::qt_metacall(call, id, argv);
    QVariantList args;
    for (int i = 0; i < signal_.parameterCount(); ++i) args << QVariant(signal_.parameterMetaType(i), argv[i + 1]);
    // A handler may close the window, and this sink goes with the control.
    const EventHandler handler = handler_;
    handler(args);
    return -1;
  }

 private:
  QMetaMethod signal_;
  EventHandler handler_;
};

// The container's focus event.
class FocusSink : public QObject {
 public:
  FocusSink(QObject* control, EventHandler handler) : QObject(control), handler_(std::move(handler)) {
    control->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::FocusIn) handler_({});
    return false;
  }

 private:
  EventHandler handler_;
};

}  // namespace

namespace {
std::set<QString>& reportedClasses() {
  static std::set<QString> classes;
  return classes;
}
}  // namespace

void ControlHost::forgetReported() { reportedClasses().clear(); }

QWidget* ControlHost::create(const QString& className, QWidget* parent, const QString& name,
                             const QVariantMap& stored) {
  lastError_.clear();
  auto fail = [&](const QString& why) -> QWidget* {
    lastError_ = why;
    if (reportedClasses().insert(className.toLower()).second) {
      desktop::services().messageBox(why + QStringLiteral("\nThe window opens without these controls."),
                                     desktop::Buttons::OK, desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
    }
    return nullptr;
  };

  const machine::RegistryStore store;
  const QString classId = store.read(RegRoot::ClassesRoot, className + QStringLiteral("\\CLSID"), QString())
                              .value_or(QString())
                              .trimmed();
  const QString path =
      classId.isEmpty() ? QString()
                        : store.read(RegRoot::ClassesRoot, QStringLiteral("CLSID\\%1\\InprocServer32").arg(classId),
                                     QString())
                              .value_or(QString())
                              .trimmed();
  if (path.isEmpty()) return fail(QStringLiteral("The control \"%1\" is not registered.").arg(className));

  QString why;
  const LoadedModule* module = load(path, why);
  if (!module)
    return fail(QStringLiteral("The control \"%1\" cannot be loaded from \"%2\": %3.").arg(className, path, why));

  void* factory = nullptr;
  if (module->getClassObject(classId.toLatin1().constData(), &factory) != kOk || !factory)
    return fail(QStringLiteral("The control \"%1\" is not served by \"%2\".").arg(className, path));
  QWidget* control = static_cast<ControlClassFactory*>(factory)->CreateInstance(parent);
  if (!control) return fail(QStringLiteral("The control \"%1\" could not be created.").arg(className));

  control->setObjectName(name);
  if (control->metaObject()->indexOfMethod("ReadProperties(QVariantMap)") >= 0) {
    QMetaObject::invokeMethod(control, "ReadProperties", Qt::DirectConnection, Q_ARG(QVariantMap, stored));
  } else {
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
      control->setProperty(it.key().toLatin1().constData(), it.value());
  }
  if (parent) control->show();
  return control;
}

bool ControlHost::on(QWidget* control, const QByteArray& eventName, EventHandler handler) {
  if (!control || !handler) return false;
  const QMetaObject* meta = control->metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    const QMetaMethod m = meta->method(i);
    if (m.methodType() != QMetaMethod::Signal || m.name() != eventName) continue;
    auto* sink = new SignalSink(control, m, std::move(handler));
    return static_cast<bool>(QMetaObject::connect(control, i, sink, SignalSink::slotIndex(), Qt::DirectConnection));
  }
  if (eventName == "GotFocus") {
    new FocusSink(control, std::move(handler));
    return true;
  }
  return false;
}

}  // namespace hosting

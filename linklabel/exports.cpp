// The module's four entry points; everything else in the module is hidden.
#include "hosting/control_server.h"
#include "linklabel/hyperlink.h"
#include "linklabel/registration.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#define NAVLET_EXPORT extern "C" __attribute__((visibility("default")))

NAVLET_EXPORT int DllRegisterServer();
NAVLET_EXPORT int DllUnregisterServer();
NAVLET_EXPORT int DllGetClassObject(const char* classId, void** factory);
NAVLET_EXPORT int DllCanUnloadNow();

namespace {

class HyperLinkFactory final : public hosting::ControlClassFactory {
 public:
  QWidget* CreateInstance(QWidget* parent) override { return new navlet::HyperLink(parent); }
};

HyperLinkFactory g_factory;

// This module's own file, as an absolute path.
QString modulePath() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) || !info.dli_fname) return QString();
  const QFileInfo fi(QString::fromLocal8Bit(info.dli_fname));
  const QString canonical = fi.canonicalFilePath();
  return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

QString normalId(QString id) {
  id = id.trimmed();
  if (!id.startsWith(QLatin1Char('{'))) id.prepend(QLatin1Char('{'));
  if (!id.endsWith(QLatin1Char('}'))) id.append(QLatin1Char('}'));
  return id.toUpper();
}

}  // namespace

int DllRegisterServer() {
  const QString path = modulePath();
  if (path.isEmpty()) return hosting::kErrRegisterClass;
  return navlet::registerServer(path);
}

int DllUnregisterServer() { return navlet::unregisterServer(); }

int DllGetClassObject(const char* classId, void** factory) {
  if (!factory) return hosting::kErrPointer;
  *factory = nullptr;
  if (!classId) return hosting::kErrPointer;
  if (normalId(QString::fromLatin1(classId)) != QString::fromLatin1(navlet::kClassId))
    return hosting::kErrClassNotAvailable;
  *factory = static_cast<hosting::ControlClassFactory*>(&g_factory);
  return hosting::kOk;
}

int DllCanUnloadNow() { return navlet::liveObjects() == 0 ? hosting::kOk : hosting::kFalse; }

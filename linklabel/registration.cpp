#include "linklabel/registration.h"

#include "hosting/control_server.h"
#include "machine/registry.h"

namespace navlet {

namespace {

constexpr auto kRoot = machine::RegRoot::ClassesRoot;

QString classKey() { return QString::fromLatin1(kClassName); }
QString idKey() { return QStringLiteral("CLSID\\") + QString::fromLatin1(kClassId); }

bool removeEntries(machine::RegistryStore& store) {
  const bool a = store.removeKey(kRoot, classKey());
  const bool b = store.removeKey(kRoot, idKey());
  return a && b;
}

}  // namespace

int registerServer(const QString& modulePath) {
  machine::RegistryStore store;
  const QString name = QString::fromLatin1(kClassName);
  const QString id = QString::fromLatin1(kClassId);
  const bool ok = store.write(kRoot, classKey() + QStringLiteral("\\CLSID"), QString(), id) &&
                  store.write(kRoot, idKey(), QString(), name) &&
                  store.write(kRoot, idKey() + QStringLiteral("\\InprocServer32"), QString(), modulePath) &&
                  store.write(kRoot, idKey() + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
                              QStringLiteral("Apartment")) &&
                  store.write(kRoot, idKey() + QStringLiteral("\\ProgID"), QString(), name) &&
                  store.write(kRoot, idKey() + QStringLiteral("\\Control"), QString(), QString());
  if (ok) return hosting::kOk;
  removeEntries(store);  // a half registration would send containers to a class that is not there
  return hosting::kErrRegisterClass;
}

int unregisterServer() {
  machine::RegistryStore store;
  return removeEntries(store) ? hosting::kOk : hosting::kErrRegisterClass;
}

}  // namespace navlet

#include "linklabel/registration.h"

#include "hosting/control_server.h"
#include "machine/registry.h"

#include <QFileInfo>

#include <utility>
#include <vector>

namespace navlet {

namespace {

constexpr auto kRoot = machine::RegRoot::ClassesRoot;

QString classKey() { return QString::fromLatin1(kClassName); }
QString idKey() { return QStringLiteral("CLSID\\") + QString::fromLatin1(kClassId); }
QString typeLibKey() { return QStringLiteral("TypeLib\\") + QString::fromLatin1(kTypeLibId); }

struct Entry {
  QString key, value, text;
};

std::vector<Entry> entries(const QString& modulePath) {
  const QString name = QString::fromLatin1(kClassName);
  const QString id = idKey();
  const QString lib = typeLibKey() + QStringLiteral("\\") + QString::fromLatin1(kTypeLibVersion);
  return {
      {classKey(), QString(), name},
      {classKey() + QStringLiteral("\\CLSID"), QString(), QString::fromLatin1(kClassId)},
      {id, QString(), name},
      {id + QStringLiteral("\\InprocServer32"), QString(), modulePath},
      {id + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"), QStringLiteral("Apartment")},
      {id + QStringLiteral("\\ProgID"), QString(), name},
      {id + QStringLiteral("\\Control"), QString(), QString()},
      {id + QStringLiteral("\\TypeLib"), QString(), QString::fromLatin1(kTypeLibId)},
      {id + QStringLiteral("\\VERSION"), QString(), QString::fromLatin1(kTypeLibVersion)},
      {id + QStringLiteral("\\ToolboxBitmap32"), QString(),
       QStringLiteral("%1, %2").arg(modulePath).arg(kToolboxBitmapId)},
      {id + QStringLiteral("\\MiscStatus"), QString(), QStringLiteral("0")},
      {id + QStringLiteral("\\MiscStatus\\1"), QString(), QString::number(kMiscStatus)},
      {lib, QString(), QString::fromLatin1(kTypeLibName)},
      {lib + QStringLiteral("\\409\\win32"), QString(), modulePath},
      {lib + QStringLiteral("\\FLAGS"), QString(), QStringLiteral("2")},
      {lib + QStringLiteral("\\HELPDIR"), QString(), QFileInfo(modulePath).absolutePath()},
  };
}

bool removeEntries(machine::RegistryStore& store) {
  bool ok = true;
  for (const QString& key : {classKey(), idKey(), typeLibKey()}) ok = store.removeKey(kRoot, key) && ok;
  return ok;
}

}  // namespace

int registerServer(const QString& modulePath) {
  machine::RegistryStore store;
  for (const Entry& e : entries(modulePath)) {
    if (store.write(kRoot, e.key, e.value, e.text)) continue;
    removeEntries(store);  // a half registration would send containers to a class that is not there
    return hosting::kErrRegisterClass;
  }
  return hosting::kOk;
}

int unregisterServer() {
  machine::RegistryStore store;
  return removeEntries(store) ? hosting::kOk : hosting::kErrRegisterClass;
}

}  // namespace navlet

// The built Navlet.ocx as a container meets it: its exported entry points,
// registration in the setting store, its toolbox picture, the class factory
// and unloading, and the navlet-regsvr command.
#include "hosting/control_server.h"
#include "linklabel/registration.h"
#include "machine/registry.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <dlfcn.h>

using machine::RegRoot;
using machine::RegistryStore;

namespace {

const QString kModule = QFileInfo(QStringLiteral(NAVLET_MODULE_PATH)).canonicalFilePath();
const QString kClassKey = QStringLiteral("NavletProject.HyperLink");
const QString kIdKey = QStringLiteral("CLSID\\{E071AA4E-F65B-11D5-B104-C6FB27004029}");

// A fresh install root for each case, and the module loaded as a host loads it.
class NavletModule : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("TAVORIN_ROOT", root_.path().toLocal8Bit());
    handle_ = dlopen(NAVLET_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    reg_ = fn<hosting::DllRegisterServerFn>("DllRegisterServer");
    unreg_ = fn<hosting::DllUnregisterServerFn>("DllUnregisterServer");
    getClass_ = fn<hosting::DllGetClassObjectFn>("DllGetClassObject");
    canUnload_ = fn<hosting::DllCanUnloadNowFn>("DllCanUnloadNow");
    ASSERT_TRUE(reg_ && unreg_ && getClass_ && canUnload_);
  }
  // Left loaded: Qt code is not unloaded while the application runs.
  void TearDown() override { qunsetenv("TAVORIN_ROOT"); }

  template <class F>
  F fn(const char* name) {
    return reinterpret_cast<F>(dlsym(handle_, name));
  }
  RegistryStore store() const { return RegistryStore(); }
  std::optional<QString> read(const QString& key, const QString& value = QString()) const {
    return store().read(RegRoot::ClassesRoot, key, value);
  }
  int regsvr(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(NAVLET_REGSVR_PATH), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  QTemporaryDir root_;
  void* handle_ = nullptr;
  hosting::DllRegisterServerFn reg_ = nullptr;
  hosting::DllUnregisterServerFn unreg_ = nullptr;
  hosting::DllGetClassObjectFn getClass_ = nullptr;
  hosting::DllCanUnloadNowFn canUnload_ = nullptr;
};

}  // namespace

TEST_F(NavletModule, ExportsExactlyTheFourEntryPoints) {
  QProcess nm;
  nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), kModule});
  ASSERT_TRUE(nm.waitForFinished(30000));
  ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
  QStringList names;
  for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
    names << line.split(' ', Qt::SkipEmptyParts).last();
  names.sort();
  EXPECT_EQ(names, (QStringList{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"}));
}

TEST_F(NavletModule, RegisteringWritesTheClassAndUnregisteringRemovesExactlyIt) {
  RegistryStore s;
  ASSERT_TRUE(s.write(RegRoot::LocalMachine, "Software\\Tavorin", "Connection String", "keep me"));
  ASSERT_TRUE(s.write(RegRoot::ClassesRoot, "CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32", "",
                      "/other.so"));

  ASSERT_EQ(reg_(), hosting::kOk);
  const QString lib = "TypeLib\\{E0EC34B1-F558-11D5-B104-C6A7F59A432C}";
  const struct {
    QString key, value, text;
  } entries[] = {
      {kClassKey + "\\CLSID", "", "{E071AA4E-F65B-11D5-B104-C6FB27004029}"},
      {kIdKey + "\\InprocServer32", "", kModule},  // the module's own absolute path
      {kIdKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {kIdKey + "\\ProgID", "", kClassKey},
      {kIdKey + "\\Control", "", ""},
      {kIdKey + "\\TypeLib", "", "{E0EC34B1-F558-11D5-B104-C6A7F59A432C}"},
      {kIdKey + "\\VERSION", "", "2.0"},
      {kIdKey + "\\ToolboxBitmap32", "", kModule + ", 30000"},
      {kIdKey + "\\MiscStatus\\1", "", "131473"},  // &H20191
      {lib + "\\2.0", "", "Navlet"},
      {lib + "\\2.0\\409\\win32", "", kModule},
      {lib + "\\2.0\\FLAGS", "", "2"},
  };
  for (const auto& e : entries)
    EXPECT_EQ(read(e.key, e.value).value_or("?"), e.text) << e.key.toStdString() << " " << e.value.toStdString();
  EXPECT_EQ(reg_(), hosting::kOk) << "registering again is fine";

  ASSERT_EQ(unreg_(), hosting::kOk);
  for (const auto& e : entries) EXPECT_FALSE(s.keyExists(RegRoot::ClassesRoot, e.key)) << e.key.toStdString();
  EXPECT_FALSE(s.keyExists(RegRoot::ClassesRoot, kClassKey));
  EXPECT_FALSE(s.keyExists(RegRoot::ClassesRoot, kIdKey));
  EXPECT_FALSE(s.keyExists(RegRoot::ClassesRoot, lib));
  EXPECT_EQ(s.read(RegRoot::LocalMachine, "Software\\Tavorin", "Connection String").value_or("?"), "keep me");
  EXPECT_EQ(read("CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32").value_or("?"), "/other.so");
  EXPECT_EQ(unreg_(), hosting::kOk) << "nothing left to remove is no failure";
}

TEST_F(NavletModule, AStoreThatCannotBeWrittenIsReportedAsFailure) {
  // Where the store's folder should be stands a plain file.
  QFile blocker(root_.filePath("Windows"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_EQ(reg_(), hosting::kErrRegisterClass);
  EXPECT_EQ(unreg_(), hosting::kOk) << "nothing stored, nothing to remove";
  EXPECT_FALSE(read(kClassKey + "\\CLSID").has_value());
}

TEST_F(NavletModule, ClassFactoryCreatesControlsAndTheModuleSaysWhenItIsUnused) {
  void* factory = reinterpret_cast<void*>(1);
  EXPECT_EQ(getClass_("{00000000-0000-0000-0000-000000000000}", &factory), hosting::kErrClassNotAvailable);
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(getClass_(navlet::kClassId, nullptr), hosting::kErrPointer);
  EXPECT_EQ(getClass_(nullptr, &factory), hosting::kErrPointer);
  ASSERT_EQ(getClass_("e071aa4e-f65b-11d5-b104-c6fb27004029", &factory), hosting::kOk);
  ASSERT_NE(factory, nullptr);

  EXPECT_EQ(canUnload_(), hosting::kOk);
  auto* f = static_cast<hosting::ControlClassFactory*>(factory);
  QWidget parent;
  QWidget* a = f->CreateInstance(&parent);
  QWidget* b = f->CreateInstance(nullptr);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->parentWidget(), &parent);
  EXPECT_TRUE(a->setProperty("Caption", "Tavorin"));
  EXPECT_EQ(a->property("Caption").toString(), "Tavorin");
  EXPECT_GE(a->metaObject()->indexOfSignal("Click()"), 0);
  EXPECT_EQ(canUnload_(), hosting::kFalse);
  delete a;
  EXPECT_EQ(canUnload_(), hosting::kFalse);
  delete b;
  EXPECT_EQ(canUnload_(), hosting::kOk);
}

TEST_F(NavletModule, HoldsTheToolboxPictureItsRegistrationNames) {
  // Loading the module makes its resources reachable; bitmap 30000 is 16 x 15, 24-bit.
  QFile bitmap(QString::fromLatin1(navlet::kToolboxBitmapResource));
  ASSERT_TRUE(bitmap.open(QIODevice::ReadOnly));
  const QByteArray bytes = bitmap.readAll();
  ASSERT_GT(bytes.size(), 30);
  EXPECT_TRUE(bytes.startsWith("BM"));
  EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24) << "bits per pixel";
  const QImage image = QImage::fromData(bytes);
  EXPECT_EQ(image.size(), QSize(16, 15));
}

TEST_F(NavletModule, RegsvrCommandRegistersAndUnregisters) {
  EXPECT_EQ(regsvr({QStringLiteral(NAVLET_MODULE_PATH)}), 0);
  EXPECT_EQ(read(kIdKey + "\\InprocServer32").value_or("?"), kModule);
  EXPECT_EQ(regsvr({"/u", QStringLiteral(NAVLET_MODULE_PATH)}), 0);
  EXPECT_FALSE(read(kIdKey + "\\InprocServer32").has_value());
  EXPECT_EQ(regsvr({}), 0) << "the module beside the command by default";
  EXPECT_TRUE(read(kClassKey + "\\CLSID").has_value());

  EXPECT_EQ(regsvr({root_.filePath("none.ocx")}), 2);
  QFile notAModule(root_.filePath("text.ocx"));
  ASSERT_TRUE(notAModule.open(QIODevice::WriteOnly));
  notAModule.write("not a module");
  notAModule.close();
  EXPECT_EQ(regsvr({notAModule.fileName()}), 2);
}

#pragma once
// What the tests of the core's link-carrying windows share: a fresh install
// root with the template database, the scripted desktop, the virtual clock,
// the core's windows registered, stand-ins for the windows of other parts of
// the program, and the Navlet module registered into the root's setting
// store the way the install step does it.
#include "core/globals.h"
#include "core/register_forms.h"
#include "core/system.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "hosting/control_server.h"
#include "machine/registry.h"
#include "scripted_desktop.h"
#include "testdb.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

namespace corewin {

#ifdef NAVLET_MODULE_PATH
inline QString navletModule() { return QStringLiteral(NAVLET_MODULE_PATH); }
#else
inline QString navletModule() {
  return qEnvironmentVariable("TAVORIN_BUILD_DIR") + QStringLiteral("/linklabel/Navlet.ocx");
}
#endif

// Enters the built module in the current install root's setting store through
// its own DllRegisterServer, as navlet-regsvr does at install time.
inline void registerNavlet() {
  const QByteArray path = QFile::encodeName(navletModule());
  void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto reg = reinterpret_cast<hosting::DllRegisterServerFn>(dlsym(module, "DllRegisterServer"));
  ASSERT_NE(reg, nullptr);
  ASSERT_EQ(reg(), hosting::kOk);
}

// What `ldd` lists for a binary.
inline QString sharedLibrariesOf(const QString& binary) {
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {binary});
  if (!ldd.waitForFinished(30000)) return QString();
  return QString::fromLocal8Bit(ldd.readAllStandardOutput());
}

// Saves a picture of `w` as tests/screenshots/<name>.png in the build folder, for
// looking at what the window shows; nothing when the folder is not known.
inline void saveScreenshot(QWidget& w, const QString& name) {
  if (qEnvironmentVariableIsEmpty("TAVORIN_BUILD_DIR")) return;
  const QString shots = qEnvironmentVariable("TAVORIN_BUILD_DIR") + QStringLiteral("/tests/screenshots");
  if (QDir().mkpath(shots)) w.grab().save(shots + QStringLiteral("/") + name + QStringLiteral(".png"));
}

// Windows of other parts of the program, reduced to their names. Each counts
// how often it was unloaded.
template <const char* Name>
class StandIn : public Form {
 public:
  static constexpr const char* kFormName = Name;
  static inline int unloads = 0;
  void Form_QueryUnload(bool&, int) override { ++unloads; }
};

inline constexpr char kEnglish1[] = "frmEnglishRulerLevel1";
inline constexpr char kEnglish2[] = "frmEnglishRulerLevel2";
inline constexpr char kEnglish3[] = "frmEnglishRulerLevel3";
inline constexpr char kEnglish4[] = "frmEnglishRulerLevel4";
inline constexpr char kMetric1[] = "frmMetricRulerLevel1";
inline constexpr char kMetric2[] = "frmMetricRulerLevel2";
inline constexpr char kMetric3[] = "frmMetricRulerLevel3";
inline constexpr char kTeacherCorner[] = "frmTeacherCorner";

inline const QStringList kEnglishWindows = {kEnglish1, kEnglish2, kEnglish3, kEnglish4};
inline const QStringList kMetricWindows = {kMetric1, kMetric2, kMetric3};

class CoreWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::resetForTests();
    ResetGlobals();
    RegisterCoreForms();
    forms::registerForm<StandIn<kEnglish1>>();
    forms::registerForm<StandIn<kEnglish2>>();
    forms::registerForm<StandIn<kEnglish3>>();
    forms::registerForm<StandIn<kEnglish4>>();
    forms::registerForm<StandIn<kMetric1>>();
    forms::registerForm<StandIn<kMetric2>>();
    forms::registerForm<StandIn<kMetric3>>();
    forms::registerForm<StandIn<kTeacherCorner>>();
    StandIn<kTeacherCorner>::unloads = 0;
    forms::setLastFormHandler([this] { ++programEnded; });
  }
  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();  // closes the shared recordset and connection too
  }

  // The program's shared connection and account recordset on the fixture database.
  void openAccounts() {
    MainConnection = std::make_shared<data::Connection>();
    MainConnection->Open(TestDb::localConnectionString());
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
  }

  static bool visible(const QString& name) {
    Form* f = forms::find(name);
    return f && f->isVisible();
  }

  TestDb db;
  ScriptedDesktop desk;
  VirtualScheduler clock;
  int programEnded = 0;
};

}  // namespace corewin

#pragma once
// What the start-up tests share: a temporary install root (installed or not),
// the scripted desktop, the virtual clock, the core's windows registered, and
// stand-ins for the home window and the report dialog.
#include "core/globals.h"
#include "core/register_forms.h"
#include "core/system.h"
#include "data/connection.h"
#include "data/install.h"
#include "data/recordset.h"
#include "machine/paths.h"
#include "machine/registry.h"
#include "scripted_desktop.h"
#include "temp_root.h"
#include "ui/forms.h"
#include "ui/scheduler.h"
#include "ui/timer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

// The home window as far as start-up and shut-down see it: its first-start
// timer, and a close handler that ends the program, as the real one does.
class HomeStandIn : public Form {
 public:
  static constexpr const char* kFormName = "frmEnglishRulerLevel4";
  static inline int shown = 0;
  static inline int exitCalls = 0;
  Timer Timer3{this, 1000, false};
  HomeStandIn() { Timer3.setObjectName(QStringLiteral("Timer3")); }
  void Form_QueryUnload(bool&, int) override {
    ++exitCalls;
    ExitProgram();
  }

 protected:
  void showEvent(QShowEvent*) override { ++shown; }
};

// A ruler window whose close handler shows the home window again.
class RulerStandIn : public Form {
 public:
  static constexpr const char* kFormName = "frmEnglishRulerLevel1";
  void Form_QueryUnload(bool&, int) override {
    if (Form* home = forms::get(QStringLiteral("frmEnglishRulerLevel4"))) home->Show();
  }
};

class ReportsStandIn : public Form {
 public:
  static constexpr const char* kFormName = "frmReports";
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::resetForTests();
    ResetGlobals();
    RegisterCoreForms();
    forms::registerForm<HomeStandIn>();
    forms::registerForm<RulerStandIn>();
    forms::registerForm<ReportsStandIn>();
    HomeStandIn::shown = HomeStandIn::exitCalls = 0;
    forms::setLastFormHandler([this] { ++programEnded; });
    ASSERT_TRUE(root.isValid());
  }
  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();
  }

  QString rootPath() const { return root.path(); }
  QString databasePath() const { return setup::DatabasePath(root.path()); }
  QString markerPath() const { return setup::FirstStartPath(root.path()); }

  // What the installer does: the database and the first-start mark.
  void install() { ASSERT_TRUE(setup::Install(root.path()).ok); }

  std::optional<QString> storedValue() const {
    return machine::RegistryStore().read(machine::RegRoot::LocalMachine, QStringLiteral("Software\\Tavorin"),
                                         QStringLiteral("Connection String"));
  }
  void storeValue(const QString& v) {
    ASSERT_TRUE(machine::RegistryStore().write(machine::RegRoot::LocalMachine, QStringLiteral("Software\\Tavorin"),
                                               QStringLiteral("Connection String"), v));
  }

  // A connection of the test's own on a database file.
  static std::shared_ptr<data::Connection> openFile(const QString& path) {
    auto c = std::make_shared<data::Connection>();
    c->OpenFile(path, QString::fromLatin1(setup::DatabasePassword));
    return c;
  }

  // As if the process ended and a new one starts: no window, globals at
  // their process start values, nothing recorded yet.
  void newProcess() {
    forms::resetForTests();
    forms::setLastFormHandler([this] { ++programEnded; });
    ResetGlobals();
    desk.clearCalls();
    HomeStandIn::shown = HomeStandIn::exitCalls = 0;
  }

  // Starts the program as it would start after the install: first start done.
  void startedOnce() {
    install();
    ASSERT_TRUE(Main());
    newProcess();
  }

  TempRoot root;
  ScriptedDesktop desk;
  VirtualScheduler clock;
  int programEnded = 0;
};

inline const QString kNetworkMessage =
    QStringLiteral("The network database could not be found, the database located on this computer will be used!");

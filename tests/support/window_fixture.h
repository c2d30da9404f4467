#pragma once
// The test of an instrument family's windows on a fixture database, driven as
// a person would: clicks, scripted dialogs and a virtual clock. The home window
// is a stand-in that only shows; the administrator is logged in and the shared
// account recordset stands on the administrator's row. A family registers its
// windows and puts its own state back in the two hooks. Header-only: a test
// that uses it links tavorin_core and tavorin_data.
#include "scripted_desktop.h"
#include "testdb.h"

#include "core/globals.h"
#include "core/register_forms.h"
#include "data/recordset.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// Clicks a button with the mouse; a hidden or disabled button takes no click.
inline void click(QAbstractButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }

class HomeStandIn : public Form {
 public:
  static constexpr const char* kFormName = "frmEnglishRulerLevel4";
};

class WindowFixture : public ::testing::Test {
 public:
  void SetUp() override {
    forms::resetForTests();
    forms::setLastFormHandler([] {});
    ResetGlobals();
    resetFamily();
    RegisterCoreForms();
    registerFamily();
    forms::registerForm<HomeStandIn>();
    CurrentLogin = QStringLiteral("administrator");
    desk.setNow(QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
    MainConnection = db.connection();
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
  }

  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();
    resetFamily();
  }

  static bool visible(const QString& name) {
    Form* f = forms::find(name);
    return f && f->isVisible();
  }

  TestDb db;
  ScriptedDesktop desk;
  VirtualScheduler clock;

 protected:
  // Makes the family's windows reachable by name.
  virtual void registerFamily() = 0;
  // Puts the family's own shared state back to its start values.
  virtual void resetFamily() {}
};

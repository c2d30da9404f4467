#pragma once
// The architect's scale windows on a fixture database, driven as a person
// would: clicks, scripted dialogs and a virtual clock. The home window is a
// stand-in that only shows.
#include "scripted_desktop.h"
#include "testdb.h"

#include "core/frm_input.h"
#include "core/globals.h"
#include "core/register_forms.h"
#include "data/recordset.h"
#include "rulers/architect/architect.h"
#include "rulers/architect/architect_scale_window.h"
#include "rulers/architect/register_forms.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline void click(QAbstractButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }

class HomeStandIn : public Form {
 public:
  static constexpr const char* kFormName = "frmEnglishRulerLevel4";
};

class ScaleFixture : public ::testing::Test {
 public:
  void SetUp() override {
    forms::resetForTests();
    forms::setLastFormHandler([] {});
    ResetGlobals();
    Architect::ResetState();
    RegisterCoreForms();
    RegisterArchitectForms();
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
    Architect::ResetState();
  }

  // The window at View menu position n (0: 1/8 .. 9: 3/16), shown.
  static ArchitectScaleWindow& scale(int n) {
    auto* w = static_cast<ArchitectScaleWindow*>(forms::get(QString::fromLatin1(architect::kScaleWindows[n])));
    if (!w->isVisible()) w->Show();
    return *w;
  }
  static ArchitectScaleWindow& scale(const char* name) {
    for (int n = 0; n < architect::kScaleCount; ++n)
      if (QLatin1String(name) == QLatin1String(architect::kScaleWindows[n])) return scale(n);
    throw std::out_of_range(name);
  }

  // Adds n student accounts ("student1".."studentn") the account recordset sees.
  void addStudents(int n) {
    db.addAccounts(n);
    TeacherCornerRecordset->Requery();
  }

  static bool visible(const QString& name) {
    Form* f = forms::find(name);
    return f && f->isVisible();
  }

  // Red lines of one array of the window's canvas.
  static std::vector<int> redLines(const ArchitectScaleWindow& w, const QString& array) {
    std::vector<int> out;
    for (int i : w.picScale.indexes(array))
      if (w.picScale.line(array, i).color() == ArchitectScaleWindow::kMarked) out.push_back(i);
    return out;
  }

  static QString screenshotDir() {
    return qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
  }

  TestDb db;
  ScriptedDesktop desk;
  VirtualScheduler clock;
};

#pragma once
// The metric ruler windows on a fixture database, driven as a person would:
// clicks, scripted dialogs and a virtual clock. The home window is a stand-in.
#include "scripted_desktop.h"
#include "testdb.h"

#include "canvas/screenshot.h"
#include "core/frm_input.h"
#include "core/globals.h"
#include "core/register_forms.h"
#include "data/recordset.h"
#include "rulers/metric/frm_metric_units.h"
#include "rulers/metric/metric_ruler_level.h"
#include "rulers/metric/metric_ruler_window.h"
#include "rulers/metric/register_forms.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Clicks a button with the mouse; a hidden or disabled button takes no click.
inline void click(QAbstractButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }

class HomeStandIn : public Form {
 public:
  static constexpr const char* kFormName = "frmEnglishRulerLevel4";
};

class MetricFixture : public ::testing::Test {
 public:
  void SetUp() override {
    forms::resetForTests();
    forms::setLastFormHandler([] {});
    ResetGlobals();
    ResetMetricState();
    RegisterCoreForms();
    RegisterMetricForms();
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
    ResetMetricState();
  }

  // The window of a level, shown.
  MetricRulerWindow& window(int level) {
    Form* f = forms::get(QString::fromLatin1(MetricLevel(level).formName));
    if (!f->isVisible()) f->Show();
    return *static_cast<MetricRulerWindow*>(f);
  }

  static bool visible(const QString& name) {
    Form* f = forms::find(name);
    return f && f->isVisible();
  }

  // Where the pointer stands: -1 on the zero mark, else the red graduation.
  static int pointer(const MetricRulerWindow& w) {
    const int r = w.pointerLine();
    if (w.state().PointerAtZero) {
      EXPECT_EQ(r, -1) << "a red graduation while the pointer is at zero";
    }
    return w.state().PointerAtZero ? -1 : r;
  }

  static int redLines(const MetricRulerWindow& w) {
    int n = 0;
    for (int i = 0; i < w.level().graduations; ++i)
      if (w.picRuler.line(QStringLiteral("MetricLine"), i).color() == 255) ++n;
    return n;
  }

  // Puts the pointer on graduation t (or at zero for -1) by clicks: the jump
  // option nearest below, then ">" and "<".
  static void moveTo(MetricRulerWindow& w, int t) {
    if (t < 0) {
      for (int guard = 0; guard < 1100 && !w.state().PointerAtZero; ++guard) click(w.cmdPrevmm);
      return;
    }
    if (t >= 850) {
      click(w.optMeasurement(999));
    } else {
      int best = -1;
      w.optMeasurement.forEach([&](int k, OptionButton&) {
        if (k <= t && k > best) best = k;
      });
      click(w.optMeasurement(best));
    }
    for (int guard = 0; guard < 1100 && w.pointerLine() != t; ++guard)
      click(w.pointerLine() < t ? w.cmdNextmm : w.cmdPrevmm);
    ASSERT_EQ(w.pointerLine(), t);
  }

  void execute(const QString& sql, const data::Params& params = {}) { db.connection()->Execute(sql, params); }

  static QString screenshotDir() {
    return qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
  }

  TestDb db;
  ScriptedDesktop desk;
  VirtualScheduler clock;
};

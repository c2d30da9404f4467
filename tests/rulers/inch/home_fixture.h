#pragma once
// The home window on a fixture database, driven as a person would: clicks,
// scripted dialogs and a virtual clock.
#include "inch_test_support.h"
#include "scripted_desktop.h"
#include "testdb.h"

#include "core/frm_input.h"
#include "core/globals.h"
#include "data/recordset.h"
#include "rulers/inch/frm_english_ruler_level4.h"
#include "rulers/inch/frm_english_test.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

// Clicks a button with the mouse; a hidden or disabled button takes no click.
inline void click(QAbstractButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }

class HomeFixture : public ::testing::Test {
 public:
  void SetUp() override {
    forms::resetForTests();
    forms::setLastFormHandler([this] { ++programEnded; });
    ResetGlobals();
    CurrentLogin = QStringLiteral("administrator");
    desk.setNow(QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
    MainConnection = db.connection();
    openAccounts();
  }

  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();  // closes the shared recordset and connection too
  }

  // The shared account recordset, afresh, on the administrator row.
  void openAccounts() {
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
  }

  frmEnglishRulerLevel4& home() {
    frmEnglishRulerLevel4& w = forms::get<frmEnglishRulerLevel4>();
    if (!w.isVisible()) w.Show();
    return w;
  }

  // Scripts the password prompt: types `password` and presses OK (or Cancel
  // when `ok` is false).
  void expectPassword(const QString& password, bool ok = true) {
    desk.expectModal(QStringLiteral("frmInput"), [password, ok](Form& f) {
      auto& prompt = static_cast<frmInput&>(f);
      QTest::keyClicks(&prompt.txtFields, password);
      click(ok ? prompt.cmdOK : prompt.cmdCancel);
    });
  }

  // Scripts the chooser: types a test number (none for a random run) and presses OK.
  void expectChooserOk(const QString& number = QString()) {
    desk.expectModal(QStringLiteral("frmEnglishTest"), [number](Form& f) {
      auto& chooser = static_cast<frmEnglishTest&>(f);
      if (!number.isEmpty()) QTest::keyClicks(&chooser.txtFields, number);
      click(chooser.cmdOK);
    });
  }

  // "&Test" as the administrator, with the password and the chooser answered.
  void startRun(const QString& testNumber = QString()) {
    if (!AdminVerified && CurrentLogin.compare(QLatin1String("administrator"), Qt::CaseInsensitive) == 0)
      expectPassword(QStringLiteral("tarsk"));
    expectChooserOk(testNumber);
    click(home().cmdAnswer);
  }

  // Moves the marker with the four buttons until graduation `target` is marked.
  void moveTo(int target) {
    frmEnglishRulerLevel4& w = home();
    for (int guard = 0; guard < 200 && w.markedGraduation() != target; ++guard) {
      const int r = w.markedGraduation();
      const int nextInch = ((r + 1) / 16 + 1) * 16 - 1;
      if (r < 0) click(w.MarkerUnplaced ? w.cmdNext : w.cmdPreviousInch);
      else if (target > r && nextInch <= target) click(w.cmdNextInch);
      else if (target > r) click(w.cmdNext);
      else click(w.cmdPrevious);
    }
    ASSERT_EQ(w.markedGraduation(), target);
  }

  std::vector<AnswerRow> answers() { return db.answers(); }
  // Correct and Wrong of an account.
  std::pair<qint64, qint64> counters(const QString& login) { return db.counters(login); }

  void execute(const QString& sql, const data::Params& params = {}) { db.connection()->Execute(sql, params); }

  TestDb db;
  ScriptedDesktop desk;
  VirtualScheduler clock;
  int programEnded = 0;
};

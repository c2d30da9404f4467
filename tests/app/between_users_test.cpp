// What passes from one person to the next at one computer: the add-student
// wizard offered at start-up asks for the administrator password before any
// page (a student's level-3 test can bring the offer back), and a report the
// teacher opened does not outlast the Teacher Corner or another login.
#include "core/globals.h"
#include "core/system.h"
#include "data/connection.h"
#include "data/install.h"
#include "rulers/inch/frm_english_test.h"
#include "rulers/practice/practice_window.h"
#include "scripted_desktop.h"
#include "teacher/frm_input_wizard.h"
#include "teacher/frm_reports.h"
#include "teacher/frm_teacher_corner.h"
#include "teacher/teacher_corner_access.h"
#include "temp_root.h"
#include "whole_program.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/menu.h"
#include "ui/scheduler.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

const char* const kWizardPages[] = {"frmStudentSetupWizard1", "frmStudentSetupWizard2", "frmStudentSetupWizard3",
                                    "frmStudentSetupWizard4"};

class BetweenUsers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setup::Install(root.path()).ok);
    StartProcessWithEveryWindow();
    forms::setLastFormHandler([] {});
    desk.setNow(QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
    // The teacher has set a password; Ann is a student with answers of today.
    db().Execute(QStringLiteral("Update TeacherCorner Set Password = 'S3cret!', Confirm_Password = 'S3cret!', "
                                "Level3_Fractions = 1, Hide_Password_Notice = 1 Where ID = 1"));
    for (const char* login : {"ann", "ben"})
      db().Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, "
                                  "Confirm_Password, Test_Number) Values ('A', 'B', ?, 'Pellwin', 'Pellwin', 'N/A')"),
                   {QString::fromLatin1(login)});
    db().Execute(QStringLiteral("Insert Into StudentData (First_Name, Last_Name, System_Login, Correct_Measurement, "
                                "Ruler, TDate) Values ('A', 'B', 'ann', '1/2 ', 'English Ruler - Level4', ?)"),
                 {QDate(2026, 12, 11)});
  }
  void TearDown() override {
    forms::resetForTests();
    ResetGlobals();
  }

  // A connection of the test's own, as another program on the same file.
  data::Connection& db() {
    if (!db_) {
      db_ = std::make_unique<data::Connection>();
      db_->OpenFile(setup::DatabasePath(root.path()), QString::fromLatin1(setup::DatabasePassword));
    }
    return *db_;
  }
  data::Value adminColumn(const char* column) {
    return db()
        .Query(QStringLiteral("Select %1 From TeacherCorner Order By ID Limit 1").arg(QLatin1String(column)))
        .rows.at(0)
        .at(0);
  }

  // The program as it starts: Main, then the splash's three seconds.
  Form& start() {
    EXPECT_TRUE(Main());
    clock.advance(3000);
    Form* home = forms::find(QStringLiteral("frmEnglishRulerLevel4"));
    EXPECT_TRUE(home && home->isVisible());
    return *home;
  }
  // As if the program ended and started again in a new process.
  void restart() {
    forms::resetForTests();
    forms::setLastFormHandler([] {});
    ResetGlobals();
    desk.clearCalls();
  }
  static void trigger(Form& window, const char* item) {
    auto* i = window.findChild<MenuItem*>(QString::fromLatin1(item));
    ASSERT_TRUE(i) << item;
    i->action()->trigger();
  }
  void logIn(Form& window, const QString& login) {
    desk.expectInput(login);
    trigger(window, "mnuExitStudentLogin");
    desk.verifyDone();
  }
  static bool reportOpen() { return forms::isLoaded(QStringLiteral("StudentReport")); }

  // Teacher Corner > View > Report > View for the account the Teacher Corner shows.
  void reportFromTeacherCorner(frmTeacherCorner& tc) {
    tc.mnuViewReport_Click();
    auto& dialog = forms::get<frmReports>();
    ASSERT_TRUE(dialog.isVisible());
    dialog.cboRulerType.setListIndex(dialog.cboRulerType.findText(QStringLiteral("All Ruler Types")));
    QTest::mouseClick(&dialog.cmdView, Qt::LeftButton);
    ASSERT_TRUE(reportOpen());
  }
  frmTeacherCorner& openTeacherCorner(Form& home) {
    trigger(home, "mnuTeacherCorner");
    auto& login = forms::get<frmLogin>();
    login.txtPassword.setText(QStringLiteral("S3cret!"));
    QTest::mouseClick(&login.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(forms::isLoaded<frmTeacherCorner>());
    return forms::get<frmTeacherCorner>();
  }

  TempRoot root;
  ScriptedDesktop desk;
  VirtualScheduler clock;

 private:
  std::unique_ptr<data::Connection> db_;
};

}  // namespace

// A student's level-3 test with "Effect All" set writes False into the column
// the home window also reads as its first-start flag. At the next start the
// wizard is offered again, but behind the administrator prompt: a wrong
// password closes it, and no page (none shows the stored password) opens.
TEST_F(BetweenUsers, TheWizardOfferedAtStartAsksForTheAdministratorPasswordFirst) {
  db().Execute(QStringLiteral("Update TeacherCorner Set Level4_Fractions = 0, Level4_Decimals = 1, "
                              "Test_Settings_For_All = 1 Where ID = 1"));
  Form& home = start();
  logIn(home, QStringLiteral("ann"));
  ASSERT_EQ(CurrentLogin, QStringLiteral("ann"));

  auto* level3 = dynamic_cast<PracticeWindow*>(forms::get(QStringLiteral("frmEnglishRulerLevel3")));
  ASSERT_TRUE(level3);
  level3->Show();
  desk.expectModal(QStringLiteral("frmEnglishTest"),
                   [](Form& f) { QTest::mouseClick(&static_cast<frmEnglishTest&>(f).cmdOK, Qt::LeftButton); });
  QTest::mouseClick(&level3->cmdAnswer, Qt::LeftButton);
  desk.verifyDone();
  QTest::mouseClick(&level3->cmdEnd, Qt::LeftButton);
  ASSERT_FALSE(adminColumn("Level3_Fractions").toBool()) << "the quirk of the shared column";
  const qint64 accounts = db().Query(QStringLiteral("Select Count(*) From TeacherCorner")).rows[0][0].toInt64();

  ExitProgram();
  restart();
  start();
  desk.expectModal(QStringLiteral("frmInputWizard"), [](Form& f) {
    auto& prompt = static_cast<frmInputWizard&>(f);
    for (const char* page : kWizardPages) EXPECT_FALSE(forms::isLoaded(QString::fromLatin1(page))) << page;
    QTest::keyClicks(&prompt.txtFields, QStringLiteral("guess"));
    QTest::mouseClick(&prompt.cmdOK, Qt::LeftButton);
  });
  clock.advance(1000);
  desk.verifyDone();

  for (const char* page : kWizardPages) EXPECT_FALSE(forms::isLoaded(QString::fromLatin1(page))) << page;
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
  EXPECT_EQ(adminColumn("Password").toText(), QStringLiteral("S3cret!"));
  EXPECT_EQ(db().Query(QStringLiteral("Select Count(*) From TeacherCorner")).rows[0][0].toInt64(), accounts);
  clock.advance(5000);  // offered once
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Modal).size(), 1u);
}

// While the administrator password is still the installation's default the
// offer opens the wizard at once, as on a fresh install.
TEST_F(BetweenUsers, WithTheDefaultPasswordTheWizardOpensAtOnce) {
  db().Execute(QStringLiteral("Update TeacherCorner Set Password = 'tarsk', Level3_Fractions = 0 Where ID = 1"));
  start();
  clock.advance(1000);
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Modal).empty());
  Form* page1 = forms::find(QStringLiteral("frmStudentSetupWizard1"));
  ASSERT_TRUE(page1);
  EXPECT_TRUE(page1->isVisible());
}

// A report opened in the Teacher Corner closes when the teacher leaves it (by
// Exit or by its close box); a student who logs in never finds another
// account's report open, while the report of the one logging in stays.
TEST_F(BetweenUsers, AReportStaysWithTheTeacher) {
  Form& home = start();
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Exit");
    frmTeacherCorner& tc = openTeacherCorner(home);
    tc.cmdDataFields(2).click();  // Ann's row
    ASSERT_EQ(tc.txtFields(2).Text(), QStringLiteral("ann"));
    reportFromTeacherCorner(tc);
    if (closeBox) tc.close();
    else QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);
    EXPECT_FALSE(forms::isLoaded<frmTeacherCorner>());
    EXPECT_FALSE(reportOpen());
    ASSERT_TRUE(home.isVisible());
  }

  // Ann's own report, from the menu (a student passes the gate): Ben's login
  // closes it; Ann logging in again keeps hers.
  logIn(home, QStringLiteral("ann"));
  desk.expectModal(QStringLiteral("frmReports"), [](Form& f) {
    auto& dialog = static_cast<frmReports&>(f);
    dialog.cboRulerType.setListIndex(dialog.cboRulerType.findText(QStringLiteral("All Ruler Types")));
    QTest::mouseClick(&dialog.cmdView, Qt::LeftButton);
  });
  trigger(home, "mnuPrintStudentReport");
  desk.verifyDone();
  ASSERT_TRUE(reportOpen());
  logIn(home, QStringLiteral("ANN"));
  EXPECT_TRUE(reportOpen());
  logIn(home, QStringLiteral("ben"));
  EXPECT_FALSE(reportOpen());
}

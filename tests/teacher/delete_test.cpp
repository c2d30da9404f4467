// The delete window: the four operations on the database, the account shown in
// the Teacher Corner as the selected one, the progress display, the restart
// notice, and operations that fail storing nothing.
#include "accounts_fixture.h"
#include "canvas/screenshot.h"
#include "teacher/accounts.h"
#include "teacher/frm_delete.h"

#include <QDir>

namespace {

using desktop::Answer;

class DeleteTest : public AccountsTest {
 protected:
  frmDelete& open() {
    frmDelete& w = forms::get<frmDelete>();
    w.Show();
    return w;
  }
  void run(int option) {
    frmDelete& w = open();
    w.optDeleteFields[option].setValue(true);
    w.cmdOK.click();
  }
};

TEST_F(DeleteTest, OkAtOnceDeletesTheStudentBodyAndLeavesTheAdministratorRow) {
  frmDelete& w = open();
  EXPECT_TRUE(w.optDeleteFields[0].Value());
  EXPECT_EQ(w.lblFields.Caption(),
            QStringLiteral("You're about to delete the student body, are you sure you want to continue?"));
  desk.expectMessage(Answer::OK, QStringLiteral("Operation Successfull"));
  w.cmdOK.click();
  desk.verifyDone();

  EXPECT_EQ(logins(), QStringList({"administrator"}));
  EXPECT_EQ(answers(), 0);
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Correct")).toInt64(), 0);
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Test_Number")).toText(), QStringLiteral("25"));
  EXPECT_TRUE(StudentBodyChanged);
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
  EXPECT_EQ(TeacherCornerRecordset->RecordCount(), 1);
  EXPECT_EQ(rebinds, 1);
  EXPECT_EQ(recordCount, QStringLiteral(" Record: 1 of 1"));
  EXPECT_TRUE(w.cmdExit.isEnabled());
}

TEST_F(DeleteTest, EmptyingTheAnswersLeavesNoFreedPageInTheFileAndDeletesAsBeforeAfterwards) {
  db.addAnswers(3000, QStringLiteral("student2"));
  const auto pages = [this](const char* pragma) {
    return conn().Query(QString::fromLatin1(pragma)).rows.at(0).at(0).toInt64();
  };
  const long long before = pages("PRAGMA page_count");
  for (int option : {frmDelete::DeleteStudentBody, frmDelete::ResetStudentBody}) {
    SCOPED_TRACE(option);
    desk.expectMessage(Answer::OK, QStringLiteral("Operation Successfull"));
    run(option);
    desk.verifyDone();
    EXPECT_EQ(answers(), 0);
    EXPECT_EQ(pages("PRAGMA freelist_count"), 0);
    EXPECT_LT(pages("PRAGMA page_count"), before / 4);
    EXPECT_TRUE(conn().OverwritesFreedPages());  // one student's deletion still overwrites
    db.addAnswers(3000, QStringLiteral("administrator"));
  }
}

TEST_F(DeleteTest, DeleteSelectedStudentRemovesTheShownAccountNotTheLastRemembered) {
  CurrentLogin = QStringLiteral("student1");  // left there by the last navigation
  show(QStringLiteral("o'brien"));
  frmDelete& w = open();
  w.optDeleteFields[1].setValue(true);
  EXPECT_EQ(w.lblFields.Caption(),
            QStringLiteral("You're about to delete the selected student, are you sure you want to continue?"));
  desk.expectMessage(Answer::OK, QStringLiteral("Operation Successfull"));
  w.cmdOK.click();
  desk.verifyDone();

  EXPECT_EQ(logins(), QStringList({"administrator", "student1", "student2", "student3"}));
  EXPECT_EQ(answers(QStringLiteral("o'brien")), 0);
  EXPECT_EQ(answers(), 20);  // everyone else's answers stay
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
  EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("System_Login")).toText(), QStringLiteral("administrator"));
  EXPECT_EQ(recordCount, QStringLiteral(" Record: 1 of 1"));
}

TEST_F(DeleteTest, ALoginTypedOverTheShownAccountAndNotSavedIsNotTheOneDeleted) {
  show(QStringLiteral("o'brien"));
  TeacherCornerRecordset->setField(QStringLiteral("System_Login"), data::Value(QStringLiteral("student2")));
  frmDelete& w = open();
  w.optDeleteFields[1].setValue(true);
  desk.expectMessage(Answer::OK, QStringLiteral("Operation Successfull"));
  w.cmdOK.click();
  desk.verifyDone();
  EXPECT_EQ(logins(), QStringList({"administrator", "student1", "student2", "student3"}));
  EXPECT_EQ(answers(QStringLiteral("student2")), 5);
}

TEST_F(DeleteTest, TheSelectedStudentOptionsWaitForANewAccountBeingAdded) {
  show(QStringLiteral("student2"));
  TeacherCornerRecordset->AddNew();  // the Teacher Corner's Add, not yet updated
  for (int option : {frmDelete::DeleteSelectedStudent, frmDelete::ResetSelectedStudent}) {
    SCOPED_TRACE(option);
    desk.expectMessage(Answer::OK, QStringLiteral("A new account is being added in the Teacher Corner"));
    run(option);
    desk.verifyDone();
    EXPECT_EQ(logins().size(), 5);
    EXPECT_EQ(answers(), 25);
    EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::Add);
  }
}

TEST_F(DeleteTest, AfterADeletionEveryRemainingAccountCanBeFoundAgain) {
  show(QStringLiteral("student1"));
  desk.expectMessage(Answer::OK, QStringLiteral("Operation Successfull"));
  run(frmDelete::DeleteSelectedStudent);
  desk.verifyDone();
  ASSERT_EQ(TeacherCornerRecordset->RecordCount(), 1);  // the Teacher Corner shows the administrator row alone
  // Leaving the Teacher Corner puts the shared recordset on the current login's row.
  CurrentLogin = QStringLiteral("o'brien");
  teacher::StandOnCurrentLogin();
  EXPECT_EQ(TeacherCornerRecordset->RecordCount(), 4);
  EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("System_Login")).toText(), QStringLiteral("o'brien"));
  EXPECT_EQ(CurrentLogin, QStringLiteral("o'brien"));
}

TEST_F(DeleteTest, TheAdministratorIsNeverDeleted) {
  for (const QString& shown : {QStringLiteral("administrator"), QStringLiteral("ADMINISTRATOR")}) {
    conn().Execute(QStringLiteral("Update TeacherCorner Set System_Login = ? Where ID = 1"), {shown});
    TeacherCornerRecordset->Requery();  // the first row, the administrator's
    StudentBodyChanged = false;
    desk.expectMessage(Answer::OK, QStringLiteral("The Administrator can not be deleted!"));
    run(1);
    desk.verifyDone();
    EXPECT_EQ(logins().size(), 5);
    EXPECT_EQ(answers(), 25);
    EXPECT_TRUE(StudentBodyChanged);
  }
}

// An account stored before look-alike logins were refused, its login a
// full-width "administrator", is a student of its own: it can be deleted, and
// the administrator's row stays.
TEST_F(DeleteTest, AStoredLookAlikeOfTheAdministratorIsAStudentThatCanBeDeleted) {
  const QString lookAlike =
      QString::fromUtf8("\uFF41\uFF44\uFF4D\uFF49\uFF4E\uFF49\uFF53\uFF54\uFF52\uFF41\uFF54\uFF4F\uFF52");
  conn().Execute(QStringLiteral("Update TeacherCorner Set System_Login = ? Where System_Login = 'student3'"),
                 {lookAlike});
  TeacherCornerRecordset->Requery();
  show(lookAlike);
  desk.expectMessage(Answer::OK, QStringLiteral("Operation Successfull"));
  run(frmDelete::DeleteSelectedStudent);
  desk.verifyDone();
  EXPECT_EQ(logins(), QStringList({"administrator", "student1", "student2", "o'brien"}));
}

TEST_F(DeleteTest, ResettingKeepsTheAccountsAndTheTimeLimitThenTheProgramEndsOnce) {
  desk.expectMessage(Answer::OK, QStringLiteral("Operation Successfull"));
  run(2);
  desk.verifyDone();
  frmDelete& w = forms::get<frmDelete>();
  EXPECT_EQ(logins().size(), 5);
  EXPECT_EQ(answers(), 0);
  EXPECT_EQ(column(QStringLiteral("o'brien"), QStringLiteral("Test_Number")).toText(), QStringLiteral("N/A"));
  EXPECT_EQ(column(QStringLiteral("o'brien"), QStringLiteral("Correct")).toInt64(), 0);
  EXPECT_EQ(column(QStringLiteral("o'brien"), QStringLiteral("Wrong")).toInt64(), 0);
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Test_Number")).toText(), QStringLiteral("25"));
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Correct")).toInt64(), 0);
  EXPECT_EQ(resetShown, 1);
  EXPECT_FALSE(w.cmdOK.isEnabled());
  EXPECT_FALSE(w.cmdExit.isEnabled());
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));

  clock.advance(2999);
  desk.verifyDone();
  desk.expectMessage(Answer::OK, QStringLiteral("The software will need to be restarted with this action! "));
  clock.advance(1);
  desk.verifyDone();
  EXPECT_FALSE(MainConnection);  // ExitProgram ran
  EXPECT_TRUE(forms::loaded().empty());
  clock.advance(10000);  // no second notice
}

TEST_F(DeleteTest, ResetSelectedStudentClearsOnlyTheShownAccount) {
  show(QStringLiteral("o'brien"));
  desk.expectMessage(Answer::OK, QStringLiteral("Operation Successfull"));
  run(3);
  desk.verifyDone();
  EXPECT_EQ(answers(QStringLiteral("o'brien")), 0);
  EXPECT_EQ(answers(), 20);
  EXPECT_EQ(column(QStringLiteral("o'brien"), QStringLiteral("Correct")).toInt64(), 0);
  EXPECT_EQ(column(QStringLiteral("o'brien"), QStringLiteral("Test_Number")).toText(), QStringLiteral("N/A"));
  EXPECT_EQ(column(QStringLiteral("student1"), QStringLiteral("Test_Number")).toText(), QStringLiteral("N/A"));
  EXPECT_EQ(CurrentLogin, QStringLiteral("o'brien"));
  EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("System_Login")).toText(), QStringLiteral("o'brien"));
  // Closing the window before the notice leaves the program running.
  forms::get<frmDelete>().mnuFileExit_Click();
  clock.advance(5000);
  EXPECT_TRUE(MainConnection);
}

TEST_F(DeleteTest, OnADatabaseThatCannotBeWrittenEveryOperationChangesNothing) {
  show(QStringLiteral("o'brien"));
  auto readOnly = std::make_shared<data::Connection>();
  readOnly->Open(TestDb::localConnectionString(), data::OpenMode::ReadOnly);
  MainConnection = readOnly;
  for (int option = 0; option < 4; ++option) {
    desk.expectMessage(Answer::OK, QStringLiteral("Nothing was changed."));
    run(option);
    desk.verifyDone();
    EXPECT_EQ(logins().size(), 5) << option;
    EXPECT_EQ(answers(), 25) << option;
    EXPECT_EQ(column(QStringLiteral("o'brien"), QStringLiteral("Correct")).toInt64(), 7) << option;
    frmDelete& w = forms::get<frmDelete>();
    EXPECT_FALSE(w.ProgressBar1.isVisible()) << option;
    EXPECT_FALSE(clock.isArmed(w.Timer3)) << option;
    EXPECT_TRUE(w.cmdOK.isEnabled()) << option;
  }
}

TEST_F(DeleteTest, TheProgressShowsTenToFortyThenFullThenNothing) {
  show(QStringLiteral("student3"));
  desk.expectMessage(Answer::OK, QStringLiteral("Operation Successfull"));
  run(1);
  frmDelete& w = forms::get<frmDelete>();
  ASSERT_TRUE(w.ProgressBar1.isVisible());
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    clock.advance(200);
    seen.push_back(w.ProgressBar1.Value());
    if (i == 1) {
      const QString dir =
          qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
      ASSERT_TRUE(canvas::saveScreenshot(w, dir + QStringLiteral("/delete_progress.png")));
    }
  }
  EXPECT_EQ(seen, std::vector<int>({10, 20, 30, 40, 100}));
  EXPECT_TRUE(w.ProgressBar1.isVisible());
  clock.advance(200);
  EXPECT_FALSE(w.ProgressBar1.isVisible());
  EXPECT_EQ(w.ProgressBar1.Value(), 0);
  EXPECT_FALSE(clock.isArmed(w.Timer1));
  EXPECT_FALSE(clock.isArmed(w.Timer2));

  // Exit binds the Teacher Corner again and shows its position.
  const int before = rebinds;
  w.cmdExit.click();
  EXPECT_EQ(rebinds, before + 1);
  EXPECT_EQ(recordCount, QStringLiteral(" Record: 1 of 1"));
  EXPECT_FALSE(forms::isLoaded<frmDelete>());
}

}  // namespace

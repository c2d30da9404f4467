// Two computers on one database file: what the Teacher Corner does to "the
// account shown" other than Update (Delete and Reset Selected Student, the
// report, the tick saved on its own, grading on ">") acts on that account by
// its ID, and only while it is stored as shown. Another computer's rename or
// deletion refuses it with plain words, nothing is changed, nothing is told
// as a success, and the accounts are shown as they are now.
#include "core/current_account.h"
#include "core/database_messages.h"
#include "teacher/accounts.h"
#include "teacher/data_environment.h"
#include "teacher/frm_reports.h"
#include "teacher/student_report.h"
#include "teacher_corner_fixture.h"

using namespace tc;

namespace {

const QString kChanged = QStringLiteral("This account was changed on another computer; it is shown as it is now.");
const QString kDeleted =
    QStringLiteral("This account was deleted on another computer; the accounts are shown as they are now.");
const QString kSuccess = QStringLiteral("Operation Successfull");

class TeacherCornerStaleRowTest : public TwoComputersTest {
 protected:
  void SetUp() override {
    TwoComputersTest::SetUp();
    ResetDataEnvironment();
  }
  void TearDown() override {
    TwoComputersTest::TearDown();
    ResetDataEnvironment();
  }

  void addStudent(const char* first, const char* login, int answerCount, int correct = 0) {
    exec("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, Confirm_Password, Test_Number, "
         "Correct, Wrong) Values (?, 'Doe', ?, 'Pellwin', 'Pellwin', 'N/A', ?, 0)",
         {QString::fromUtf8(first), QString::fromUtf8(login), correct});
    if (answerCount > 0) db.addAnswers(answerCount, QString::fromUtf8(login));
  }
  // What another computer's Teacher Corner does when it renames an account:
  // the answers go with the login.
  void otherRenames(const QString& from, const QString& to) {
    otherSets(QStringLiteral("Update TeacherCorner Set System_Login = ? Where System_Login = ?"), {to, from});
    otherSets(QStringLiteral("Update StudentData Set System_Login = ? Where System_Login = ?"), {to, from});
  }
  void otherDeletes(const QString& login) {
    otherSets(QStringLiteral("Delete From StudentData Where System_Login = ?"), {login});
    otherSets(QStringLiteral("Delete From TeacherCorner Where System_Login = ?"), {login});
  }
  // The delete window opened from the Teacher Corner, `option` chosen, OK pressed.
  frmDelete& deleteWindowOk(frmTeacherCorner& w, int option) {
    w.cmdDelete.click();
    frmDelete& d = forms::get<frmDelete>();
    d.optDeleteFields[option].setValue(true);
    d.cmdOK.click();
    return d;
  }
  QString firstName(const QString& login) { return cell(QStringLiteral("First_Name"), login).toText(); }
  // The case as it was seen: A and B show "dana" (3 answers); B renames "dana"
  // to "dana2", then "eve" (2 answers) to "dana". A's Teacher Corner, still
  // showing the first account as "dana".
  frmTeacherCorner& danaRenamedAndHerLoginGivenToEve() {
    addStudent("Dana", "dana", 3);
    addStudent("Eve", "eve", 2);
    frmTeacherCorner& a = openOn(QStringLiteral("dana"));
    otherRenames(QStringLiteral("dana"), QStringLiteral("dana2"));
    otherRenames(QStringLiteral("eve"), QStringLiteral("dana"));
    return a;
  }
};

// The case as it was seen: A deletes the selected student.
TEST_F(TeacherCornerStaleRowTest, AStaleDeleteDeletesNoOtherStudent) {
  frmTeacherCorner& a = danaRenamedAndHerLoginGivenToEve();
  desk.expectMessage(desktop::Answer::OK, kChanged + QStringLiteral(" Nothing was deleted."));
  frmDelete& d = deleteWindowOk(a, frmDelete::DeleteSelectedStudent);
  desk.verifyDone();
  // Both accounts and all their answers stay; A shows its account as it is now.
  EXPECT_EQ(accounts(), 7);
  EXPECT_EQ(firstName(QStringLiteral("dana2")), QStringLiteral("Dana"));
  EXPECT_EQ(firstName(QStringLiteral("dana")), QStringLiteral("Eve"));
  EXPECT_EQ(answers(QStringLiteral("dana2")), 3);
  EXPECT_EQ(answers(QStringLiteral("dana")), 2);
  EXPECT_EQ(a.txtFields(2).Text(), QStringLiteral("dana2"));
  EXPECT_EQ(a.txtFields(0).Text(), QStringLiteral("Dana"));
  EXPECT_FALSE(d.ProgressBar1.isVisible());

  // OK again deletes the account shown now, by its ID, with its own answers.
  desk.expectMessage(desktop::Answer::OK, kSuccess);
  d.cmdOK.click();
  desk.verifyDone();
  EXPECT_EQ(accounts(), 6);
  EXPECT_TRUE(cell(QStringLiteral("ID"), QStringLiteral("dana2")).isNull());
  EXPECT_EQ(answers(QStringLiteral("dana2")), 0);
  EXPECT_EQ(firstName(QStringLiteral("dana")), QStringLiteral("Eve"));
  EXPECT_EQ(answers(QStringLiteral("dana")), 2);
}

// Renamed ("hal" to "hal2") or deleted on the other computer: Delete and Reset
// Selected Student change nothing and never say "Operation Successfull"; a
// reset refused starts no restart.
TEST_F(TeacherCornerStaleRowTest, ADeleteOrResetOfAnAccountChangedOrGoneElsewhereChangesNothing) {
  struct Case {
    const char* what;
    int option;
    bool deleted;  // else renamed
    QString message;
  };
  const Case cases[] = {
      {"delete, renamed", frmDelete::DeleteSelectedStudent, false, kChanged + QStringLiteral(" Nothing was deleted.")},
      {"reset, renamed", frmDelete::ResetSelectedStudent, false, kChanged + QStringLiteral(" Nothing was reset.")},
      {"delete, deleted", frmDelete::DeleteSelectedStudent, true, kDeleted},
      {"reset, deleted", frmDelete::ResetSelectedStudent, true, kDeleted + QStringLiteral(" Nothing was reset.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    addStudent("Hal", "hal", 4, 4);
    frmTeacherCorner& a = openOn(QStringLiteral("hal"));
    if (c.deleted) otherDeletes(QStringLiteral("hal"));
    else otherRenames(QStringLiteral("hal"), QStringLiteral("hal2"));
    const long long accountsBefore = accounts();

    desk.expectMessage(desktop::Answer::OK, c.message);
    frmDelete& d = deleteWindowOk(a, c.option);
    desk.verifyDone();
    EXPECT_EQ(accounts(), accountsBefore);
    if (c.deleted) {
      EXPECT_TRUE(cell(QStringLiteral("ID"), QStringLiteral("hal")).isNull());
      EXPECT_EQ(a.txtFields(2).Text(), QStringLiteral("administrator"));
      EXPECT_EQ(a.lblRecordCount.Caption(), QStringLiteral(" Record: 1 of %1").arg(accountsBefore));
    } else {
      EXPECT_EQ(answers(QStringLiteral("hal2")), 4);
      EXPECT_EQ(cell(QStringLiteral("Correct"), QStringLiteral("hal2")).toInt64(), 4);
      EXPECT_EQ(a.txtFields(2).Text(), QStringLiteral("hal2"));
    }
    EXPECT_FALSE(d.Timer3.Enabled());  // no restart after a refused reset
    EXPECT_TRUE(d.cmdOK.isEnabled());
    a.cmdExit.click();
    exec("Delete From StudentData Where System_Login Like 'hal%'");
    exec("Delete From TeacherCorner Where System_Login Like 'hal%'");
  }
}

// The reset of the account shown clears that account and its answers only,
// by its ID, also when another computer changed its counters meanwhile
// (answers are no change of what the Teacher Corner shows).
TEST_F(TeacherCornerStaleRowTest, AResetOfTheAccountShownResetsItAsStoredNow) {
  addStudent("Hal", "hal", 4, 4);
  addStudent("Ivy", "ivy", 2, 2);
  frmTeacherCorner& a = openOn(QStringLiteral("hal"));
  otherSets("Update TeacherCorner Set Correct = Correct + 1 Where System_Login = 'hal'");
  db.addAnswers(1, QStringLiteral("hal"));

  desk.expectMessage(desktop::Answer::OK, kSuccess);
  frmDelete& d = deleteWindowOk(a, frmDelete::ResetSelectedStudent);
  desk.verifyDone();
  EXPECT_EQ(answers(QStringLiteral("hal")), 0);
  EXPECT_EQ(cell(QStringLiteral("Correct"), QStringLiteral("hal")).toInt64(), 0);
  EXPECT_EQ(cell(QStringLiteral("Test_Number"), QStringLiteral("hal")).toText(), QStringLiteral("N/A"));
  EXPECT_EQ(answers(QStringLiteral("ivy")), 2);
  EXPECT_EQ(cell(QStringLiteral("Correct"), QStringLiteral("ivy")).toInt64(), 2);
  EXPECT_TRUE(d.Timer3.Enabled());
}

// A busy database (the other computer writing) deletes and resets nothing and
// says so once; nothing is told as a success.
TEST_F(TeacherCornerStaleRowTest, ABusyDatabaseDeletesOrResetsNothing) {
  addStudent("Hal", "hal", 4, 4);
  frmTeacherCorner& a = openOn(QStringLiteral("hal"));
  data::Connection::setBusyTimeout(0);
  for (int option : {frmDelete::DeleteSelectedStudent, frmDelete::ResetSelectedStudent}) {
    SCOPED_TRACE(option);
    other->Query(QStringLiteral("BEGIN IMMEDIATE"));
    desk.expectMessage(desktop::Answer::OK, messages::kDatabaseBusy);
    frmDelete& d = deleteWindowOk(a, option);
    desk.verifyDone();
    otherSets("ROLLBACK");
    EXPECT_EQ(answers(QStringLiteral("hal")), 4);
    EXPECT_EQ(cell(QStringLiteral("Correct"), QStringLiteral("hal")).toInt64(), 4);
    EXPECT_EQ(a.txtFields(2).Text(), QStringLiteral("hal"));
    EXPECT_FALSE(d.Timer3.Enabled());
  }
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 2u);
}

// The report of the same stale row: no report of Eve's answers under Dana's
// row; once the row is shown as it is now, the report is Dana's own, under
// her new login.
TEST_F(TeacherCornerStaleRowTest, TheReportOfAStaleRowShowsNoOtherAccountsAnswers) {
  frmTeacherCorner& a = danaRenamedAndHerLoginGivenToEve();

  const auto viewAll = [](Form& f) {
    auto& reports = static_cast<frmReports&>(f);
    reports.cboRulerType.setListIndex(reports.cboRulerType.findText(QStringLiteral("All Ruler Types")));
    reports.dtpStart.setValue(QDate(2026, 12, 1));
    reports.dtpEnd.setValue(QDate(2026, 12, 31));
    reports.cmdView_Click();
    if (forms::isLoaded(QStringLiteral("frmReports"))) f.Unload();
  };
  desk.expectModal(QStringLiteral("frmReports"), viewAll);
  desk.expectMessage(desktop::Answer::OK, kChanged + QStringLiteral(" No report was made."));
  a.cmdReport.click();
  desk.verifyDone();
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("StudentReport")));
  EXPECT_EQ(a.txtFields(2).Text(), QStringLiteral("dana2"));

  desk.expectModal(QStringLiteral("frmReports"), viewAll);
  a.cmdReport.click();
  desk.verifyDone();
  ASSERT_TRUE(forms::isLoaded(QStringLiteral("StudentReport")));
  EXPECT_EQ(ReportFirstName, QStringLiteral("Dana"));
  EXPECT_EQ(ReportCorrectTotal + ReportWrongTotal, 3);
  forms::find(QStringLiteral("StudentReport"))->Unload();
}

// The tick "Disable Next Button When Testing", saved on its own, and grading
// on ">": an account another computer deleted is not left on screen (nor in
// the record label); one it renamed keeps the tick it has.
TEST_F(TeacherCornerStaleRowTest, TheTickAndTheNextStepActOnlyOnTheAccountAsStoredNow) {
  // The tick on an account deleted elsewhere.
  frmTeacherCorner& a = openOn(QStringLiteral("student4"));  // " Record: 5 of 5"
  otherDeletes(QStringLiteral("student4"));
  desk.expectMessage(desktop::Answer::OK, kDeleted);
  a.chkShowNext.setValue(1);
  desk.verifyDone();
  EXPECT_EQ(accounts(), 4);
  EXPECT_EQ(a.txtFields(2).Text(), QStringLiteral("administrator"));
  EXPECT_EQ(a.lblRecordCount.Caption(), QStringLiteral(" Record: 1 of 4"));
  EXPECT_EQ(a.chkShowNext.Value(), 0);

  // The tick on an account renamed elsewhere: not written; the row as it is now.
  a.cmdDataFields(2).click();
  ASSERT_EQ(a.txtFields(2).Text(), QStringLiteral("student1"));
  otherRenames(QStringLiteral("student1"), QStringLiteral("pupil1"));
  desk.expectMessage(desktop::Answer::OK, kChanged + QStringLiteral(" The setting was not saved."));
  a.chkShowNext.setValue(1);
  desk.verifyDone();
  EXPECT_FALSE(teacher::IsTrue(cell(QStringLiteral("Disable_Next_Button"), QStringLiteral("pupil1"))));
  EXPECT_EQ(a.txtFields(2).Text(), QStringLiteral("pupil1"));
  EXPECT_EQ(a.chkShowNext.Value(), 0);
  // Ticked again over the row as shown now, it is saved.
  a.chkShowNext.setValue(1);
  EXPECT_TRUE(teacher::IsTrue(cell(QStringLiteral("Disable_Next_Button"), QStringLiteral("pupil1"))));

  // ">" onto an account deleted elsewhere.
  otherDeletes(QStringLiteral("student2"));
  desk.expectMessage(desktop::Answer::OK, kDeleted);
  a.cmdDataFields(2).click();
  desk.verifyDone();
  EXPECT_EQ(a.txtFields(2).Text(), QStringLiteral("administrator"));
  EXPECT_EQ(a.lblRecordCount.Caption(), QStringLiteral(" Record: 1 of 3"));
  EXPECT_TRUE(cell(QStringLiteral("ID"), QStringLiteral("student2")).isNull());
  a.cmdDataFields(2).click();
  a.cmdDataFields(2).click();
  EXPECT_EQ(a.txtFields(2).Text(), QStringLiteral("student3"));
  EXPECT_EQ(a.lblRecordCount.Caption(), QStringLiteral(" Record: 3 of 3"));
}

// Coming back to the window (from the grade scale, a report, a help page)
// shows the account as stored now: its names, its tick, its counters and
// grade; an Update typed over it then saves.
TEST_F(TeacherCornerStaleRowTest, ComingBackToTheWindowShowsTheAccountAsStoredNow) {
  frmTeacherCorner& a = openOn(QStringLiteral("student2"));
  otherSets("Update TeacherCorner Set Last_Name = 'Moss', Disable_Next_Button = 1, Correct = 9, Wrong = 1 "
            "Where System_Login = 'student2'");
  a.Form_Activate();
  EXPECT_EQ(a.txtFields(1).Text(), QStringLiteral("Moss"));
  EXPECT_EQ(a.chkShowNext.Value(), 1);
  EXPECT_EQ(a.lblCorrect.Caption(), QStringLiteral("9"));
  EXPECT_EQ(a.lblGrade.Caption(), QStringLiteral("A"));
  a.txtFields(0).setText(QStringLiteral("Tess"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  a.cmdUpdate.click();
  desk.verifyDone();
  EXPECT_EQ(firstName(QStringLiteral("student2")), QStringLiteral("Tess"));
  EXPECT_EQ(cell(QStringLiteral("Last_Name"), QStringLiteral("student2")).toText(), QStringLiteral("Moss"));
}

// Find looks the login up in the accounts as stored now: one added on the
// other computer is found at the first try, one renamed there only by its
// new login.
TEST_F(TeacherCornerStaleRowTest, FindLooksUpTheAccountsAsStoredNow) {
  frmTeacherCorner& a = openOn(QStringLiteral("student1"));
  otherSets("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, Confirm_Password, Test_Number) "
            "Values ('Zoe', 'Zed', 'zoe', 'Pellwin', 'Pellwin', 'N/A')");
  otherRenames(QStringLiteral("student2"), QStringLiteral("pupil2"));
  desk.expectInput(QStringLiteral("ZOE"));
  a.cmdFind.click();
  EXPECT_EQ(a.txtFields(0).Text(), QStringLiteral("Zoe"));
  EXPECT_EQ(a.lblRecordCount.Caption(), QStringLiteral(" Record: 6 of 6"));

  desk.expectInput(QStringLiteral("student2"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("No records were found, try again "));
  a.cmdFind.click();
  EXPECT_EQ(a.txtFields(2).Text(), QStringLiteral("administrator"));
  desk.expectInput(QStringLiteral("pupil2"));
  a.cmdFind.click();
  desk.verifyDone();
  EXPECT_EQ(a.txtFields(2).Text(), QStringLiteral("pupil2"));
  EXPECT_EQ(a.txtFields(0).Text(), QStringLiteral("First2"));
}

// Leaving the Teacher Corner puts the shared accounts on the current login's
// account by the ID it was taken from: not on an account that took its login
// over on another computer.
TEST_F(TeacherCornerStaleRowTest, TheSharedAccountsStandOnTheCurrentLoginsAccountByItsId) {
  addStudent("Dana", "dana", 0);
  addStudent("Eve", "eve", 0);
  openShared();
  ASSERT_TRUE(TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), QStringLiteral("dana")));
  MakeLoginCurrent(QStringLiteral("dana"), TeacherCornerRecordset->Fields(QStringLiteral("ID")));
  otherRenames(QStringLiteral("dana"), QStringLiteral("dana2"));
  otherRenames(QStringLiteral("eve"), QStringLiteral("dana"));
  TeacherCornerRecordset->Requery();
  teacher::StandOnCurrentLogin();
  EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("First_Name")).toText(), QStringLiteral("Dana"));
}

// A busy database when the tick is saved: one plain message, nothing stored,
// the row shows what the table holds.
TEST_F(TeacherCornerStaleRowTest, ATickOnABusyDatabaseStoresNothing) {
  frmTeacherCorner& a = openOn(QStringLiteral("student2"));
  data::Connection::setBusyTimeout(0);
  other->Query(QStringLiteral("BEGIN IMMEDIATE"));
  desk.expectMessage(desktop::Answer::OK, messages::kDatabaseBusy);
  a.chkShowNext.setValue(1);
  desk.verifyDone();
  otherSets("ROLLBACK");
  EXPECT_FALSE(teacher::IsTrue(cell(QStringLiteral("Disable_Next_Button"), QStringLiteral("student2"))));
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);
  EXPECT_EQ(a.chkShowNext.Value(), 0);
}

}  // namespace

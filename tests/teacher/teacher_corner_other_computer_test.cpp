// Two computers on one database file, one Teacher Corner each: a save writes
// over nothing the window did not show (another computer's rename, setting or
// deletion refuses it, and the row is shown as stored now); answers move only
// with a login this window changed; the settings shown are the row's own as
// stored now; and after any refused or failed save Cancel gets the teacher out
// while a busy database keeps what was typed.
#include "core/database_messages.h"
#include "teacher/accounts.h"
#include "teacher_corner_fixture.h"

#include <functional>

using namespace tc;
using teacher::IsTrue;

namespace {

const QString kUpdated = QStringLiteral("The record was updated successfully! ");

class TeacherCornerOtherComputerTest : public TwoComputersTest {
 protected:
  // Update pressed, `message` expected.
  void update(frmTeacherCorner& w, const QString& message) {
    desk.expectMessage(desktop::Answer::OK, message);
    w.cmdUpdate.click();
    desk.verifyDone();
  }
  // The options and the tick as the window shows them: "F", "D", "B" or "-", then "+" when ticked.
  static QString settings(const frmTeacherCorner& w) {
    QString s;
    for (int i = 0; i <= 2; ++i)
      if (w.optFields(i).Value()) s += QStringLiteral("FDB").at(i);
    if (s.isEmpty()) s = QStringLiteral("-");
    if (w.chkShowNext.Value() == 1) s += QLatin1Char('+');
    return s;
  }
  // The same as stored for `login`.
  QString storedSettings(const QString& login) {
    QString s;
    const char* const columns[] = {"Level4_Fractions", "Level4_Decimals", "Level4_Both"};
    for (int i = 0; i <= 2; ++i)
      if (IsTrue(cell(QString::fromLatin1(columns[i]), login))) s += QStringLiteral("FDB").at(i);
    if (s.isEmpty()) s = QStringLiteral("-");
    if (IsTrue(cell(QStringLiteral("Disable_Next_Button"), login))) s += QLatin1Char('+');
    return s;
  }
  bool pending() const { return TeacherCornerRecordset->editMode() != data::EditMode::None; }
};

// The case as it was seen: B renames "benny" to "ben2" (the answers follow);
// A, still showing "benny", corrects the first name and presses Update.
TEST_F(TeacherCornerOtherComputerTest, AStaleWindowNeitherRenamesBackNorMovesTheAnswers) {
  exec("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, Confirm_Password, Test_Number, "
       "Correct, Wrong) Values ('Benny', 'Bell', 'benny', 'Pellwin', 'Pellwin', 'N/A', 4, 0)");
  db.addAnswers(4, QStringLiteral("benny"));
  frmTeacherCorner& a = openOn(QStringLiteral("benny"));

  otherSets(QStringLiteral("Update TeacherCorner Set System_Login = 'ben2' Where System_Login = 'benny'"));
  otherSets(QStringLiteral("Update StudentData Set System_Login = 'ben2' Where System_Login = 'benny'"));

  a.txtFields(0).setText(QStringLiteral("Benjamin"));
  update(a, QStringLiteral("This account was changed on another computer; it is shown as it is now. Type your "
                           "change again."));
  // Nothing written: the account stays "ben2" with its name and its answers.
  EXPECT_EQ(cell(QStringLiteral("First_Name"), QStringLiteral("ben2")).toText(), QStringLiteral("Benny"));
  EXPECT_TRUE(cell(QStringLiteral("ID"), QStringLiteral("benny")).isNull());
  EXPECT_EQ(answers(QStringLiteral("ben2")), 4);
  EXPECT_EQ(answers(QStringLiteral("benny")), 0);
  // Shown as stored now, with nothing pending.
  EXPECT_EQ(a.txtFields(0).Text(), QStringLiteral("Benny"));
  EXPECT_EQ(a.txtFields(2).Text(), QStringLiteral("ben2"));
  EXPECT_FALSE(pending());
  EXPECT_TRUE(a.cmdAdd.isEnabled());

  // Typed again over what is shown now, it is saved, and the answers stay put.
  a.txtFields(0).setText(QStringLiteral("Benjamin"));
  update(a, kUpdated);
  EXPECT_EQ(cell(QStringLiteral("First_Name"), QStringLiteral("ben2")).toText(), QStringLiteral("Benjamin"));
  EXPECT_EQ(answers(QStringLiteral("ben2")), 4);
  EXPECT_EQ(cell(QStringLiteral("Correct"), QStringLiteral("ben2")).toInt64(), 4);

  // A rename made in this window still takes the answers with it.
  a.txtFields(2).setText(QStringLiteral("bbell"));
  update(a, kUpdated);
  EXPECT_EQ(answers(QStringLiteral("bbell")), 4);
  EXPECT_EQ(answers(QStringLiteral("ben2")), 0);
}

// Whatever the other computer changed of what the window shows refuses the
// save and is kept; what only answers and grading write (the counters, the
// grade) does not refuse it and is not written over either.
TEST_F(TeacherCornerOtherComputerTest, AnotherComputersChangeOfTheShownRowIsNeverWrittenOver) {
  struct Case {
    const char* what;
    const char* sql;  // on student2's row
    std::function<void(frmTeacherCorner&)> shownNow;
  };
  const Case cases[] = {
      {"a name", "Update TeacherCorner Set Last_Name = 'Moss' Where System_Login = 'student2'",
       [](frmTeacherCorner& w) { EXPECT_EQ(w.txtFields(1).Text(), QStringLiteral("Moss")); }},
      {"the options and the tick",
       "Update TeacherCorner Set Level4_Fractions = 0, Level4_Both = 1, Disable_Next_Button = 1 "
       "Where System_Login = 'student2'",
       [](frmTeacherCorner& w) { EXPECT_EQ(settings(w), QStringLiteral("B+")); }},
      {"the password", "Update TeacherCorner Set Password = 'x1', Confirm_Password = 'x1' "
                       "Where System_Login = 'student2'",
       [](frmTeacherCorner& w) { EXPECT_EQ(w.txtFields(3).Text(), QStringLiteral("x1")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("Update TeacherCorner Set Last_Name = 'Last2', Password = 'Pellwin', Confirm_Password = 'Pellwin', "
         "Level4_Fractions = 1, Level4_Both = 0, Disable_Next_Button = 0 Where System_Login = 'student2'");
    frmTeacherCorner& w = openOn(QStringLiteral("student2"));
    ASSERT_EQ(settings(w), QStringLiteral("F"));
    otherSets(QString::fromLatin1(c.sql));
    w.txtFields(0).setText(QStringLiteral("Tess"));
    update(w, QStringLiteral("This account was changed on another computer"));
    EXPECT_EQ(cell(QStringLiteral("First_Name"), QStringLiteral("student2")).toText(), QStringLiteral("First2"));
    c.shownNow(w);
    EXPECT_EQ(w.txtFields(0).Text(), QStringLiteral("First2"));
    // Typed again, saved; the other computer's change stays.
    const QString before = storedSettings(QStringLiteral("student2"));
    w.txtFields(0).setText(QStringLiteral("Tess"));
    update(w, kUpdated);
    EXPECT_EQ(cell(QStringLiteral("First_Name"), QStringLiteral("student2")).toText(), QStringLiteral("Tess"));
    EXPECT_EQ(storedSettings(QStringLiteral("student2")), before);
    c.shownNow(w);
    w.cmdExit.click();
    exec("Update TeacherCorner Set First_Name = 'First2' Where System_Login = 'student2'");
  }

  // A student answering on the other computer refuses nothing, and its counts stay.
  frmTeacherCorner& w = openOn(QStringLiteral("student2"));
  otherSets(QStringLiteral("Update TeacherCorner Set Correct = Correct + 3, Wrong = Wrong + 1, Grade = 'B', "
                           "Percentage = '75' Where System_Login = 'student2'"));
  w.txtFields(0).setText(QStringLiteral("Tess"));
  update(w, kUpdated);
  EXPECT_EQ(cell(QStringLiteral("First_Name"), QStringLiteral("student2")).toText(), QStringLiteral("Tess"));
  EXPECT_EQ(cell(QStringLiteral("Correct"), QStringLiteral("student2")).toInt64(), 3);
  EXPECT_EQ(cell(QStringLiteral("Wrong"), QStringLiteral("student2")).toInt64(), 1);
}

// The account was deleted on the other computer: nothing comes back, the
// accounts are shown as they are now, and every button works again at once.
TEST_F(TeacherCornerOtherComputerTest, ASaveOfAnAccountDeletedElsewhereIsRefusedAndLeavesNothingPending) {
  db.addAnswers(3, QStringLiteral("student2"));
  frmTeacherCorner& w = openOn(QStringLiteral("student2"));
  otherSets(QStringLiteral("Delete From StudentData Where System_Login = 'student2'"));
  otherSets(QStringLiteral("Delete From TeacherCorner Where System_Login = 'student2'"));
  w.txtFields(2).setText(QStringLiteral("tess"));
  update(w, QStringLiteral("This account was deleted on another computer; the accounts are shown as they are now."));
  EXPECT_EQ(accounts(), 4);
  EXPECT_TRUE(cell(QStringLiteral("ID"), QStringLiteral("tess")).isNull());
  EXPECT_TRUE(cell(QStringLiteral("ID"), QStringLiteral("student2")).isNull());
  EXPECT_EQ(answers(QStringLiteral("tess")), 0);
  EXPECT_FALSE(pending());
  EXPECT_EQ(w.txtFields(2).Text(), QStringLiteral("administrator"));
  EXPECT_EQ(w.lblRecordCount.Caption(), QStringLiteral(" Record: 1 of 4"));
  // No step repeats the refusal.
  w.cmdDataFields(2).click();
  EXPECT_EQ(w.txtFields(2).Text(), QStringLiteral("student1"));
  w.cmdAdd.click();
  w.cmdCancel.click();
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u);
}

// The tick and the options shown are the row's own, as stored now: after ">",
// after Cancel of an Add, after the wizard's Finish; a new row shows the
// defaults and stores what it shows.
TEST_F(TeacherCornerOtherComputerTest, TheSettingsShownAreTheRowsOwnAsStoredNow) {
  exec("Update TeacherCorner Set First_Name = 'Ada', Last_Name = 'Teacher', Level4_Fractions = 1, "
       "Level4_Decimals = 0, Level4_Both = 0, Disable_Next_Button = 0, Test_Settings_For_All = 0 Where ID = 1");
  exec("Update TeacherCorner Set Level4_Decimals = 1, Disable_Next_Button = 1 Where System_Login = 'student1'");
  frmTeacherCorner& w = openOn(QStringLiteral("student1"));
  EXPECT_EQ(settings(w), QStringLiteral("D+"));

  // Set on the other computer after this one read the accounts: ">" shows it, Update keeps it.
  otherSets(QStringLiteral("Update TeacherCorner Set Level4_Both = 1, Disable_Next_Button = 1 "
                           "Where System_Login = 'student2'"));
  w.cmdDataFields(2).click();
  ASSERT_EQ(w.txtFields(2).Text(), QStringLiteral("student2"));
  EXPECT_EQ(settings(w), QStringLiteral("B+"));
  w.txtFields(0).setText(QStringLiteral("Tess"));
  update(w, kUpdated);
  EXPECT_EQ(storedSettings(QStringLiteral("student2")), QStringLiteral("B+"));

  // Cancel after Add: the administrator row with its own tick and option, and
  // Update stores them as they are.
  w.cmdDataFields(0).click();
  w.cmdDataFields(2).click();
  ASSERT_EQ(settings(w), QStringLiteral("D+"));
  w.cmdAdd.click();
  EXPECT_EQ(settings(w), QStringLiteral("-"));
  EXPECT_EQ(w.chkEnglishTesting.Value(), 0);
  w.cmdCancel.click();
  ASSERT_EQ(w.txtFields(2).Text(), QStringLiteral("administrator"));
  EXPECT_EQ(settings(w), QStringLiteral("F"));
  update(w, kUpdated);
  EXPECT_EQ(storedSettings(QStringLiteral("administrator")), QStringLiteral("F"));

  // The wizard's Finish beside the Teacher Corner leaves it on the
  // administrator row, shown with that row's settings; Update leaves them alone.
  w.cmdDataFields(2).click();
  ASSERT_EQ(settings(w), QStringLiteral("D+"));
  frmStudentSetupWizard4& p4 = wizardToPage4(QStringLiteral("Ann"), QStringLiteral("Lee"));
  desk.expectMessage(desktop::Answer::No, QStringLiteral("successfully entered"));
  p4.cmdFinish.click();
  desk.verifyDone();
  ASSERT_EQ(w.txtFields(2).Text(), QStringLiteral("administrator"));
  EXPECT_EQ(settings(w), QStringLiteral("F"));
  update(w, kUpdated);
  EXPECT_EQ(storedSettings(QStringLiteral("administrator")), QStringLiteral("F"));

  // A new row shows the defaults and stores what it shows; the teacher's choice goes in.
  for (const bool choose : {false, true}) {
    SCOPED_TRACE(choose ? "Random Decimals chosen" : "as shown");
    const QString login = choose ? QStringLiteral("zed") : QStringLiteral("yan");
    w.cmdAdd.click();
    EXPECT_EQ(settings(w), QStringLiteral("-"));
    w.txtFields(0).setText(QStringLiteral("New"));
    w.txtFields(1).setText(QStringLiteral("Student"));
    w.txtFields(2).setText(login);
    if (choose) w.optFields(1).setValue(true);
    update(w, kUpdated);
    EXPECT_EQ(storedSettings(login), choose ? QStringLiteral("D") : QStringLiteral("-"));
    EXPECT_FALSE(IsTrue(cell(QStringLiteral("Test_Settings_For_All"), login)));
  }
}

// An option chosen and not saved is the teacher's edit: coming back to the
// window does not undo it, Update saves it, Cancel drops it.
TEST_F(TeacherCornerOtherComputerTest, AnOptionChosenIsAnEditUntilUpdateOrCancel) {
  frmTeacherCorner& w = openOn(QStringLiteral("student1"));
  const QString stored = storedSettings(QStringLiteral("student1"));
  ASSERT_NE(stored, QStringLiteral("B"));
  w.optFields(2).setValue(true);
  w.Form_Activate();
  EXPECT_EQ(settings(w), QStringLiteral("B"));
  EXPECT_EQ(storedSettings(QStringLiteral("student1")), stored);
  w.cmdCancel_Click();  // as Exit runs it: the button is enabled only after a refusal
  EXPECT_EQ(storedSettings(QStringLiteral("student1")), stored);
  w.cmdDataFields(2).click();
  ASSERT_EQ(w.txtFields(2).Text(), QStringLiteral("student1"));
  EXPECT_EQ(settings(w), stored);
  w.optFields(2).setValue(true);
  update(w, kUpdated);
  EXPECT_EQ(storedSettings(QStringLiteral("student1")), QStringLiteral("B"));
}

// After a refused or failed save Cancel is enabled and drops the typed change;
// a busy database keeps what was typed, and a later Update really saves it.
TEST_F(TeacherCornerOtherComputerTest, AfterARefusedOrFailedSaveCancelGetsTheTeacherOut) {
  frmTeacherCorner& w = openOn(QStringLiteral("student1"));
  w.txtFields(2).setText(QStringLiteral("student2"));
  update(w, QStringLiteral("This System Login is already activated"));
  EXPECT_TRUE(w.cmdCancel.isEnabled());
  w.cmdCancel.click();
  EXPECT_FALSE(pending());
  EXPECT_EQ(w.txtFields(2).Text(), QStringLiteral("administrator"));
  EXPECT_FALSE(w.cmdCancel.isEnabled());
  const auto told = desk.calls(ScriptedDesktop::Kind::Message).size();
  w.cmdDataFields(2).click();  // no save, no message
  EXPECT_EQ(w.txtFields(2).Text(), QStringLiteral("student1"));
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), told);
  EXPECT_FALSE(cell(QStringLiteral("ID"), QStringLiteral("student1")).isNull());

  // Busy when the save starts (the other computer writes) or when it commits
  // (the other computer reads): the typing stays, pending, to be dropped with
  // Cancel or saved by a later Update.
  db.addAnswers(2, QStringLiteral("student1"));
  data::Connection::setBusyTimeout(0);
  struct Hold {
    const char* what;
    QStringList sql;
    bool thenCancel;
  };
  const Hold holds[] = {
      {"writing", {QStringLiteral("BEGIN IMMEDIATE")}, true},
      {"reading", {QStringLiteral("BEGIN"), QStringLiteral("Select Count(*) From TeacherCorner")}, false},
  };
  for (const Hold& hold : holds) {
    SCOPED_TRACE(hold.what);
    w.cmdCancel_Click();
    w.cmdDataFields(2).click();
    ASSERT_EQ(w.txtFields(2).Text(), QStringLiteral("student1"));
    for (const QString& sql : hold.sql) other->Query(sql);
    w.txtFields(2).setText(QStringLiteral("renamed"));
    w.optFields(2).setValue(true);
    update(w, messages::kDatabaseBusy);
    otherSets(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(cell(QStringLiteral("ID"), QStringLiteral("renamed")).isNull());
    EXPECT_EQ(answers(QStringLiteral("student1")), 2);
    EXPECT_EQ(w.txtFields(2).Text(), QStringLiteral("renamed"));
    EXPECT_EQ(settings(w), QStringLiteral("B"));
    EXPECT_TRUE(pending());
    EXPECT_TRUE(w.cmdCancel.isEnabled());
    if (hold.thenCancel) {
      w.cmdCancel.click();
      EXPECT_FALSE(pending());
      EXPECT_EQ(w.txtFields(2).Text(), QStringLiteral("administrator"));
      EXPECT_TRUE(cell(QStringLiteral("ID"), QStringLiteral("renamed")).isNull());
    } else {
      // Free again: Update saves the typing kept; the answers move with the login.
      update(w, kUpdated);
      EXPECT_FALSE(cell(QStringLiteral("ID"), QStringLiteral("renamed")).isNull());
      EXPECT_TRUE(cell(QStringLiteral("ID"), QStringLiteral("student1")).isNull());
      EXPECT_EQ(storedSettings(QStringLiteral("renamed")), QStringLiteral("B"));
      EXPECT_EQ(answers(QStringLiteral("renamed")), 2);
      EXPECT_EQ(answers(QStringLiteral("student1")), 0);
    }
  }
}

}  // namespace

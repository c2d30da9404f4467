// The real Teacher Corner, with a second computer writing to the same file:
// what the window shows describes the row shown (counters, grade, percentage,
// record label, "N/A" for an empty time limit) whoever moved or changed it;
// grades come from the counters as stored now and are written only when they
// change; a busy database is told once, in plain words, and changes nothing;
// the login proposal takes whole characters; the "Disable Next Button When
// Testing" tick is stored while the wizard is open.
#include "core/database_messages.h"
#include "teacher_corner_fixture.h"

#include <QDir>

using namespace tc;

namespace {

class TeacherCornerRowShownTest : public TwoComputersTest {
 protected:

  frmTeacherCorner& open() {
    frmTeacherCorner* w = openTeacherCorner();
    EXPECT_TRUE(w);
    return *w;
  }
  // ">" as the teacher clicks it.
  static void next(frmTeacherCorner& w) { w.cmdDataFields(2).click(); }

  struct Figures {
    QString correct, wrong, grade, percentage, record;
  };
  static Figures shown(const frmTeacherCorner& w) {
    return {w.lblCorrect.Caption(), w.lblWrong.Caption(), w.lblGrade.Caption(), w.lblPercentage.Caption(),
            w.lblRecordCount.Caption()};
  }
  static void expectFigures(const frmTeacherCorner& w, const Figures& want) {
    const Figures f = shown(w);
    EXPECT_EQ(f.correct, want.correct);
    EXPECT_EQ(f.wrong, want.wrong);
    EXPECT_EQ(f.grade, want.grade);
    EXPECT_EQ(f.percentage, want.percentage);
    EXPECT_EQ(f.record, want.record);
  }
  QString stored(const QString& login) {
    const auto r = db.connection()->Query(
        QStringLiteral("Select Correct, Wrong, Grade, Percentage From TeacherCorner Where System_Login = ?"), {login});
    QStringList parts;
    for (const data::Value& v : r.rows.at(0)) parts << v.toText();
    return parts.join(QLatin1Char('|'));
  }
  // No message a teacher reads holds a statement, a table's name or a path.
  void expectPlain(const QString& text) {
    for (const char* word : {"TeacherCorner", "Update ", "UPDATE", "Select", "SELECT", "Tavorin.mdb", "\"/"})
      EXPECT_FALSE(text.contains(QString::fromLatin1(word))) << word << " in: " << text.toStdString();
    EXPECT_FALSE(text.contains(db.root())) << text.toStdString();
  }
};

TEST_F(TeacherCornerRowShownTest, GradesComeFromTheCountersAsStoredNow) {
  exec("Update TeacherCorner Set Correct = 79, Wrong = 21, Grade = 'C', Percentage = '79' "
       "Where System_Login = 'student1'");
  exec("Update TeacherCorner Set Correct = 10, Wrong = 90, Grade = 'F', Percentage = '10' "
       "Where System_Login = 'student2'");
  frmTeacherCorner& w = open();  // the accounts are read now, at the login
  // Another computer's students answer after that.
  otherSets("Update TeacherCorner Set Correct = 50, Wrong = 50 Where System_Login = 'student1'");
  otherSets("Update TeacherCorner Set Correct = 85, Wrong = 15 Where System_Login = 'student2'");

  next(w);
  EXPECT_EQ(w.txtFields(2).Text(), QStringLiteral("student1"));
  expectFigures(w, {"50", "50", "F", "50%", " Record: 2 of 5"});
  EXPECT_EQ(stored(QStringLiteral("student1")), QStringLiteral("50|50|F|50"));

  // The student list grades every account first: from the stored counters too.
  otherSets("Update TeacherCorner Set Correct = 1, Wrong = 9 Where System_Login = 'student3'");
  desk.expectModal(QStringLiteral("frmStudentBody"), [](Form& list) { list.Unload(); });
  w.cmdStudentList.click();
  desk.verifyDone();
  EXPECT_EQ(stored(QStringLiteral("student2")), QStringLiteral("85|15|B|85"));
  EXPECT_EQ(stored(QStringLiteral("student3")), QStringLiteral("1|9|F|10"));
}

TEST_F(TeacherCornerRowShownTest, BrowsingWritesAGradeOnlyWhenItChanges) {
  exec("Update TeacherCorner Set Correct = 9, Wrong = 1, Grade = 'A', Percentage = '90' "
       "Where System_Login = 'student1'");
  exec("Update TeacherCorner Set Correct = 7, Wrong = 3 Where System_Login = 'student2'");
  frmTeacherCorner& w = open();
  // Every write to student1's row is refused from here on: browsing past it
  // must not try one (a refused write would be told).
  exec("Create Trigger refuse Before Update On TeacherCorner When Old.System_Login = 'student1' "
       "Begin Select Raise(Abort, 'no write expected'); End");
  next(w);
  expectFigures(w, {"9", "1", "A", "90%", " Record: 2 of 5"});
  // A grade that changes is written.
  next(w);
  EXPECT_EQ(stored(QStringLiteral("student2")), QStringLiteral("7|3|C|70"));
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
}

TEST_F(TeacherCornerRowShownTest, ABusyDatabaseIsToldOnceInPlainWordsAndChangesNothing) {
  exec("Update TeacherCorner Set Correct = 3, Wrong = 1, Grade = 'B', Percentage = '80', Disable_Next_Button = 0 "
       "Where System_Login = 'student1'");
  exec("Update TeacherCorner Set Correct = 1, Wrong = 1, Grade = 'D', Percentage = '66', Disable_Next_Button = 1 "
       "Where System_Login = 'student2'");
  frmTeacherCorner& w = open();
  next(w);  // student1, graded A 75%: written
  ASSERT_EQ(stored(QStringLiteral("student1")), QStringLiteral("3|1|C|75"));
  data::Connection::setBusyTimeout(0);

  // The other computer holds the file: reads wait too (EXCLUSIVE), or only
  // writes do (IMMEDIATE). student2's stored grade is out of date either way,
  // and its "Disable Next" setting differs from student1's.
  for (const char* hold : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
    SCOPED_TRACE(hold);
    w.cmdDataFields(0).click();
    next(w);
    desk.clearCalls();
    otherSets(hold);
    desk.expectMessage(desktop::Answer::OK, messages::kDatabaseBusy);
    next(w);
    desk.verifyDone();
    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    expectPlain(messages.front().text);
    EXPECT_FALSE(messages.front().text.contains(QStringLiteral("grade scale")));
    otherSets("ROLLBACK");
    // Nothing stored changed; the window shows student2 as stored, its grade included.
    EXPECT_EQ(stored(QStringLiteral("student2")), QStringLiteral("1|1|D|66"));
    EXPECT_EQ(w.txtFields(2).Text(), QStringLiteral("student2"));
    expectFigures(w, {"1", "1", "D", "66%", " Record: 3 of 5"});
    EXPECT_EQ(w.chkShowNext.Value(), 1);
  }

  // Free again: the next step grades it.
  data::Connection::setBusyTimeout(busyBefore);
  w.cmdDataFields(1).click();
  next(w);
  EXPECT_EQ(stored(QStringLiteral("student2")), QStringLiteral("1|1|F|50"));
}

TEST_F(TeacherCornerRowShownTest, TheOtherStepsTellABusyDatabaseTheSameWay) {
  frmTeacherCorner& w = open();
  next(w);
  data::Connection::setBusyTimeout(0);
  otherSets("BEGIN EXCLUSIVE");
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"the Disable Next tick", [&] { w.chkShowNext.setValue(1); }},
      {"Update", [&] {
         w.txtFields(0).setText(QStringLiteral("Renamed"));
         w.cmdUpdate.click();
       }},
      {"the delete window", [&] {
         auto& del = forms::get<frmDelete>();
         del.Show();
         del.optDeleteFields[frmDelete::DeleteSelectedStudent].setValue(true);
         del.cmdOK.click();
         del.Unload();
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    desk.clearCalls();
    desk.expectMessage(desktop::Answer::OK, messages::kDatabaseBusy);
    s.act();
    desk.verifyDone();
    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    expectPlain(messages.front().text);
  }
  otherSets("ROLLBACK");
  EXPECT_EQ(cell(QStringLiteral("First_Name"), QStringLiteral("student1")).toText(), QStringLiteral("First1"));
  EXPECT_FALSE(cell(QStringLiteral("Disable_Next_Button"), QStringLiteral("student1")).toBool());
  EXPECT_FALSE(cell(QStringLiteral("ID"), QStringLiteral("student1")).isNull());
}

TEST_F(TeacherCornerRowShownTest, ARowWithAnswersAndNoTimeLimitIsGradedShownAndSaved) {
  exec("Update TeacherCorner Set Test_Number = Null, Correct = 4, Wrong = 1 Where System_Login = 'student1'");
  frmTeacherCorner& w = open();
  next(w);  // graded and saved: the row is read back
  EXPECT_EQ(stored(QStringLiteral("student1")), QStringLiteral("4|1|B|80"));
  EXPECT_EQ(w.txtFields(5).Text(), QStringLiteral("N/A"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  w.cmdUpdate.click();
  desk.verifyDone();
  EXPECT_EQ(cell(QStringLiteral("Test_Number"), QStringLiteral("student1")).toText(), QStringLiteral("N/A"));
  EXPECT_TRUE(w.cmdAdd.isEnabled());
}

TEST_F(TeacherCornerRowShownTest, TheFiguresFollowTheRowAfterDeleteAddCancelAndTheWizard) {
  exec("Update TeacherCorner Set Correct = 5, Wrong = 5, Grade = 'F', Percentage = '50' Where ID = 1");
  exec("Update TeacherCorner Set Correct = 30, Wrong = 10 Where System_Login = 'student2'");
  frmTeacherCorner& w = open();
  expectFigures(w, {"5", "5", "F", "50%", " Record: 1 of 5"});
  next(w);
  next(w);
  expectFigures(w, {"30", "10", "C", "75%", " Record: 3 of 5"});

  // Add: a new account's figures, not the last student's percentage.
  w.cmdAdd.click();
  expectFigures(w, {"0", "0", "", "", " Record: 3 of 5"});
  // Cancel: the administrator's row (no names) with its own figures.
  w.cmdCancel.click();
  EXPECT_EQ(w.txtFields(2).Text(), QStringLiteral("administrator"));
  expectFigures(w, {"5", "5", "F", "50%", " Record: 1 of 5"});

  // The wizard adds a student beside the Teacher Corner: its Finish leaves the
  // shared accounts on the administrator row, and the window says so.
  next(w);
  next(w);
  auto& p4 = wizardToPage4(QStringLiteral("Ann"), QStringLiteral("Lee"));
  p4.txtPassword.setText(QStringLiteral("tarsk"));
  p4.txtConfirmPassword.setText(QStringLiteral("tarsk"));
  desk.expectMessage(desktop::Answer::No, QStringLiteral("successfully entered"));
  p4.cmdFinish.click();
  desk.verifyDone();
  EXPECT_EQ(w.txtFields(2).Text(), QStringLiteral("administrator"));
  expectFigures(w, {"5", "5", "F", "50%", " Record: 1 of 6"});

  // Delete Selected Student under the real Teacher Corner: the administrator's
  // row is what is left shown, with its own counters.
  next(w);
  next(w);
  ASSERT_EQ(w.txtFields(2).Text(), QStringLiteral("student2"));
  w.cmdDelete.click();
  auto& del = forms::get<frmDelete>();
  del.optDeleteFields[frmDelete::DeleteSelectedStudent].setValue(true);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("Operation Successfull"));
  del.cmdOK.click();
  desk.verifyDone();
  EXPECT_TRUE(cell(QStringLiteral("ID"), QStringLiteral("student2")).isNull());
  EXPECT_EQ(w.txtFields(2).Text(), QStringLiteral("administrator"));
  expectFigures(w, {"5", "5", "F", "50%", " Record: 1 of 1"});

  // Delete Student Body: the administrator's counters are cleared, and shown so.
  del.optDeleteFields[frmDelete::DeleteStudentBody].setValue(true);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("Operation Successfull"));
  del.cmdOK.click();
  desk.verifyDone();
  expectFigures(w, {"0", "0", "", "", " Record: 1 of 1"});
}

TEST_F(TeacherCornerRowShownTest, TheLoginProposalTakesWholeCharacters) {
  frmTeacherCorner& w = open();
  const struct {
    const char *first, *last, *login;
  } cases[] = {{"😀mma", "stone", "😀stone"}, {"𝒜da", "Quinn", "𝒜quinn"}, {"élan", "Roux", "éroux"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.login);
    w.cmdAdd.click();
    w.txtFields(0).setText(QString::fromUtf8(c.first));
    w.txtFields_LostFocus(0);
    w.txtFields(1).setText(QString::fromUtf8(c.last));
    w.txtFields_LostFocus(1);
    w.txtFields_GotFocus(2);
    EXPECT_EQ(w.txtFields(2).Text(), QString::fromUtf8(c.login));
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
    w.cmdUpdate.click();
    desk.verifyDone();
    EXPECT_FALSE(cell(QStringLiteral("ID"), QString::fromUtf8(c.login)).isNull());
  }
}

TEST_F(TeacherCornerRowShownTest, TheDisableNextTickIsStoredWhileTheWizardIsOpen) {
  frmTeacherCorner& w = open();
  next(w);
  ASSERT_EQ(w.txtFields(2).Text(), QStringLiteral("student1"));
  // The wizard's "add another" leaves its adding flagged while its pages are open.
  forms::get<frmStudentSetupWizard2>().Show();
  AddingRecord = true;
  w.chkShowNext.setValue(1);
  EXPECT_TRUE(cell(QStringLiteral("Disable_Next_Button"), QStringLiteral("student1")).toBool());
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);
  w.chkShowNext.setValue(0);
  EXPECT_FALSE(cell(QStringLiteral("Disable_Next_Button"), QStringLiteral("student1")).toBool());
}

TEST_F(TeacherCornerRowShownTest, ThePredefinedTestsMessageNamesTheRealFolder) {
  frmTeacherCorner& w = open();
  desk.setShellOpenResult(false);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("could not be opened"));
  w.mnuViewPredefined_Click();
  desk.verifyDone();
  const QString text = desk.calls(ScriptedDesktop::Kind::Message).back().text;
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(db.root() + QStringLiteral("/Program Files/Tavorin/Documents/"
                                                                               "Predefined Tests"))))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("C:\\")));
}

}  // namespace

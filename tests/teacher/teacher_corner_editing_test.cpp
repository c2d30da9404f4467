// The Teacher Corner's Add, Update and Cancel: a new account is saved with its
// test settings, and a row that must not be stored (a taken login, letter case
// aside; a differing confirmation; an administrator time limit out of range;
// an empty box) is refused with the typed values kept and the table unchanged.
// Typing over a stored account is saved by Update, or by a step that leaves
// the row or acts on the stored account, and only through the same checks.
#include "teacher/accounts.h"
#include "teacher_corner_fixture.h"
#include "text_roads.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <functional>

using namespace tc;
using teacher::IsTrue;

namespace {

class TeacherCornerEditingTest : public TeacherCornerTest {
 protected:
  frmTeacherCorner* open(const QString& password = QStringLiteral("tarsk")) {
    frmTeacherCorner* w = openTeacherCorner(password);
    EXPECT_TRUE(w);
    openShared();
    w->RebindToSharedAccounts();
    return w;
  }
  // Types a name as the teacher does: the text, then leaving the box.
  static void type(frmTeacherCorner& w, int box, const QString& text) {
    w.txtFields(box).setText(text);
    w.txtFields_LostFocus(box);
  }
  long long accounts() {
    return db.connection()->Query(QStringLiteral("Select Count(*) From TeacherCorner")).rows.front().front().toInt64();
  }
  // Update on the administrator row is refused with a message holding
  // `message`: the stored password stays "tarsk", and Password has the focus.
  void updateIsRefused(frmTeacherCorner& w, const QString& message) {
    desk.expectMessage(desktop::Answer::OK, message);
    w.cmdUpdate.click();
    desk.verifyDone();
    EXPECT_EQ(cell(QStringLiteral("Password"), QStringLiteral("administrator")).toText(), QStringLiteral("tarsk"));
    EXPECT_EQ(cell(QStringLiteral("Confirm_Password"), QStringLiteral("administrator")).toText(),
              QStringLiteral("tarsk"));
    EXPECT_EQ(w.focusWidget(), &w.txtFields(3));
  }
};

TEST_F(TeacherCornerEditingTest, AddThenUpdateStoresTheNewAccountWithItsSettings) {
  frmTeacherCorner* w = open();
  ASSERT_TRUE(w);
  const int before = accounts();
  w->cmdAdd.click();
  EXPECT_TRUE(AddingRecord);
  EXPECT_TRUE(w->cmdUpdate.isEnabled());
  EXPECT_TRUE(w->cmdCancel.isEnabled());
  EXPECT_FALSE(w->cmdAdd.isEnabled());
  EXPECT_EQ(w->txtFields(3).Text(), QStringLiteral("Pellwin"));
  EXPECT_EQ(w->txtFields(5).Text(), QStringLiteral("N/A"));
  EXPECT_EQ(w->lblCorrect.Caption(), QStringLiteral("0"));
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(w->txtFields(i).isEnabled(), i <= 2) << i;

  type(*w, 0, QStringLiteral("mary"));
  type(*w, 1, QStringLiteral("van der berg"));
  EXPECT_EQ(w->txtFields(0).Text(), QStringLiteral("Mary"));
  EXPECT_EQ(w->txtFields(1).Text(), QStringLiteral("Van Der Berg"));
  w->txtFields_GotFocus(2);
  EXPECT_EQ(w->txtFields(2).Text(), QStringLiteral("mvan der berg"));
  type(*w, 2, QStringLiteral("MVanDerBerg"));
  EXPECT_EQ(w->txtFields(2).Text(), QStringLiteral("mvanderberg"));
  w->optFields(1).setValue(true);
  w->Show();
  saveScreenshot(*w, QStringLiteral("teacher_corner_adding"));

  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  w->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_FALSE(AddingRecord);
  EXPECT_TRUE(w->cmdAdd.isEnabled());
  EXPECT_EQ(accounts(), before + 1);
  const QString login = QStringLiteral("mvanderberg");
  EXPECT_EQ(cell(QStringLiteral("First_Name"), login).toText(), QStringLiteral("Mary"));
  EXPECT_EQ(cell(QStringLiteral("Last_Name"), login).toText(), QStringLiteral("Van Der Berg"));
  EXPECT_EQ(cell(QStringLiteral("Password"), login).toText(), QStringLiteral("Pellwin"));
  EXPECT_EQ(cell(QStringLiteral("Test_Number"), login).toText(), QStringLiteral("N/A"));
  EXPECT_FALSE(IsTrue(cell(QStringLiteral("Level4_Fractions"), login)));
  EXPECT_TRUE(IsTrue(cell(QStringLiteral("Level4_Decimals"), login)));
  EXPECT_FALSE(IsTrue(cell(QStringLiteral("Level4_Both"), login)));
  EXPECT_EQ(cell(QStringLiteral("Correct"), login).toInt64(), 0);
}

TEST_F(TeacherCornerEditingTest, UpdateRefusesARowThatMustNotBeStored) {
  exec("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, Confirm_Password, Test_Number) "
       "Values ('Jo', 'Strauss', 'straße', 'p', 'p', 'N/A')");
  exec("Update TeacherCorner Set First_Name = 'Ada', Last_Name = 'Teacher' Where ID = 1");
  frmTeacherCorner* w = open();
  ASSERT_TRUE(w);
  const int before = accounts();
  struct Case {
    const char* login;
    const char* password;
    const char* confirm;
    const char* lastName;
    const char* message;
  };
  const Case cases[] = {
      {"STUDENT1", "Pellwin", "Pellwin", "Smith", "This System Login is already activated"},
      {"STRASSE", "Pellwin", "Pellwin", "Smith", "This System Login is already activated"},
      {"msmith", "Pellwin", "Pellwim", "Smith", "the password and its confirmation differ"},
      {"msmith", "Pellwin", "Pellwin", "", "all data fields must be completed"},
      // A box of blanks is empty.
      {"msmith", "Pellwin", "Pellwin", "   ", "all data fields must be completed"},
      {"  ", "Pellwin", "Pellwin", "Smith", "all data fields must be completed"},
      {"msmith", " ", " ", "Smith", "all data fields must be completed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.login);
    w->cmdAdd.click();
    type(*w, 0, QStringLiteral("Mary"));
    type(*w, 1, QString::fromUtf8(c.lastName));
    w->txtFields(2).setText(QString::fromUtf8(c.login));
    w->txtFields(3).setText(QString::fromUtf8(c.password));
    w->txtFields(4).setText(QString::fromUtf8(c.confirm));
    desk.expectMessage(desktop::Answer::OK, QString::fromUtf8(c.message));
    w->cmdUpdate.click();
    desk.verifyDone();
    EXPECT_EQ(accounts(), before);
    EXPECT_EQ(w->txtFields(0).Text(), QStringLiteral("Mary"));  // the typed row stays
    // Add saves a pending row first, so the refused one is refused again.
    desk.expectMessage(desktop::Answer::OK, QString::fromUtf8(c.message));
    w->cmdAdd_Click();
    desk.verifyDone();
    EXPECT_EQ(accounts(), before);
    // So does a move to another row: the refused row stays shown.
    desk.expectMessage(desktop::Answer::OK, QString::fromUtf8(c.message));
    w->cmdDataFields(2).click();
    desk.verifyDone();
    EXPECT_EQ(accounts(), before);
    EXPECT_EQ(w->txtFields(0).Text(), QStringLiteral("Mary"));
    w->cmdCancel_Click();  // as Exit does; after a refused login the window is browsing
    EXPECT_EQ(w->lblRecordCount.Caption(), QStringLiteral(" Record: 1 of %1").arg(before));
    EXPECT_EQ(w->txtFields(2).Text(), QStringLiteral("administrator"));
  }

  // The administrator row's time limit is a whole number of minutes, 1 to 32767.
  const data::Value limit = cell(QStringLiteral("Test_Number"), QStringLiteral("administrator"));
  for (const char* minutes : {"0", "32768", "1.5", "ten", "-3"}) {
    SCOPED_TRACE(minutes);
    w->txtFields(5).setText(QString::fromUtf8(minutes));
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("the time limit must be a whole number from 1 to 32767"));
    w->cmdUpdate.click();
    desk.verifyDone();
    EXPECT_EQ(cell(QStringLiteral("Test_Number"), QStringLiteral("administrator")).toText(), limit.toText());
  }
  for (const char* blank : {"", "   "}) {
    SCOPED_TRACE(std::string("blank: \"") + blank + "\"");
    w->txtFields(5).setText(QString::fromUtf8(blank));
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("all data fields must be completed"));
    w->cmdUpdate.click();
    desk.verifyDone();
    EXPECT_EQ(cell(QStringLiteral("Test_Number"), QStringLiteral("administrator")).toText(), limit.toText());
  }
  // Blanks at either end are no part of the number.
  w->txtFields(5).setText(QStringLiteral(" 45 "));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  w->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_EQ(cell(QStringLiteral("Test_Number"), QStringLiteral("administrator")).toText(), QStringLiteral("45"));
  EXPECT_EQ(w->txtFields(5).Text(), QStringLiteral("45"));
}

TEST_F(TeacherCornerEditingTest, UpdateDropsBlanksAtEitherEndOfTheNamesAndTheLogin) {
  frmTeacherCorner* w = open();
  ASSERT_TRUE(w);
  w->cmdAdd.click();
  type(*w, 0, QStringLiteral("  ann "));
  type(*w, 1, QStringLiteral("\tlee  "));
  w->txtFields(2).setText(QStringLiteral(" alee "));
  w->txtFields(3).setText(QStringLiteral(" pass "));  // a password keeps what was typed
  w->txtFields(4).setText(QStringLiteral(" pass "));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  w->cmdUpdate.click();
  desk.verifyDone();
  const QString login = QStringLiteral("alee");
  EXPECT_EQ(cell(QStringLiteral("First_Name"), login).toText(), QStringLiteral("Ann"));
  EXPECT_EQ(cell(QStringLiteral("Last_Name"), login).toText(), QStringLiteral("Lee"));
  EXPECT_EQ(cell(QStringLiteral("Password"), login).toText(), QStringLiteral(" pass "));
  EXPECT_EQ(w->txtFields(0).Text(), QStringLiteral("Ann"));
  EXPECT_EQ(w->txtFields(2).Text(), login);
}

TEST_F(TeacherCornerEditingTest, AFailedSaveIsToldAndTheTypedRowStaysUnsaved) {
  exec("Create Trigger refuse_accounts Before Insert On TeacherCorner Begin Select Raise(Fail, 'the disk is full'); End");
  frmTeacherCorner* w = open();
  ASSERT_TRUE(w);
  const long long before = accounts();
  w->cmdAdd.click();
  type(*w, 0, QStringLiteral("Mary"));
  type(*w, 1, QStringLiteral("Smith"));
  w->txtFields(2).setText(QStringLiteral("msmith"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("This record was not updated! "));
  w->cmdUpdate.click();
  desk.verifyDone();
  ASSERT_FALSE(desk.calls().empty());
  // In plain words: the database's own wording goes to the error stream only.
  EXPECT_TRUE(desk.calls().back().text.contains(QStringLiteral("The database reported a fault. Nothing was changed.")));
  EXPECT_FALSE(desk.calls().back().text.contains(QStringLiteral("the disk is full")));
  EXPECT_EQ(accounts(), before);
  EXPECT_EQ(w->txtFields(2).Text(), QStringLiteral("msmith"));
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::Add);
}

TEST_F(TeacherCornerEditingTest, TypingOverAStoredAccountIsSavedOnlyThroughUpdatesChecks) {
  frmTeacherCorner* w = open();
  ASSERT_TRUE(w);
  w->cmdDataFields(2).click();  // student1, row 2
  ASSERT_EQ(w->txtFields(2).Text(), QStringLiteral("student1"));
  const QString lastName = cell(QStringLiteral("Last_Name"), QStringLiteral("student1")).toText();
  w->txtFields(1).setText(QString());
  w->txtFields(2).setText(QStringLiteral("student3"));  // another student's login, typed over
  ASSERT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::InProgress);

  // Each of these would leave the row, or act on the account by its typed
  // login: each is refused with Update's message and nothing is stored.
  const QString refused = QStringLiteral("all data fields must be completed");
  struct Step {
    const char* name;
    std::function<void()> run;
    QString typed = QString();  // the answer to the step's own question, if it asks one
  };
  const Step steps[] = {
      {"next", [&] { w->cmdDataFields(2).click(); }},
      {"first", [&] { w->cmdDataFields(0).click(); }},
      // A refusal leaves the window in edit mode: the rest is reached by the
      // View menu, whose items run the buttons' handlers.
      {"add", [&] { w->cmdAdd_Click(); }},
      {"find", [&] { w->cmdFind_Click(); }, QStringLiteral("student4")},
      {"student body", [&] { w->cmdStudentList_Click(); }},
      {"report", [&] { w->mnuViewReport_Click(); }},
      {"delete", [&] { w->cmdDelete_Click(); }},
      {"disable next", [&] { w->chkShowNext.setValue(1 - w->chkShowNext.Value()); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (!step.typed.isEmpty()) desk.expectInput(step.typed);
    desk.expectMessage(desktop::Answer::OK, refused);
    step.run();
    desk.verifyDone();
    EXPECT_EQ(w->lblRecordCount.Caption(), QStringLiteral(" Record: 2 of 5"));
    EXPECT_EQ(w->txtFields(2).Text(), QStringLiteral("student3"));
    EXPECT_EQ(cell(QStringLiteral("Last_Name"), QStringLiteral("student1")).toText(), lastName);
    EXPECT_FALSE(cell(QStringLiteral("ID"), QStringLiteral("student1")).isNull());
    EXPECT_EQ(accounts(), 5);
    EXPECT_FALSE(visible("frmDelete"));
    EXPECT_FALSE(visible("frmStudentBody"));
    EXPECT_NE(CurrentLogin, QStringLiteral("student3"));
  }
  // Coming back to the window neither grades nor saves the typing.
  w->Form_Activate();
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::InProgress);
  EXPECT_EQ(cell(QStringLiteral("Last_Name"), QStringLiteral("student1")).toText(), lastName);

  // Mended, the row is saved by the move itself, with Update's conversions.
  w->txtFields(1).setText(QStringLiteral("Jones"));
  w->txtFields(2).setText(QStringLiteral("STUDENT9"));
  w->cmdDataFields(2).click();
  EXPECT_EQ(w->lblRecordCount.Caption(), QStringLiteral(" Record: 3 of 5"));
  EXPECT_TRUE(w->cmdAdd.isEnabled());  // saved: browsing again, as after Update
  EXPECT_FALSE(w->cmdCancel.isEnabled());
  EXPECT_EQ(cell(QStringLiteral("Last_Name"), QStringLiteral("student9")).toText(), QStringLiteral("Jones"));
  EXPECT_TRUE(cell(QStringLiteral("ID"), QStringLiteral("student1")).isNull());

  // The check box saves the row's other changes with it, through the same checks.
  w->txtFields(0).setText(QStringLiteral("Lena"));
  const int ticked = 1 - w->chkShowNext.Value();
  w->chkShowNext.setValue(ticked);
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);
  EXPECT_EQ(cell(QStringLiteral("First_Name"), QStringLiteral("student2")).toText(), QStringLiteral("Lena"));
  EXPECT_EQ(IsTrue(cell(QStringLiteral("Disable_Next_Button"), QStringLiteral("student2"))), ticked == 1);
}

TEST_F(TeacherCornerEditingTest, TheTimeLimitsStandInIsShownWithoutAnEditAndStoredByUpdate) {
  exec("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, Confirm_Password) "
       "Values ('Jo', 'Ng', 'jng', 'p', 'p')");
  frmTeacherCorner* w = open();
  ASSERT_TRUE(w);
  w->cmdDataFields(3).click();
  ASSERT_EQ(w->txtFields(2).Text(), QStringLiteral("jng"));
  EXPECT_EQ(w->txtFields(5).Text(), QStringLiteral("N/A"));
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);  // leaving the row asks nothing
  EXPECT_TRUE(cell(QStringLiteral("Test_Number"), QStringLiteral("jng")).isNull());
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  w->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_EQ(cell(QStringLiteral("Test_Number"), QStringLiteral("jng")).toText(), QStringLiteral("N/A"));
}

TEST_F(TeacherCornerEditingTest, AClickOrDoubleClickInABoxSelectsItsWholeText) {
  frmTeacherCorner* w = open();
  ASSERT_TRUE(w);
  w->Show();
  w->cmdDataFields(2).click();
  w->txtFields(0).setText(QStringLiteral("Mary Ann"));  // a double-click alone selects one word
  for (int box : {0, 2}) {
    SCOPED_TRACE(box);
    TextBox& t = w->txtFields(box);
    ASSERT_FALSE(t.Text().isEmpty());
    t.setFocus();  // a click in the box that has the focus already
    t.setSelStart(1);
    QTest::mouseClick(&t, Qt::LeftButton, {}, QPoint(4, t.height() / 2));
    EXPECT_EQ(t.selectedText(), t.Text());
    t.setSelStart(1);
    QTest::mouseDClick(&t, Qt::LeftButton, {}, QPoint(4, t.height() / 2));
    EXPECT_EQ(t.selectedText(), t.Text());
  }
}

// A changed login takes its answers along, in the transaction of the account
// row: the renamed account's report has them, and an account added later with
// the old login owns nothing. A rename the table refuses moves nothing.
TEST_F(TeacherCornerEditingTest, ChangingALoginTakesTheAccountsAnswersWithIt) {
  db.addAnswers(6, QStringLiteral("student2"));
  db.addAnswers(2, QStringLiteral("student3"));
  exec("Update TeacherCorner Set Correct = 4, Wrong = 2 Where System_Login = 'student2'");
  auto answers = [this](const char* login) {
    return db.connection()
        ->Query(QStringLiteral("Select Count(*) From StudentData Where System_Login = ?"), {QString::fromUtf8(login)})
        .rows.front()
        .front()
        .toInt64();
  };
  frmTeacherCorner* w = open();
  ASSERT_TRUE(w);
  w->cmdDataFields(2).click();
  w->cmdDataFields(2).click();
  ASSERT_EQ(w->txtFields(2).Text(), QStringLiteral("student2"));

  // Refused (the login is taken): the answers stay where they are.
  w->txtFields(2).setText(QStringLiteral("student3"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("This System Login is already activated"));
  w->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_EQ(answers("student2"), 6);
  EXPECT_EQ(answers("student3"), 2);

  w->txtFields(2).setText(QStringLiteral("SJones"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  w->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_EQ(cell(QStringLiteral("Correct"), QStringLiteral("sjones")).toInt64(), 4);
  EXPECT_EQ(answers("sjones"), 6);
  EXPECT_EQ(db.connection()
                ->Query(QStringLiteral("Select Count(*) From StudentData Where System_Login = 'sjones'"
                                       " Collate Binary"))
                .rows.front()
                .front()
                .toInt64(),
            6)
      << "stored in the login's own form";
  EXPECT_EQ(answers("student2"), 0);
  EXPECT_EQ(answers("student3"), 2);

  // The old login, added again, starts with nothing.
  w->cmdAdd.click();
  type(*w, 0, QStringLiteral("New"));
  type(*w, 1, QStringLiteral("Student"));
  w->txtFields(2).setText(QStringLiteral("student2"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  w->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_FALSE(cell(QStringLiteral("ID"), QStringLiteral("student2")).isNull());
  EXPECT_EQ(answers("student2"), 0);
  EXPECT_EQ(answers("sjones"), 6);
}

// "Pellwin", and a password holding a line break, a tab or another character
// no key types at the prompt, would lock the teacher out of the Teacher
// Corner: each is refused as the administrator password, and the stored one
// stays. The boxes take none of those characters from a paste or a tool: a
// password pasted with its line end goes in without it.
TEST_F(TeacherCornerEditingTest, TheStudentPasswordIsRefusedOnTheAdministratorRow) {
  exec("Update TeacherCorner Set First_Name = 'Ada', Last_Name = 'Teacher' Where ID = 1");
  frmTeacherCorner* w = open();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->txtFields(2).Text(), QStringLiteral("administrator"));
  const struct {
    QString password;
    const char* message;
  } refused[] = {
      {QStringLiteral("Pellwin"), "cannot be the administrator password"},
      {QStringLiteral("tarsk\n"), "cannot be typed at the password prompt"},
      {QStringLiteral("ta\trsk\x01"), "cannot be typed at the password prompt"},
      {QStringLiteral("tarsk\u2029"), "cannot be typed at the password prompt"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.password.toStdString());
    w->txtFields(3).setText(r.password);
    w->txtFields(4).setText(r.password);
    updateIsRefused(*w, QString::fromLatin1(r.message));
  }
  // Another password, pasted with its line end into one box and set by a tool
  // into the other, is taken without it, and the teacher still gets in with it.
  QGuiApplication::clipboard()->setText(QStringLiteral("Chalk9\r\n"));
  w->txtFields(3).setFocus();
  w->txtFields(3).selectAll();
  QTest::keyClick(&w->txtFields(3), Qt::Key_V, Qt::ControlModifier);
  w->txtFields(4).setFocus();
  QAccessible::queryAccessibleInterface(&w->txtFields(4))->setText(QAccessible::Value, QStringLiteral("Chalk9\t"));
  EXPECT_EQ(w->txtFields(3).Text(), QStringLiteral("Chalk9"));
  EXPECT_EQ(w->txtFields(4).Text(), QStringLiteral("Chalk9"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  w->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_EQ(cell(QStringLiteral("Password"), QStringLiteral("administrator")).toText(), QStringLiteral("Chalk9"));
}

// A password holds only what a person can see and type at the password
// prompt. Characters that do not show (a zero-width space, direction marks
// and embeddings, a word joiner, a soft hyphen, a byte order mark, a tag
// character, the variation selector after an emoji, a no-break space that
// passes for a space) are refused when Update sets the administrator password
// and when the wizard's Finish does, whichever road brought them into both
// boxes: nothing is stored, and the teacher still gets in with the password
// typed before. A visible character an input method types, an emoji, is one
// like any other.
struct UnseenPassword {
  const char* what;
  QString password;
  const char* problem;
};
const UnseenPassword kUnseenPasswords[] = {
    {"zero width space", QString::fromUtf8("Chalk9\u200B"), "an invisible formatting mark"},
    {"right-to-left mark", QString::fromUtf8("Chalk9\u200F"), "an invisible formatting mark"},
    {"left-to-right embedding", QString::fromUtf8("\u202AChalk9"), "an invisible formatting mark"},
    {"word joiner", QString::fromUtf8("Chalk\u20609"), "an invisible formatting mark"},
    {"soft hyphen", QString::fromUtf8("Chal\u00ADk9"), "an invisible formatting mark"},
    {"byte order mark", QString::fromUtf8("Chalk\uFEFF9"), "an invisible formatting mark"},
    {"tag letter", QString::fromUtf8("Chalk9\U000E0041"), "an invisible formatting mark"},
    {"variation selector", QString::fromUtf8("Chalk9\u2764\uFE0F"), "an invisible character"},
    {"no-break space", QString::fromUtf8("Chalk\u00A09"), "a blank other than the ordinary space"},
};

TEST_F(TeacherCornerEditingTest, UpdateRefusesAnAdministratorPasswordNobodyCanSeeByEveryRoad) {
  exec("Update TeacherCorner Set First_Name = 'Ada', Last_Name = 'Teacher' Where ID = 1");
  frmTeacherCorner* w = open();
  ASSERT_TRUE(w);
  for (const UnseenPassword& c : kUnseenPasswords) {
    for (const roads::Road road : roads::kAll) {
      SCOPED_TRACE(std::string(c.what) + " by " + roads::name(road));
      roads::give(w->txtFields(3), road, c.password);
      roads::give(w->txtFields(4), road, c.password);
      ASSERT_EQ(w->txtFields(3).Text(), c.password) << "the road brought it";
      ASSERT_EQ(w->txtFields(4).Text(), c.password);
      updateIsRefused(*w, QStringLiteral("The password holds %1, which does not show on screen")
                              .arg(QString::fromUtf8(c.problem)));
    }
  }
  w->cmdCancel_Click();
  w->Unload();
  w = openTeacherCorner(QStringLiteral("tarsk"));
  ASSERT_TRUE(w) << "the typed password still opens the Teacher Corner";

  // An emoji an input method typed is stored, and opens the Teacher Corner when typed again.
  const QString emoji = QString::fromUtf8("Chalk9\U0001F600");
  roads::give(w->txtFields(3), roads::Road::InputMethod, emoji);
  roads::give(w->txtFields(4), roads::Road::InputMethod, emoji);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  w->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_EQ(cell(QStringLiteral("Password"), QStringLiteral("administrator")).toText(), emoji);
  w->Unload();
  EXPECT_TRUE(openTeacherCorner(emoji));
}

// A stored administrator password is not set again by an Update that leaves
// it as shown: one stored before the rule (a no-break space typed on a
// keyboard that has one) does not stop the teacher changing the time limit.
TEST_F(TeacherCornerEditingTest, AnAdministratorPasswordLeftAsShownIsNotCheckedAgain) {
  const QString stored = QString::fromUtf8("Chalk\u00A09");
  exec("Update TeacherCorner Set First_Name = 'Ada', Last_Name = 'Teacher', Password = ?, Confirm_Password = ? "
       "Where ID = 1",
       {data::Value(stored), data::Value(stored)});
  frmTeacherCorner* w = open(stored);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->txtFields(3).Text(), stored);
  w->txtFields(5).setText(QStringLiteral("20"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  w->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_EQ(cell(QStringLiteral("Test_Number"), QStringLiteral("administrator")).toText(), QStringLiteral("20"));
  EXPECT_EQ(cell(QStringLiteral("Password"), QStringLiteral("administrator")).toText(), stored);
}

TEST_F(TeacherCornerEditingTest, FinishRefusesAnAdministratorPasswordNobodyCanSeeByEveryRoad) {
  const long long before = accounts();
  for (const UnseenPassword& c : kUnseenPasswords) {
    for (const roads::Road road : roads::kAll) {
      SCOPED_TRACE(std::string(c.what) + " by " + roads::name(road));
      frmStudentSetupWizard4& p4 = wizardToPage4(QStringLiteral("Ann"), QStringLiteral("Lee"));
      roads::give(p4.txtPassword, road, c.password);
      roads::give(p4.txtConfirmPassword, road, c.password);
      ASSERT_EQ(p4.txtPassword.Text(), c.password) << "the road brought it";
      desk.expectMessage(desktop::Answer::OK, QStringLiteral("The password holds %1, which does not show on screen")
                                                  .arg(QString::fromUtf8(c.problem)));
      p4.cmdFinish.click();
      desk.verifyDone();
      EXPECT_EQ(accounts(), before);
      EXPECT_EQ(cell(QStringLiteral("Password"), QStringLiteral("administrator")).toText(), QStringLiteral("tarsk"));
      EXPECT_EQ(p4.focusWidget(), &p4.txtPassword);
      p4.cmdCancel_Click();
    }
  }
  EXPECT_TRUE(openTeacherCorner(QStringLiteral("tarsk"))) << "the typed password still opens the Teacher Corner";
}

// Logins people can tell apart: a new "administrator" in any case is a taken
// login (not a time limit to mend), a letter typed decomposed is the same
// login as the precomposed one, and characters that do not show are refused.
TEST_F(TeacherCornerEditingTest, UpdateRefusesLoginsThatCannotBeToldApart) {
  exec("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, Confirm_Password, Test_Number) "
       "Values ('Jo', 'Sé', 'jos\u00e9', 'p', 'p', 'N/A')");
  frmTeacherCorner* w = open();
  ASSERT_TRUE(w);
  const long long before = accounts();
  struct Case {
    const char* name;
    QString login;
    const char* message;
  };
  const Case cases[] = {
      {"administrator", QStringLiteral("administrator"), "This System Login is already activated"},
      {"Administrator", QStringLiteral("ADMINISTRATOR"), "This System Login is already activated"},
      {"decomposed", QString::fromUtf8("jose\u0301"), "This System Login is already activated"},
      {"tab", QStringLiteral("ann\tlee"), "a control character"},
      {"left-to-right mark", QString::fromUtf8("ann\u200Elee"), "an invisible formatting mark"},
      {"right-to-left override", QString::fromUtf8("\u202Eeelnna"), "an invisible formatting mark"},
      {"zero width space", QString::fromUtf8("ann\u200Blee"), "an invisible formatting mark"},
      {"line separator", QString::fromUtf8("ann\u2028lee"), "a line break"},
      {"hangul filler", QString::fromUtf8("ann\u3164lee"), "an invisible character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->cmdAdd.click();
    type(*w, 0, QStringLiteral("Ann"));
    type(*w, 1, QStringLiteral("Lee"));
    w->txtFields(2).setText(c.login);
    desk.expectMessage(desktop::Answer::OK, QString::fromUtf8(c.message));
    w->cmdUpdate.click();
    desk.verifyDone();
    EXPECT_EQ(accounts(), before);
    EXPECT_EQ(cell(QStringLiteral("Test_Number"), QStringLiteral("administrator")).toText(), QStringLiteral("15"));
    w->cmdCancel_Click();
  }
  // Typed decomposed, a new login is stored precomposed.
  w->cmdAdd.click();
  type(*w, 0, QStringLiteral("Zoe"));
  type(*w, 1, QStringLiteral("Ng"));
  w->txtFields(2).setText(QString::fromUtf8("zoe\u0308"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  w->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_FALSE(cell(QStringLiteral("ID"), QString::fromUtf8("zo\u00eb")).isNull());
}

}  // namespace

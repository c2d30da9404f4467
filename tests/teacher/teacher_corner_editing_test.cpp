// The Teacher Corner's Add, Update and Cancel: a new account is saved with its
// test settings, and a row that must not be stored (a taken login, letter case
// aside; a differing confirmation; an administrator time limit out of range;
// an empty box) is refused with the typed values kept and the table unchanged.
#include "teacher/accounts.h"
#include "teacher_corner_fixture.h"

using namespace tc;
using teacher::IsTrue;

namespace {

class TeacherCornerEditingTest : public TeacherCornerTest {
 protected:
  frmTeacherCorner* open() {
    frmTeacherCorner* w = openTeacherCorner();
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
  w->txtFields(5).setText(QStringLiteral("45"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully! "));
  w->cmdUpdate.click();
  desk.verifyDone();
  EXPECT_EQ(cell(QStringLiteral("Test_Number"), QStringLiteral("administrator")).toText(), QStringLiteral("45"));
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
  EXPECT_TRUE(desk.calls().back().text.contains(QStringLiteral("the disk is full")));
  EXPECT_EQ(accounts(), before);
  EXPECT_EQ(w->txtFields(2).Text(), QStringLiteral("msmith"));
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::Add);
}

}  // namespace

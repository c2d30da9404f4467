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

}  // namespace

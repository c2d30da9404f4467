// What a screen reader reads in the Teacher Corner: each record box by the
// caption beside it.
#include "teacher_corner_fixture.h"

#include <QAccessible>

using tc::TeacherCornerTest;

TEST_F(TeacherCornerTest, EveryRecordBoxIsNamedByItsCaption) {
  frmTeacherCorner& tc = *openTeacherCorner();
  const QStringList names = {"First Name:", "Last Name:", "System Login:", "Password:", "Confirm Password:",
                             "Test Timer Minutes:"};
  for (int i = 0; i <= 5; ++i) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&tc.txtFields(i));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name), names[i]) << i;
  }
}

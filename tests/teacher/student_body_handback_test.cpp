// The student list hands back cleanly, whatever happened while it was open:
// its 15-second refresh, a refused delete just before it, and a window system
// that gives the Teacher Corner the keyboard as soon as the list goes, before
// the accounts are back. The Teacher Corner comes back on the whole account
// table and the row handed back, with that row's own boxes open to typing,
// and its Update writes no column the window keeps closed for the row.
#include "teacher_corner_fixture.h"

#include <QApplication>
#include <QItemSelectionModel>

#include <vector>

using namespace tc;

namespace {

// As a window system does it: the window under a modal window is activated
// as soon as that window goes, before the code that showed it goes on.
void activatedAsTheListGoes(frmStudentBody& list, frmTeacherCorner& tc) {
  QObject::connect(&list, &Form::closedOrHidden, &tc, [&tc] {
    QEvent activated(QEvent::WindowActivate);
    QApplication::sendEvent(&tc, &activated);
  });
}

// A click on `login`'s row of the grid.
void clickRow(frmStudentBody& list, const QString& login) {
  QAbstractItemModel* m = list.DataGrid1.model();
  for (int row = 0; row < m->rowCount(); ++row) {
    if (m->data(m->index(row, 0)).toString() != login) continue;
    list.DataGrid1.selectionModel()->setCurrentIndex(m->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                           QItemSelectionModel::Rows);
    return;
  }
  ADD_FAILURE() << "the grid lists no " << login.toStdString();
}

// The Teacher Corner on `login`'s row of the whole account table, with the
// boxes that row opens: a student's login, or the administrator's password,
// confirmation and time limit.
void expectShownWithItsEditState(frmTeacherCorner& tc, const QString& login) {
  EXPECT_EQ(TeacherCornerRecordset->FieldCount(), 53);
  EXPECT_EQ(TeacherCornerRecordset->Fields(teacher::kSystemLogin).toText(), login);
  EXPECT_EQ(tc.txtFields(2).Text(), login);
  EXPECT_EQ(CurrentLogin, login);  // the activation ran on the row handed back
  const bool admin = login == QLatin1String("administrator");
  EXPECT_EQ(tc.txtFields(2).isEnabled(), !admin);
  for (int box : {3, 4, 5}) EXPECT_EQ(tc.txtFields(box).isEnabled(), admin) << "box " << box;
}

class StudentBodyHandBackTest : public TwoComputersTest {
 protected:
  // Student Body pressed; while the list is open `meanwhile` runs, then
  // `login`'s row is clicked and Exit pressed, the window system activating
  // the Teacher Corner as the list goes.
  void pickInTheList(frmTeacherCorner& tc, const QString& login, const std::function<void(frmStudentBody&)>& meanwhile) {
    desk.expectModal(QStringLiteral("frmStudentBody"), [&tc, login, meanwhile](Form& f) {
      auto& list = static_cast<frmStudentBody&>(f);
      if (meanwhile) meanwhile(list);
      EXPECT_TRUE(frmStudentBody::HoldsAccounts()) << "the list's view stands in for the accounts";
      clickRow(list, login);
      activatedAsTheListGoes(list, tc);
      QTest::mouseClick(&list.cmdExit, Qt::LeftButton);
    });
    QTest::mouseClick(&tc.cmdStudentList, Qt::LeftButton);
    desk.verifyDone();
    EXPECT_FALSE(frmStudentBody::HoldsAccounts()) << "the accounts are back";
  }
};

// The refresh fired while the list was open, after another computer added a
// student and stored answers: the list showed them, and Exit hands back the
// row clicked since.
TEST_F(StudentBodyHandBackTest, AfterTheListsRefreshTheChosenRowComesBackWithItsOwnEditState) {
  frmTeacherCorner& tc = *openTeacherCorner();
  expectShownWithItsEditState(tc, QStringLiteral("administrator"));
  pickInTheList(tc, QStringLiteral("late1"), [this](frmStudentBody& list) {
    otherSets("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Test_Number) "
              "Values ('Lee', 'Late', 'late1', 'N/A')");
    otherSets("Update TeacherCorner Set Correct = 9 Where System_Login = 'student2'");
    clock.advance(15000);
    EXPECT_EQ(list.DataGrid1.model()->rowCount(), 6);
  });
  expectShownWithItsEditState(tc, QStringLiteral("late1"));
  EXPECT_EQ(tc.txtFields(0).Text(), QStringLiteral("Lee"));
  EXPECT_EQ(tc.lblRecordCount.Caption(), QStringLiteral(" Record: 6 of 6"));

  // And back to the administrator the same way.
  pickInTheList(tc, QStringLiteral("administrator"), [this](frmStudentBody&) { clock.advance(30000); });
  expectShownWithItsEditState(tc, QStringLiteral("administrator"));
}

// Delete Selected Student refused (another computer changed the student
// since), then the list: the first return shows the administrator (the
// delete window asked for it), the next one the row chosen.
TEST_F(StudentBodyHandBackTest, AfterARefusedDeleteTheListHandsBackCleanly) {
  frmTeacherCorner& tc = openOn(QStringLiteral("student2"));
  tc.cmdDelete.click();
  frmDelete& d = forms::get<frmDelete>();
  otherSets("Update TeacherCorner Set First_Name = 'Renamed' Where System_Login = 'student2'");
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("changed on another computer"));
  d.optDeleteFields[frmDelete::DeleteSelectedStudent].setValue(true);
  d.cmdOK.click();
  desk.verifyDone();
  ASSERT_EQ(accounts(), 5);  // nothing was deleted

  pickInTheList(tc, QStringLiteral("student3"), {});
  expectShownWithItsEditState(tc, QStringLiteral("administrator"));
  pickInTheList(tc, QStringLiteral("student3"), {});
  expectShownWithItsEditState(tc, QStringLiteral("student3"));
}

// Update writes only what the row's open boxes hold: text put into a box the
// row keeps closed (a student's password, confirmation and time limit, the
// administrator's login) is not stored, while the rest of the row is.
TEST_F(StudentBodyHandBackTest, UpdateWritesNoColumnTheRowKeepsClosed) {
  struct Case {
    const char* login;
    std::vector<int> boxes;
    const char* typed;
    std::vector<const char*> columns;
  };
  const Case cases[] = {
      {.login = "student2", .boxes = {5}, .typed = "20", .columns = {"Test_Number"}},
      {.login = "student2", .boxes = {3, 4}, .typed = "x", .columns = {"Password", "Confirm_Password"}},
      {.login = "administrator", .boxes = {2}, .typed = "boss", .columns = {"System_Login"}},
  };
  frmTeacherCorner& tc = *openTeacherCorner();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString login = QString::fromLatin1(c.login);
    tc.cmdDataFields(0).click();
    for (int i = 0; i < 5 && tc.txtFields(2).Text() != login; ++i) tc.cmdDataFields(2).click();
    ASSERT_EQ(tc.txtFields(2).Text(), login);
    std::vector<data::Value> before;
    for (const char* column : c.columns) before.push_back(cell(QString::fromLatin1(column), login));
    for (int box : c.boxes) {
      ASSERT_FALSE(tc.txtFields(box).isEnabled()) << "box " << box;
      tc.txtFields(box).setText(QString::fromLatin1(c.typed));  // closed to typing, and given text all the same
    }
    tc.txtFields(0).setText(QStringLiteral("Kim"));
    tc.txtFields(1).setText(QStringLiteral("Lee"));
    if (tc.txtFields(5).isEnabled()) tc.txtFields(5).setText(QStringLiteral("15"));
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("The record was updated successfully!"));
    tc.cmdUpdate.click();
    desk.verifyDone();
    EXPECT_EQ(cell(QStringLiteral("First_Name"), login).toText(), QStringLiteral("Kim"));  // the row was saved
    for (std::size_t i = 0; i < c.columns.size(); ++i)
      EXPECT_EQ(cell(QString::fromLatin1(c.columns[i]), login), before[i]) << c.columns[i];
    EXPECT_EQ(tc.txtFields(2).Text(), login);
  }
}

}  // namespace

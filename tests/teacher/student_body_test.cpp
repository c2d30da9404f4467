// The student list: the grid of accounts, choosing one, the 15-second
// requery that keeps the choice, and the choice handed back and kept.
#include "accounts_fixture.h"
#include "canvas/screenshot.h"
#include "teacher/frm_student_body.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QItemSelectionModel>

namespace {

using StudentBodyTest = AccountsTest;

// As a click on a grid row does.
void choose(frmStudentBody& w, int row) {
  w.DataGrid1.selectionModel()->setCurrentIndex(w.DataGrid1.model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

TEST_F(StudentBodyTest, ListsEveryAccountInItsOwnRecordsetAndTakesTheShownLogin) {
  shownLogin = QStringLiteral("o'brien");
  auto full = TeacherCornerRecordset;
  frmStudentBody& w = forms::get<frmStudentBody>();
  w.Show();

  EXPECT_NE(TeacherCornerRecordset, full);  // replaced; the full one stays open for the bound controls
  EXPECT_EQ(full->State(), 1);
  EXPECT_EQ(w.DataGrid1.DataSource(), TeacherCornerRecordset);
  EXPECT_EQ(CurrentLogin, QStringLiteral("o'brien"));
  QAbstractItemModel* m = w.DataGrid1.model();
  ASSERT_EQ(m->columnCount(), 4);
  QStringList headings;
  for (int c = 0; c < 4; ++c) headings << m->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headings, QStringList({"System_Login", "Correct", "Wrong", "Grade"}));
  ASSERT_EQ(m->rowCount(), 5);
  EXPECT_EQ(m->data(m->index(0, 0)).toString(), QStringLiteral("administrator"));
  EXPECT_EQ(m->data(m->index(4, 0)).toString(), QStringLiteral("o'brien"));
  EXPECT_EQ(m->data(m->index(4, 1)).toString(), QStringLiteral("7"));
  EXPECT_EQ(m->data(m->index(4, 3)).toString(), QString());  // a Null grade shows empty
  // Read-only: nothing in the grid can be edited.
  EXPECT_FALSE(m->flags(m->index(1, 0)) & Qt::ItemIsEditable);

  choose(w, 2);
  const QString dir = qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
  ASSERT_TRUE(canvas::saveScreenshot(w, dir + QStringLiteral("/student_body.png")));
}

TEST_F(StudentBodyTest, ExitHandsBackTheChoiceWhichOutlivesTheWindow) {
  frmStudentBody& w = forms::get<frmStudentBody>();
  w.Show();
  w.cmdExit.click();  // no choice yet in this run
  choose(forms::get<frmStudentBody>(), 0);  // a fresh window: the administrator row
  forms::get<frmStudentBody>().cmdExit.click();
  choose(forms::get<frmStudentBody>(), 3);
  choose(forms::get<frmStudentBody>(), 4);
  forms::get<frmStudentBody>().cmdExit.click();
  forms::get<frmStudentBody>().cmdExit.click();  // opened again, Exit at once: the last choice
  EXPECT_EQ(handedBack, QStringList({"", "administrator", "o'brien", "o'brien"}));
  EXPECT_EQ(forms::get<frmStudentBody>().Selected(), QStringLiteral("o'brien"));
}

TEST_F(StudentBodyTest, TheRequeryEvery15SecondsShowsNewRowsAndKeepsTheChoice) {
  frmStudentBody& w = forms::get<frmStudentBody>();
  clock.advance(30000);
  EXPECT_FALSE(clock.isArmed(w.Timer1));  // off until the window is activated
  w.Show();
  ASSERT_TRUE(clock.isArmed(w.Timer1));
  int choices = 0;
  QObject::connect(&w.DataGrid1, &DataGrid::SelChange, [&](bool&) { ++choices; });
  choose(w, 3);
  EXPECT_EQ(choices, 1);
  EXPECT_EQ(w.Selected(), QStringLiteral("student3"));
  EXPECT_EQ(TeacherCornerRecordset->AbsolutePosition(), 4);  // the grid's row is the recordset's

  db.addAccounts(1, QStringLiteral("late"));
  conn().Execute(QStringLiteral("Update TeacherCorner Set Correct = 12 Where System_Login = 'student1'"));
  clock.advance(14999);
  EXPECT_EQ(w.DataGrid1.model()->rowCount(), 5);
  clock.advance(1);
  QAbstractItemModel* m = w.DataGrid1.model();
  EXPECT_EQ(m->rowCount(), 6);
  EXPECT_EQ(m->data(m->index(1, 1)).toString(), QStringLiteral("12"));
  EXPECT_EQ(w.DataGrid1.Row(), 0);  // back on the first row...
  EXPECT_EQ(choices, 1);            // ...without a choice
  EXPECT_EQ(w.Selected(), QStringLiteral("student3"));

  w.cmdExit.click();
  EXPECT_EQ(handedBack, QStringList({"student3"}));
  EXPECT_FALSE(forms::isLoaded<frmStudentBody>());
}

// The grid is one stop of the window's Tab order: Tab and Shift+Tab leave it
// for Exit and come back, and Ctrl+Tab and Ctrl+Shift+Tab leave it as Tab
// does, changing no row and no choice. The arrow keys move between rows, and
// reaching another row chooses it.
TEST_F(StudentBodyTest, TabAndCtrlTabLeaveTheGridAndTheArrowsChooseARow) {
  frmStudentBody& w = forms::get<frmStudentBody>();
  w.Show();
  QApplication::setActiveWindow(&w);
  DataGrid& grid = w.DataGrid1;
  grid.setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), &grid);
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
    QWidget* focused;
  } tabs[] = {
      {Qt::Key_Tab, Qt::NoModifier, "Tab", &w.cmdExit},          {Qt::Key_Tab, Qt::NoModifier, "Tab", &grid},
      {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab", &w.cmdExit}, {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab", &grid},
      {Qt::Key_Tab, ctrl, "Ctrl+Tab", &w.cmdExit},               {Qt::Key_Tab, Qt::NoModifier, "Tab", &grid},
      {Qt::Key_Backtab, ctrlShift, "Ctrl+Shift+Tab", &w.cmdExit}, {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab", &grid},
  };
  const int rowBefore = grid.Row();
  for (const auto& t : tabs) {
    QTest::keyClick(QApplication::focusWidget(), t.key, t.modifiers);
    EXPECT_EQ(QApplication::focusWidget(), t.focused) << "after " << t.name;
  }
  EXPECT_EQ(grid.Row(), rowBefore);
  EXPECT_EQ(w.Selected(), QString());  // nothing chosen on the way

  const struct {
    Qt::Key key;
    int row;
    const char* chosen;
  } arrows[] = {{Qt::Key_Down, 1, "student1"}, {Qt::Key_Down, 2, "student2"}, {Qt::Key_Up, 1, "student1"}};
  for (const auto& a : arrows) {
    QTest::keyClick(&grid, a.key);
    SCOPED_TRACE(a.chosen);
    EXPECT_EQ(grid.currentIndex().row(), a.row);
    EXPECT_EQ(w.Selected(), QString::fromLatin1(a.chosen));
    EXPECT_EQ(TeacherCornerRecordset->AbsolutePosition(), a.row + 1);  // the grid's row is the recordset's
  }
}

TEST(DataGridTest, ACancelledChoiceKeepsTheRowAndTheProgressBarStaysInItsRange) {
  TestDb db;
  db.addAccounts(2);
  auto rs = std::make_shared<data::Recordset>();
  rs->Open(QStringLiteral("Select System_Login From TeacherCorner"), db.connection());
  DataGrid grid;
  grid.setDataSource(rs);
  QObject::connect(&grid, &DataGrid::SelChange, [](bool& cancel) { cancel = true; });
  grid.selectionModel()->setCurrentIndex(grid.model()->index(2, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  EXPECT_EQ(grid.Row(), 0);
  EXPECT_EQ(rs->AbsolutePosition(), 1);
  rs->MoveLast();  // a move by code shows in the grid
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Text(0), QStringLiteral("student2"));
  rs->Close();
  EXPECT_EQ(grid.model()->rowCount(), 0);
  EXPECT_EQ(grid.Text(0), QString());

  ProgressBar bar;
  for (const auto& [set, shown] : std::vector<std::pair<int, int>>{{-100, 0}, {40, 40}, {250, 100}}) {
    bar.setValue(set);
    EXPECT_EQ(bar.Value(), shown) << set;
  }
}

}  // namespace

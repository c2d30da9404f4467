// The Student Body command: every account graded, the list shown, the full
// account recordset restored and the chosen account shown.
#include "teacher_corner_fixture.h"

#include <QApplication>

using namespace tc;

namespace {

// Picks `login` in the list (a null text: closes it without Exit).
std::function<void(Form&)> choose(const QString& login) {
  return [login](Form& f) {
    auto& list = static_cast<frmStudentBody&>(f);
    EXPECT_EQ(TeacherCornerRecordset->FieldCount(), 4);  // the list's own recordset meanwhile
    if (login.isNull()) {
      list.close();
      return;
    }
    frmStudentBody::Choose(login);
    QTest::mouseClick(&list.cmdExit, Qt::LeftButton);
  };
}

TEST_F(TeacherCornerTest, TheChosenLoginIsFoundExactlyLetterCaseAside) {
  const char* logins[] = {"joanna", "ann", "o'brien", "50%off", "a_b", "axb", "zoë", "x"};
  for (const char* l : logins)
    exec("Insert Into TeacherCorner (First_Name, Last_Name, System_Login) Values ('F', 'L', ?)",
         {QString::fromUtf8(l)});
  const QString longLogin = QString(200, QLatin1Char('m'));
  exec("Insert Into TeacherCorner (First_Name, Last_Name, System_Login) Values (?, 'L', ?)",
       {QStringLiteral("Ça'va"), longLogin});
  frmTeacherCorner& tc = *openTeacherCorner();
  struct Case {
    QString chosen;
    QString shown;
    int row;  // the shown account's place in the table: the administrator 1, student1..4 2..5, then as inserted
  };
  const Case cases[] = {
      {.chosen = "ann", .shown = "ann", .row = 7},
      {.chosen = "ANN", .shown = "ann", .row = 7},
      {.chosen = "o'brien", .shown = "o'brien", .row = 8},
      {.chosen = "50%off", .shown = "50%off", .row = 9},
      {.chosen = "%", .shown = "administrator", .row = 1},
      {.chosen = "a_b", .shown = "a_b", .row = 10},
      {.chosen = "zoë", .shown = "zoë", .row = 12},
      {.chosen = longLogin, .shown = longLogin, .row = 14},
      {.chosen = "nobody", .shown = "administrator", .row = 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.toStdString());
    desk.expectModal(QStringLiteral("frmStudentBody"), choose(c.chosen));
    QTest::mouseClick(&tc.cmdStudentList, Qt::LeftButton);
    desk.verifyDone();
    EXPECT_EQ(tc.txtFields(2).Text(), c.shown);
    EXPECT_EQ(TeacherCornerRecordset->FieldCount(), 53);  // the full recordset is back
    EXPECT_EQ(currentLogin(), c.shown);
    EXPECT_EQ(CurrentLogin, c.shown);  // the activation remembered it
    EXPECT_EQ(tc.lblRecordCount.Caption(), QStringLiteral(" Record: %1 of 14").arg(c.row));
    // The controls follow the restored recordset.
    TeacherCornerRecordset->MoveFirst();
    EXPECT_EQ(tc.txtFields(2).Text(), QStringLiteral("administrator"));
  }
  TeacherCornerRecordset->MoveLast();
  EXPECT_EQ(tc.txtFields(0).Text(), QStringLiteral("Ça'va"));
}

TEST_F(TeacherCornerTest, ActivatingTheTeacherCornerUnderTheListReadsNothingOfTheListsRecordset) {
  frmTeacherCorner& tc = *openTeacherCorner();
  desk.expectModal(QStringLiteral("frmStudentBody"), [&tc](Form& f) {
    // A window system may give the window under the list the focus back.
    QEvent activated(QEvent::WindowActivate);
    EXPECT_NO_THROW(QApplication::sendEvent(&tc, &activated));
    EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);
    choose(QStringLiteral("student2"))(f);
  });
  QTest::mouseClick(&tc.cmdStudentList, Qt::LeftButton);
  desk.verifyDone();
  EXPECT_EQ(tc.txtFields(2).Text(), QStringLiteral("student2"));
}

TEST_F(TeacherCornerTest, WhenTheAccountsCannotBeReadAgainTheListsViewDoesNotStayShared) {
  frmTeacherCorner& tc = *openTeacherCorner();
  desk.expectModal(QStringLiteral("frmStudentBody"), [](Form& f) {
    // The accounts are read again as the list closes: the database is gone before that.
    MainConnection->Close();
    choose(QStringLiteral("student2"))(f);
  });
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The student accounts could not be read"));
  QTest::mouseClick(&tc.cmdStudentList, Qt::LeftButton);
  desk.verifyDone();
  EXPECT_EQ(TeacherCornerRecordset->FieldCount(), 53);
}

TEST_F(TeacherCornerTest, AfterADeletionOrWithoutAChoiceTheAdministratorRowIsShown) {
  frmTeacherCorner& tc = *openTeacherCorner();
  desk.expectModal(QStringLiteral("frmStudentBody"), choose(QString()));  // first use, closed without Exit
  QTest::mouseClick(&tc.cmdStudentList, Qt::LeftButton);
  EXPECT_EQ(tc.txtFields(2).Text(), QStringLiteral("administrator"));
  EXPECT_EQ(TeacherCornerRecordset->FieldCount(), 53);

  StudentBodyChanged = true;
  desk.expectModal(QStringLiteral("frmStudentBody"), choose(QStringLiteral("student3")));
  tc.menuBar.item(QStringLiteral("mnuViewStudentBody"))->action()->trigger();
  EXPECT_EQ(tc.txtFields(2).Text(), QStringLiteral("administrator"));
  EXPECT_FALSE(StudentBodyChanged);

  desk.expectModal(QStringLiteral("frmStudentBody"), choose(QStringLiteral("student3")));  // the next return honours the choice
  QTest::mouseClick(&tc.cmdStudentList, Qt::LeftButton);
  EXPECT_EQ(tc.txtFields(2).Text(), QStringLiteral("student3"));
}

TEST_F(TeacherCornerTest, StudentBodyGradesEveryAccountFirst) {
  exec("Update TeacherCorner Set Correct = 1, Wrong = 7 Where System_Login = 'student2'");
  exec("Update TeacherCorner Set Correct = 3, Wrong = 0 Where System_Login = 'student3'");
  frmTeacherCorner& tc = *openTeacherCorner();
  desk.expectModal(QStringLiteral("frmStudentBody"), [this](Form& f) {
    EXPECT_EQ(cell("Grade", "student2").toText(), QStringLiteral("F"));
    EXPECT_EQ(cell("Percentage", "student2").toText(), QStringLiteral("13"));
    EXPECT_EQ(cell("Grade", "student3").toText(), QStringLiteral("A"));
    frmStudentBody::Choose(QStringLiteral("student2"));
    QTest::mouseClick(&static_cast<frmStudentBody&>(f).cmdExit, Qt::LeftButton);
  });
  QTest::mouseClick(&tc.cmdStudentList, Qt::LeftButton);
  EXPECT_EQ(tc.lblGrade.Caption(), QStringLiteral("F"));
  EXPECT_EQ(tc.lblPercentage.Caption(), QStringLiteral("13%"));
}

}  // namespace

// The Teacher Corner window: its design, the record shown, navigation,
// grading on the way, the settings saved at once, and the ways out.
#include "core/frm_locate_database.h"
#include "teacher/frm_reports.h"
#include "teacher_corner_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

using namespace tc;

namespace {

QStringList menuTexts(const MenuItem* menu) {
  QStringList out;
  for (QAction* a : menu->menu()->actions())
    out << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->shortcut().isEmpty() ? QString() : QStringLiteral(" ") + a->shortcut().toString()));
  return out;
}

TEST_F(TeacherCornerTest, TheWindowIsDesignedAsTheTeacherKnowsIt) {
  frmTeacherCorner& tc = *openTeacherCorner();
  EXPECT_EQ(tc.Caption(), QStringLiteral(" Tavorin - Teacher Corner"));
  EXPECT_EQ(tc.InnerWidthTwips(), 9240);
  EXPECT_EQ(tc.InnerHeightTwips(), 6840);
  const QStringList labels = {"First Name:", "Last Name:", "Test Timer Minutes:", "Correct:", "Wrong:", "Grade:",
                              "System Login:", "Password:", "Confirm Password:", "Percentage:", "English Ruler Test:"};
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(tc.lblFields(i).Caption(), labels[i]);  // kept though bound
  EXPECT_EQ(tc.txtFields(3).echoMode(), QLineEdit::Password);
  EXPECT_EQ(tc.txtFields(4).echoMode(), QLineEdit::Password);
  EXPECT_EQ(tc.chkShowNext.Caption(), QStringLiteral("Disable Next Button When Testing"));
  EXPECT_EQ(tc.chkEnglishTesting.Caption(), QStringLiteral("English Ruler Test Settings Effect All"));
  EXPECT_EQ(tc.optFields(2).Caption(), QStringLiteral("Random Fractions and Decimals"));
  EXPECT_EQ(tc.cmdDataFields(0).toolTip(), QStringLiteral("Move first"));
  EXPECT_EQ(tc.cmdExit.toolTip(), QStringLiteral("Exit teacher Corner"));

  // The menu, with its shortcuts and separators.
  EXPECT_EQ(menuTexts(tc.menuBar.item(QStringLiteral("mnuFile"))), QStringList{"Exit Ctrl+X"});
  EXPECT_EQ(menuTexts(tc.menuBar.item(QStringLiteral("mnuView"))),
            (QStringList{"Admin Ctrl+A", "-", "Calculator Ctrl+C", "Certificate Ctrl+E", "-", "Delete Ctrl+D", "-",
                         "Find Ctrl+F", "-", "Grade Scale Ctrl+G", "-", "Report Ctrl+R", "-", "Student Body Ctrl+S",
                         "-", "Predefined Tests Ctrl+P"}));
  const QStringList help = menuTexts(tc.menuBar.item(QStringLiteral("mnuHelp")));
  ASSERT_EQ(help.size(), 11);
  EXPECT_EQ(help[0], QStringLiteral("How to add student(s) to the system"));
  EXPECT_EQ(help[8], QStringLiteral("How to Test With a Ruler"));
  EXPECT_EQ(help[9], QStringLiteral("-"));
  EXPECT_EQ(help[10], QStringLiteral("About Tavorin Ctrl+M"));
  EXPECT_FALSE(tc.menuBar.item(QStringLiteral("mnuViewCertificate"))->Enabled());

  // Tab order: the buttons (Add first), the arrows, the boxes, the check boxes and options.
  EXPECT_EQ(tc.cmdExit.nextInFocusChain(), &tc.cmdDataFields(0));
  EXPECT_EQ(tc.cmdDataFields(3).nextInFocusChain(), &tc.txtFields(0));
  EXPECT_EQ(tc.txtFields(5).nextInFocusChain(), &tc.chkShowNext);
  saveScreenshot(tc, QStringLiteral("teacher_corner_administrator"));
}

TEST_F(TeacherCornerTest, BothButtonModesComeFromOneTable) {
  frmTeacherCorner& tc = *openTeacherCorner();
  CommandButton* all[] = {&tc.cmdAdd,    &tc.cmdCancel,  &tc.cmdUpdate,    &tc.cmdDelete, &tc.cmdFind,
                          &tc.cmdStudentList, &tc.cmdAdmin, &tc.cmdReport, &tc.cmdTutorials, &tc.cmdCert,
                          &tc.cmdRequest, &tc.cmdSupport, &tc.cmdCalculator, &tc.cmdExit};
  auto enabled = [&] {
    QStringList out;
    for (CommandButton* b : all)
      if (b->isEnabled()) out << b->objectName();
    return out;
  };
  EXPECT_EQ(enabled(), (QStringList{"cmdAdd", "cmdUpdate", "cmdDelete", "cmdFind", "cmdStudentList", "cmdAdmin",
                                    "cmdReport", "cmdRequest", "cmdSupport", "cmdCalculator", "cmdExit"}));
  tc.SetEditMode(true);
  EXPECT_EQ(enabled(), (QStringList{"cmdCancel", "cmdUpdate", "cmdExit"}));
  EXPECT_TRUE(tc.cmdDataFields(2).isEnabled());  // navigation keeps its state
  tc.SetBrowseMode(true);
  EXPECT_FALSE(tc.cmdTutorials.isEnabled());
  EXPECT_FALSE(tc.cmdCert.isEnabled());
}

TEST_F(TeacherCornerTest, NavigationShowsGradesAndSavesTheGradeOfEachRow) {
  exec("Update TeacherCorner Set Correct = 2, Wrong = 1 Where System_Login = 'student1'");
  exec("Update TeacherCorner Set Correct = 3, Wrong = 0, Level4_Decimals = 1, Disable_Next_Button = 1 "
       "Where System_Login = 'student4'");
  frmTeacherCorner& tc = *openTeacherCorner();
  EXPECT_EQ(tc.lblRecordCount.Caption(), QStringLiteral(" Record: 1 of 5"));

  struct Step {
    int arrow;
    const char* login;
    int position;
    const char* grade;
    const char* percent;
    const char* remembered;  // CurrentLogin: the row left behind
  };
  const Step steps[] = {
      {1, "administrator", 1, "", "", "administrator"},  // "<" on the first row stays there
      {2, "student1", 2, "D", "67%", "administrator"},
      {3, "student4", 5, "A", "100%", "student1"},
      {2, "student4", 5, "A", "100%", "student4"},  // ">" on the last row stays there
      {0, "administrator", 1, "", "", "student4"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.login);
    QTest::mouseClick(&tc.cmdDataFields(s.arrow), Qt::LeftButton);
    EXPECT_EQ(tc.txtFields(2).Text(), QString::fromLatin1(s.login));
    EXPECT_EQ(tc.lblRecordCount.Caption(), QStringLiteral(" Record: %1 of 5").arg(s.position));
    EXPECT_EQ(tc.lblGrade.Caption(), QString::fromLatin1(s.grade));
    EXPECT_EQ(tc.lblPercentage.Caption(), QString::fromLatin1(s.percent));
    EXPECT_EQ(CurrentLogin, QString::fromLatin1(s.remembered));
    const bool admin = s.position == 1;
    EXPECT_EQ(tc.txtFields(2).isEnabled(), !admin);
    for (int i : {3, 4, 5}) EXPECT_EQ(tc.txtFields(i).isEnabled(), admin);
    if (s.position == 5) {
      EXPECT_EQ(tc.chkShowNext.Value(), 1);
      EXPECT_TRUE(tc.optFields(1).Value());
      saveScreenshot(tc, QStringLiteral("teacher_corner_student"));
    }
  }
  EXPECT_EQ(cell("Grade", "student1").toText(), QStringLiteral("D"));
  EXPECT_EQ(cell("Percentage", "student1").toText(), QStringLiteral("67"));
  // The settings of a row without names show too (they used to stay the previous row's).
  EXPECT_EQ(tc.chkShowNext.Value(), 0);
  EXPECT_FALSE(tc.optFields(1).Value());
  EXPECT_FALSE(cell("Disable_Next_Button", "administrator").toBool());
}

TEST_F(TeacherCornerTest, TheAdministratorRowRuleHasThreeForms) {
  frmTeacherCorner& tc = *openTeacherCorner();
  QTest::mouseClick(&tc.cmdDataFields(2), Qt::LeftButton);  // student1
  struct Case {
    AdminRowRule rule;
    const char* login;
    bool admin;
  };
  const Case cases[] = {
      {AdminRowRule::Activation, "Administrator", true}, {AdminRowRule::Activation, "ADMINISTRATOR", false},
      {AdminRowRule::TextChange, "Administrator", true}, {AdminRowRule::Save, "Administrator", false},
      {AdminRowRule::Save, "administrator", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.login);
    tc.txtFields(2).setText(QString::fromLatin1(c.login));  // runs the text-change form itself
    tc.txtFields(5).setEnabled(true);
    tc.chkEnglishTesting.setEnabled(false);
    tc.ApplyAdminRowRule(c.rule);
    EXPECT_EQ(tc.txtFields(2).isEnabled(), !c.admin);
    EXPECT_EQ(tc.txtFields(3).isEnabled(), c.admin);
    EXPECT_EQ(tc.txtFields(4).isEnabled(), c.admin);
    EXPECT_EQ(tc.txtFields(5).isEnabled(), c.rule == AdminRowRule::Activation ? c.admin : true);
    EXPECT_EQ(tc.chkEnglishTesting.isEnabled(), c.rule == AdminRowRule::TextChange ? c.admin : false);
  }
  TeacherCornerRecordset->CancelUpdate();
}

TEST_F(TeacherCornerTest, TheNextButtonSettingIsStoredAtOnceAndAFailedSaveIsTold) {
  frmTeacherCorner& tc = *openTeacherCorner();
  QTest::mouseClick(&tc.cmdDataFields(3), Qt::LeftButton);  // student4
  QTest::mouseClick(&tc.chkShowNext, Qt::LeftButton);
  EXPECT_TRUE(cell("Disable_Next_Button", "student4").toBool());
  QTest::mouseClick(&tc.chkShowNext, Qt::LeftButton);
  EXPECT_FALSE(cell("Disable_Next_Button", "student4").toBool());

  exec("Create Trigger NoNext Before Update Of Disable_Next_Button On TeacherCorner "
       "Begin Select Raise(Abort, 'locked'); End");
  desk.expectMessage(desktop::Answer::OK, "could not be saved");
  QTest::mouseClick(&tc.chkShowNext, Qt::LeftButton);
  EXPECT_FALSE(cell("Disable_Next_Button", "student4").toBool());
  EXPECT_EQ(tc.chkShowNext.Value(), 0);  // the box shows what the table holds
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);
}

TEST_F(TeacherCornerTest, AnActivationWhileANewRowIsPendingNeitherGradesNorSaves) {
  frmTeacherCorner& tc = *openTeacherCorner();
  const int rows = TeacherCornerRecordset->RecordCount();
  TeacherCornerRecordset->AddNew();
  for (bool adding : {true, false}) {  // false: an Update refused it, AddingRecord is off
    SCOPED_TRACE(adding);
    AddingRecord = adding;
    tc.txtFields(0).setText(QStringLiteral("Half"));
    forms::get<frmDelete>().Show();  // another window, then back
    tc.Show();
    forms::activate(&tc);
    EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::Add);
    forms::get<frmDelete>().Unload();
  }
  QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);  // leaving drops it
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmTeacherCorner")));
  EXPECT_EQ(db.connection()->Query(QStringLiteral("Select Count(*) From TeacherCorner")).rows[0][0].toInt64(), rows);
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);
  EXPECT_FALSE(AddingRecord);
}

TEST_F(TeacherCornerTest, LeavingShowsTheHomeWindowOnTheCurrentLoginsRow) {
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox);
    frmTeacherCorner& tc = *openTeacherCorner();
    forms::get<frmDelete>().Show();
    tc.Show();
    QTest::mouseClick(&tc.cmdDataFields(2), Qt::LeftButton);
    QTest::mouseClick(&tc.cmdDataFields(2), Qt::LeftButton);  // student2; CurrentLogin student1
    forms::activate(&forms::get<frmDelete>());
    forms::activate(&tc);  // activation remembers student2
    EXPECT_EQ(CurrentLogin, QStringLiteral("student2"));
    tc.txtFields(0).setText(QStringLiteral("Typed"));  // not saved: dropped on the way out
    if (closeBox) tc.close();
    else QTest::mouseClick(&tc.cmdExit, Qt::LeftButton);
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmTeacherCorner")));
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmDelete")));
    EXPECT_TRUE(visible(kHome));
    EXPECT_EQ(currentLogin(), QStringLiteral("student2"));
    EXPECT_EQ(cell("First_Name", "student2").toText(), QStringLiteral("First2"));
  }
}

// In a text box Ctrl+A, Ctrl+C and Ctrl+X select, copy and cut, as in every
// text box of the desktop: the typed change stays and no window opens or
// closes. Outside the boxes they are the menu's: Ctrl+C starts the calculator.
TEST_F(TeacherCornerTest, EditingKeysEditATextBoxAndTheMenuKeysActOutsideIt) {
  frmTeacherCorner& tc = *openTeacherCorner();
  tc.activateWindow();  // shortcut keys reach the active window only
  QCoreApplication::processEvents();
  TextBox& box = tc.txtFields(0);  // First Name
  box.setFocus();
  box.setText(QStringLiteral("Typed"));
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(box.selectedText(), QStringLiteral("Typed"));
  QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Typed"));
  QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(box.Text(), QString());
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box.Text(), QStringLiteral("Typed"));
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::StartProgram).empty());
  EXPECT_TRUE(visible("frmTeacherCorner"));
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmLocateDatabase")));

  tc.cmdFind.setFocus();
  QTest::keyClick(&tc.cmdFind, Qt::Key_C, Qt::ControlModifier);
  ASSERT_EQ(desk.calls(ScriptedDesktop::Kind::StartProgram).size(), 1u);
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::StartProgram)[0].target, QStringLiteral("calc"));

  QTest::mouseClick(&tc.cmdSupport, Qt::LeftButton);
  QTest::mouseClick(&tc.cmdRequest, Qt::LeftButton);
  tc.menuBar.item(QStringLiteral("mnuViewPredefined"))->action()->trigger();
  const auto shell = desk.calls(ScriptedDesktop::Kind::ShellOpen);
  ASSERT_EQ(shell.size(), 3u);
  EXPECT_EQ(shell[0].target, QStringLiteral("mailto:help@tavorin.example?subject=Tavorin%20-%20Support"));
  EXPECT_EQ(shell[1].target, QStringLiteral("mailto:help@tavorin.example?subject=Tavorin%20-%20Software%20Request"));
  EXPECT_EQ(shell[2].target, QStringLiteral("C:\\Program Files\\Tavorin\\Documents\\Predefined Tests\\"));

  desk.setStartProgramResult(false);
  desk.setShellOpenResult(false);
  desk.expectMessage(desktop::Answer::OK, "calculator could not be started");
  desk.expectMessage(desktop::Answer::OK, "help@tavorin.example");
  desk.expectMessage(desktop::Answer::OK, "Predefined Tests");
  QTest::mouseClick(&tc.cmdCalculator, Qt::LeftButton);
  QTest::mouseClick(&tc.cmdSupport, Qt::LeftButton);
  tc.menuBar.item(QStringLiteral("mnuViewPredefined"))->action()->trigger();
}

TEST_F(TeacherCornerTest, ReportDeleteAndTheOtherWindowsOpenFromTheTeacherCorner) {
  frmTeacherCorner& tc = *openTeacherCorner();
  QTest::mouseClick(&tc.cmdDataFields(3), Qt::LeftButton);  // student4; CurrentLogin administrator
  desk.expectModal(QStringLiteral("frmReports"), [](Form& f) {
    EXPECT_EQ(CurrentLogin, QStringLiteral("student4"));
    f.Unload();
  });
  QTest::mouseClick(&tc.cmdReport, Qt::LeftButton);
  tc.menuBar.item(QStringLiteral("mnuViewReport"))->action()->trigger();
  EXPECT_TRUE(visible("frmReports"));
  CurrentLogin = QStringLiteral("administrator");
  QTest::mouseClick(&tc.cmdDelete, Qt::LeftButton);
  EXPECT_EQ(CurrentLogin, QStringLiteral("student4"));
  EXPECT_TRUE(visible("frmDelete"));
  forms::registerForm<frmLocateDatabase>();  // the program registers it with the other windows of start-up
  QTest::mouseClick(&tc.cmdAdmin, Qt::LeftButton);
  EXPECT_TRUE(visible("frmLocateDatabase"));
  desk.expectModal(QStringLiteral("frmGradeScale"), [](Form& f) { f.Unload(); });
  tc.menuBar.item(QStringLiteral("mnuViewGradeScale"))->action()->trigger();
}

TEST_F(TeacherCornerTest, TheReportOpenedFromTheViewMenuIsForTheAccountShownWhenViewIsPressed) {
  db.addAnswers(3, QStringLiteral("student2"), QDate(2026, 12, 11));
  frmTeacherCorner& tc = *openTeacherCorner();
  QTest::mouseClick(&tc.cmdDataFields(3), Qt::LeftButton);  // student4, who has no answers
  tc.menuBar.item(QStringLiteral("mnuViewReport"))->action()->trigger();
  auto* reports = qobject_cast<frmReports*>(forms::find(QStringLiteral("frmReports")));
  ASSERT_TRUE(reports);
  // The window stays open; the teacher moves on to student2 meanwhile.
  QTest::mouseClick(&tc.cmdDataFields(0), Qt::LeftButton);
  QTest::mouseClick(&tc.cmdDataFields(2), Qt::LeftButton);
  QTest::mouseClick(&tc.cmdDataFields(2), Qt::LeftButton);
  ASSERT_EQ(tc.txtFields(2).Text(), QStringLiteral("student2"));
  reports->cboRulerType.setListIndex(reports->cboRulerType.findText(QStringLiteral("All Ruler Types")));
  reports->dtpStart.setValue(QDate(2026, 12, 1));
  reports->dtpEnd.setValue(QDate(2026, 12, 31));
  reports->cmdView_Click();
  EXPECT_EQ(ReportFirstName, cell(QStringLiteral("First_Name"), QStringLiteral("student2")).toText());
  if (Form* report = forms::find(QStringLiteral("StudentReport"))) report->Unload();
}

TEST_F(TeacherCornerTest, TheOpenReportIsForTheShownAccountsStoredLoginNotALoginTypedOverIt) {
  db.addAnswers(3, QStringLiteral("student2"), QDate(2026, 12, 11));
  db.addAnswers(2, QStringLiteral("student3"), QDate(2026, 12, 11));
  ASSERT_NE(cell(QStringLiteral("First_Name"), QStringLiteral("student2")).toText(),
            cell(QStringLiteral("First_Name"), QStringLiteral("student3")).toText());
  frmTeacherCorner& tc = *openTeacherCorner();
  tc.menuBar.item(QStringLiteral("mnuViewReport"))->action()->trigger();
  auto* reports = qobject_cast<frmReports*>(forms::find(QStringLiteral("frmReports")));
  ASSERT_TRUE(reports);
  QTest::mouseClick(&tc.cmdDataFields(2), Qt::LeftButton);
  QTest::mouseClick(&tc.cmdDataFields(2), Qt::LeftButton);
  ASSERT_EQ(tc.txtFields(2).Text(), QStringLiteral("student2"));
  tc.txtFields(2).setText(QStringLiteral("student3"));  // typed, not saved with Update
  reports->cboRulerType.setListIndex(reports->cboRulerType.findText(QStringLiteral("All Ruler Types")));
  reports->dtpStart.setValue(QDate(2026, 12, 1));
  reports->dtpEnd.setValue(QDate(2026, 12, 31));
  reports->cmdView_Click();
  EXPECT_EQ(ReportFirstName, cell(QStringLiteral("First_Name"), QStringLiteral("student2")).toText());
  EXPECT_EQ(ReportCorrectTotal + ReportWrongTotal, 3);
  // Nothing was saved on the way: the typed login is still only typed.
  EXPECT_EQ(cell(QStringLiteral("System_Login"), QStringLiteral("student3")).toText(), QStringLiteral("student3"));
  EXPECT_EQ(cell(QStringLiteral("System_Login"), QStringLiteral("student2")).toText(), QStringLiteral("student2"));
  if (Form* report = forms::find(QStringLiteral("StudentReport"))) report->Unload();
}

TEST_F(TeacherCornerTest, SelectedStudentStoresAnEmptyChoiceAsTheAdministratorAndOutlivesTheWindow) {
  frmTeacherCorner::setSelectedStudent(QString());
  EXPECT_EQ(frmTeacherCorner::SelectedStudentValue(), QStringLiteral("administrator"));
  frmTeacherCorner& tc = *openTeacherCorner();
  frmTeacherCorner::setSelectedStudent(QStringLiteral("student3"));
  tc.Unload();
  openTeacherCorner();
  EXPECT_EQ(frmTeacherCorner::SelectedStudentValue(), QStringLiteral("student3"));
}

}  // namespace

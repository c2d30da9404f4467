// The add-student wizard: moving between the pages keeping the entries, the
// login proposal, the default-password notice, Finish storing the account and
// the administrator password together, and every refusal storing nothing.
#include "accounts_fixture.h"
#include "canvas/screenshot.h"
#include "core/admin_gate.h"
#include "core/frm_input.h"
#include "teacher/frm_input_wizard.h"
#include "teacher/student_wizard.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDir>
#include <QTest>

namespace {

using desktop::Answer;

class WizardTest : public AccountsTest {
 protected:
  frmStudentSetupWizard2& page2() { return forms::get<frmStudentSetupWizard2>(); }
  frmStudentSetupWizard3& page3() { return forms::get<frmStudentSetupWizard3>(); }
  frmStudentSetupWizard4& page4() { return forms::get<frmStudentSetupWizard4>(); }

  // From the welcome page to page 4 with the names typed and the login proposed.
  frmStudentSetupWizard4& toPage4(const QString& first, const QString& last, bool disableNext = false) {
    forms::get<frmStudentSetupWizard1>().Show();
    forms::get<frmStudentSetupWizard1>().cmdNext.click();
    return page2ToPage4(first, last, disableNext);
  }
  // From page 2 (shown) to page 4, the same way.
  frmStudentSetupWizard4& page2ToPage4(const QString& first, const QString& last, bool disableNext = false) {
    frmStudentSetupWizard2& p2 = page2();
    p2.txtFields[0].setText(first);
    p2.txtFields[1].setText(last);
    if (!first.isEmpty() && !last.isEmpty()) {
      p2.txtFields_GotFocus(2);
      p2.txtFields_LostFocus(2);
    }
    p2.cmdNext.click();
    page3().chkNextButton.setValue(disableNext ? 1 : 0);
    page3().cmdNext.click();
    return page4();
  }
  void shot(QWidget& w, const char* name) {
    const QString dir =
        qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots/");
    ASSERT_TRUE(canvas::saveScreenshot(w, dir + QString::fromLatin1(name)));
  }
  int accounts() { return logins().size(); }

  // The teacher opens the wizard through its prompt with the stored password
  // and goes on to page `number` by its Next buttons; the pages before it stay
  // loaded and hidden.
  Form& openThroughPromptTo(int number, const QString& password) {
    forms::get<frmInputWizard>().txtFields.setText(password);
    forms::get<frmInputWizard>().cmdOK.click();
    if (number > 1) forms::get<frmStudentSetupWizard1>().cmdNext.click();
    if (number > 2) {
      page2().txtFields[0].setText(QStringLiteral("Ann"));
      page2().txtFields[1].setText(QStringLiteral("Lee"));
      page2().txtFields_GotFocus(2);
      page2().cmdNext.click();
    }
    if (number > 3) page3().cmdNext.click();
    return *forms::find(QString::fromLatin1(kPageNames[number - 1]));
  }
  // A press as an assistive tool sends it (its click comes once the call has returned).
  static void pressAsATool(QWidget& control) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&control);
    ASSERT_TRUE(i && i->actionInterface());
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::sendPostedEvents();
  }
  // A box's text as an assistive tool reads it.
  static QString readAsATool(TextBox& box) {
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(&box)->textInterface();
    return t->text(0, t->characterCount()) + QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Value);
  }
  static bool anyPageLoaded() {
    for (const char* p : kPageNames)
      if (forms::isLoaded(QString::fromLatin1(p))) return true;
    return false;
  }
  static constexpr const char* kPageNames[] = {"frmStudentSetupWizard1", "frmStudentSetupWizard2",
                                               "frmStudentSetupWizard3", "frmStudentSetupWizard4"};
};

TEST_F(WizardTest, AddsTwoStudentsKeepingEntriesAcrossMovesAndSetsTheAdministratorPassword) {
  frmStudentSetupWizard1& p1 = forms::get<frmStudentSetupWizard1>();
  p1.Show();
  shot(p1, "wizard_page1.png");
  p1.cmdNext.click();
  EXPECT_FALSE(p1.isVisible());
  frmStudentSetupWizard2& p2 = page2();
  ASSERT_TRUE(p2.isVisible());
  EXPECT_EQ(p2.focusWidget(), &p2.txtFields[0]);  // typing starts with the first name
  p2.txtFields[0].setText(QStringLiteral("Ann"));
  p2.txtFields[1].setText(QStringLiteral("Lee"));
  p2.txtFields_GotFocus(2);
  EXPECT_EQ(p2.txtFields[2].Text(), QStringLiteral("ALee"));
  p2.txtFields_LostFocus(2);
  EXPECT_EQ(p2.txtFields[2].Text(), QStringLiteral("alee"));
  p2.txtFields[2].setText(QStringLiteral("edited"));
  p2.txtFields_GotFocus(2);  // entering the box again proposes again
  EXPECT_EQ(p2.txtFields[2].Text(), QStringLiteral("ALee"));
  p2.txtFields_LostFocus(2);
  shot(p2, "wizard_page2.png");
  p2.cmdNext.click();
  EXPECT_EQ(WizardLogin, QStringLiteral("alee"));
  EXPECT_EQ(page3().focusWidget(), &page3().chkNextButton);
  page3().chkNextButton.setValue(1);
  shot(page3(), "wizard_page3.png");
  page3().cmdNext.click();
  frmStudentSetupWizard4& p4 = page4();
  EXPECT_EQ(p4.txtPassword.Text(), QStringLiteral("tarsk"));
  clock.advance(1);
  EXPECT_TRUE(p4.lblDefaultPassword.isVisible());
  p4.txtPassword.setText(QStringLiteral("Chalk9"));
  clock.advance(5);
  EXPECT_TRUE(p4.lblDefaultPassword.isVisible());  // decided once per activation
  shot(p4, "wizard_page4.png");

  // Back to page 2 and forward again: everything typed is still there.
  p4.cmdBack.click();
  page3().cmdBack.click();
  EXPECT_EQ(p2.txtFields[0].Text(), QStringLiteral("Ann"));
  p2.cmdNext.click();
  EXPECT_EQ(page3().chkNextButton.Value(), 1);
  page3().cmdNext.click();
  EXPECT_EQ(p4.txtPassword.Text(), QStringLiteral("Chalk9"));
  p4.txtConfirmPassword.setText(QStringLiteral("Chalk9"));

  desk.expectMessage(Answer::Yes, QStringLiteral("This student has been successfully entered."));
  p4.cmdFinish.click();
  desk.verifyDone();
  EXPECT_EQ(logins().last(), QStringLiteral("alee"));
  EXPECT_EQ(column(QStringLiteral("alee"), QStringLiteral("First_Name")).toText(), QStringLiteral("Ann"));
  EXPECT_EQ(column(QStringLiteral("alee"), QStringLiteral("Password")).toText(), QStringLiteral("Pellwin"));
  EXPECT_EQ(column(QStringLiteral("alee"), QStringLiteral("Confirm_Password")).toText(), QStringLiteral("Pellwin"));
  EXPECT_EQ(column(QStringLiteral("alee"), QStringLiteral("Test_Number")).toText(), QStringLiteral("N/A"));
  EXPECT_TRUE(column(QStringLiteral("alee"), QStringLiteral("Disable_Next_Button")).toBool());
  EXPECT_EQ(column(QStringLiteral("alee"), QStringLiteral("Correct")).toInt64(), 0);
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Password")).toText(), QStringLiteral("Chalk9"));
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Confirm_Password")).toText(),
            QStringLiteral("Chalk9"));
  EXPECT_EQ(TeacherCornerRecordset->AbsolutePosition(), 1);
  EXPECT_EQ(TeacherCornerRecordset->RecordCount(), 6);
  EXPECT_TRUE(AddingRecord);
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));

  // Yes: a fresh page 2; the second student, an apostrophe in the name, then No.
  ASSERT_TRUE(forms::isLoaded<frmStudentSetupWizard2>());
  EXPECT_FALSE(forms::isLoaded<frmStudentSetupWizard4>());
  EXPECT_EQ(page2().txtFields[0].Text(), QString());
  page2ToPage4(QStringLiteral("Kim"), QStringLiteral("D'Arcy"));
  EXPECT_EQ(page4().txtPassword.Text(), QStringLiteral("Chalk9"));  // the password just saved
  desk.expectMessage(Answer::No, QStringLiteral("This student has been successfully entered."));
  page4().cmdFinish.click();
  desk.verifyDone();
  EXPECT_EQ(logins().last(), QStringLiteral("kd'arcy"));
  EXPECT_FALSE(column(QStringLiteral("kd'arcy"), QStringLiteral("Disable_Next_Button")).toBool());
  EXPECT_FALSE(AddingRecord);
  for (const char* p : {"frmStudentSetupWizard1", "frmStudentSetupWizard2", "frmStudentSetupWizard3",
                        "frmStudentSetupWizard4"})
    EXPECT_FALSE(forms::isLoaded(QString::fromLatin1(p))) << p;
}

TEST_F(WizardTest, FinishRefusesWhatCouldNotBeUsedAndStoresNothing) {
  struct Case {
    const char* name;
    QString first, last, login, password, confirm;
    bool pendingEdit;
    const char* message;
  };
  const QString pw = QStringLiteral("tarsk");
  const Case cases[] = {
      {"mismatch by case", "Ann", "Lee", "", pw, QStringLiteral("TARSK"), false, "do not match"},
      {"administrator", "Ad", "Min", "administrator", pw, pw, false, "already exists"},
      {"stored login, other case", "Stu", "Dent", "STUDENT1", pw, pw, false, "already exists"},
      {"apostrophe", "O", "brien", "O'BRIEN", pw, pw, false, "already exists"},
      {"empty first name", "", "Lee", "lee", pw, pw, false, "first and last name"},
      {"empty login", "Ann", "Lee", "", pw, pw, false, "user login"},
      {"empty password", "Ann", "Lee", "alee", "", "", false, "can not be empty"},
      // A box of blanks is empty.
      {"blank first name", "   ", "Lee", "lee", pw, pw, false, "first and last name"},
      {"blank last name", "Ann", QStringLiteral(" \t "), "alee", pw, pw, false, "first and last name"},
      {"blank login", "Ann", "Lee", "   ", pw, pw, false, "user login"},
      {"blank password", "Ann", "Lee", "alee", "  ", "  ", false, "can not be empty"},
      {"pending edit", "Ann", "Lee", "alee", pw, pw, true, "being edited"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWizardGlobals();
    AddingRecord = false;
    CurrentLogin = QStringLiteral("student2");
    TeacherCornerRecordset->Requery();
    frmStudentSetupWizard4& p4 = toPage4(c.first, c.last);
    // The login as the teacher typed it, without the proposal.
    page2().txtFields[2].setText(c.login);
    WizardLogin = c.login.toLower();
    p4.txtPassword.setText(c.password);
    p4.txtConfirmPassword.setText(c.confirm);
    if (c.pendingEdit) TeacherCornerRecordset->setField(QStringLiteral("First_Name"), QStringLiteral("Typing"));
    desk.expectMessage(Answer::OK, QString::fromLatin1(c.message));
    p4.cmdFinish.click();
    desk.verifyDone();
    EXPECT_EQ(accounts(), 5);
    EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Password")).toText(), pw);
    EXPECT_TRUE(forms::isLoaded<frmStudentSetupWizard4>());
    EXPECT_TRUE(AddingRecord);
    EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
    // The shared recordset stands on that login's row, whatever stopped Finish.
    if (c.pendingEdit) {
      TeacherCornerRecordset->CancelUpdate();
    } else {
      EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("System_Login")).toText(), QStringLiteral("administrator"));
    }
    page4().cmdCancel_Click();
  }
}

TEST_F(WizardTest, FinishDropsBlanksAtEitherEndOfTheNamesAndTheLogin) {
  frmStudentSetupWizard4& p4 = toPage4(QStringLiteral("  Ann "), QStringLiteral("\tLee  "));
  page2().txtFields[2].setText(QStringLiteral(" alee  "));
  WizardLogin = QStringLiteral(" alee  ");
  p4.txtPassword.setText(QStringLiteral("tarsk"));
  p4.txtConfirmPassword.setText(QStringLiteral("tarsk"));
  desk.expectMessage(Answer::No, QStringLiteral("This student has been successfully entered."));
  p4.cmdFinish.click();
  desk.verifyDone();
  EXPECT_EQ(logins().last(), QStringLiteral("alee"));
  EXPECT_EQ(column(QStringLiteral("alee"), QStringLiteral("First_Name")).toText(), QStringLiteral("Ann"));
  EXPECT_EQ(column(QStringLiteral("alee"), QStringLiteral("Last_Name")).toText(), QStringLiteral("Lee"));
}

TEST_F(WizardTest, AfterAFinishThatStoppedAStudentsPasswordDoesNotOpenTheAdministratorGate) {
  CurrentLogin = QStringLiteral("student2");  // a student logged in: the shared recordset on her row
  show(QStringLiteral("student2"));
  const QString studentPassword = column(QStringLiteral("student2"), QStringLiteral("Password")).toText();
  frmStudentSetupWizard4& p4 = toPage4(QStringLiteral("Stu"), QStringLiteral("Dent"));
  WizardLogin = QStringLiteral("student1");  // taken
  desk.expectMessage(Answer::OK, QStringLiteral("already exists"));
  p4.cmdFinish.click();
  desk.verifyDone();
  page4().cmdCancel_Click();
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
  EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("System_Login")).toText(), QStringLiteral("administrator"));

  desk.expectModal(QStringLiteral("frmInput"), [studentPassword](Form& f) {
    auto& prompt = static_cast<frmInput&>(f);
    prompt.txtFields.setText(studentPassword);
    QTest::mouseClick(&prompt.cmdOK, Qt::LeftButton);
  });
  desk.expectMessage(Answer::OK, QStringLiteral("The password entered is incorrect!"));
  EXPECT_EQ(AdministratorGate(forms::get<frmStudentSetupWizard1>()), GateResult::Refused);
  desk.verifyDone();
  EXPECT_FALSE(AdminVerified);
}

// Page 4 shows a stored administrator password only to the person who has
// just typed it at the wizard's prompt; opened without the prompt (as the
// start-up offer once did) it shows nothing, and Finish changes nothing.
TEST_F(WizardTest, PageFourShowsTheStoredPasswordOnlyToWhoeverJustTypedIt) {
  conn().Execute(QStringLiteral("Update TeacherCorner Set Password = 'S3cret!', Confirm_Password = 'S3cret!' "
                                "Where ID = 1"));
  TeacherCornerRecordset->Requery();
  ASSERT_TRUE(TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), QStringLiteral("student3")));

  // Without the prompt: empty boxes, and typing a new password stores nothing.
  frmStudentSetupWizard4& p4 = toPage4(QStringLiteral("Ann"), QStringLiteral("Lee"));
  EXPECT_EQ(p4.txtPassword.Text(), QString());
  EXPECT_EQ(p4.txtConfirmPassword.Text(), QString());
  p4.txtPassword.setText(QStringLiteral("pwned"));
  p4.txtConfirmPassword.setText(QStringLiteral("pwned"));
  desk.expectMessage(Answer::OK, QStringLiteral("only when the password stored now was given at the wizard's"));
  p4.cmdFinish.click();
  desk.verifyDone();
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Password")).toText(), QStringLiteral("S3cret!"));
  EXPECT_EQ(accounts(), 5);
  p4.cmdCancel.click();
  EXPECT_FALSE(forms::isLoaded<frmStudentSetupWizard2>());

  // Through the prompt: the password just typed is shown, wherever the shared recordset stands.
  forms::get<frmInputWizard>().txtFields.setText(QStringLiteral("S3cret!"));
  forms::get<frmInputWizard>().cmdOK.click();
  ASSERT_TRUE(forms::isLoaded<frmStudentSetupWizard1>());
  frmStudentSetupWizard4& typed = toPage4(QStringLiteral("Ann"), QStringLiteral("Lee"));
  EXPECT_EQ(typed.txtPassword.Text(), QStringLiteral("S3cret!"));
  EXPECT_EQ(typed.txtConfirmPassword.Text(), QStringLiteral("S3cret!"));
  clock.advance(1);
  EXPECT_FALSE(typed.lblDefaultPassword.isVisible());
  typed.cmdCancel.click();
  EXPECT_EQ(accounts(), 5);

  // Cancel forgot it: the next opening without the prompt shows nothing again.
  EXPECT_EQ(toPage4(QStringLiteral("Ann"), QStringLiteral("Lee")).txtPassword.Text(), QString());
}

// The wizard refuses "Pellwin" as the administrator password, and a login
// holding a character that does not show; nothing is stored.
// The boxes take no line break or control character from a paste or a tool;
// a password holding one all the same (set by the program) is refused too.
TEST_F(WizardTest, FinishRefusesTheStudentPasswordAndInvisibleCharactersInTheLogin) {
  struct Case {
    const char* name;
    QString login;
    QString password;
    const char* message;
  };
  const Case cases[] = {
      {"student password", QStringLiteral("alee"), QStringLiteral("Pellwin"), "cannot be the administrator password"},
      {"right-to-left mark", QString::fromUtf8("al\u200Fee"), QStringLiteral("Chalk9"), "an invisible formatting mark"},
      {"tab", QStringLiteral("al\tee"), QStringLiteral("Chalk9"), "a control character"},
      // A password nobody could type at the prompt (copied with its line end, say).
      {"password with a line break", QStringLiteral("alee"), QStringLiteral("tarsk\n"), "cannot be typed at the password prompt"},
      {"password with a tab", QStringLiteral("alee"), QStringLiteral("ta\trsk\x01"), "cannot be typed at the password prompt"},
      {"password with a line separator", QStringLiteral("alee"), QStringLiteral("ta\u2028rsk"),
       "cannot be typed at the password prompt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmStudentSetupWizard4& p4 = toPage4(QStringLiteral("Ann"), QStringLiteral("Lee"));
    WizardLogin = c.login;
    p4.txtPassword.setText(c.password);
    p4.txtConfirmPassword.setText(c.password);
    desk.expectMessage(Answer::OK, QString::fromUtf8(c.message));
    p4.cmdFinish.click();
    desk.verifyDone();
    EXPECT_EQ(accounts(), 5);
    EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Password")).toText(), QStringLiteral("tarsk"));
    page4().cmdCancel_Click();
  }
}

TEST_F(WizardTest, TheLoginBoxWithANameMissingAsksForBothNames) {
  forms::get<frmStudentSetupWizard1>().Show();
  forms::get<frmStudentSetupWizard1>().cmdNext.click();
  frmStudentSetupWizard2& p2 = page2();
  desk.expectMessage(Answer::OK, QStringLiteral("Both the first and last name fields must be entered"));
  p2.txtFields_GotFocus(2);
  desk.verifyDone();
  EXPECT_EQ(p2.txtFields[2].Text(), QString());
  p2.cmdNext.click();  // Next itself tests nothing
  EXPECT_TRUE(page3().isVisible());
}

TEST_F(WizardTest, FinishOnADatabaseThatCannotBeWrittenSaysSoAndStoresNothing) {
  auto readOnly = std::make_shared<data::Connection>();
  readOnly->Open(TestDb::localConnectionString(), data::OpenMode::ReadOnly);
  MainConnection = readOnly;
  frmStudentSetupWizard4& p4 = toPage4(QStringLiteral("Ann"), QStringLiteral("Lee"));
  desk.expectMessage(Answer::OK, QStringLiteral("The database can be read but not written to. Nothing was changed."));
  p4.cmdFinish.click();
  desk.verifyDone();
  EXPECT_EQ(accounts(), 5);
  EXPECT_TRUE(forms::isLoaded<frmStudentSetupWizard4>());
}

// Leaving the wizard by a page's close box ends it as Cancel does: no page
// stays loaded and hidden for the next person to bring back, and the password
// proved at the prompt is forgotten, so the next page 4 shows nothing.
TEST_F(WizardTest, TheCloseBoxOfAnyPageEndsTheWizardAsCancelDoes) {
  conn().Execute(QStringLiteral("Update TeacherCorner Set Password = 'S3cret!', Confirm_Password = 'S3cret!' "
                                "Where ID = 1"));
  for (int number = 1; number <= 4; ++number) {
    SCOPED_TRACE(number);
    Form& page = openThroughPromptTo(number, QStringLiteral("S3cret!"));
    ASSERT_TRUE(page.isVisible());
    ASSERT_EQ(WizardConfirmedPassword, QStringLiteral("S3cret!"));
    // The close box as the window system sends it.
    QCloseEvent close;
    QCoreApplication::sendEvent(&page, &close);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(anyPageLoaded());
    EXPECT_EQ(WizardConfirmedPassword, QString());
    EXPECT_EQ(accounts(), 5);

    // Whoever comes next and opens the pages without the prompt sees no password.
    frmStudentSetupWizard4& next = toPage4(QStringLiteral("Ann"), QStringLiteral("Lee"));
    EXPECT_EQ(next.txtPassword.Text(), QString());
    EXPECT_EQ(next.txtConfirmPassword.Text(), QString());
    next.close();
    EXPECT_FALSE(anyPageLoaded());
  }
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Password")).toText(), QStringLiteral("S3cret!"));
}

// While the teacher is on page 3, pages 1, 2 and 4 are loaded and hidden: no
// assistive tool's press reaches them, and hidden page 4 holds no password a
// tool could read. Page 4 shows what it held once the teacher comes back.
TEST_F(WizardTest, HiddenPagesAnswerNoToolAndHoldNoPassword) {
  conn().Execute(QStringLiteral("Update TeacherCorner Set Password = 'S3cret!', Confirm_Password = 'S3cret!' "
                                "Where ID = 1"));
  auto& p4 = static_cast<frmStudentSetupWizard4&>(openThroughPromptTo(4, QStringLiteral("S3cret!")));
  EXPECT_EQ(p4.txtPassword.Text(), QStringLiteral("S3cret!"));
  p4.txtPassword.setText(QStringLiteral("Chalk9"));
  p4.txtConfirmPassword.setText(QStringLiteral("Chalk9"));
  pressAsATool(p4.cmdBack);  // a shown page answers a tool as it answers a click
  ASSERT_TRUE(page3().isVisible());
  ASSERT_FALSE(p4.isVisible());

  EXPECT_EQ(readAsATool(p4.txtPassword), QString());
  EXPECT_EQ(readAsATool(p4.txtConfirmPassword), QString());
  desk.clearCalls();
  pressAsATool(p4.cmdFinish);
  pressAsATool(p4.cmdNext);
  pressAsATool(forms::get<frmStudentSetupWizard1>().cmdNext);
  EXPECT_FALSE(p4.isVisible());
  EXPECT_FALSE(page2().isVisible());
  EXPECT_TRUE(page3().isVisible());
  EXPECT_TRUE(desk.calls().empty()) << "Finish did not run";
  EXPECT_EQ(accounts(), 5);
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Password")).toText(), QStringLiteral("S3cret!"));

  // Under a message box, not even the shown page answers a tool.
  desk.expectMessage(Answer::OK, QStringLiteral("do not match"), [&] {
    pressAsATool(page3().cmdCancel);
    pressAsATool(p4.cmdCancel);
  });
  page3().cmdNext.click();
  EXPECT_EQ(p4.txtPassword.Text(), QStringLiteral("Chalk9"));  // what the teacher typed, back again
  EXPECT_EQ(p4.txtConfirmPassword.Text(), QStringLiteral("Chalk9"));
  p4.txtConfirmPassword.setText(QStringLiteral("chalk9"));
  p4.cmdFinish.click();
  desk.verifyDone();
  EXPECT_TRUE(forms::isLoaded<frmStudentSetupWizard4>());
  EXPECT_TRUE(p4.isVisible());
  p4.cmdCancel.click();
  EXPECT_FALSE(anyPageLoaded());
}

// Finish writes the administrator password only when the teacher changed it
// from what page 4 showed, and only over that password: another computer's
// change since refuses the change (nothing stored, page 4 shows the password
// as it is now), and a password left as shown is not written back.
TEST_F(WizardTest, FinishWritesTheAdministratorPasswordOnlyOverThePasswordPageFourShowed) {
  data::Connection otherComputer;
  otherComputer.Open(TestDb::localConnectionString());
  conn().Execute(QStringLiteral("Update TeacherCorner Set Password = 'Chalk9', Confirm_Password = 'Chalk9' "
                                "Where ID = 1"));
  WizardConfirmedPassword = QStringLiteral("Chalk9");  // typed at the wizard's prompt
  frmStudentSetupWizard4& p4 = toPage4(QStringLiteral("Ann"), QStringLiteral("Lee"));
  ASSERT_EQ(p4.txtPassword.Text(), QStringLiteral("Chalk9"));
  otherComputer.Execute(QStringLiteral("Update TeacherCorner Set Password = 'tarsk', Confirm_Password = 'tarsk' "
                                       "Where ID = 1"));
  p4.txtPassword.setText(QStringLiteral("New1"));
  p4.txtConfirmPassword.setText(QStringLiteral("New1"));
  desk.expectMessage(Answer::OK, QStringLiteral("The administrator password was changed on another computer; it is "
                                                "shown as it is now. Type your change again."));
  p4.cmdFinish.click();
  desk.verifyDone();
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Password")).toText(), QStringLiteral("tarsk"));
  EXPECT_EQ(accounts(), 5);
  EXPECT_EQ(p4.txtPassword.Text(), QStringLiteral("tarsk"));
  EXPECT_EQ(p4.txtConfirmPassword.Text(), QStringLiteral("tarsk"));

  // Typed again over what is shown now: the student and the password are stored.
  p4.txtPassword.setText(QStringLiteral("New1"));
  p4.txtConfirmPassword.setText(QStringLiteral("New1"));
  desk.expectMessage(Answer::Yes, QStringLiteral("This student has been successfully entered."));
  p4.cmdFinish.click();
  desk.verifyDone();
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Password")).toText(), QStringLiteral("New1"));
  EXPECT_EQ(logins().last(), QStringLiteral("alee"));

  // Left as shown while another computer changes it: the student is added and
  // the other computer's password stays.
  ASSERT_EQ(page2ToPage4(QStringLiteral("Kim"), QStringLiteral("Ro")).txtPassword.Text(), QStringLiteral("New1"));
  otherComputer.Execute(QStringLiteral("Update TeacherCorner Set Password = 'Other7', Confirm_Password = 'Other7' "
                                       "Where ID = 1"));
  desk.expectMessage(Answer::No, QStringLiteral("This student has been successfully entered."));
  page4().cmdFinish.click();
  desk.verifyDone();
  EXPECT_EQ(logins().last(), QStringLiteral("kro"));
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Password")).toText(), QStringLiteral("Other7"));
  EXPECT_EQ(column(QStringLiteral("administrator"), QStringLiteral("Confirm_Password")).toText(),
            QStringLiteral("Other7"));
}

TEST(ProposedLoginTest, TakesTheFirstWholeCharacterOfTheFirstName) {
  EXPECT_EQ(ProposedLogin(QStringLiteral("Ann"), QStringLiteral("Lee")), QStringLiteral("ALee"));
  EXPECT_EQ(ProposedLogin(QString::fromUtf8("\U0001D49Cnn"), QStringLiteral("Lee")), QString::fromUtf8("\U0001D49CLee"));
  EXPECT_EQ(ProposedLogin(QString::fromUtf8("\u00C9lise"), QStringLiteral("N\u00FA\u00F1ez")),
            QString::fromUtf8("\u00C9N\u00FA\u00F1ez"));
}

}  // namespace

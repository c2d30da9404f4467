// The items of the window menu on stand-in windows of all three families:
// Student Login, Print Student Report, Add Student Wizard, Exit, the View
// items, Teacher Corner, Help and About.
#include "canvas/screenshot.h"
#include "core/admin_gate.h"
#include "menu_fixture.h"
#include "no_busy_wait.h"

#include <QDir>

using data::Value;

class MenuItemsTest : public MenuTest {
 protected:
  void addAccount(const QString& login) {
    db.connection()->Execute(
        QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login) Values ('A', 'B', ?)"), {login});
    openAccounts();
  }
  void trigger(HostWindow& w, const char* item) {
    MenuItem* i = w.menu().item(QString::fromLatin1(item));
    ASSERT_NE(i, nullptr) << item;
    i->action()->trigger();
  }
  Value storedFirstName(const QString& login) {
    return db.connection()
        ->Query(QStringLiteral("Select First_Name From TeacherCorner Where System_Login = ?"), {login})
        .rows.at(0)
        .at(0);
  }
};

// ---- Student Login -----------------------------------------------------------------

TEST_F(MenuItemsTest, StudentLoginMatchesTheWholeLoginAsLoginsCompare) {
  addAccount(QStringLiteral("änne"));
  struct Case {
    const char* what;
    QString typed;
    bool found;
    QString login, label, row;  // CurrentLogin, the label, the current row's login
  };
  const QString admin = QStringLiteral("administrator");
  const Case cases[] = {
      {"upper case", QStringLiteral("LEARNER"), true, QStringLiteral("learner"), QStringLiteral("Learner"),
       QStringLiteral("learner")},
      {"accented upper case", QStringLiteral("ÄNNE"), true, QStringLiteral("änne"), QStringLiteral("Änne"),
       QStringLiteral("änne")},
      {"administrator", QStringLiteral("Administrator"), true, admin, QStringLiteral("Administrator"), admin},
      // Logins compare in compatibility form: the full-width login is the account's own.
      {"full width", QString::fromUtf8("\uFF2C\uFF25\uFF21\uFF32\uFF2E\uFF25\uFF32"), true, QStringLiteral("learner"),
       QStringLiteral("Learner"), QStringLiteral("learner")},
      {"full-width administrator",
       QString::fromUtf8("\uFF41\uFF44\uFF4D\uFF49\uFF4E\uFF49\uFF53\uFF54\uFF52\uFF41\uFF54\uFF4F\uFF52"), true, admin,
       QStringLiteral("Administrator"), admin},
      {"Cancel or empty", QString(), true, admin, QStringLiteral("Administrator"), admin},
      {"percent", QStringLiteral("%"), false, admin, QStringLiteral("Administrator"), admin},
      {"underscore", QStringLiteral("l_arner"), false, admin, QStringLiteral("Administrator"), admin},
      {"part of a login", QStringLiteral("learn"), false, admin, QStringLiteral("Administrator"), admin},
      {"apostrophe", QStringLiteral("'"), false, admin, QStringLiteral("Administrator"), admin},
      {"quote and comment", QStringLiteral("learner'--"), false, admin, QStringLiteral("Administrator"), admin},
      {"leading blank", QStringLiteral(" learner"), false, admin, QStringLiteral("Administrator"), admin},
      {"blanks", QStringLiteral("   "), false, admin, QStringLiteral("Administrator"), admin},
      {"300 characters", QString(300, QLatin1Char('x')), false, admin, QStringLiteral("Administrator"), admin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Learner was logged in before.
    CurrentLogin = QStringLiteral("learner");
    HostWindow& w = host("frmEnglishRulerLevel2");
    w.lblStudnetLogin.setCaption(QStringLiteral("learner"));
    desk.expectInput(c.typed);
    if (!c.found) desk.expectMessage(desktop::Answer::OK, QStringLiteral("That student login could not be found!"));

    press(w, Qt::Key_S, Qt::ControlModifier);

    desk.verifyDone();
    EXPECT_EQ(CurrentLogin, c.login);
    EXPECT_EQ(w.lblStudnetLogin.Caption(), c.label);
    EXPECT_EQ(currentRowLogin(), c.row);
    EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);
    const auto inputs = desk.calls(ScriptedDesktop::Kind::Input);
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].text, QStringLiteral("Enter Student Login!"));
    EXPECT_EQ(inputs[0].title, QStringLiteral(" Tavorin - Student Login"));
    if (!c.found) {
      const auto m = desk.calls(ScriptedDesktop::Kind::Message).at(0);
      EXPECT_EQ(m.text, QStringLiteral("That student login could not be found!, try again "));
      EXPECT_EQ(m.title, QStringLiteral("Tavorin"));
      EXPECT_EQ(m.icon, desktop::Icon::Question);
    }
    desk.clearCalls();
  }
}

TEST_F(MenuItemsTest, AStudentLoginWithdrawsTheAdministratorPasswordAnAdministratorLoginKeepsIt) {
  HostWindow& w = host("frmMetricRulerLevel1");
  struct Step {
    QString typed;
    bool verifiedAfter;
  };
  // The administrator again keeps the flag; learner (also twice in a row) clears it.
  const Step steps[] = {{QString(), true}, {QStringLiteral("learner"), false}, {QStringLiteral("learner"), false}};
  for (const Step& s : steps) {
    AdminVerified = true;
    desk.expectInput(s.typed);
    press(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(AdminVerified, s.verifiedAfter) << s.typed.toStdString();
  }
  desk.verifyDone();
}

TEST_F(MenuItemsTest, OnTheMicrometerAndTheScalesTheLoginIsTheSame) {
  // The micrometer has no label: only the login and the row change.
  HostWindow& micrometer = host("frmMicrometer");
  desk.expectInput(QStringLiteral("Learner"));
  press(micrometer, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(CurrentLogin, QStringLiteral("learner"));
  EXPECT_EQ(currentRowLogin(), QStringLiteral("learner"));
  EXPECT_EQ(micrometer.lblStudnetLogin.Caption(), QStringLiteral("Administrator"));  // its label is not its menu's

  // The scales' item has its own name and the same steps; their button runs the same routine.
  HostWindow& scale = host("frmArchRuler_3_16");
  ASSERT_NE(scale.menu().item(QStringLiteral("mnuFileSudentLogin")), nullptr);
  EXPECT_EQ(scale.menu().item(QStringLiteral("mnuExitStudentLogin")), nullptr);
  desk.expectInput(QString());
  press(scale, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
  desk.expectInput(QStringLiteral("LEARNER"));
  menu::StudentLogin(scale, &scale.lblStudnetLogin);
  EXPECT_EQ(scale.lblStudnetLogin.Caption(), QStringLiteral("Learner"));
  desk.verifyDone();
}

TEST_F(MenuItemsTest, AnEditLeftPendingOnTheAccountsIsDroppedNotSaved) {
  HostWindow& w = host("frmEnglishRulerLevel1");
  struct Item {
    const char* what;
    std::function<void()> use;
  };
  const Item items[] = {
      {"Student Login",
       [&] {
         desk.expectInput(QStringLiteral("learner"));
         press(w, Qt::Key_S, Qt::ControlModifier);
       }},
      {"Print Student Report",
       [&] {
         desk.expectModal(QStringLiteral("frmReports"), [](Form& f) { f.Unload(); });
         press(w, Qt::Key_P, Qt::ControlModifier);
       }},
      {"Add Student Wizard",
       [&] {
         expectPrompt("frmInputWizard", QString(), false);
         press(w, Qt::Key_W, Qt::ControlModifier);
       }},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.what);
    CurrentLogin = QStringLiteral("learner");
    AdminVerified = false;
    TeacherCornerRecordset->MoveFirst();
    ASSERT_TRUE(TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), CurrentLogin));
    // The Teacher Corner began to change learner's first name and was closed by its close box.
    TeacherCornerRecordset->setField(1, QStringLiteral("Half-typed"));
    item.use();
    desk.verifyDone();
    EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);
    EXPECT_EQ(storedFirstName(QStringLiteral("learner")), Value(QStringLiteral("Lee")));
    EXPECT_EQ(currentRowLogin(), QStringLiteral("learner"));
  }
}

TEST_F(MenuItemsTest, WithoutReadableAccountsTheItemsSaySoAndChangeNothing) {
  HostWindow& w = host("frmEnglishRulerLevel4");
  struct State {
    const char* what;
    std::function<void()> make;
  };
  const State states[] = {
      {"closed database", [&] { MainConnection->Close(); TeacherCornerRecordset->Close(); }},
      {"empty account table",
       [&] {
         db.connection()->Execute(QStringLiteral("Delete From TeacherCorner"));
         openAccounts();
       }},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.what);
    s.make();
    CurrentLogin = QStringLiteral("learner");
    w.lblStudnetLogin.setCaption(QStringLiteral("learner"));

    desk.expectInput(QStringLiteral("learner"));
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("could not be read, so the login was not changed"));
    press(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(CurrentLogin, QStringLiteral("learner"));
    EXPECT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("Learner"));

    desk.expectMessage(desktop::Answer::OK, QStringLiteral("The student report could not be opened"));
    press(w, Qt::Key_P, Qt::ControlModifier);

    desk.expectMessage(desktop::Answer::OK, QStringLiteral("administrator account could not be read"));
    press(w, Qt::Key_W, Qt::ControlModifier);

    desk.verifyDone();
    EXPECT_EQ(CurrentLogin, QStringLiteral("learner"));
    EXPECT_TRUE(w.isVisible());
    desk.clearCalls();
    MainConnection = db.connection();
    if (MainConnection->State() == 0) MainConnection->Open(TestDb::localConnectionString());
  }
}

// ---- Print Student Report ---------------------------------------------------------------

TEST_F(MenuItemsTest, AStudentGetsTheReportAtOnceTheAdministratorIsAskedOnce) {
  HostWindow& w = host("frmEnglishRulerLevel1");
  QStringList reportLogins;
  auto expectReport = [&] {
    desk.expectModal(QStringLiteral("frmReports"), [&](Form& f) {
      reportLogins << CurrentLogin + QLatin1Char('/') + StudentFirstName;
      f.Unload();
    });
  };
  // A student: no password, whatever the flag holds.
  desk.expectInput(QStringLiteral("learner"));
  press(w, Qt::Key_S, Qt::ControlModifier);
  expectReport();
  press(w, Qt::Key_P, Qt::ControlModifier);
  desk.verifyDone();

  // The administrator: asked once, then remembered.
  desk.expectInput(QString());
  press(w, Qt::Key_S, Qt::ControlModifier);
  expectPrompt("frmInput", QStringLiteral("tarsk"));
  expectReport();
  press(w, Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(AdminVerified);
  expectReport();
  press(w, Qt::Key_P, Qt::ControlModifier);
  desk.verifyDone();

  // The report goes to the login answers are stored under, not to the label's proper-case text.
  EXPECT_EQ(reportLogins, (QStringList{QStringLiteral("learner/Lee"), QStringLiteral("administrator/administrator"),
                                       QStringLiteral("administrator/administrator")}));
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
  const auto modals = desk.calls(ScriptedDesktop::Kind::Modal);
  EXPECT_EQ(std::count_if(modals.begin(), modals.end(), [](const auto& c) { return c.target == "frmInput"; }), 1);
}

TEST_F(MenuItemsTest, TheAdministratorsWrongEmptyOrUnreadablePasswordOpensNoReport) {
  HostWindow& w = host("frmMetricRulerLevel2");
  struct Case {
    const char* what;
    QString typed;
    bool ok;
    bool unreadable;
    const char* message;  // nullptr: none
  };
  const char* wrong = "The password entered is incorrect!";
  const Case cases[] = {
      {"other letter case", QStringLiteral("TARSK"), true, false, wrong},
      {"wrong", QStringLiteral("tarsk2"), true, false, wrong},
      {"empty", QString(), true, false, nullptr},
      {"Cancel", QStringLiteral("tarsk"), false, false, nullptr},
      {"password cannot be read", QStringLiteral("tarsk"), true, true, "could not be read from the database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openAccounts();
    if (c.unreadable) {
      TeacherCornerRecordset->MoveLast();
      TeacherCornerRecordset->MoveNext();  // no current row
    }
    expectPrompt("frmInput", c.typed, c.ok);
    if (c.message) desk.expectMessage(desktop::Answer::OK, QString::fromLatin1(c.message));
    press(w, Qt::Key_P, Qt::ControlModifier);
    desk.verifyDone();
    EXPECT_FALSE(AdminVerified);
    EXPECT_TRUE(w.isVisible());
    for (const auto& m : desk.calls(ScriptedDesktop::Kind::Message))
      EXPECT_EQ(m.title, QStringLiteral(" Tavorin - Administrator Login"));
    desk.clearCalls();
  }
}

TEST_F(MenuItemsTest, AfterARefusedLoginTheLabelAndTheReportAreTheAdministrators) {
  HostWindow& w = host("frmEnglishRulerLevel3");
  desk.expectInput(QStringLiteral("learner"));
  press(w, Qt::Key_S, Qt::ControlModifier);
  desk.expectInput(QStringLiteral("nobody"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("could not be found"));
  press(w, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("Administrator"));
  // Level 3's item is spelled its own way and does the same.
  ASSERT_NE(w.menu().item(QStringLiteral("mnuPringStudentReport")), nullptr);
  expectPrompt("frmInput", QStringLiteral("tarsk"));
  QString reportFor;
  desk.expectModal(QStringLiteral("frmReports"), [&](Form& f) {
    reportFor = CurrentLogin;
    f.Unload();
  });
  press(w, Qt::Key_P, Qt::ControlModifier);
  desk.verifyDone();
  EXPECT_EQ(reportFor, QStringLiteral("administrator"));
}

// ---- Add Student Wizard --------------------------------------------------------------

TEST_F(MenuItemsTest, TheWizardOpensToTheAdministratorPasswordOnly) {
  const QString page = QStringLiteral("frmStudentSetupWizard1");
  struct Case {
    const char* what;
    QStringList typed;  // at the first prompt, then at the second; "<cancel>" / "<close>"
    bool message;
    bool opens;
  };
  const Case cases[] = {
      {"right", {QStringLiteral("tarsk")}, false, true},
      {"Cancel", {QStringLiteral("<cancel>")}, false, false},
      {"the close box", {QStringLiteral("<close>")}, false, false},
      {"empty", {QString()}, false, false},
      {"wrong, then right", {QStringLiteral("Tarsk"), QStringLiteral("tarsk")}, true, true},
      {"wrong twice", {QStringLiteral("x"), QStringLiteral("y")}, true, false},
      {"wrong, then Cancel", {QStringLiteral("x"), QStringLiteral("<cancel>")}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Learner is logged in; an earlier prompt left the right password behind.
    CurrentLogin = QStringLiteral("learner");
    TeacherCornerRecordset->MoveFirst();
    TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), CurrentLogin);
    InputDialogText = QStringLiteral("tarsk");
    seen().shows.clear();
    QStringList boxAtSecondPrompt;
    for (int i = 0; i < c.typed.size(); ++i) {
      const QString t = c.typed[i];
      desk.expectModal(QStringLiteral("frmInputWizard"), [t, i, &boxAtSecondPrompt](Form& f) {
        auto& prompt = static_cast<frmInputWizard&>(f);
        if (i == 1) boxAtSecondPrompt << prompt.txtFields.Text() << prompt.txtFields.selectedText();
        if (t == QLatin1String("<cancel>")) return click(prompt.cmdCancel);
        if (t == QLatin1String("<close>")) return static_cast<void>(prompt.close());
        prompt.txtFields.clear();
        QTest::keyClicks(&prompt.txtFields, t);
        click(prompt.cmdOK);
      });
      if (i == 0 && c.message) desk.expectMessage(desktop::Answer::OK, QStringLiteral("That is an invalid password"));
    }
    press(host("frmArchRuler_1_2"), Qt::Key_W, Qt::ControlModifier);
    desk.verifyDone();
    EXPECT_EQ(seen().shows[page], c.opens ? 1 : 0);
    if (c.message) {
      EXPECT_EQ(boxAtSecondPrompt, (QStringList{c.typed[0], c.typed[0]}));  // the refused text, selected
      const auto m = desk.calls(ScriptedDesktop::Kind::Message).at(0);
      EXPECT_EQ(m.text, QStringLiteral("That is an invalid password, try again! "));
      EXPECT_EQ(m.title, QStringLiteral(" Tavorin"));
      EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u);  // none at the second prompt
    }
    // The shared recordset stays on the student who is logged in.
    EXPECT_EQ(CurrentLogin, QStringLiteral("learner"));
    EXPECT_EQ(currentRowLogin(), QStringLiteral("learner"));
    if (Form* p = forms::find(page)) forms::unload(*p);
    desk.clearCalls();
  }
}

// With the file busy (another computer writing), the wizard's password gate
// says so as every password gate does: the right password is never called
// invalid, no second prompt opens, nothing opens, and the same way in works
// once the file is free. Also for the prompt offered at start-up.
TEST_F(MenuItemsTest, ABusyFileIsToldAtTheWizardsGateAndOpensNothing) {
  const NoBusyWait noWait;
  const QString page = QStringLiteral("frmStudentSetupWizard1");
  const QString busy = QStringLiteral(
      "The administrator password could not be read: the database is busy, another computer is writing to it. Try "
      "again in a moment. ");
  // Not the installation's password, so the offer at start-up asks for it too.
  db.connection()->Execute(QStringLiteral("Update TeacherCorner Set Password = 's3cret' Where ID = 1"));
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  struct Way {
    const char* what;
    std::function<void()> go;
  };
  const Way ways[] = {
      {"File > Add Student Wizard", [this] { press(host("frmMetricRulerLevel1"), Qt::Key_W, Qt::ControlModifier); }},
      {"the offer at start-up", [] { OfferStudentWizardAtStart(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    seen().shows.clear();
    desk.clearCalls();
    // The file turns busy while the prompt is open, as the teacher types.
    desk.expectModal(QStringLiteral("frmInputWizard"), [&other](Form& f) {
      auto& prompt = static_cast<frmInputWizard&>(f);
      QTest::keyClicks(&prompt.txtFields, QStringLiteral("s3cret"));
      other.Execute(QStringLiteral("Begin Exclusive"));
      click(prompt.cmdOK);
    });
    desk.expectMessage(desktop::Answer::OK, busy);
    way.go();
    desk.verifyDone();
    other.Execute(QStringLiteral("Rollback"));
    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u) << "no invalid-password message";
    EXPECT_EQ(messages[0].text, busy);
    EXPECT_EQ(messages[0].title, QStringLiteral(" Tavorin"));
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Modal).size(), 1u) << "no second prompt";
    EXPECT_EQ(seen().shows[page], 0);

    // Free again: the same way in opens the wizard.
    desk.expectModal(QStringLiteral("frmInputWizard"), [](Form& f) {
      auto& prompt = static_cast<frmInputWizard&>(f);
      QTest::keyClicks(&prompt.txtFields, QStringLiteral("s3cret"));
      click(prompt.cmdOK);
    });
    way.go();
    desk.verifyDone();
    EXPECT_EQ(seen().shows[page], 1);
    if (Form* p = forms::find(page)) forms::unload(*p);
  }

  // Busy before the prompt opens: the same words, and no prompt.
  other.Execute(QStringLiteral("Begin Exclusive"));
  desk.clearCalls();
  desk.expectMessage(desktop::Answer::OK, busy);
  press(host("frmMetricRulerLevel1"), Qt::Key_W, Qt::ControlModifier);
  desk.verifyDone();
  other.Execute(QStringLiteral("Rollback"));
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Modal).empty());
}

TEST_F(MenuItemsTest, TheWizardPromptLooksAsDesigned) {
  frmInputWizard& p = forms::get<frmInputWizard>();
  EXPECT_EQ(p.Caption(), QStringLiteral(" Tavorin - Auto Update"));
  EXPECT_EQ(p.Label1.Caption(), QStringLiteral("Enter the administrator password to access the Add Student Wizard."));
  EXPECT_EQ(p.txtFields.echoMode(), QLineEdit::Password);
  EXPECT_EQ(p.cmdOK.Caption(), QStringLiteral("&OK"));
  EXPECT_EQ(p.cmdCancel.Caption(), QStringLiteral("&Cancel"));
  EXPECT_TRUE(p.cmdOK.isDefaultButton());
  p.Show();
  p.txtFields.setText(QStringLiteral("tarsk"));
  const QString dir =
      qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(canvas::saveScreenshot(p, dir + QStringLiteral("/wizard_prompt.png")));
}

// ---- Exit ----------------------------------------------------------------------------------

TEST_F(MenuItemsTest, ExitUnloadsTheWindowTheMicrometersAlsoShowsTheHomeWindow) {
  forms::get(QStringLiteral("frmAbout"));  // another window keeps the program going
  struct Case {
    const char* form;
    bool homeShown;
  };
  const Case cases[] = {{"frmEnglishRulerLevel2", false}, {"frmArchRuler_1", false}, {"frmMicrometer", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    TargetMeasurementIndex = 4;
    TargetMeasurementText = QStringLiteral("1 1/2 ");
    HostWindow& w = host(c.form);
    press(w, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(forms::isLoaded(QString::fromLatin1(c.form)));
    Form* home = forms::find(QString::fromLatin1(menu::kHomeWindow));
    EXPECT_EQ(home && home->isVisible(), c.homeShown);
    // The hosts' closing handlers clear the target; the micrometer's Exit does it again.
    EXPECT_EQ(TargetMeasurementIndex, -1);
    EXPECT_EQ(TargetMeasurementText, QString());
    if (home) forms::unload(*home);
  }
  // Shown again, an unloaded window loads afresh.
  seen().loads.clear();
  host("frmMicrometer");
  EXPECT_EQ(seen().loads[QStringLiteral("frmMicrometer")], 1);
  EXPECT_EQ(programEnded, 0);
}

// ---- View -----------------------------------------------------------------------------------

TEST_F(MenuItemsTest, ViewItemsLeaveEachFamilyByItsRule) {
  struct Case {
    const char* from;
    int key;
    Qt::KeyboardModifiers mods;
    const char* to;
    const char* ruler;
    int indexAfter;  // TargetMeasurementIndex, 7 before
  };
  const Case cases[] = {
      {"frmEnglishRulerLevel4", Qt::Key_F5, Qt::NoModifier, "frmArchitecturalRuler", "32nd Scale Ruler", -1},
      {"frmMetricRulerLevel3", Qt::Key_J, Qt::ControlModifier, "frmArchRuler_3_16", "Architect Scale - 3/16 Inch", -1},
      {"frmArchRuler_1_8", Qt::Key_F11, Qt::NoModifier, "frmMicrometer", "Micrometer", 7},
      {"frmArchRuler_3_32", Qt::Key_G, Qt::ControlModifier, "frmArchRuler_1_1_2", "Architect Scale - 1 1/2 Inch", 7},
      {"frmMicrometer", Qt::Key_F9, Qt::NoModifier, "frmMetricRulerLevel3", "Metric Ruler - Level3", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    seen().endRuns.clear();
    HostWindow& from = host(c.from);
    TargetMeasurementIndex = 7;
    TargetMeasurementText = QStringLiteral("3 ft. 4 in.");
    press(from, c.key, c.mods);
    EXPECT_FALSE(from.isVisible());
    EXPECT_TRUE(forms::isLoaded(QString::fromLatin1(c.from)));  // hidden, not unloaded
    Form* to = forms::find(QString::fromLatin1(c.to));
    ASSERT_NE(to, nullptr);
    EXPECT_TRUE(to->isVisible());
    EXPECT_EQ(forms::activeForm(), to);
    EXPECT_EQ(CurrentRulerName, QString::fromLatin1(c.ruler));
    EXPECT_EQ(TargetMeasurementIndex, c.indexAfter);
    EXPECT_EQ(TargetMeasurementText, QString());
    // The run of the window left was ended (the micrometer's hook ends nothing).
    EXPECT_EQ(seen().endRuns[QString::fromLatin1(c.from)], 1);
    EXPECT_EQ(seen().endRuns.size(), 1u);
    to->Hide();
  }
}

TEST_F(MenuItemsTest, AWindowsOwnItemDoesNothingAndAWindowLoadsOnlyOnce) {
  struct Case {
    const char* form;
    int key;
    Qt::KeyboardModifiers mods;
  };
  const Case own[] = {{"frmEnglishRulerLevel4", Qt::Key_F4, Qt::NoModifier},
                      {"frmMetricRulerLevel3", Qt::Key_F9, Qt::NoModifier},
                      {"frmArchRuler_1_8", Qt::Key_A, Qt::ControlModifier},
                      {"frmArchRuler_3_16", Qt::Key_J, Qt::ControlModifier},
                      {"frmMicrometer", Qt::Key_F11, Qt::NoModifier}};
  for (const Case& c : own) {
    SCOPED_TRACE(c.form);
    seen().endRuns.clear();
    HostWindow& w = host(c.form);
    press(w, c.key, c.mods);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(seen().endRuns.empty());
  }
  // A switch to a window shown before only activates it.
  seen().loads.clear();
  HostWindow& level1 = host("frmEnglishRulerLevel1");
  press(level1, Qt::Key_F2);
  press(activeHost(), Qt::Key_F1);
  press(activeHost(), Qt::Key_F2);
  EXPECT_EQ(seen().loads[QStringLiteral("frmEnglishRulerLevel1")], 1);
  EXPECT_EQ(seen().loads[QStringLiteral("frmEnglishRulerLevel2")], 1);
  // F10 and F12 belong to no item.
  press(activeHost(), Qt::Key_F10);
  press(activeHost(), Qt::Key_F12);
  EXPECT_EQ(activeHost().formName(), QStringLiteral("frmEnglishRulerLevel2"));
}

// ---- Teacher Corner, Help, About ----------------------------------------------------------------

TEST_F(MenuItemsTest, TeacherCornerHelpAndAboutOpenTheirWindowBesideTheInstrument) {
  HostWindow& w = host("frmEngineeringRuler");
  trigger(w, "mnuHelp3");
  trigger(w, "mnuHelp3");  // one page, shown again
  trigger(w, "mnuHelp9");
  press(w, Qt::Key_M, Qt::ControlModifier);
  trigger(w, "mnuTeacherCorner");
  EXPECT_EQ(seen().shows[QStringLiteral("frmHelpTopic_3")], 1);
  EXPECT_EQ(seen().shows[QStringLiteral("frmHelpTopic_9")], 1);
  EXPECT_EQ(seen().shows[QStringLiteral("frmAbout")], 1);
  EXPECT_EQ(seen().shows[QStringLiteral("frmDisplayPassword")], 1);
  EXPECT_TRUE(forms::isLoaded(QStringLiteral("frmHelpTopic_3")));
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(seen().endRuns.empty());
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
}

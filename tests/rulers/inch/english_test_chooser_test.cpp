// The English test chooser: what it shows, what it writes, the accounts it
// finds, the numbers it accepts, and what the caller finds when it closes.
#include "home_fixture.h"

#include "no_busy_wait.h"
#include "core/current_account.h"
#include "core/ignoring_errors.h"
#include "data/convert.h"
#include "rulers/inch/target_tables.h"

#include <array>

namespace {

class ChooserTest : public HomeFixture {
 public:
  // Kinds (columns 14..16, or another level's) of one account.
  std::vector<int> kinds(const QString& login, int firstColumn = 14) {
    data::Recordset rs;
    rs.Open(QStringLiteral("Select * From TeacherCorner Where System_Login = ?"), db.connection(), {login});
    return {static_cast<int>(rs.Fields(firstColumn).toBool()), static_cast<int>(rs.Fields(firstColumn + 1).toBool()),
            static_cast<int>(rs.Fields(firstColumn + 2).toBool())};
  }

  // Shows the chooser from the home window and lets `act` drive it.
  void showChooser(const std::function<void(frmEnglishTest&)>& act) {
    home();
    desk.expectModal(QStringLiteral("frmEnglishTest"), [act](Form& f) { act(static_cast<frmEnglishTest&>(f)); });
    forms::get<frmEnglishTest>().ShowModal();
    desk.verifyDone();
  }

  static int selected(frmEnglishTest& c) {
    for (int i = 0; i < 3; ++i)
      if (c.optFields(i).Value()) return i;
    return -1;
  }
};

TEST_F(ChooserTest, ShowsItsTextsAndTheAdministratorsKinds) {
  execute(QStringLiteral("Update TeacherCorner Set Level4_Fractions = 1, Level4_Both = 1 Where ID = 1"));
  openAccounts();
  showChooser([](frmEnglishTest& c) {
    EXPECT_EQ(c.Caption(), QStringLiteral(" English Ruler - Test"));
    EXPECT_EQ(c.optFields(0).Caption(), QStringLiteral("Test with Random  Fractions"));
    EXPECT_EQ(c.optFields(1).Caption(), QStringLiteral("Test with Random Decimals"));
    EXPECT_EQ(c.optFields(2).Caption(), QStringLiteral("Test with Both"));
    EXPECT_EQ(c.Label1.Caption(), QStringLiteral("Test Number:"));
    EXPECT_EQ(c.lblFields.Caption(),
              QStringLiteral("Click the OK button to begin a random measurement test.  Only enter a test number for a "
                             "predefined test assigned by your instructor."));
    EXPECT_EQ(c.cmdOK.Caption(), QStringLiteral("&Ok"));
    EXPECT_EQ(c.cmdCancel.Caption(), QStringLiteral("&Cancel"));
    EXPECT_TRUE(c.optFields(0).isEnabled());
    EXPECT_EQ(selected(c), 2) << "the last kind set stays selected";
    // A number disables the kinds; erased, the administrator has them back.
    QTest::keyClicks(&c.txtFields, QStringLiteral("1"));
    EXPECT_FALSE(c.optFields(0).isEnabled());
    QTest::keyClick(&c.txtFields, Qt::Key_Backspace);
    EXPECT_TRUE(c.optFields(0).isEnabled());
    click(c.optFields(1));
    click(c.cmdOK);
  });
  EXPECT_FALSE(TestChooserCancelled);
  EXPECT_FALSE(TestChooserAccepted);
  EXPECT_EQ(kinds(QStringLiteral("administrator")), (std::vector<int>{0, 1, 0}));
}

TEST_F(ChooserTest, AnAccountWithoutKindsGetsFractions) {
  showChooser([](frmEnglishTest& c) {
    EXPECT_EQ(selected(c), 0);
    click(c.cmdCancel);
  });
  EXPECT_EQ(kinds(QStringLiteral("administrator")), (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(TestChooserCancelled);
}

TEST_F(ChooserTest, FindsTheStudentsOwnRowByTheExactLogin) {
  // "admin" is part of "administrator"; "Admin" differs from it only in case.
  execute(QStringLiteral("Update TeacherCorner Set Level4_Decimals = 1 Where ID = 1"));
  execute(QStringLiteral("Insert Into TeacherCorner (First_Name, System_Login, Password) Values ('Al', 'admin', 'x')"));
  execute(QStringLiteral("Insert Into TeacherCorner (First_Name, System_Login, Password, Level4_Both) "
                         "Values ('Di', 'adm', 'x', 1)"));
  openAccounts();
  CurrentLogin = QStringLiteral("Admin");
  showChooser([](frmEnglishTest& c) {
    EXPECT_FALSE(c.optFields(0).isEnabled()) << "a student cannot change the kinds";
    EXPECT_EQ(selected(c), 0);
    QTest::keyClicks(&c.txtFields, QStringLiteral("9"));
    QTest::keyClick(&c.txtFields, Qt::Key_Backspace);
    EXPECT_FALSE(c.optFields(0).isEnabled());
    click(c.cmdOK);
  });
  EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("System_Login")).toText(), QStringLiteral("admin"));
  EXPECT_EQ(kinds(QStringLiteral("admin")), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(kinds(QStringLiteral("administrator")), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(kinds(QStringLiteral("adm")), (std::vector<int>{0, 0, 1}));
}

TEST_F(ChooserTest, WithTheSettingsForAllTheFirstRowIsUsedAndWritten) {
  execute(QStringLiteral("Update TeacherCorner Set Test_Settings_For_All = 1, Level4_Both = 1 Where ID = 1"));
  db.addAccounts(1);
  openAccounts();
  CurrentLogin = QStringLiteral("student1");
  showChooser([](frmEnglishTest& c) {
    EXPECT_EQ(selected(c), 2);
    click(c.cmdOK);
  });
  EXPECT_TRUE(EnglishTestSettingsForAll);
  EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("System_Login")).toText(), QStringLiteral("administrator"));
  EXPECT_EQ(kinds(QStringLiteral("administrator")), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(kinds(QStringLiteral("student1")), (std::vector<int>{0, 0, 0}));
}

TEST_F(ChooserTest, TestNumbersOfAnotherLevelOrMistypedAreRefused) {
  const QString message = QStringLiteral(
      "The test number entered is for another ruler or has not been created.  The current ruler can onlly be tested "
      "with test 106 or 107, please contact your instructor! ");
  for (const char* typed : {"105", "100", " 106", "106 ", "0106", "106.0", "108"}) {
    SCOPED_TRACE(typed);
    forms::resetForTests();
    desk.clearCalls();
    showChooser([this, typed](frmEnglishTest& c) {
      desk.expectMessage(desktop::Answer::OK);
      QTest::keyClicks(&c.txtFields, QString::fromLatin1(typed));
      click(c.cmdOK);
      EXPECT_TRUE(c.isVisible()) << "the chooser stays open";
      EXPECT_EQ(c.txtFields.Text(), QString::fromLatin1(typed));
      click(c.cmdCancel);
    });
    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, message);
    EXPECT_EQ(messages[0].title, QStringLiteral(" Tavorin"));
    EXPECT_EQ(messages[0].icon, desktop::Icon::Information);
    EXPECT_FALSE(PredefinedTestActive);
    EXPECT_EQ(TestNumber, QString());
    EXPECT_TRUE(TestChooserCancelled);
    TestChooserCancelled = false;
  }
}

TEST_F(ChooserTest, EachLevelTakesItsOwnTestNumbersAndKindColumns) {
  struct Case {
    const char* ruler;
    std::array<const char*, 2> tests;
    const char* refused;
    int kindColumn;
  };
  const Case cases[] = {{"English Ruler - Level1", {"100", "101"}, "102", 23},
                        {"English Ruler - Level2", {"102", "103"}, "101", 20},
                        {"English Ruler - Level3", {"104", "105"}, "106", 17},
                        {"English Ruler - Level4", {"106", "107"}, "104", 14}};
  frmEnglishRulerLevel4& w = home();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ruler);
    // The chooser as the window of this level opens it.
    const auto open = [this, &k](const std::function<void(frmEnglishTest&)>& act) {
      CurrentRulerName = QString::fromLatin1(k.ruler);
      desk.expectModal(QStringLiteral("frmEnglishTest"), [act](Form& f) { act(static_cast<frmEnglishTest&>(f)); });
      forms::get<frmEnglishTest>().ShowModal();
      desk.verifyDone();
    };
    const QString own = QStringLiteral("can onlly be tested with test %1 or %2, please contact your instructor! ")
                            .arg(QLatin1String(k.tests[0]), QLatin1String(k.tests[1]));

    // Another level's number: this level's message, and the chooser stays open.
    open([this, &k, &own](frmEnglishTest& c) {
      desk.expectMessage(desktop::Answer::OK, own);
      QTest::keyClicks(&c.txtFields, QString::fromLatin1(k.refused));
      click(c.cmdOK);
      EXPECT_TRUE(c.isVisible());
      click(c.cmdCancel);
    });
    EXPECT_FALSE(PredefinedTestActive);

    // Its own numbers are accepted.
    for (const char* number : k.tests) {
      open([number](frmEnglishTest& c) {
        QTest::keyClicks(&c.txtFields, QString::fromLatin1(number));
        click(c.cmdOK);
      });
      EXPECT_TRUE(PredefinedTestActive) << number;
      EXPECT_EQ(TestNumber, QString::fromLatin1(number));
      w.cmdEnd_Click();
    }

    // A random start writes the kind into this level's columns; the chooser
    // keeps showing the level 4 kinds.
    TestChooserCancelled = false;
    open([](frmEnglishTest& c) {
      EXPECT_EQ(selected(c), 0);
      click(c.optFields(1));
      click(c.cmdOK);
    });
    EXPECT_FALSE(TestChooserCancelled);
    EXPECT_EQ(kinds(QStringLiteral("administrator"), k.kindColumn), (std::vector<int>{0, 1, 0}));
    if (k.kindColumn != 14) {
      EXPECT_EQ(kinds(QStringLiteral("administrator")), (std::vector<int>{1, 0, 0}));
    }
  }
}

TEST_F(ChooserTest, AnAcceptedNumberStartsTheTestOnTheCallingWindow) {
  execute(QStringLiteral("Update TeacherCorner Set Test_Number = '20' Where ID = 1"));
  openAccounts();
  TestMinutesElapsed = 7;
  showChooser([](frmEnglishTest& c) {
    QTest::keyClicks(&c.txtFields, QStringLiteral("107"));
    click(c.cmdOK);
  });
  frmEnglishRulerLevel4& w = home();
  EXPECT_TRUE(TestChooserCancelled) << "nothing more for the caller to start";
  EXPECT_TRUE(PredefinedTestActive);
  EXPECT_EQ(TestNumber, QStringLiteral("107"));
  EXPECT_EQ(TestQuestionNumber, 0);
  EXPECT_EQ(TestMinutesElapsed, 0);
  EXPECT_EQ(TestTimeLimitMinutes, 20);
  EXPECT_TRUE(w.Timer4.Enabled());
  EXPECT_EQ(w.Timer4.Interval(), 1);
  EXPECT_TRUE(w.Timer5.Enabled());
  EXPECT_EQ(w.Timer5.Interval(), 60000);
  EXPECT_TRUE(TestRunning);
}

TEST_F(ChooserTest, CancelAfterATestWasLeftActiveClearsIt) {
  PredefinedTestActive = true;
  showChooser([](frmEnglishTest& c) { click(c.cmdCancel); });
  EXPECT_FALSE(PredefinedTestActive);
  EXPECT_TRUE(TestChooserCancelled);
}

TEST_F(ChooserTest, TheCloseBoxCancels) {
  showChooser([](frmEnglishTest& c) { c.close(); });
  EXPECT_TRUE(TestChooserCancelled);
  EXPECT_FALSE(forms::isLoaded<frmEnglishTest>());
}

// ---- Another computer writing ----------------------------------------------------------

// Another computer on the same file: its own connection, as a second copy of
// the program has.
class OtherComputerChooserTest : public ChooserTest {
 public:
  void SetUp() override {
    ChooserTest::SetUp();
    other.Open(TestDb::localConnectionString());
  }
  void TearDown() override {
    ignoringErrors([this] { other.Execute(QStringLiteral("Rollback")); });
    other.Close();
    ChooserTest::TearDown();
  }

  // The teacher sets an account's level 4 kinds on the other computer.
  void setElsewhere(const QString& login, std::vector<int> k) {
    other.Execute(QStringLiteral("Update TeacherCorner Set Level4_Fractions = ?, Level4_Decimals = ?, "
                                 "Level4_Both = ? Where System_Login = ?"),
                  {k[0], k[1], k[2], login});
  }
  void addAccount(const QString& login, std::vector<int> k) {
    execute(QStringLiteral("Insert Into TeacherCorner (First_Name, System_Login, Password, Level4_Fractions, "
                           "Level4_Decimals, Level4_Both) Values ('Pat', ?, 'Pellwin', ?, ?, ?)"),
            {login, k[0], k[1], k[2]});
  }

  data::Connection other;
  NoBusyWait noWait;  // a busy database is told at once, not after the usual wait
};

// The teacher's setting made on another computer after this one read the
// accounts is what the chooser shows, and only what the person changes is
// written: opening the chooser rewrites nobody's setting, and a run starts
// on the kind stored now.
TEST_F(OtherComputerChooserTest, ShowsTheSettingAsStoredNowAndWritesBackNothingUnchanged) {
  addAccount(QStringLiteral("lea"), {1, 0, 0});
  addAccount(QStringLiteral("jon"), {0, 0, 0});
  openAccounts();  // this computer's copy, taken before the teacher's change
  setElsewhere(QStringLiteral("lea"), {0, 1, 0});
  setElsewhere(QStringLiteral("jon"), {0, 1, 0});

  CurrentLogin = QStringLiteral("jon");
  showChooser([](frmEnglishTest& c) {
    EXPECT_EQ(selected(c), 1) << "Random Decimals, as the teacher set it";
    click(c.cmdCancel);
  });
  TestChooserCancelled = false;  // as the Test button takes it
  EXPECT_EQ(kinds(QStringLiteral("jon")), (std::vector<int>{0, 1, 0})) << "opening the chooser wrote nothing";

  CurrentLogin = QStringLiteral("lea");
  startRun();
  clock.advance(1);
  EXPECT_EQ(kinds(QStringLiteral("lea")), (std::vector<int>{0, 1, 0}));
  const QString target = home().lblMeasurement.Caption();
  const std::vector<TargetEntry>& decimals = TargetTableEntries(TargetTable::SixteenthDecimal);
  EXPECT_TRUE(std::any_of(decimals.begin(), decimals.end(), [&target](const TargetEntry& e) { return e.text == target; }))
      << "a decimal target, not a fraction: " << target.toStdString();
  EXPECT_EQ(kinds(QStringLiteral("jon")), (std::vector<int>{0, 1, 0}));
}

// The setting changes on another computer while the chooser is open. OK does
// not start on what the chooser showed, nor write it back: the person is told,
// the chooser shows the setting as stored now and stays open, and the next OK
// starts on it. Also when the administrator had chosen another kind.
TEST_F(OtherComputerChooserTest, ASettingChangedWhileTheChooserIsOpenIsShownNotOverwritten) {
  struct Case {
    const char* what;
    const char* login;
    int clicked;  // the option the person chooses, -1 for none
    std::function<void(OtherComputerChooserTest&)> change;
    const char* row;  // whose kinds the chooser then shows and the start uses
    std::vector<int> after;
  };
  const Case cases[] = {
      {"the student's own kind", "lea", -1,
       [](OtherComputerChooserTest& t) { t.setElsewhere(QStringLiteral("lea"), {0, 0, 1}); }, "lea", {0, 0, 1}},
      {"the administrator's kind, another one chosen here", "administrator", 0,
       [](OtherComputerChooserTest& t) { t.setElsewhere(QStringLiteral("administrator"), {0, 0, 1}); },
       "administrator", {0, 0, 1}},
      {"the settings for all switched on", "lea", -1,
       [](OtherComputerChooserTest& t) {
         t.other.Execute(QStringLiteral("Update TeacherCorner Set Test_Settings_For_All = 1 Where ID = 1"));
       },
       "administrator", {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    execute(QStringLiteral("Delete From TeacherCorner Where ID > 1"));
    execute(QStringLiteral("Update TeacherCorner Set Level4_Fractions = 0, Level4_Decimals = 1, Level4_Both = 0, "
                           "Test_Settings_For_All = 0 Where ID = 1"));
    addAccount(QStringLiteral("lea"), {1, 0, 0});
    openAccounts();
    EnglishTestSettingsForAll = false;
    CurrentLogin = QString::fromLatin1(c.login);
    const QString login = CurrentLogin;
    showChooser([&](frmEnglishTest& ch) {
      if (c.clicked >= 0) click(ch.optFields(c.clicked));
      c.change(*this);
      desk.expectMessage(desktop::Answer::OK, QStringLiteral("changed on another computer"));
      click(ch.cmdOK);
      EXPECT_TRUE(ch.isVisible()) << "the chooser stays open";
      EXPECT_EQ(selected(ch), static_cast<int>(std::find(c.after.begin(), c.after.end(), 1) - c.after.begin()));
      EXPECT_EQ(kinds(QString::fromLatin1(c.row)), c.after) << "nothing written over it";
      click(ch.cmdOK);
    });
    EXPECT_FALSE(TestChooserCancelled) << "the second OK starts the run";
    EXPECT_EQ(kinds(QString::fromLatin1(c.row)), c.after);
    EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("System_Login")).toText(), QString::fromLatin1(c.row));
    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("The test settings were changed on another computer; they are shown as they are now. "));
    desk.clearCalls();
    TestChooserCancelled = false;
    forms::resetForTests();
  }
}

// The chooser finds the student's account as stored now: one added on
// another computer after this one read the accounts, and the account that
// holds the login after renames there. One deleted there opens nothing.
TEST_F(OtherComputerChooserTest, FindsTheAccountAsStoredNow) {
  addAccount(QStringLiteral("kim"), {1, 0, 0});
  addAccount(QStringLiteral("ned"), {0, 0, 1});
  openAccounts();
  other.Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, System_Login, Password, Level4_Decimals) "
                               "Values ('Ann', 'ann', 'Pellwin', 1)"));
  other.Execute(QStringLiteral("Update TeacherCorner Set System_Login = 'kim2' Where System_Login = 'kim'"));
  other.Execute(QStringLiteral("Update TeacherCorner Set System_Login = 'kim' Where System_Login = 'ned'"));
  struct Case {
    const char* login;
    int shown;
  };
  for (const Case& c : {Case{"ann", 1}, Case{"kim", 2}}) {
    SCOPED_TRACE(c.login);
    CurrentLogin = QString::fromLatin1(c.login);
    showChooser([&c](frmEnglishTest& ch) {
      EXPECT_EQ(selected(ch), c.shown);
      click(ch.cmdOK);
    });
    EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("System_Login")).toText(), QString::fromLatin1(c.login));
  }
  EXPECT_EQ(kinds(QStringLiteral("kim2")), (std::vector<int>{1, 0, 0}));

  // An account deleted elsewhere: told once, before any chooser, and asked
  // to log in again (Cancel: the administrator).
  other.Execute(QStringLiteral("Delete From TeacherCorner Where System_Login = 'ann'"));
  CurrentLogin = QStringLiteral("ann");
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("given to another account). No test was started."));
  desk.expectInput(QString());
  click(home().cmdAnswer);
  desk.verifyDone();
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
  EXPECT_FALSE(home().cmdCheckMeasurement.isVisible()) << "no run starts";
  EXPECT_TRUE(home().cmdAnswer.isEnabled());
  EXPECT_FALSE(forms::isLoaded<frmEnglishTest>());
}

// The student's account is renamed or deleted on another computer while the
// chooser is open. OK, for a random run or a predefined test, tells the
// student once, as "&Test" does, closes the chooser and asks for the login
// again: nothing starts, no setting is written, no answer is stored. The
// next "&Test" under the login given then works.
TEST_F(OtherComputerChooserTest, AnAccountGoneWhileTheChooserIsOpenLogsInAgainAtOk) {
  struct Case {
    const char* what;
    const char* elsewhere;  // what the other computer does to lea's account
    const char* number;     // typed in the chooser
    const char* typed;      // at Student Login
    const char* loginAfter;
  };
  const Case cases[] = {
      {"renamed, a random run", "Update TeacherCorner Set System_Login = 'lea2' Where System_Login = 'lea'", "",
       "lea2", "lea2"},
      {"renamed, a predefined test", "Update TeacherCorner Set System_Login = 'lea2' Where System_Login = 'lea'",
       "106", "lea2", "lea2"},
      {"deleted, a random run", "Delete From TeacherCorner Where System_Login = 'lea'", "", "", "administrator"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forms::resetForTests();
    execute(QStringLiteral("Delete From TeacherCorner Where ID > 1"));
    execute(QStringLiteral("Delete From StudentData"));
    addAccount(QStringLiteral("lea"), {0, 1, 0});
    openAccounts();
    TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), QStringLiteral("lea"));
    MakeLoginCurrent(QStringLiteral("lea"), TeacherCornerRecordset->Fields(QStringLiteral("ID")));
    AdminVerified = false;
    PredefinedTestActive = false;
    frmEnglishRulerLevel4& w = home();
    ASSERT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("Lea"));

    desk.expectModal(QStringLiteral("frmEnglishTest"), [&](Form& f) {
      auto& chooser = static_cast<frmEnglishTest&>(f);
      QTest::keyClicks(&chooser.txtFields, QString::fromLatin1(c.number));
      other.Execute(QString::fromLatin1(c.elsewhere));
      desk.expectMessage(desktop::Answer::OK, QStringLiteral("Your account was changed on another computer"));
      desk.expectInput(QString::fromLatin1(c.typed));
      click(chooser.cmdOK);
      EXPECT_FALSE(chooser.isVisible()) << "the chooser closes";
    });
    click(w.cmdAnswer);
    desk.verifyDone();

    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u) << "told once";
    EXPECT_EQ(messages[0].text, LoginGoneText(QStringLiteral("lea"), QStringLiteral("No test was started.")));
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Input).size(), 1u) << "Student Login";
    EXPECT_EQ(CurrentLogin, QString::fromLatin1(c.loginAfter));
    EXPECT_EQ(w.lblStudnetLogin.Caption(), data::ProperCase(QString::fromLatin1(c.loginAfter)));
    EXPECT_FALSE(forms::isLoaded<frmEnglishTest>());
    EXPECT_FALSE(w.cmdCheckMeasurement.isVisible()) << "no run starts";
    EXPECT_TRUE(w.cmdAnswer.isEnabled());
    EXPECT_FALSE(PredefinedTestActive);
    EXPECT_FALSE(TestChooserCancelled) << "the Test button took the cancel";
    clock.advance(2 * 60000);
    EXPECT_TRUE(answers().empty());

    // "&Test" again, under the login given: the chooser and the run as always.
    desk.clearCalls();
    if (CurrentLogin == QLatin1String("administrator")) expectPassword(QStringLiteral("tarsk"));
    expectChooserOk(QString::fromLatin1(c.number));
    click(w.cmdAnswer);
    desk.verifyDone();
    clock.advance(1);
    EXPECT_TRUE(w.cmdCheckMeasurement.isVisible());
    EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
    EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
    w.cmdEnd_Click();
    desk.clearCalls();
  }
}

// The student's account is deleted on another computer while the chooser is
// open, and the file is busy when OK reads the account: the failed read is
// told while the chooser is open, and it stays open for another try;
// nothing more is told then. Once the file is free, OK tells the account is
// gone and asks for the login, still on the open chooser, then closes it.
// The same with no calling window behind the chooser.
TEST_F(OtherComputerChooserTest, AFailedReadOfTheAccountAtOkIsToldWhileTheChooserIsOpen) {
  for (const bool callingWindow : {true, false}) {
    SCOPED_TRACE(callingWindow ? "from the calling window" : "with no calling window");
    forms::resetForTests();
    CurrentRulerName.clear();
    execute(QStringLiteral("Delete From TeacherCorner Where ID > 1"));
    addAccount(QStringLiteral("lea"), {0, 1, 0});
    openAccounts();
    TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), QStringLiteral("lea"));
    MakeLoginCurrent(QStringLiteral("lea"), TeacherCornerRecordset->Fields(QStringLiteral("ID")));
    if (callingWindow) home();
    const QString busy = QStringLiteral("The test was not started.\n\nThe database is busy: another computer is "
                                        "writing to it. Nothing was changed; try again.");

    desk.expectModal(QStringLiteral("frmEnglishTest"), [&](Form& f) {
      auto& chooser = static_cast<frmEnglishTest&>(f);
      other.Execute(QStringLiteral("Delete From TeacherCorner Where System_Login = 'lea'"));
      other.Execute(QStringLiteral("Begin Exclusive"));
      desk.expectMessage(desktop::Answer::OK, busy,
                         [&chooser] { EXPECT_TRUE(chooser.isVisible()) << "told while the chooser is open"; });
      click(chooser.cmdOK);
      EXPECT_TRUE(chooser.isVisible()) << "the person may try again";
      EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u) << "nothing more is told";
      EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Input).empty()) << "no login asked for on a failed read";

      other.Execute(QStringLiteral("Rollback"));
      desk.expectMessage(desktop::Answer::OK, LoginGoneText(QStringLiteral("lea"), QStringLiteral("No test was started.")),
                         [&chooser] { EXPECT_TRUE(chooser.isVisible()) << "told while the chooser is open"; });
      desk.expectInput(QString());
      click(chooser.cmdOK);
      EXPECT_FALSE(chooser.isVisible()) << "then the chooser closes";
    });
    if (callingWindow) click(home().cmdAnswer);
    else forms::get<frmEnglishTest>().ShowModal();
    desk.verifyDone();

    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, busy);
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Input).size(), 1u) << "Student Login, once";
    EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
    if (callingWindow) {
      EXPECT_EQ(home().lblStudnetLogin.Caption(), QStringLiteral("Administrator"));
      EXPECT_FALSE(home().cmdCheckMeasurement.isVisible()) << "no run starts";
    }
    EXPECT_FALSE(forms::isLoaded<frmEnglishTest>());
    EXPECT_FALSE(TestChooserAccepted);
    TestChooserCancelled = false;
    desk.clearCalls();
  }
}

// With the file busy (another computer writing), the person is told so in
// plain words and nothing opens, starts or changes; once the other computer
// is done, the same press works.
TEST_F(OtherComputerChooserTest, ABusyFileIsToldAndNothingStarts) {
  addAccount(QStringLiteral("lea"), {1, 0, 0});
  execute(QStringLiteral("Update TeacherCorner Set Test_Number = '12' Where ID = 1"));
  openAccounts();
  CurrentLogin = QStringLiteral("lea");
  TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), CurrentLogin);  // as the login left it
  const QString busy = QStringLiteral("The database is busy: another computer is writing to it.");
  frmEnglishRulerLevel4& w = home();

  {
    SCOPED_TRACE("when the chooser would open");
    other.Execute(QStringLiteral("Begin Exclusive"));
    desk.expectMessage(desktop::Answer::OK, busy);
    click(w.cmdAnswer);
    desk.verifyDone();
    other.Execute(QStringLiteral("Rollback"));
    EXPECT_FALSE(forms::isLoaded<frmEnglishTest>());
    EXPECT_FALSE(w.cmdCheckMeasurement.isVisible());
    EXPECT_TRUE(w.cmdAnswer.isEnabled());
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u);
    EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("System_Login")).toText(), QStringLiteral("lea"))
        << "the accounts stay on the student's";
    desk.clearCalls();
  }
  struct AtOk {
    const char* what;
    const char* lock;
    const char* number;
    bool administrator;  // an administrator who chose another kind: a write is due
  };
  const AtOk cases[] = {
      {"a random start, the file locked", "Begin Exclusive", "", false},
      {"a kind to write, another computer writing", "Begin Immediate", "", true},
      {"a predefined test", "Begin Exclusive", "106", false},
  };
  for (const AtOk& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentLogin = c.administrator ? QStringLiteral("administrator") : QStringLiteral("lea");
    AdminVerified = true;
    TestTimeLimitMinutes = 25;  // left from an earlier test
    const std::vector<int> before = kinds(CurrentLogin);
    showChooser([&](frmEnglishTest& ch) {
      if (c.administrator) click(ch.optFields(1));
      QTest::keyClicks(&ch.txtFields, QString::fromLatin1(c.number));
      other.Execute(QString::fromLatin1(c.lock));
      desk.expectMessage(desktop::Answer::OK, busy);
      click(ch.cmdOK);
      EXPECT_TRUE(ch.isVisible()) << "the person may try again";
      other.Execute(QStringLiteral("Rollback"));
      click(ch.cmdOK);  // free again: it starts
    });
    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("The test was not started.\n\n") +
                                    QStringLiteral("The database is busy: another computer is writing to it. Nothing "
                                                   "was changed; try again."));
    EXPECT_EQ(messages[0].title, QStringLiteral(" Tavorin"));
    if (c.administrator) EXPECT_EQ(kinds(CurrentLogin), (std::vector<int>{0, 1, 0}));
    else EXPECT_EQ(kinds(CurrentLogin), before);
    if (*c.number) {
      EXPECT_TRUE(PredefinedTestActive);
      EXPECT_EQ(TestTimeLimitMinutes, 12) << "the limit stored now, never the one left from before";
      EXPECT_TRUE(w.cmdCheckMeasurement.isVisible());
      w.cmdEnd_Click();
    } else {
      EXPECT_FALSE(TestChooserCancelled) << "the caller starts the run";
    }
    TestChooserCancelled = false;
    desk.clearCalls();
  }
}

// A predefined test runs on the time limit stored now, set on another
// computer after this one read the accounts.
TEST_F(OtherComputerChooserTest, APredefinedTestTakesTheTimeLimitStoredNow) {
  TestTimeLimitMinutes = 25;
  other.Execute(QStringLiteral("Update TeacherCorner Set Test_Number = '3' Where ID = 1"));
  startRun(QStringLiteral("106"));
  EXPECT_EQ(TestTimeLimitMinutes, 3);
  EXPECT_TRUE(PredefinedTestActive);
  EXPECT_EQ(TestNumber, QStringLiteral("106"));
}

}  // namespace

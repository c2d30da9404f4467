// The English test chooser: what it shows, what it writes, the accounts it
// finds, the numbers it accepts, and what the caller finds when it closes.
#include "home_fixture.h"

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

}  // namespace

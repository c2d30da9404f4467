// The home window's practice run: the administrator gate, the chooser, the
// timers that pace the questions, the retry, the correct graduation shown,
// "&Next", "&End", the tallies and the rows every check stores.
#include "home_fixture.h"

#include "announcements.h"
#include "rulers/inch/target_tables.h"

namespace {

struct OtherWindow : Form {
  static constexpr const char* kFormName = "frmOther";
};

class PracticeTest : public HomeFixture {
 protected:
  // A random run started and its first target drawn.
  frmEnglishRulerLevel4& runningWithTarget() {
    startRun();
    clock.advance(1);
    return home();
  }
  // A graduation that is not the target.
  static int wrongGraduation() { return TargetMeasurementIndex == 50 ? 51 : 50; }
};

TEST_F(PracticeTest, AdministratorGivesThePasswordOnceAndGetsTheChooser) {
  frmEnglishRulerLevel4& w = home();
  QString promptText;
  desk.expectModal(QStringLiteral("frmInput"), [&promptText](Form& f) {
    auto& prompt = static_cast<frmInput&>(f);
    promptText = prompt.lblCaption.Caption();
    QTest::keyClicks(&prompt.txtFields, QStringLiteral("tarsk"));
    click(prompt.cmdOK);
  });
  expectChooserOk();
  click(w.cmdAnswer);
  desk.verifyDone();
  EXPECT_EQ(promptText, QStringLiteral("Please enter the administrator password "));
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Modal).at(0).text, QStringLiteral(" Tavorin - Administrator Password"));
  EXPECT_TRUE(AdminVerified);
  EXPECT_TRUE(TestRunning);
  EXPECT_FALSE(w.cmdAnswer.isEnabled());
  EXPECT_TRUE(w.cmdCheckMeasurement.isVisible());
  EXPECT_TRUE(w.cmdNextFact.isVisible() && w.cmdNextFact.isEnabled());
  EXPECT_EQ(w.focusWidget(), &w.cmdNextFact);
  EXPECT_FALSE(w.optFields(0).isVisible());
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));

  // Ended and started again: not asked a second time.
  click(w.cmdEnd);
  expectChooserOk();
  click(w.cmdAnswer);
  desk.verifyDone();
  EXPECT_TRUE(TestRunning);
}

TEST_F(PracticeTest, GateRefusals) {
  // A wrong password and one that cannot be read both refuse, each with its
  // own message: the second names the database problem, not the person's typing.
  const QString wrong = QStringLiteral("The password entered is incorrect!");
  const QString unreadable = QStringLiteral("could not be read from the database");
  struct Case {
    const char* name;
    const char* typed;
    bool cancel;
    std::function<void(PracticeTest&)> arrange;
    std::optional<QString> message;
    desktop::Icon icon;
  };
  const Case cases[] = {
      {"letter case differs", "TARSK", false, nullptr, wrong, desktop::Icon::Information},
      {"cancelled", "tarsk", true, nullptr, std::nullopt, desktop::Icon::Information},
      {"empty", "", false, nullptr, std::nullopt, desktop::Icon::Information},
      {"no current account row", "tarsk", false,
       [](PracticeTest&) {
         TeacherCornerRecordset->MoveLast();
         TeacherCornerRecordset->MoveNext();
       },
       unreadable, desktop::Icon::Exclamation},
      {"no account recordset", "tarsk", false, [](PracticeTest&) { TeacherCornerRecordset.reset(); }, unreadable,
       desktop::Icon::Exclamation},
      {"account table closed", "tarsk", false, [](PracticeTest&) { TeacherCornerRecordset->Close(); }, unreadable,
       desktop::Icon::Exclamation},
      {"no stored password", "tarsk", false,
       [](PracticeTest& t) {
         t.execute(QStringLiteral("Update TeacherCorner Set Password = Null Where ID = 1"));
         t.openAccounts();
       },
       wrong, desktop::Icon::Information},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    forms::resetForTests();
    AdminVerified = false;
    openAccounts();
    if (k.arrange) k.arrange(*this);
    frmEnglishRulerLevel4& w = home();
    click(w.cmdNext);  // a readout is shown, so a refusal enables the readout controls again
    expectPassword(QString::fromLatin1(k.typed), !k.cancel);
    if (k.message) desk.expectMessage(desktop::Answer::OK, *k.message);
    desk.clearCalls();
    click(w.cmdAnswer);
    desk.verifyDone();
    EXPECT_FALSE(AdminVerified);
    EXPECT_FALSE(TestRunning);
    EXPECT_TRUE(w.cmdAnswer.isEnabled());
    if (k.message) {
      const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0].title, QStringLiteral(" Tavorin - Administrator Login"));
      EXPECT_EQ(messages[0].icon, k.icon);
      if (*k.message == unreadable) {
        EXPECT_FALSE(messages[0].text.contains(QStringLiteral("incorrect")));
      }
      EXPECT_TRUE(w.cmdDisplay.isEnabled());
      EXPECT_TRUE(w.cmdPercent->isEnabled());
    } else {
      // Nothing more happens: "Pe&rcent" stays disabled (the window's activation
      // when the prompt closes enables the readout choice again, not it).
      EXPECT_FALSE(w.cmdPercent->isEnabled());
      EXPECT_TRUE(w.cmdDisplay.isEnabled());
    }
  }
}

TEST_F(PracticeTest, StudentIsNotAskedForAPassword) {
  db.addAccounts(1);
  CurrentLogin = QStringLiteral("student1");
  expectChooserOk();
  click(home().cmdAnswer);
  desk.verifyDone();
  EXPECT_TRUE(TestRunning);
  EXPECT_EQ(home().lblStudnetLogin.Caption(), QStringLiteral("Student1"));
}

TEST_F(PracticeTest, ChooserCancelledStartsNothing) {
  expectPassword(QStringLiteral("tarsk"));
  desk.expectModal(QStringLiteral("frmEnglishTest"),
                   [](Form& f) { click(static_cast<frmEnglishTest&>(f).cmdCancel); });
  click(home().cmdAnswer);
  desk.verifyDone();
  EXPECT_FALSE(TestRunning);
  EXPECT_FALSE(TestChooserCancelled);
  EXPECT_TRUE(home().cmdAnswer.isEnabled());
  clock.advance(5000);
  EXPECT_FALSE(home().lblMeasurement.isVisible());
}

TEST_F(PracticeTest, CorrectAnswerIsStoredAndTheNextTargetFollowsAfterThreeSeconds) {
  frmEnglishRulerLevel4& w = home();
  startRun();
  clock.advance(1);
  const QString target = DrawnMeasurementText;
  ASSERT_FALSE(target.isEmpty());
  EXPECT_EQ(w.lblMeasurement.Caption(), target);
  EXPECT_TRUE(target.endsWith(QLatin1Char(' ')));
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC00000u);
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());

  moveTo(TargetMeasurementIndex);
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation")) << "no readout during a run";
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC000u);
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("1"));
  EXPECT_EQ(TargetMeasurementIndex, -1);
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());

  const std::vector<AnswerRow> rows = answers();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].first, QStringLiteral("administrator"));
  EXPECT_EQ(rows[0].last, QString());
  EXPECT_EQ(rows[0].login, QStringLiteral("administrator"));
  EXPECT_EQ(rows[0].correct, target);
  EXPECT_EQ(rows[0].wrong, QStringLiteral("<null>"));
  EXPECT_EQ(rows[0].ruler, QStringLiteral("English Ruler - Level4"));
  EXPECT_EQ(rows[0].test, QStringLiteral("<null>"));
  EXPECT_EQ(rows[0].date, QStringLiteral("2026-12-11"));
  EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(1LL, 0LL));

  clock.advance(2999);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
  desk.queueRnd({0.1});
  clock.advance(1);
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC00000u);
  EXPECT_EQ(w.lblMeasurement.Caption(), DrawnMeasurementText);
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
}

TEST_F(PracticeTest, FirstWrongAnswerOffersOneRetryInGreen) {
  frmEnglishRulerLevel4& w = runningWithTarget();
  const QString target = DrawnMeasurementText;
  const int index = TargetMeasurementIndex;
  moveTo(wrongGraduation());
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC0u);
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
  EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("1"));
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), target);
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC000u);
  EXPECT_TRUE(SecondTry);
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());

  moveTo(index);
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
  EXPECT_FALSE(SecondTry);
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC00000u);

  const std::vector<AnswerRow> rows = answers();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].wrong, target);
  EXPECT_EQ(rows[0].correct, QStringLiteral("<null>"));
  EXPECT_EQ(rows[1].correct, target);
  EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(1LL, 1LL));
}

TEST_F(PracticeTest, SecondWrongAnswerShowsTheCorrectGraduationForFourSeconds) {
  frmEnglishRulerLevel4& w = runningWithTarget();
  const QString target = DrawnMeasurementText;
  const int index = TargetMeasurementIndex;
  const int chosen = wrongGraduation();
  moveTo(chosen);
  click(w.cmdCheckMeasurement);
  clock.advance(3000);
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect"));
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC0u);
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC000u);
  EXPECT_EQ(w.markedGraduation(), index);
  EXPECT_EQ(w.picRuler.line(QStringLiteral("MeasureLine"), 1).x1(), w.graduationX(index));
  EXPECT_EQ(w.picRuler.line(QStringLiteral("CadLine")).x2(), w.graduationX(index));
  EXPECT_EQ(w.SelectedIndex, chosen) << "the student's choice stays";
  EXPECT_FALSE(SecondTry);
  EXPECT_EQ(WrongAnswerStage, 0);
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
  clock.advance(3999);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
  clock.advance(1);
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC00000u);
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());

  const std::vector<AnswerRow> rows = answers();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].wrong, target);
  EXPECT_EQ(rows[1].wrong, target);
  EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(0LL, 2LL));
  EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("2"));
}

// A student who cannot see the label hears the run: each target when it is
// drawn (by the timer or by "&Next"), the feedback when it is shown, the
// target again before the second try; never where the marker stands.
TEST_F(PracticeTest, TargetsAndFeedbackAreSaidWhenShown) {
  const Announcements announcements;
  const QStringList& said = announcements.said;
  frmEnglishRulerLevel4& w = runningWithTarget();
  const QString first = DrawnMeasurementText;
  EXPECT_EQ(said, QStringList{first});
  const int index = TargetMeasurementIndex;
  moveTo(wrongGraduation());
  click(w.cmdCheckMeasurement);
  clock.advance(3000);  // the target again, for the second try
  moveTo(index);
  click(w.cmdCheckMeasurement);
  clock.advance(3000);  // the next target
  const QString second = DrawnMeasurementText;
  moveTo(wrongGraduation());
  click(w.cmdCheckMeasurement);
  clock.advance(3000);
  click(w.cmdCheckMeasurement);
  clock.advance(3000);  // the correct graduation shown
  click(w.cmdNextFact);
  EXPECT_EQ(said, (QStringList{first, QStringLiteral("That is Incorrect, Try Again!"), first,
                               QStringLiteral("That is Correct!"), second, QStringLiteral("That is Incorrect, Try Again!"),
                               second, QStringLiteral("That is Incorrect"), QStringLiteral("Correct Measurement!"),
                               DrawnMeasurementText}));
}

// A predefined test's questions, which the test loads itself, are said too.
TEST_F(PracticeTest, APredefinedTestsQuestionsAreSaid) {
  const Announcements announcements;
  const QStringList& said = announcements.said;
  frmEnglishRulerLevel4& w = home();
  startRun(QStringLiteral("106"));
  clock.advance(1);
  ASSERT_TRUE(PredefinedTestActive);
  ASSERT_FALSE(said.isEmpty());
  EXPECT_EQ(said.last(), w.lblMeasurement.Caption());
  EXPECT_EQ(said.count(w.lblMeasurement.Caption()), 1) << said.join(QLatin1Char('|')).toStdString();
}

TEST_F(PracticeTest, NextDuringThePauseAfterAnAnswerGivesAFreshTargetToCheck) {
  frmEnglishRulerLevel4& w = runningWithTarget();
  moveTo(wrongGraduation());
  click(w.cmdCheckMeasurement);  // "Try Again", the retry is pending
  desk.queueRnd({0.9});
  click(w.cmdNextFact);
  const QString fresh = DrawnMeasurementText;
  EXPECT_EQ(w.lblMeasurement.Caption(), fresh);
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
  EXPECT_FALSE(SecondTry);
  clock.advance(10000);
  EXPECT_EQ(w.lblMeasurement.Caption(), fresh) << "no retry of the old target follows";
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC00000u);

  // After a correct answer likewise.
  moveTo(TargetMeasurementIndex);
  click(w.cmdCheckMeasurement);
  click(w.cmdNextFact);
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
  // A wrong answer to the new target gets its own retry.
  moveTo(wrongGraduation());
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
}

TEST_F(PracticeTest, NextButtonDisabledByTheAccountSetting) {
  execute(QStringLiteral("Update TeacherCorner Set Disable_Next_Button = 1 Where ID = 1"));
  openAccounts();
  startRun();
  EXPECT_TRUE(home().cmdNextFact.isVisible());
  EXPECT_FALSE(home().cmdNextFact.isEnabled());
}

TEST_F(PracticeTest, TheQuestionKindsDecideTheTargets) {
  struct Case {
    const char* name;
    int fractions, decimals, both;
    std::optional<TargetTable> table;  // nothing: no target drawn
  };
  const Case cases[] = {{"fractions", 1, 0, 0, TargetTable::SixteenthFraction},
                        {"decimals", 0, 1, 0, TargetTable::SixteenthDecimal},
                        {"fractions and both: the last wins", 1, 0, 1, TargetTable::SixteenthMixed},
                        {"none", 0, 0, 0, std::nullopt}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    forms::resetForTests();
    openAccounts();
    startRun();
    // The run's question timer reads the kinds when it fires.
    execute(QStringLiteral("Update TeacherCorner Set Level4_Fractions = ?, Level4_Decimals = ?, Level4_Both = ? "
                           "Where ID = 1"),
            {k.fractions, k.decimals, k.both});
    openAccounts();
    DrawnMeasurementText = QStringLiteral("before");
    home().lblMeasurement.setCaption(QStringLiteral("before"));
    clock.advance(1);
    EXPECT_TRUE(home().cmdCheckMeasurement.isEnabled());
    if (!k.table) {
      EXPECT_EQ(DrawnMeasurementText, QStringLiteral("before"));
      continue;
    }
    const std::vector<TargetEntry>& entries = TargetTableEntries(*k.table);
    // The default random number 0.5 draws the middle entry.
    EXPECT_EQ(DrawnMeasurementText, entries.at(entries.size() / 2).text);
    EXPECT_EQ(home().lblMeasurement.Caption(), DrawnMeasurementText);
  }
}

TEST_F(PracticeTest, EndStopsTheRunAndNothingFiresIntoTheHiddenLabel) {
  frmEnglishRulerLevel4& w = runningWithTarget();
  moveTo(wrongGraduation());
  click(w.cmdCheckMeasurement);
  click(w.cmdEnd);
  EXPECT_FALSE(TestRunning);
  EXPECT_FALSE(w.lblMeasurement.isVisible());
  EXPECT_FALSE(w.cmdCheckMeasurement.isVisible());
  EXPECT_FALSE(w.cmdEnd.isVisible());
  EXPECT_FALSE(w.cmdNextFact.isVisible());
  EXPECT_TRUE(w.optFields(0).isVisible());
  EXPECT_TRUE(w.cmdAnswer.isEnabled());
  EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("0"));
  // The readouts keep "Ruler Navigation" until the next move.
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));
  EXPECT_FALSE(w.cmdDisplay.isEnabled());
  clock.advance(10000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
  EXPECT_FALSE(SecondTry);
  click(w.cmdNext);
  EXPECT_NE(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));
  EXPECT_TRUE(w.cmdDisplay.isEnabled());
}

TEST_F(PracticeTest, LeavingTheWindowEndsTheRunAndItsTimers) {
  frmEnglishRulerLevel4& w = runningWithTarget();
  moveTo(TargetMeasurementIndex);
  click(w.cmdCheckMeasurement);  // the next target is due in 3 s
  w.Hide();
  EXPECT_FALSE(TestRunning);
  for (Timer* t : {&w.Timer1, &w.Timer2, &w.Timer4, &w.Timer5}) EXPECT_FALSE(t->Enabled());
  clock.advance(10000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
  w.Show();
  EXPECT_TRUE(w.cmdAnswer.isEnabled());
  EXPECT_FALSE(w.lblMeasurement.isVisible());
}

TEST_F(PracticeTest, ComingBackClearsTheTalliesAndLeavesTheRunAsItWas) {
  frmEnglishRulerLevel4& w = runningWithTarget();
  moveTo(TargetMeasurementIndex);
  click(w.cmdCheckMeasurement);
  ASSERT_EQ(w.lblTally(0).Caption(), QStringLiteral("1"));
  // Another window of the program in front (a help page), then the home window again.
  forms::get<OtherWindow>().Show();
  w.Show();
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("0"));
  EXPECT_EQ(tally(TallyWindow::EnglishLevel4).TallyCorrect, 0);
  EXPECT_EQ(CurrentRulerName, QStringLiteral("English Ruler - Level4"));
  clock.advance(3000);
  moveTo(TargetMeasurementIndex);
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("1"));

  // A retry offered after coming back shows its target, and the answer to it
  // is stored under that target.
  clock.advance(3000);
  const QString target = w.lblMeasurement.Caption();
  ASSERT_FALSE(target.isEmpty());
  moveTo(wrongGraduation());
  click(w.cmdCheckMeasurement);
  forms::get<OtherWindow>().Show();
  w.Show();
  EXPECT_EQ(TargetMeasurementText, target);
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), target);
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC000u);
  EXPECT_TRUE(SecondTry);
  ASSERT_TRUE(w.cmdCheckMeasurement.isEnabled());
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect"));
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
  const std::vector<AnswerRow> rows = answers();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].wrong, target);
  EXPECT_EQ(rows[3].wrong, target);
}

TEST_F(PracticeTest, RowsTakeTheStudentsNamesWhileTheSettingsOfAllApply) {
  // The first row's kinds (decimals) apply to everybody.
  execute(QStringLiteral("Update TeacherCorner Set Test_Settings_For_All = 1, Level4_Decimals = 1 Where ID = 1"));
  execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password) "
                         "Values ('Ann', 'O''Brien', 'ann', 'x')"));
  openAccounts();
  CurrentLogin = QStringLiteral("ann");
  frmEnglishRulerLevel4& w = runningWithTarget();
  EXPECT_TRUE(DrawnMeasurementText.contains(QLatin1Char('.')) || !DrawnMeasurementText.contains(QLatin1Char('/')))
      << DrawnMeasurementText.toStdString();
  moveTo(TargetMeasurementIndex);
  click(w.cmdCheckMeasurement);
  const std::vector<AnswerRow> rows = answers();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].first, QStringLiteral("Ann"));
  EXPECT_EQ(rows[0].last, QStringLiteral("O'Brien"));
  EXPECT_EQ(rows[0].login, QStringLiteral("ann"));
  EXPECT_EQ(counters(QStringLiteral("ann")), std::make_pair(1LL, 0LL));
  // The shared recordset is back on the first row, whose settings the run reads.
  EXPECT_EQ(TeacherCornerRecordset->Fields(QStringLiteral("System_Login")).toText(), QStringLiteral("administrator"));
}

TEST_F(PracticeTest, AnAnswerThatCannotBeStoredShowsNoFeedbackAndCanBeCheckedAgain) {
  // The login has no account row (removed by the teacher on another computer).
  db.addAccounts(1);
  openAccounts();
  CurrentLogin = QStringLiteral("student1");
  frmEnglishRulerLevel4& w = runningWithTarget();
  const QString target = w.lblMeasurement.Caption();
  execute(QStringLiteral("Delete From TeacherCorner Where System_Login = 'student1'"));
  moveTo(TargetMeasurementIndex);
  // Told once, and asked to log in again (Cancel: the administrator).
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("the login \"student1\" is no longer yours"));
  desk.expectInput(QString());
  click(w.cmdCheckMeasurement);
  desk.verifyDone();
  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
  EXPECT_EQ(w.lblStudnetLogin.Caption(), QStringLiteral("Administrator"));
  EXPECT_EQ(w.lblMeasurement.Caption(), target);
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("0"));
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
  EXPECT_TRUE(answers().empty());
  clock.advance(10000);
  EXPECT_EQ(w.lblMeasurement.Caption(), target) << "no next target without an answer";
}

// However a run ends, Check is not live again until the next run has drawn
// its target: a press right after the chooser's Ok finds nothing to press.
TEST_F(PracticeTest, CheckWaitsForTheNextTargetHoweverARunEnds) {
  const struct {
    const char* way;
    void (*end)(frmEnglishRulerLevel4&);
  } ways[] = {
      {"&End", [](frmEnglishRulerLevel4& w) { click(w.cmdEnd); }},
      {"leaving the window", [](frmEnglishRulerLevel4& w) {
         w.Hide();
         w.Show();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    frmEnglishRulerLevel4& w = runningWithTarget();
    moveTo(wrongGraduation());
    click(w.cmdCheckMeasurement);
    clock.advance(3000);
    ASSERT_TRUE(SecondTry);
    ASSERT_TRUE(w.cmdCheckMeasurement.isEnabled()) << "the retry is offered";
    way.end(w);
    EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
    const std::size_t rows = answers().size();

    startRun();
    EXPECT_TRUE(w.cmdCheckMeasurement.isVisible());
    EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled()) << "no target yet";
    click(w.cmdCheckMeasurement);  // a message here would fail the scripted desktop
    desk.verifyDone();
    EXPECT_EQ(answers().size(), rows);
    clock.advance(1);
    EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
    click(w.cmdEnd);
  }
}

TEST_F(PracticeTest, TheNextMoveAfterTheCorrectGraduationStartsFromIt) {
  const auto redMarks = [](frmEnglishRulerLevel4& w) {
    std::vector<int> red;
    for (int i = 0; i < 96; ++i)
      if (w.picRuler.line(QStringLiteral("Measurement"), i).color() == 255) red.push_back(i);
    return red;
  };
  // Two wrong answers from where the marker stands; the correct graduation is then shown.
  const auto showCorrect = [this](frmEnglishRulerLevel4& w) {
    click(w.cmdCheckMeasurement);
    clock.advance(3000);
    click(w.cmdCheckMeasurement);
    clock.advance(3000);
    ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
  };

  {
    SCOPED_TRACE("the student had moved the marker");
    frmEnglishRulerLevel4& w = runningWithTarget();
    const int target = TargetMeasurementIndex;
    ASSERT_LT(target, 94);
    moveTo(target + 2);
    showCorrect(w);
    click(w.cmdNext);
    EXPECT_EQ(redMarks(w), std::vector<int>{target + 1});
    EXPECT_EQ(w.SelectedIndex, target + 1);
  }
  {
    SCOPED_TRACE("no move since the load");
    forms::resetForTests();
    frmEnglishRulerLevel4& w = runningWithTarget();
    const int target = TargetMeasurementIndex;
    ASSERT_GT(target, 1);
    showCorrect(w);  // both checks are wrong: the marker was never placed
    ASSERT_TRUE(w.MarkerUnplaced);
    // ">" marks the first graduation and leaves the target red: two red marks.
    click(w.cmdNext);
    EXPECT_EQ(redMarks(w), (std::vector<int>{0, target}));
    EXPECT_EQ(w.SelectedIndex, 0);
    // The moves act on the lower one.
    click(w.cmdNext);
    EXPECT_EQ(redMarks(w), (std::vector<int>{1, target}));
    // The next display of a correct graduation clears both.
    desk.queueRnd({0.1});
    clock.advance(4000);
    ASSERT_NE(TargetMeasurementIndex, target);
    ASSERT_NE(TargetMeasurementIndex, 1);
    showCorrect(w);
    EXPECT_EQ(redMarks(w), std::vector<int>{TargetMeasurementIndex});
  }
}

TEST_F(PracticeTest, MovesDuringARunLeaveTheReadoutsAlone) {
  frmEnglishRulerLevel4& w = runningWithTarget();
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{&w.cmdNext, &w.cmdNextInch, &w.cmdPrevious,
                                                                     &w.cmdPreviousInch}) {
    click(*b);
    EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));
    EXPECT_EQ(w.lblMetricConversionFields(0).Caption(), QStringLiteral("0"));
  }
}

}  // namespace

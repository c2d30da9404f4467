// The timed predefined tests on the home window: the test layout, one
// question every answer check plus 3 s, the end text, the time limit, and
// the warnings when the window is closed during a test.
#include "home_fixture.h"

#include "rulers/inch/predefined_tests.h"

namespace {

class TestRunTest : public HomeFixture {
 public:
  void setTimeLimit(const QString& minutes) {
    execute(QStringLiteral("Update TeacherCorner Set Test_Number = ? Where ID = 1"), {minutes});
    openAccounts();
  }
};

TEST_F(TestRunTest, TestLayoutAllowsOnlyMovesAndCheck) {
  startRun(QStringLiteral("106"));
  frmEnglishRulerLevel4& w = home();
  EXPECT_TRUE(TestRunning);
  EXPECT_FALSE(w.optFields(0).isVisible());
  EXPECT_TRUE(w.lblMeasurement.isVisible());
  EXPECT_TRUE(w.cmdNextFact.isVisible());
  EXPECT_FALSE(w.cmdNextFact.isEnabled());
  EXPECT_TRUE(w.cmdEnd.isVisible());
  EXPECT_FALSE(w.cmdEnd.isEnabled());
  EXPECT_FALSE(w.cmdExit.isEnabled());
  EXPECT_FALSE(w.Command1.isEnabled());
  EXPECT_FALSE(w.cmdAnswer.isEnabled());
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled()) << "nothing to check before the first question";
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));
  EXPECT_TRUE(w.cmdNext.isEnabled());
  clock.advance(1);
  EXPECT_EQ(TestQuestionNumber, 1);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("2 15/16 "));
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC00000u);
  EXPECT_EQ(TargetMeasurementIndex, 46);
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
}

TEST_F(TestRunTest, Test106RunsToItsEndAndStoresEveryAnswerOnce) {
  startRun(QStringLiteral("106"));
  frmEnglishRulerLevel4& w = home();
  const std::vector<TargetEntry> questions = PredefinedTestQuestions(QStringLiteral("106"));
  ASSERT_EQ(questions.size(), 25u);
  clock.advance(1);
  for (int q = 1; q <= 25; ++q) {
    SCOPED_TRACE(q);
    const TargetEntry& question = questions[static_cast<std::size_t>(q - 1)];
    ASSERT_EQ(w.lblMeasurement.Caption(), question.text);
    ASSERT_TRUE(w.cmdCheckMeasurement.isEnabled());
    const bool answerWrong = q == 4 || q == 23;  // "1/16 " (index 0) and "6 " (index 95)
    moveTo(answerWrong ? 50 : question.index);
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), answerWrong ? QStringLiteral("That is Incorrect") : QStringLiteral("That is Correct!"));
    EXPECT_EQ(w.lblMeasurement.ForeColor(), answerWrong ? 0xC0u : 0xC000u);
    // One question, one answer: a second press is not possible.
    EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
    click(w.cmdCheckMeasurement);
    clock.advance(2999);
    EXPECT_EQ(TestQuestionNumber, q);
    clock.advance(1);
  }
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Test Number 106 has ended. "));
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC00000u);
  EXPECT_EQ(TestNumber, QString());
  EXPECT_EQ(TargetMeasurementIndex, -1);
  EXPECT_FALSE(PredefinedTestActive);
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
  EXPECT_TRUE(w.cmdEnd.isEnabled());
  EXPECT_EQ(w.focusWidget(), &w.cmdEnd);
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("23"));
  EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("2"));

  const std::vector<AnswerRow> rows = answers();
  ASSERT_EQ(rows.size(), 25u);
  for (int q = 1; q <= 25; ++q) {
    const AnswerRow& r = rows[static_cast<std::size_t>(q - 1)];
    const bool wrong = q == 4 || q == 23;
    EXPECT_EQ(wrong ? r.wrong : r.correct, questions[static_cast<std::size_t>(q - 1)].text) << q;
    EXPECT_EQ(wrong ? r.correct : r.wrong, QStringLiteral("<null>")) << q;
    EXPECT_EQ(r.test, QStringLiteral("106")) << q;
    EXPECT_EQ(r.ruler, QStringLiteral("English Ruler - Level4"));
  }
  EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(23LL, 2LL));

  // The test is over: no time-limit message follows later.
  clock.advance(20 * 60000);
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 0u);
  click(w.cmdEnd);
  EXPECT_TRUE(w.cmdAnswer.isEnabled());
  EXPECT_TRUE(w.cmdExit.isEnabled());
  EXPECT_TRUE(w.Command1.isEnabled());
  EXPECT_TRUE(w.optFields(0).isVisible());
}

TEST_F(TestRunTest, Test107AsksTheQuestionsOf106Backwards) {
  startRun(QStringLiteral("107"));
  clock.advance(1);
  EXPECT_EQ(home().lblMeasurement.Caption(), QStringLiteral("4 7/16 "));
}

TEST_F(TestRunTest, TheTimeLimitEndsTheTestAtExactlyItsMinutes) {
  setTimeLimit(QStringLiteral("2"));
  startRun(QStringLiteral("106"));
  frmEnglishRulerLevel4& w = home();
  clock.advance(1);
  moveTo(TargetMeasurementIndex);
  clock.advance(117999);
  click(w.cmdCheckMeasurement);  // at 1:58; the next question is due at 2:01, after the limit
  clock.advance(1999);
  EXPECT_TRUE(PredefinedTestActive);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("Test number 106 has ended. "));
  clock.advance(1);
  desk.verifyDone();
  const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, QStringLiteral(" Tavorin"));
  EXPECT_EQ(TestMinutesElapsed, 2);
  EXPECT_FALSE(PredefinedTestActive);
  EXPECT_FALSE(TestRunning);
  EXPECT_TRUE(w.optFields(0).isVisible());
  EXPECT_FALSE(w.lblMeasurement.isVisible());
  EXPECT_FALSE(w.cmdCheckMeasurement.isVisible());
  EXPECT_FALSE(w.cmdEnd.isVisible());
  EXPECT_FALSE(w.cmdNextFact.isVisible());
  EXPECT_TRUE(w.cmdAnswer.isEnabled());
  EXPECT_TRUE(w.cmdExit.isEnabled());
  EXPECT_TRUE(w.Command1.isEnabled());
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("0"));
  EXPECT_FALSE(w.cmdPercent->isEnabled()) << "the readouts stay off until the marker moves";
  // The question that was due does not come into the hidden label.
  const QString shown = w.lblMeasurement.Caption();
  clock.advance(10000);
  EXPECT_EQ(w.lblMeasurement.Caption(), shown);
  EXPECT_EQ(TestQuestionNumber, 1);
  EXPECT_EQ(answers().size(), 1u);
}

TEST_F(TestRunTest, ASecondTestShowsItsFirstQuestionThreeSecondsAfterTheChooser) {
  startRun(QStringLiteral("106"));
  frmEnglishRulerLevel4& w = home();
  clock.advance(1);
  click(w.cmdCheckMeasurement);
  clock.advance(3000);
  ASSERT_EQ(TestQuestionNumber, 2);
  // The teacher ends it through the time limit's way out: End is disabled, so
  // leave the window, which ends what runs on it.
  w.Hide();
  EXPECT_FALSE(PredefinedTestActive);
  w.Show();
  startRun(QStringLiteral("107"));
  clock.advance(2999);
  EXPECT_EQ(TestQuestionNumber, 0);
  clock.advance(1);
  EXPECT_EQ(TestQuestionNumber, 1);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("4 7/16 "));
}

TEST_F(TestRunTest, ExitDuringATestWarnsTwice) {
  startRun(QStringLiteral("106"));
  frmEnglishRulerLevel4& w = home();
  EXPECT_FALSE(w.cmdExit.isEnabled());
  // The handler itself, as the File menu's Exit reaches it.
  // No at the first question: nothing happens.
  desk.expectMessage(desktop::Answer::No, QStringLiteral("Test Number 106 has not ended.  It is not recomended to exit the system."));
  w.cmdExit_Click();
  desk.verifyDone();
  EXPECT_TRUE(forms::isLoaded<frmEnglishRulerLevel4>());
  // Yes, then No at the close question: the window and the test go on.
  desk.expectMessage(desktop::Answer::Yes);
  desk.expectMessage(desktop::Answer::No, QStringLiteral("Click Yes to exit the system and No to cancel."));
  w.cmdExit_Click();
  desk.verifyDone();
  EXPECT_TRUE(forms::isLoaded<frmEnglishRulerLevel4>());
  EXPECT_TRUE(PredefinedTestActive);
  clock.advance(1);
  EXPECT_EQ(TestQuestionNumber, 1);
  const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].buttons, desktop::Buttons::YesNo);
  EXPECT_EQ(messages[0].icon, desktop::Icon::Question);
  EXPECT_EQ(messages[0].title, QStringLiteral(" Tavorin"));
  // Yes twice: the program ends.
  desk.expectMessage(desktop::Answer::Yes);
  desk.expectMessage(desktop::Answer::Yes);
  w.cmdExit_Click();
  desk.verifyDone();
  EXPECT_EQ(programEnded, 1);
  EXPECT_FALSE(PredefinedTestActive);
  EXPECT_EQ(MainConnection, nullptr);
}

TEST_F(TestRunTest, TheCloseBoxDuringATestAsksOnce) {
  startRun(QStringLiteral("106"));
  frmEnglishRulerLevel4& w = home();
  desk.expectMessage(desktop::Answer::No,
                     QStringLiteral("Test Number 106 has not ended.  It is not recomended to exit the system.  Click "
                                    "Yes to exit the system and No to cancel."));
  w.close();
  desk.verifyDone();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(programEnded, 0);
  desk.expectMessage(desktop::Answer::Yes);
  w.close();
  desk.verifyDone();
  EXPECT_EQ(programEnded, 1);
}

}  // namespace

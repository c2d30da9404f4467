// A test on an architect's scale, driven as a person would: the gate, the
// targets, right and wrong answers with the second try and the answer shown,
// what is stored and counted, "&Next", ending and leaving the test, and the
// database refusing an answer.
#include "scale_fixture.h"

#include "announcements.h"
#include "canvas/screenshot.h"

namespace {

class ScalePracticeTest : public ScaleFixture {
 protected:
  void expectPassword(const QString& password, bool ok = true) {
    desk.expectModal(QStringLiteral("frmInput"), [password, ok](Form& f) {
      auto& prompt = static_cast<frmInput&>(f);
      EXPECT_EQ(prompt.lblCaption.Caption(), QStringLiteral("Please enter the administrator password "));
      QTest::keyClicks(&prompt.txtFields, password);
      click(ok ? prompt.cmdOK : prompt.cmdCancel);
    });
  }

  // Starts a test; the first target is the row k of the scale's table.
  void start(ArchitectScaleWindow& w, int k) {
    if (!AdminVerified && (CurrentLogin == QLatin1String("administrator") || CurrentLogin == QLatin1String("Administrator")))
      expectPassword(QStringLiteral("tarsk"));
    click(w.cmdTest);
    desk.verifyDone();
    ASSERT_EQ(w.cmdTest.Caption(), QStringLiteral("End &Test"));
    nextTarget(w, k);
    clock.advance(1);
  }

  // The next draw of this window picks row k.
  void nextTarget(ArchitectScaleWindow& w, int k) {
    const int n = static_cast<int>(Architect::ScaleTargets(w.row()).size());
    desk.queueRnd({(k - 0.5) / n});
  }

  const Architect::ScaleTarget& target(ArchitectScaleWindow& w, int k) {
    return Architect::ScaleTargets(w.row()).at(static_cast<std::size_t>(k - 1));
  }

  // Moves both markers with the buttons until they stand on (inch, foot).
  void setMarkers(ArchitectScaleWindow& w, int inch, int foot) {
    for (int guard = 0; guard < 400 && w.inchIndex() != inch; ++guard)
      click(w.inchIndex() < inch ? w.cmdNextInchGraduation(0) : w.cmdPreviousInchGraduation(0));
    for (int guard = 0; guard < 400 && w.footIndex() != foot; ++guard) {
      if (w.footIndex() < foot) click(w.cmdNextFootGraduation(0));
      else click(w.cmdPreviousFootGraduation(0));
    }
    ASSERT_EQ(w.inchIndex(), inch);
    ASSERT_EQ(w.footIndex(), foot);
  }

  std::vector<AnswerRow> answers() { return db.answers(); }
  std::pair<qint64, qint64> counters(const QString& login) { return db.counters(login); }

  void loginAs(ArchitectScaleWindow& w, const QString& login) {
    desk.expectInput(login);
    click(w.cmdStudentLogin);
    desk.verifyDone();
  }
};

}  // namespace

TEST_F(ScalePracticeTest, AStudentAnswersRightThenWrongAndRightThenWrongTwice) {
  addStudents(1);
  ArchitectScaleWindow& w = scale(0);  // 1/8
  loginAs(w, QStringLiteral("student1"));

  start(w, 240);  // "39 ft. 10 in.": I 5, F 39
  EXPECT_FALSE(w.lblFootGraduations.isVisible());
  EXPECT_FALSE(w.cmdStudentLogin.isEnabled());
  ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("39 ft. 10 in."));
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
  setMarkers(w, 5, 39);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("39 ft. 10 in.")) << "the target stays while the markers move";
  nextTarget(w, 1);  // "2 in."
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
  EXPECT_EQ(w.lblMeasurement.ForeColor(), ArchitectScaleWindow::kDarkBlue);
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("1"));
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
  clock.advance(3000);
  ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("2 in."));

  // Wrong, then right.
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
  EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("1"));
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("2 in."));
  EXPECT_TRUE(SecondTry);
  setMarkers(w, 1, 0);
  nextTarget(w, 117);  // "19 ft. 4"
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
  EXPECT_FALSE(SecondTry);
  clock.advance(3000);
  ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("19 ft. 4"));

  // Wrong twice: the answer is shown on the scale.
  click(w.cmdCheckMeasurement);
  clock.advance(3000);
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect"));
  nextTarget(w, 7);
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
  EXPECT_EQ(w.inchIndex(), 2);
  EXPECT_EQ(w.footIndex(), 19);
  EXPECT_EQ(redLines(w, QStringLiteral("Inch")), std::vector<int>{2});
  EXPECT_EQ(redLines(w, QStringLiteral("measurement")), std::vector<int>{19});
  EXPECT_EQ(w.picScale.line(QStringLiteral("MeasureLine"), 1).x1(), w.footLineX(19));
  EXPECT_EQ(w.picScale.line(QStringLiteral("MeasureLine"), 0).x1(), w.inchLineX(2));
  EXPECT_FALSE(SecondTry);
  EXPECT_EQ(WrongAnswerStage, 0);
  ASSERT_TRUE(canvas::saveScreenshot(w, screenshotDir() + QStringLiteral("/frmArchRuler_1_8_answer_shown.png")));
  clock.advance(4000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("1 ft. 0 in."));
  EXPECT_EQ(w.footIndex(), 19) << "the markers stay on the last answer";

  const std::vector<AnswerRow> rows = answers();
  ASSERT_EQ(rows.size(), 5u);
  const char* expected[][2] = {{"39 ft. 10 in.", nullptr}, {nullptr, "2 in."},    {"2 in.", nullptr},
                               {nullptr, "19 ft. 4"},      {nullptr, "19 ft. 4"}};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].correct, expected[i][0] ? QString::fromLatin1(expected[i][0]) : QStringLiteral("<null>"));
    EXPECT_EQ(rows[i].wrong, expected[i][1] ? QString::fromLatin1(expected[i][1]) : QStringLiteral("<null>"));
    EXPECT_EQ(rows[i].ruler, QStringLiteral("Architect Scale - 1/8 Inch"));
    EXPECT_EQ(rows[i].login, QStringLiteral("student1"));
    EXPECT_EQ(rows[i].first, QStringLiteral("First1"));
    EXPECT_EQ(rows[i].test, QStringLiteral("<null>"));
    EXPECT_EQ(rows[i].date, QStringLiteral("2026-12-11"));
  }
  EXPECT_EQ(counters(QStringLiteral("student1")), std::make_pair(qint64{2}, qint64{3}));
  EXPECT_EQ(tally(TallyWindow::Architect1_8).TallyCorrect, 2);
  EXPECT_EQ(tally(TallyWindow::Architect1_8).TallyWrong, 3);
}

// A student who cannot see the scale hears each target when it is drawn and
// whether the answer was right; where the markers stand is not said.
TEST_F(ScalePracticeTest, TheTargetsAndTheFeedbackAreSaidAndTheMarkersAreNot) {
  addStudents(1);
  ArchitectScaleWindow& w = scale(0);  // 1/8
  loginAs(w, QStringLiteral("student1"));
  const Announcements announcements;
  start(w, 240);  // "39 ft. 10 in."
  setMarkers(w, 5, 39);
  nextTarget(w, 1);  // "2 in."
  click(w.cmdCheckMeasurement);
  clock.advance(3000);
  click(w.cmdCheckMeasurement);  // the markers are on the old target: wrong
  clock.advance(3000);
  EXPECT_EQ(announcements.said, (QStringList{QStringLiteral("39 ft. 10 in."), QStringLiteral("That is Correct!"),
                                             QStringLiteral("2 in."), QStringLiteral("That is Incorrect, Try Again!"),
                                             QStringLiteral("2 in.")}));
}

TEST_F(ScalePracticeTest, TheAdministratorIsAskedOnceAndTheGateFailsClosed) {
  ArchitectScaleWindow& w = scale(3);  // 1
  // Cancel and an empty password change nothing and show nothing.
  expectPassword(QString(), false);
  click(w.cmdTest);
  expectPassword(QString());
  click(w.cmdTest);
  // A wrong one, or one differing in case, is refused with the message.
  for (const char* wrong : {"wrong", "TARSK"}) {
    expectPassword(QString::fromLatin1(wrong));
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("The password entered is incorrect!"));
    click(w.cmdTest);
  }
  desk.verifyDone();
  EXPECT_EQ(w.cmdTest.Caption(), QStringLiteral("Start &Test"));
  EXPECT_FALSE(AdminVerified);
  // A password that cannot be read refuses too.
  db.connection()->Execute(QStringLiteral("Update TeacherCorner Set Password = Null Where System_Login = ?"),
                           {QStringLiteral("administrator")});
  TeacherCornerRecordset->Requery();
  expectPassword(QStringLiteral("tarsk"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The password entered is incorrect!"));
  click(w.cmdTest);
  TeacherCornerRecordset.reset();
  expectPassword(QStringLiteral("tarsk"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("could not be read"));
  click(w.cmdTest);
  desk.verifyDone();
  EXPECT_EQ(w.cmdTest.Caption(), QStringLiteral("Start &Test"));
  EXPECT_FALSE(AdminVerified);

  // The right one is asked once, for the start and the end alike, on every scale.
  db.connection()->Execute(QStringLiteral("Update TeacherCorner Set Password = ? Where System_Login = ?"),
                           {QStringLiteral("tarsk"), QStringLiteral("administrator")});
  TeacherCornerRecordset = std::make_shared<data::Recordset>();
  TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
  expectPassword(QStringLiteral("tarsk"));
  click(w.cmdTest);
  desk.verifyDone();
  EXPECT_TRUE(AdminVerified);
  EXPECT_EQ(w.cmdTest.Caption(), QStringLiteral("End &Test"));
  click(w.cmdTest);
  EXPECT_EQ(w.cmdTest.Caption(), QStringLiteral("Start &Test"));
  ArchitectScaleWindow& other = scale(6);
  click(other.cmdTest);
  EXPECT_EQ(other.cmdTest.Caption(), QStringLiteral("End &Test"));
  desk.verifyDone();
}

TEST_F(ScalePracticeTest, AStudentIsNeverAsked) {
  addStudents(1);
  ArchitectScaleWindow& w = scale(2);
  loginAs(w, QStringLiteral("student1"));
  click(w.cmdTest);
  EXPECT_EQ(w.cmdTest.Caption(), QStringLiteral("End &Test"));
  click(w.cmdTest);
  EXPECT_EQ(w.cmdTest.Caption(), QStringLiteral("Start &Test"));
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Modal).empty());
}

TEST_F(ScalePracticeTest, EndingATestPutsTheScaleBackAndStopsBothTimers) {
  ArchitectScaleWindow& w = scale(1);  // 1/4
  start(w, 61);                        // "5 ft. 0 in."
  setMarkers(w, 3, 6);
  click(w.cmdCheckMeasurement);        // wrong: the second try is pending
  ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
  click(w.cmdTest);
  EXPECT_EQ(w.cmdTest.Caption(), QStringLiteral("Start &Test"));
  EXPECT_FALSE(TestRunning);
  EXPECT_FALSE(w.Timer1.Enabled());
  EXPECT_FALSE(w.Timer2.Enabled());
  EXPECT_EQ(w.footIndex(), 0);
  EXPECT_EQ(w.inchIndex(), 0);
  EXPECT_TRUE(redLines(w, w.row().footArray).empty());
  EXPECT_TRUE(redLines(w, QStringLiteral("Inch")).empty());
  EXPECT_EQ(w.picScale.line(QStringLiteral("MeasureLine"), 1).x1(), w.row().zeroX);
  EXPECT_EQ(w.picScale.line(QStringLiteral("CadLine")).x2(), w.row().zeroX);
  EXPECT_TRUE(w.lblFootGraduations.isVisible());
  EXPECT_EQ(w.lblFootGraduations.Caption(), QStringLiteral("0"));
  EXPECT_EQ(w.lblInchGraduations.Caption(), QStringLiteral("0"));
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("0 ft. 0 in."));
  EXPECT_TRUE(w.cmdStudentLogin.isEnabled());
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
  clock.advance(10000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("0 ft. 0 in.")) << "no step of the ended test follows";
  // The next test asks its first target afresh.
  start(w, 61);
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
}

TEST_F(ScalePracticeTest, LeavingOrClosingTheWindowEndsItsTestWithoutAsking) {
  const struct {
    const char* how;
    std::function<void(ArchitectScaleWindow&)> leave;
  } ways[] = {
      {"partner", [](ArchitectScaleWindow& w) { w.optFields(1).setValue(true); }},
      {"view item", [](ArchitectScaleWindow& w) { leaveByViewItem(w, "frmArchRuler_1_8"); }},
      {"hidden", [](ArchitectScaleWindow& w) { w.Hide(); }},
      {"closed", [](ArchitectScaleWindow& w) { w.close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    AdminVerified = false;
    ArchitectScaleWindow& w = scale(4);  // 3/8
    start(w, 238);
    click(w.cmdCheckMeasurement);  // wrong: Timer2 armed
    way.leave(w);                  // no password asked
    desk.verifyDone();
    EXPECT_FALSE(TestRunning);
    TargetMeasurementText = QStringLiteral("elsewhere");
    SecondTry = false;
    clock.advance(20000);
    EXPECT_EQ(TargetMeasurementText, QStringLiteral("elsewhere")) << "a hidden window writes no shared state";
    EXPECT_FALSE(SecondTry);
    EXPECT_FALSE(TestRunning);
    if (forms::isLoaded(QStringLiteral("frmArchRuler_3_8"))) {
      EXPECT_EQ(w.cmdTest.Caption(), QStringLiteral("Start &Test"));
      w.Unload();
    }
  }
}

TEST_F(ScalePracticeTest, NextDrawsAFreshTargetDuringATestOnly) {
  for (int n : {0, 1, 2, 3, 7}) {
    ArchitectScaleWindow& w = scale(n);
    SCOPED_TRACE(w.formName().toStdString());
    AdminVerified = true;
    nextTarget(w, 1);
    click(w.cmdTest);
    clock.advance(1);
    ASSERT_TRUE(w.cmdNextMeasurement.isEnabled());
    click(w.cmdCheckMeasurement);  // wrong: a retry is pending
    nextTarget(w, 2);
    click(w.cmdNextMeasurement);
    clock.advance(1);
    EXPECT_EQ(w.lblMeasurement.Caption(), target(w, 2).text);
    EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
    EXPECT_FALSE(SecondTry);
    EXPECT_EQ(WrongAnswerStage, 0);
    clock.advance(5000);
    EXPECT_EQ(w.lblMeasurement.Caption(), target(w, 2).text) << "the old retry does not follow";
    click(w.cmdCheckMeasurement);  // wrong: the new target's own first miss
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
    click(w.cmdTest);
    // Outside a test "&Next" shows nothing.
    ASSERT_TRUE(w.cmdNextMeasurement.isEnabled());
    click(w.cmdNextMeasurement);
    clock.advance(10);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("0 ft. 0 in."));
    EXPECT_FALSE(TestRunning);
  }
}

TEST_F(ScalePracticeTest, NextFollowsTheAccountsSettingAtTheStartAndTheEnd) {
  addStudents(1);
  db.connection()->Execute(QStringLiteral("Update TeacherCorner Set Disable_Next_Button = 1 Where System_Login = ?"),
                           {QStringLiteral("student1")});
  TeacherCornerRecordset->Requery();
  ArchitectScaleWindow& w = scale(0);
  loginAs(w, QStringLiteral("student1"));
  click(w.cmdTest);
  EXPECT_FALSE(w.cmdNextMeasurement.isEnabled());
  click(w.cmdTest);
  EXPECT_FALSE(w.cmdNextMeasurement.isEnabled());
  loginAs(w, QStringLiteral("administrator"));
  AdminVerified = true;
  click(w.cmdTest);
  EXPECT_TRUE(w.cmdNextMeasurement.isEnabled());
  click(w.cmdTest);
  EXPECT_TRUE(w.cmdNextMeasurement.isEnabled());
}

TEST_F(ScalePracticeTest, CheckWaitsForADrawnTarget) {
  ArchitectScaleWindow& w = scale(2);
  AdminVerified = true;
  click(w.cmdTest);
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled()) << "nothing to judge before the first draw";
  nextTarget(w, 25);
  clock.advance(1);
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
  EXPECT_TRUE(answers().empty());
}

// Markers never moved stand on Zero and read 0 ft. 0 in., which no target of
// any scale is: a check then is wrong, stored and counted as wrong. Zero is a
// reading all the same: the first target of each scale, in inches only, is
// answered with the inch marker moved and the foot marker left on Zero.
TEST_F(ScalePracticeTest, MarkersNeverMovedAnswerNoTargetOfAnyScale) {
  for (int n = 0; n < architect::kScaleCount; ++n) {
    ArchitectScaleWindow& w = scale(n);
    SCOPED_TRACE(w.row().formName);
    for (const Architect::ScaleTarget& t : Architect::ScaleTargets(w.row()))
      ASSERT_FALSE(t.inch == 0 && t.foot == 0) << t.text.toStdString();
    const Architect::ScaleTarget& first = target(w, 1);
    ASSERT_EQ(first.inch, 1);
    ASSERT_EQ(first.foot, 0);
    start(w, 1);
    ASSERT_EQ(w.inchIndex(), 0);
    ASSERT_EQ(w.footIndex(), 0);
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
    clock.advance(3000);
    ASSERT_EQ(w.lblMeasurement.Caption(), first.text);
    click(w.cmdNextInchGraduation(0));
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
    click(w.cmdTest);
    ASSERT_EQ(w.cmdTest.Caption(), QStringLiteral("Start &Test"));

    const std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), 2u * static_cast<std::size_t>(n + 1));
    const AnswerRow& wrong = rows[rows.size() - 2];
    EXPECT_EQ(wrong.wrong, first.text);
    EXPECT_EQ(wrong.correct, QStringLiteral("<null>"));
    EXPECT_EQ(rows.back().correct, first.text);
    EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(qint64(n + 1), qint64(n + 1)));
  }
}

// A press that moves nothing is no answer. On every scale, the answer shown
// on the first target (one inch graduation, the foot marker on Zero) and the
// same target drawn again: the foot "<" places the foot marker on Zero where
// it already stands, and Check is wrong, one wrong row; the inch marker moved
// away and back makes it right.
TEST_F(ScalePracticeTest, APressThatMovesNothingIsNoAnswer) {
  for (int n = 0; n < architect::kScaleCount; ++n) {
    ArchitectScaleWindow& w = scale(n);
    SCOPED_TRACE(w.row().formName);
    const std::size_t before = answers().size();
    start(w, 1);
    const QString text = w.lblMeasurement.Caption();
    for (int i = 0; i < 2; ++i) {
      click(w.cmdCheckMeasurement);
      clock.advance(3000);
    }
    ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
    nextTarget(w, 1);
    clock.advance(4000);
    ASSERT_EQ(w.lblMeasurement.Caption(), text);
    ASSERT_EQ(w.footIndex(), 0);
    const PracticeWindow::MarkerSpot shown = w.markerSpot();
    click(w.cmdPreviousFootGraduation(0));
    ASSERT_TRUE(w.markerSpot() == shown);
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
    std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), before + 3);
    EXPECT_EQ(rows.back().wrong, text);
    EXPECT_EQ(rows.back().correct, QStringLiteral("<null>"));
    clock.advance(3000);
    click(w.cmdNextInchGraduation(0));
    click(w.cmdPreviousInchGraduation(0));
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
    click(w.cmdTest);
  }
}

// Ending a test during its second try leaves Check disabled until the next
// test has drawn its first target.
TEST_F(ScalePracticeTest, EndingDuringTheSecondTryLeavesCheckDisabled) {
  ArchitectScaleWindow& w = scale(4);
  start(w, 3);
  click(w.cmdCheckMeasurement);
  clock.advance(3000);
  ASSERT_TRUE(w.cmdCheckMeasurement.isEnabled()) << "the second try is offered";
  click(w.cmdTest);
  EXPECT_TRUE(w.cmdCheckMeasurement.isVisible());
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
  click(w.cmdTest);
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled()) << "no target yet";
  nextTarget(w, 3);
  clock.advance(1);
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
  EXPECT_EQ(answers().size(), 1u);
}

TEST_F(ScalePracticeTest, ComingBackToTheWindowDuringItsTestKeepsTheTarget) {
  ArchitectScaleWindow& w = scale(3);
  start(w, 96);  // "1 ft. 12 in.": I 48, F 2
  // A modal window of the program closing over it activates it again.
  w.Form_Activate();
  EXPECT_TRUE(TestRunning);
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("0"));
  click(w.cmdNextInchGraduation(1));
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("1 ft. 12 in.")) << "the reading does not replace the target";
  setMarkers(w, 48, 2);
  click(w.cmdCheckMeasurement);
  ASSERT_EQ(answers().size(), 1u);
  EXPECT_EQ(answers()[0].correct, QStringLiteral("1 ft. 12 in."));
}

TEST_F(ScalePracticeTest, TwoFeetNoInchesDoNotAnswerOneFootTwelveInches) {
  ArchitectScaleWindow& w = scale(3);
  start(w, 96);
  setMarkers(w, 0, 4);
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
}

TEST_F(ScalePracticeTest, ARefusedAnswerIsNeitherStoredNorCountedAndCanBeCheckedAgain) {
  ArchitectScaleWindow& w = scale(5);  // 3/4
  start(w, 26);                        // "1 ft .5 in."
  setMarkers(w, 1, 2);
  // A login without an account.
  CurrentLogin = QStringLiteral("ghost");
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("This answer was not recorded"));
  desk.expectInput(QStringLiteral("administrator"));  // asked to log in again
  click(w.cmdCheckMeasurement);
  desk.verifyDone();
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("1 ft .5 in."));
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("0"));
  EXPECT_FALSE(w.Timer1.Enabled());
  EXPECT_FALSE(w.Timer2.Enabled());
  // A database that refuses to write.
  CurrentLogin = QStringLiteral("administrator");
  db.connection()->Execute(QStringLiteral(
      "Create Trigger no_answers Before Insert On StudentData Begin Select Raise(Abort, 'read-only'); End"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The answer could not be recorded"));
  click(w.cmdCheckMeasurement);
  desk.verifyDone();
  EXPECT_TRUE(answers().empty());
  EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(qint64{0}, qint64{0}));
  EXPECT_EQ(tally(TallyWindow::Architect3_4).TallyCorrect, 0);
  // Once the database takes it again, the same check goes through.
  db.connection()->Execute(QStringLiteral("Drop Trigger no_answers"));
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
  EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(qint64{1}, qint64{0}));
}

TEST_F(ScalePracticeTest, TheThreeInchAndTheThreeThirtySecondScalesRunToTheShownAnswer) {
  const struct {
    int position;
    int k;
    const char* text;
    int inch, foot;
    const char* footArray;
  } runs[] = {{7, 191, "1 ft. 11.875 in.", 95, 2, "measurement"}, {8, 117, "19 ft. 4", 2, 19, "Measurement"},
              {6, 96, "1 ft. 12 in.", 48, 1, "measurement"}};
  for (const auto& r : runs) {
    ArchitectScaleWindow& w = scale(r.position);
    SCOPED_TRACE(w.formName().toStdString());
    start(w, r.k);
    ASSERT_EQ(w.lblMeasurement.Caption(), QString::fromLatin1(r.text));
    click(w.cmdCheckMeasurement);
    clock.advance(3000);
    click(w.cmdCheckMeasurement);
    clock.advance(3000);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
    EXPECT_EQ(redLines(w, QString::fromLatin1(r.footArray)), std::vector<int>{r.foot});
    EXPECT_EQ(redLines(w, QStringLiteral("Inch")), std::vector<int>{r.inch});
    EXPECT_EQ(w.footIndex(), r.foot);
    EXPECT_EQ(w.inchIndex(), r.inch);
    if (r.position == 7) {
      EXPECT_FALSE(w.cmdNextFootGraduation(1).isEnabled());
      EXPECT_FALSE(w.cmdPreviousFootGraduation(1).isEnabled());
      ASSERT_TRUE(canvas::saveScreenshot(w, screenshotDir() + QStringLiteral("/frmArchRuler_3_answer_shown.png")));
    }
    click(w.cmdTest);
    EXPECT_FALSE(w.cmdNextFootGraduation(1).isEnabled() && r.position == 7);
  }
  const std::vector<AnswerRow> rows = answers();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].ruler, QStringLiteral("Architect Scale - 3 Inch"));
  EXPECT_EQ(rows[2].ruler, QStringLiteral("Architect Scale - 3/32 Inch"));
  EXPECT_EQ(rows[4].ruler, QStringLiteral("Architect Scale - 1 1/2 Inch"));
  EXPECT_EQ(rows[4].wrong, QStringLiteral("1 ft. 12 in."));
  EXPECT_EQ(rows[0].first, QStringLiteral("administrator"));
  EXPECT_EQ(rows[0].last, QString());
}

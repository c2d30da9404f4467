// Practice runs on the metric rulers: the "&Test" gate, targets from the
// level's table, the check with its stored row and counter, the retry, the
// correct graduation shown, "&Next" and "&End", and what leaving the window
// does to a run.
#include "metric_fixture.h"

#include "data/install.h"
#include "tests/rulers/practice/log_in_on.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

const QString kTryAgain = QStringLiteral("That is Incorrect, Try Again!");
const QString kIncorrect = QStringLiteral("That is Incorrect");
const QString kCorrect = QStringLiteral("That is Correct!");
const QString kShowCorrect = QStringLiteral("Correct Measurement!");

struct Row {
  QString first, last, login, correct, wrong, ruler;
};

class MetricPractice : public MetricFixture {
 protected:
  // The next target drawn is entry `entry` (1-based) of a table of n entries.
  void nextEntry(int entry, int n) { desk.queueRnd({(entry - 0.5) / n}); }
  // Level 3's table: four entries per graduation g (1..150 mm), mm, cm, dm, m.
  void nextLevel3Target(int graduation, int unit) { nextEntry(4 * (graduation + 1) - 3 + unit, 600); }

  void expectPassword(const QString& password, bool ok = true) {
    desk.expectModal(QStringLiteral("frmInput"), [password, ok](Form& f) {
      auto& prompt = static_cast<frmInput&>(f);
      QTest::keyClicks(&prompt.txtFields, password);
      click(ok ? prompt.cmdOK : prompt.cmdCancel);
    });
  }

  // "&Test" with the gate passed, and the first target drawn.
  void startRun(MetricRulerWindow& w) {
    if (!AdminVerified && (CurrentLogin == QLatin1String("administrator") || CurrentLogin == QLatin1String("Administrator")))
      expectPassword(QStringLiteral("tarsk"));
    click(w.cmdAnswer);
    desk.verifyDone();
    clock.advance(1);
  }

  static bool running(const MetricRulerWindow& w) {
    return w.cmdEnd.isVisible() && w.lblMeasurement.isVisible() && !w.cmdAnswer.isEnabled();
  }

  std::vector<Row> rows() {
    std::vector<Row> out;
    const auto r = db.connection()->Query(QStringLiteral(
        "Select First_Name, Last_Name, System_Login, Correct_Measurement, Wrong_Measurement, Ruler From StudentData "
        "Order By ID"));
    for (const auto& row : r.rows) {
      Row a;
      QString* fields[] = {&a.first, &a.last, &a.login, &a.correct, &a.wrong, &a.ruler};
      for (std::size_t i = 0; i < 6; ++i) *fields[i] = row[i].isNull() ? QStringLiteral("<null>") : row[i].toText();
      out.push_back(a);
    }
    return out;
  }

  std::pair<qint64, qint64> counters(const QString& login) {
    const auto r = db.connection()->Query(
        QStringLiteral("Select Correct, Wrong From TeacherCorner Where System_Login = ?"), {login});
    if (r.rows.empty()) return {-1, -1};
    return {r.rows[0][0].toInt64(), r.rows[0][1].toInt64()};
  }
};

}  // namespace

// ---- The gate ---------------------------------------------------------------------

TEST_F(MetricPractice, TheTestGateAsksTheAdministratorOnceAndStudentsNever) {
  const struct {
    const char* login;
    bool verified;
    std::optional<QString> typed;  // nothing: no prompt expected; "": OK on an empty box
    bool cancel;
    bool starts;
    bool message;
  } cases[] = {
      {"administrator", false, QStringLiteral("tarsk"), false, true, false},
      {"administrator", false, QStringLiteral("Tarsk"), false, false, true},
      {"administrator", false, QString(), false, false, false},
      {"administrator", false, QStringLiteral("tarsk"), true, false, false},
      {"administrator", true, std::nullopt, false, true, false},
      {"Administrator", false, QStringLiteral("tarsk"), false, true, false},
      {"student1", false, std::nullopt, false, true, false},
  };
  db.addAccounts(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.login << " typed " << (c.typed ? c.typed->toStdString() : "-"));
    MetricRulerWindow& w = window(3);
    CurrentLogin = QString::fromLatin1(c.login);
    AdminVerified = c.verified;
    if (c.typed) expectPassword(*c.typed, !c.cancel);
    if (c.message) desk.expectMessage(desktop::Answer::OK, QStringLiteral("The password entered is incorrect!"));
    click(w.cmdAnswer);
    desk.verifyDone();
    EXPECT_EQ(running(w), c.starts);
    EXPECT_EQ(TestRunning, c.starts) << "the run flag holds after the prompt activated the window again";
    clock.advance(1);
    EXPECT_EQ(w.cmdCheckMeasurement.isEnabled() && w.cmdCheckMeasurement.isVisible(), c.starts);
    if (c.message) {
      const auto msg = desk.calls(ScriptedDesktop::Kind::Message).back();
      EXPECT_EQ(msg.title, QStringLiteral(" Tavorin - Administrator Login"));
    }
    click(w.cmdEnd);
    EXPECT_FALSE(running(w));
    desk.clearCalls();
  }
}

TEST_F(MetricPractice, APasswordThatCannotBeReadRefuses) {
  MetricRulerWindow& w = window(1);
  TeacherCornerRecordset.reset();
  expectPassword(QStringLiteral("tarsk"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("could not be read"));
  click(w.cmdAnswer);
  desk.verifyDone();
  EXPECT_FALSE(running(w));
  EXPECT_FALSE(AdminVerified);
}

// ---- A run's cycle ----------------------------------------------------------------

TEST_F(MetricPractice, ARunAsksChecksRetriesAndShowsTheCorrectGraduation) {
  MetricRulerWindow& w = window(3);
  nextLevel3Target(146, 1);
  startRun(w);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("14.7 cm "));
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC00000u);
  EXPECT_EQ(TargetMeasurementIndex, 146);
  w.optMeasurement.forEach([](int k, OptionButton& o) { EXPECT_FALSE(o.isVisible()) << k; });
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));

  // Moves during a run read nothing out.
  moveTo(w, 146);
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), kCorrect);
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC000u);
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("1"));
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
  EXPECT_EQ(TargetMeasurementIndex, -1);

  // The next target 3000 ms later; two wrong answers, the retry between them.
  nextLevel3Target(9, 3);
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("0.01 m "));
  ASSERT_TRUE(w.cmdCheckMeasurement.isEnabled());
  click(w.cmdCheckMeasurement);  // the pointer is still on 14.7 cm
  EXPECT_EQ(w.lblMeasurement.Caption(), kTryAgain);
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC0u);
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("0.01 m "));
  EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC000u);
  EXPECT_TRUE(SecondTry);
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), kIncorrect);
  EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("2"));
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), kShowCorrect);
  // The correct graduation is the pointer now, its stored position included.
  EXPECT_EQ(pointer(w), 9);
  EXPECT_EQ(redLines(w), 1);
  EXPECT_EQ(w.state().PointerIndex, 9);
  EXPECT_EQ(w.picRuler.line(QStringLiteral("MeasureLine"), 1).x1(), w.picRuler.line(QStringLiteral("MetricLine"), 9).x1());
  EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
  ASSERT_TRUE(canvas::saveScreenshot(w, screenshotDir() + QStringLiteral("/metric_level3_reveal.png")));
  nextLevel3Target(9, 0);
  clock.advance(4000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("10 mm "));
  EXPECT_FALSE(SecondTry);
  // The graduation shown is the program's answer, not the student's: checked
  // without a move it is wrong; the student's own move onto it is right.
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), kTryAgain);
  clock.advance(3000);
  click(w.cmdNextmm);
  click(w.cmdPrevmm);
  ASSERT_EQ(pointer(w), 9);
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), kCorrect);

  const std::vector<Row> r = rows();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].correct, QStringLiteral("14.7 cm "));
  EXPECT_EQ(r[0].ruler, QStringLiteral("Metric Ruler - Level3"));
  EXPECT_EQ(r[0].first, QStringLiteral("administrator"));
  EXPECT_EQ(r[1].wrong, QStringLiteral("0.01 m "));
  EXPECT_EQ(r[2].wrong, QStringLiteral("0.01 m "));
  EXPECT_EQ(r[3].wrong, QStringLiteral("10 mm "));
  EXPECT_EQ(r[4].correct, QStringLiteral("10 mm "));
  EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(qint64(2), qint64(3)));
}

// Levels 1 and 2 judge the graduation of their stored millimetres and keep
// their run in a flag of their own.
TEST_F(MetricPractice, TheFifteenCentimetreRulersJudgeTheirOwnGraduations) {
  const struct {
    int level, entry, n, line;
    QString text;
  } cases[] = {{1, 7, 15, 6, "7 cm "}, {2, 5, 30, 4, "2.5 cm "}, {2, 30, 30, 29, "15 cm "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    MetricRulerWindow& w = window(c.level);
    nextEntry(c.entry, c.n);
    startRun(w);
    EXPECT_FALSE(TestRunning);
    EXPECT_TRUE(w.state().LevelTestRunning);
    EXPECT_EQ(w.lblMeasurement.Caption(), c.text);
    moveTo(w, c.line);
    EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), kCorrect);
    click(w.cmdEnd);
    EXPECT_FALSE(w.state().LevelTestRunning);
    EXPECT_EQ(rows().back().ruler, QString::fromLatin1(w.level().rulerName));
    EXPECT_EQ(rows().back().correct, c.text);
  }
}

// With the pointer on the zero mark no graduation is marked: the answer is wrong,
// whatever position the pointer last held, and the retry leaves it at zero.
TEST_F(MetricPractice, AnAnswerAtTheZeroMarkIsWrong) {
  MetricRulerWindow& w = window(3);
  nextLevel3Target(0, 1);  // "0.1 cm ": graduation 0, the stored position of a new window
  startRun(w);
  ASSERT_EQ(w.state().PointerIndex, 0);
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), kTryAgain);
  clock.advance(3000);
  EXPECT_TRUE(w.state().PointerAtZero);
  click(w.cmdNextmm);
  EXPECT_EQ(pointer(w), 0) << "the buttons still find the pointer at zero";
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), kCorrect);
}

// The correct graduation always lies in the first 15 cm: with 85-100 cm shown,
// the stick goes back to 0-15 cm to show it.
TEST_F(MetricPractice, TheCorrectGraduationIsShownOnTheStretchThatHoldsIt) {
  MetricRulerWindow& w = window(3);
  nextLevel3Target(120, 2);
  startRun(w);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("1.21 dm "));
  moveTo(w, 930);
  click(w.cmdCheckMeasurement);
  clock.advance(3000);
  click(w.cmdCheckMeasurement);
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), kShowCorrect);
  EXPECT_EQ(w.shownStretch(), 0);
  EXPECT_EQ(pointer(w), 120);
  EXPECT_TRUE(w.picRuler.line(QStringLiteral("MetricLine"), 120).visible());
  EXPECT_FALSE(w.picRuler.line(QStringLiteral("MetricLine"), 930).visible());
}

// A press that moves nothing is no answer, and neither is another student's
// move. On each level, the correct graduation shown on the end of the ruler's
// first stretch (15 cm) and the next target there again: ">" and ">>" leave the
// pointer where the program put it, and Check is wrong, one wrong row; moved
// away and back it is right. A student who logs in on a window another student
// moved onto the target, and checks without a move, is wrong, one wrong row.
TEST_F(MetricPractice, APressThatMovesNothingOrAnotherStudentsMoveIsNoAnswer) {
  const struct {
    int level;
    double draw;  // the draw of "15 cm" in the level's table
  } levels[] = {{1, 14.5 / 15}, {2, 29.5 / 30}, {3, 596.5 / 600}};
  db.addAccounts(2);
  TeacherCornerRecordset->Requery();
  for (const auto& l : levels) {
    SCOPED_TRACE(l.level);
    desk.setDefaultRnd(l.draw);
    MetricRulerWindow& w = window(l.level);
    const int end = w.level().stretches.front().last;
    for (QAbstractButton* press : {static_cast<QAbstractButton*>(&w.cmdNextmm), static_cast<QAbstractButton*>(w.cmdNextcm.get())}) {
      if (!press) continue;
      SCOPED_TRACE(press->objectName().toStdString());
      execute(QStringLiteral("Delete From StudentData"));
      moveTo(w, -1);
      startRun(w);
      ASSERT_EQ(TargetMeasurementIndex, end);
      for (int i = 0; i < 2; ++i) {
        click(w.cmdCheckMeasurement);
        clock.advance(3000);
      }
      ASSERT_EQ(w.lblMeasurement.Caption(), kShowCorrect);
      clock.advance(4000);
      ASSERT_EQ(TargetMeasurementIndex, end);
      click(*press);
      ASSERT_EQ(pointer(w), end);
      click(w.cmdCheckMeasurement);
      EXPECT_EQ(w.lblMeasurement.Caption(), kTryAgain);
      ASSERT_EQ(rows().size(), 3u);
      EXPECT_EQ(rows()[2].correct, QStringLiteral("<null>"));
      clock.advance(3000);
      click(w.cmdPrevmm);
      click(w.cmdNextmm);
      click(w.cmdCheckMeasurement);
      EXPECT_EQ(w.lblMeasurement.Caption(), kCorrect);
      EXPECT_EQ(rows().size(), 4u);
      click(w.cmdEnd);
    }

    // Student 1 moves onto the target and ends; student 2 logs in on the same window.
    execute(QStringLiteral("Delete From StudentData"));
    const auto logIn = [&](const char* login) { LogInOn(desk, w, QString::fromLatin1(login)); };
    logIn("student1");
    startRun(w);
    moveTo(w, end - 1);
    moveTo(w, end);
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), kCorrect);
    click(w.cmdEnd);
    logIn("student2");
    startRun(w);
    ASSERT_EQ(pointer(w), end) << "where student 1 left it";
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), kTryAgain);
    const std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].login, QStringLiteral("student2"));
    EXPECT_EQ(r[1].correct, QStringLiteral("<null>"));
    click(w.cmdEnd);
    logIn("administrator");
  }
}

// ---- Next, End, leaving ------------------------------------------------------------

TEST_F(MetricPractice, NextDrawsAFreshTargetThatCanBeCheckedAtOnce) {
  const struct {
    const char* when;
    int wrongAnswers;  // before "&Next": 0 after a correct answer
  } cases[] = {{"after a correct answer", 0}, {"in the retry pause", 1}, {"in the second try", 2},
               {"in the answer pause", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    MetricRulerWindow& w = window(1);
    nextEntry(5, 15);
    startRun(w);
    if (c.wrongAnswers == 0) {
      moveTo(w, 4);
      click(w.cmdCheckMeasurement);
    } else {
      moveTo(w, 0);
      click(w.cmdCheckMeasurement);
      if (c.wrongAnswers >= 2) clock.advance(3000);
      if (c.wrongAnswers >= 3) click(w.cmdCheckMeasurement);
    }
    nextEntry(9, 15);
    click(w.cmdNextFact);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("9 cm "));
    EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
    EXPECT_FALSE(SecondTry);
    EXPECT_EQ(WrongAnswerStage, 0);
    clock.advance(10000);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("9 cm ")) << "nothing of the old target follows";
    // The new target's first wrong answer gets its retry.
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), kTryAgain);
    click(w.cmdEnd);
  }
}

TEST_F(MetricPractice, EndingInTheSecondTryStartsTheNextRunAfresh) {
  MetricRulerWindow& w = window(2);
  nextEntry(4, 30);
  startRun(w);
  moveTo(w, 0);
  click(w.cmdCheckMeasurement);
  clock.advance(3000);
  ASSERT_TRUE(SecondTry);
  click(w.cmdEnd);
  EXPECT_FALSE(w.Timer1.Enabled());
  EXPECT_FALSE(w.Timer2.Enabled());
  w.optMeasurement.forEach([](int k, OptionButton& o) { EXPECT_TRUE(o.isVisible()) << k; });
  nextEntry(6, 30);
  startRun(w);
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), kTryAgain);
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("3 cm ")) << "a retry, not the answer";
}

// The units page and the prompt bring the window back active: a run going on
// stays on, and nothing of it fires once the window is left.
TEST_F(MetricPractice, ARunSurvivesTheUnitsPageAndEndsWhenTheWindowIsLeft) {
  MetricRulerWindow& w = window(3);
  nextLevel3Target(50, 0);
  startRun(w);
  moveTo(w, 3);
  click(w.cmdCheckMeasurement);
  desk.expectModal(QStringLiteral("frmMetricUnits"), [](Form& f) { click(static_cast<frmMetricUnits&>(f).cmdExit); });
  click(w.cmdHelp);
  desk.verifyDone();
  EXPECT_TRUE(TestRunning);
  EXPECT_TRUE(running(w));
  EXPECT_EQ(TargetMeasurementText, QStringLiteral("51 mm "));
  clock.advance(3000);
  EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("51 mm ")) << "the retry shows the target again";
  click(w.cmdNextmm);
  EXPECT_EQ(w.lblTry.Caption(), QStringLiteral("Ruler Navigation"));

  // "&View English Ruler" ends the run first; the hidden window fires nothing.
  click(w.cmdEnglishRuler);
  EXPECT_FALSE(running(w));
  EXPECT_FALSE(TestRunning);
  w.Hide();
  const QString before = TargetMeasurementText;
  clock.advance(10000);
  EXPECT_EQ(TargetMeasurementText, before);
  EXPECT_EQ(rows().size(), 1u);
  // The menu's end-the-run hook is safe in any state.
  w.cmdEnd_Click();
  w.cmdEnd_Click();
  EXPECT_FALSE(running(w));
}

TEST_F(MetricPractice, AStudentWhoseNextIsDisabledCannotSkip) {
  db.addAccounts(1);
  execute(QStringLiteral("Update TeacherCorner Set Disable_Next_Button = 1 Where System_Login = 'student1'"));
  TeacherCornerRecordset->Requery();
  TeacherCornerRecordset->MoveLast();
  CurrentLogin = QStringLiteral("student1");
  MetricRulerWindow& w = window(1);
  startRun(w);
  EXPECT_TRUE(w.cmdNextFact.isVisible());
  EXPECT_FALSE(w.cmdNextFact.isEnabled());
}

// ---- What is stored ----------------------------------------------------------------

// Runs as the administrator and as a student, read back with the stock tool.
TEST_F(MetricPractice, AnswersAreStoredAndReadBackWithTheDatabaseTool) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
  db.addAccounts(1);
  execute(QStringLiteral("Update TeacherCorner Set First_Name = ?, Last_Name = ? Where System_Login = 'student1'"),
          {QStringLiteral("Ann'e %_"), QStringLiteral("Żółć ") + QString(195, QLatin1Char('x'))});
  for (const char* login : {"administrator", "student1"}) {
    CurrentLogin = QString::fromLatin1(login);
    MetricRulerWindow& w = window(3);
    nextLevel3Target(146, 1);
    startRun(w);
    moveTo(w, 146);
    click(w.cmdCheckMeasurement);
    click(w.cmdEnd);
    w.Hide();
  }
  EXPECT_EQ(counters(QStringLiteral("administrator")).first, 1);
  EXPECT_EQ(counters(QStringLiteral("student1")).first, 1);
  const std::vector<Row> r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].first, QStringLiteral("Ann'e %_"));
  EXPECT_EQ(r[1].last, QStringLiteral("Żółć ") + QString(195, QLatin1Char('x'))) << "200 characters, stored exactly";
  if (tool.isEmpty()) GTEST_SKIP() << "the sqlcipher tool is not installed";
  db.connection()->Close();
  QProcess p;
  p.start(tool, {db.databasePath()});
  p.write(QByteArray("PRAGMA key='") + setup::DatabasePassword +
          "';\n.separator |\nSELECT System_Login, '[' || Correct_Measurement || ']', Ruler FROM StudentData ORDER BY ID;\n"
          "SELECT System_Login, Correct FROM TeacherCorner WHERE Correct > 0 ORDER BY ID;\n");
  p.closeWriteChannel();
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(out.contains(QStringLiteral("administrator|[14.7 cm ]|Metric Ruler - Level3"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("student1|[14.7 cm ]|Metric Ruler - Level3"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("student1|1"))) << out.toStdString();
}

TEST_F(MetricPractice, ACheckThatCannotBeStoredLeavesTheTallyAndCanBeRepeated) {
  MetricRulerWindow& w = window(1);
  nextEntry(3, 15);
  startRun(w);
  moveTo(w, 2);
  execute(QStringLiteral("Update TeacherCorner Set Correct = Null Where System_Login = 'administrator'"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The answer could not be recorded"));
  click(w.cmdCheckMeasurement);
  desk.verifyDone();
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("0"));
  EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
  execute(QStringLiteral("Update TeacherCorner Set Correct = 0 Where System_Login = 'administrator'"));
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblMeasurement.Caption(), kCorrect);
  EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("1"));
  EXPECT_EQ(rows().size(), 1u);
}

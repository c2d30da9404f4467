// Grading: the percentage and its rounding, the bands, the account row and
// the Teacher Corner's labels, the report's globals, the pass over every
// account, and what happens with a broken scale, odd counters and failed saves.
#include "grading_fixture.h"
#include "teacher/cls_function.h"
#include "core/database_messages.h"
#include "teacher/frm_student_body.h"

#include <QAbstractItemModel>

#include <QString>

namespace {

// One grading: the scale, the two counts, and the letter and text it gives.
struct GradeCase {
  const char* what;
  Scale scale;
  data::Value correct, wrong;
  const char* letter;
  const char* percentText;
};

TEST(WholePercent, RatioRoundedHalfUpOnFifteenDigitsThenTimesHundred) {
  struct Case {
    std::int64_t correct, total;
    int percent;
  };
  const Case cases[] = {
      {2, 3, 67},    {1, 8, 13},   {3, 3, 100},  {0, 5, 0},     {57, 200, 29},  // 0.285 is 0.28499.. as a double
      {57, 100, 57}, {7, 100, 7},  {14, 100, 14}, {28, 100, 28}, {29, 100, 29}, {55, 100, 55}, {56, 100, 56},
      {58, 100, 58}, {1, 200, 1},  {1, 201, 0},  {199, 200, 100}, {40000, 40001, 100}, {66667, 100000, 67},
      {1, 1000000, 0}, {2147483647, 4294967294, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.correct << " of " << c.total);
    EXPECT_EQ(grading::WholePercent(c.correct, c.total), c.percent);
  }
  EXPECT_EQ(grading::PercentText(57), QStringLiteral("57%"));
}

TEST(GradeLetter, BandsTriedFromFToAWithBothBoundsIn) {
  const std::array<std::int16_t, 10> standard = {100, 90, 89, 80, 79, 70, 69, 60, 59, 0};
  const std::array<std::int16_t, 10> overlap = {100, 90, 89, 80, 79, 70, 75, 60, 59, 0};   // D 60-75 over C 70-79
  const std::array<std::int16_t, 10> gapped = {95, 90, 89, 80, 79, 70, 69, 57, 55, 0};     // 56 in no band, A ends at 95
  struct Case {
    const std::array<std::int16_t, 10>& scale;
    int percent;
    const char* letter;
  };
  const Case cases[] = {{standard, 0, "F"},  {standard, 59, "F"}, {standard, 60, "D"}, {standard, 79, "C"},
                        {standard, 90, "A"}, {standard, 100, "A"}, {overlap, 72, "D"}, {overlap, 76, "C"},
                        {gapped, 56, ""},    {gapped, 57, "D"},   {gapped, 96, ""},    {standard, 101, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(grading::GradeLetter(c.percent, c.scale), QString::fromLatin1(c.letter));
  }
}

TEST_F(GradingTest, TeacherCornerGradeWritesTheRowAndShowsTheLabels) {
  const Scale overlap = {100, 90, 89, 80, 79, 70, 75, 60, 59, 0};
  const Scale dFrom57 = {100, 90, 89, 80, 79, 70, 69, 57, 56, 0};
  const Scale gap = {100, 90, 89, 80, 79, 70, 69, 60, 55, 0};
  const Scale aTo95 = {95, 90, 89, 80, 79, 70, 69, 60, 59, 0};
  const GradeCase cases[] = {
      {"2 right 1 wrong", kDefaultScale, 2, 1, "D", "67%"},
      {"1 right 7 wrong: a half rounded up", kDefaultScale, 1, 7, "F", "13%"},
      {"3 right", kDefaultScale, 3, 0, "A", "100%"},
      {"5 wrong: 0 lies in F", kDefaultScale, 0, 5, "F", "0%"},
      {"40,000 right", kDefaultScale, 40000, 0, "A", "100%"},
      {"overlap: D 60-75 before C 70-79", overlap, 72, 28, "D", "72%"},
      {"57 of 100 is 57 and a D from 57", dFrom57, 57, 43, "D", "57%"},
      {"57 of 100 in the gap 56-59", gap, 57, 43, "", "57%"},
      {"above the A upper bound", aTo95, 100, 0, "", "100%"},
      {"a counter holding no value counts none", kDefaultScale, data::Value(), 4, "F", "0%"},
      {"a counter holding text counts none", kDefaultScale, 9, "lots", "A", "100%"},
      {"a counter beyond 32 bits stops at the limit", kDefaultScale, 5000000000LL, 0, "A", "100%"},
  };
  frmTeacherCorner& tc = teacherCorner();
  clsFunction grader;
  for (const GradeCase& c : cases) {
    SCOPED_TRACE(c.what);
    setScale(c.scale, true);
    setCounts(QStringLiteral("student2"), c.correct, c.wrong);
    setGrade(QStringLiteral("student2"), QStringLiteral("X"), QStringLiteral("old"));
    // The labels show another account's grade first: it must never stay.
    tc.lblGrade.setCaption(QStringLiteral("B"));
    tc.lblPercentage.setCaption(QStringLiteral("85%"));
    goTo(QStringLiteral("student2"));
    grader.TeacherCornerGrade();
    EXPECT_EQ(tc.lblGrade.Caption(), QString::fromLatin1(c.letter));
    EXPECT_EQ(tc.lblPercentage.Caption(), QString::fromLatin1(c.percentText));
    const Stored s = stored(QStringLiteral("student2"));
    EXPECT_EQ(s.grade.toText(), QString::fromLatin1(c.letter));
    EXPECT_EQ(s.percentage.toText() + QLatin1Char('%'), QString::fromLatin1(c.percentText));
    EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);
    EXPECT_EQ(TeacherCornerRecordset->Fields(9).toText(), QString::fromLatin1(c.letter));
  }
  // Grading holds nothing open, and leaves the grade scale window's recordset alone.
  EXPECT_FALSE(GradeScaleRecordset && GradeScaleRecordset->State() != 0);
}

TEST_F(GradingTest, NoAnswersEmptiesTheLabelsWritesNothingAndKeepsTheTeachersTyping) {
  frmTeacherCorner& tc = teacherCorner();
  tc.lblGrade.setCaption(QStringLiteral("A"));
  tc.lblPercentage.setCaption(QStringLiteral("95%"));
  setCounts(QStringLiteral("student1"), 0, 0);
  setGrade(QStringLiteral("student1"), QStringLiteral("C"), 75);
  goTo(QStringLiteral("student1"));
  TeacherCornerRecordset->setField(1, QStringLiteral("Typed"));  // the teacher is editing the first name
  clsFunction grader;
  grader.TeacherCornerGrade();
  EXPECT_EQ(tc.lblGrade.Caption(), QString());
  EXPECT_EQ(tc.lblPercentage.Caption(), QString());
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::InProgress);
  EXPECT_EQ(TeacherCornerRecordset->Fields(1).toText(), QStringLiteral("Typed"));
  EXPECT_EQ(stored(QStringLiteral("student1")).grade.toText(), QStringLiteral("C"));

  // Two counters holding no value are no answers either.
  TeacherCornerRecordset->CancelUpdate();
  setCounts(QStringLiteral("student1"), data::Value(), data::Value());
  goTo(QStringLiteral("student1"));
  grader.TeacherCornerGrade();
  EXPECT_EQ(stored(QStringLiteral("student1")).percentage.toText(), QStringLiteral("75"));

  // A row with answers is saved with what is being typed in it.
  setCounts(QStringLiteral("student1"), 1, 1);
  goTo(QStringLiteral("student1"));
  TeacherCornerRecordset->setField(1, QStringLiteral("Typed"));
  grader.TeacherCornerGrade();
  const data::QueryResult r =
      conn().Query(QStringLiteral("Select First_Name, Grade From TeacherCorner Where System_Login = 'student1'"));
  EXPECT_EQ(r.rows[0][0].toText(), QStringLiteral("Typed"));
  EXPECT_EQ(r.rows[0][1].toText(), QStringLiteral("F"));
}

TEST_F(GradingTest, NothingHappensWhileANewRowIsBeingAdded) {
  frmTeacherCorner& tc = teacherCorner();
  TeacherCornerRecordset->AddNew();
  TeacherCornerRecordset->setField(3, QStringLiteral("newstudent"));
  tc.lblGrade.setCaption(QStringLiteral("A"));
  clsFunction grader;
  grader.TeacherCornerGrade();
  EXPECT_FALSE(grader.GradeEveryAccount());
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::Add);
  EXPECT_EQ(TeacherCornerRecordset->Fields(3).toText(), QStringLiteral("newstudent"));
  EXPECT_EQ(tc.lblGrade.Caption(), QStringLiteral("A"));
}

TEST_F(GradingTest, ASavedScaleAppliesAtTheNextGradingAndOnlyRowOneIsRead) {
  // Other rows' scale columns mean nothing.
  conn().Execute(QStringLiteral("Update TeacherCorner Set Grade_F_High = 100, Grade_F_Low = 100 Where ID > 1"));
  setCounts(QStringLiteral("student1"), 85, 15);
  goTo(QStringLiteral("student1"));
  clsFunction grader;
  grader.TeacherCornerGrade();
  EXPECT_EQ(stored(QStringLiteral("student1")).grade.toText(), QStringLiteral("B"));
  const Scale lowered = {100, 85, 84, 74, 73, 63, 62, 52, 51, 0};
  setScale(lowered, true);
  grader.TeacherCornerGrade();
  EXPECT_EQ(stored(QStringLiteral("student1")).grade.toText(), QStringLiteral("A"));
  EXPECT_EQ(GradeLevels[1], 85);
  EXPECT_EQ(GradeLevels[9], 0);
}

TEST_F(GradingTest, ReportGradingFillsTheGlobalsAndNeverKeepsAnEarlierReportsGrade) {
  const Scale gap = {100, 90, 89, 80, 79, 70, 69, 60, 55, 0};
  const GradeCase cases[] = {
      {"2 right 1 wrong", kDefaultScale, 2, 1, "D", "67%"},
      {"1 right 7 wrong", kDefaultScale, 1, 7, "F", "13%"},
      {"no answers", kDefaultScale, 0, 0, "", ""},
      {"in a gap of the scale", gap, 57, 43, "", "57%"},
      {"100,000 answers", kDefaultScale, 66667, 33333, "D", "67%"},
      {"a negative total counts none", kDefaultScale, -5, 5, "F", "0%"},
  };
  clsFunction grader;
  for (const GradeCase& c : cases) {
    SCOPED_TRACE(c.what);
    setScale(c.scale, true);
    ReportGradeLetter = QStringLiteral("A");
    ReportPercentText = QStringLiteral("99%");
    ReportCorrectTotal = static_cast<std::int32_t>(c.correct.toInt64());
    ReportWrongTotal = static_cast<std::int32_t>(c.wrong.toInt64());
    grader.StudentTestingGrade();
    EXPECT_EQ(ReportGradeLetter, QString::fromLatin1(c.letter));
    EXPECT_EQ(ReportPercentText, QString::fromLatin1(c.percentText));
  }
}

// A bound that holds no usable number (the file edited outside the program,
// written here through a second connection): no account is graded and no
// stored grade is blanked, also where the band did not depend on that bound.
// Moving through the accounts tells it once; the pass over every account tells
// it once; the report tells it and gives the percentage without a letter.
TEST_F(GradingTest, ABrokenScaleGradesNothingBlanksNothingAndSaysSoOnce) {
  const struct {
    const char* login;
    int correct, wrong;
    const char* grade;
    int percentage;
  } rows[] = {{"student1", 1, 1, "old", 1}, {"student2", 19, 1, "A", 95}, {"student3", 3, 1, "C", 75},
              {"student4", 1, 9, "F", 10}};
  for (const auto& r : rows) {
    setCounts(QString::fromLatin1(r.login), r.correct, r.wrong);
    setGrade(QString::fromLatin1(r.login), QString::fromLatin1(r.grade), r.percentage);
  }
  const auto expectStoredGradesUnchanged = [&] {
    for (const auto& r : rows) {
      SCOPED_TRACE(r.login);
      const Stored now = stored(QString::fromLatin1(r.login));
      EXPECT_EQ(now.grade.toText(), QString::fromLatin1(r.grade));
      EXPECT_EQ(now.percentage.toText(), QString::number(r.percentage));
    }
  };
  struct Broken {
    const char* what;
    data::Value bound;  // Grade_C_Low
    const char* told;
  };
  const Broken cases[] = {
      {"a word", QStringLiteral("seventy"), "the Grade C lower bound holds no whole number (it holds \"seventy\")"},
      {"no value", data::Value(), "the Grade C lower bound holds no whole number"},
      {"blanks", QStringLiteral("  "), "the Grade C lower bound holds no whole number"},
      {"beyond a whole percent's range", 40000, "the Grade C lower bound holds no whole number (it holds \"40000\")"},
  };
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  frmTeacherCorner& tc = teacherCorner();
  clsFunction grader;
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    other.Execute(QStringLiteral("Update TeacherCorner Set Grade_C_Low = ? Where ID = 1"), {c.bound});

    // Moving to an account: its stored grade stands, shown as stored; told once.
    desk.clearCalls();
    desk.expectMessage(desktop::Answer::OK, QString::fromLatin1(c.told));
    goTo(QStringLiteral("student3"));
    grader.TeacherCornerGrade();
    desk.verifyDone();
    const QString told = desk.calls(ScriptedDesktop::Kind::Message).back().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("No letter grade can be given: "))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("The grades stay as they are stored"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("View > Grade Scale"))) << told.toStdString();
    EXPECT_EQ(tc.lblGrade.Caption(), QStringLiteral("C"));
    EXPECT_EQ(tc.lblPercentage.Caption(), QStringLiteral("75%"));
    EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);
    // The next accounts: nothing more is said (no dialog is expected).
    for (const char* login : {"student2", "student4", "student3"}) {
      goTo(QString::fromLatin1(login));
      grader.TeacherCornerGrade();
    }
    EXPECT_EQ(tc.lblGrade.Caption(), QStringLiteral("C"));
    expectStoredGradesUnchanged();

    // Every account at once: one message, and no grade written or blanked.
    desk.clearCalls();
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("The grades could not be brought up to date"));
    EXPECT_FALSE(grader.GradeEveryAccount());
    desk.verifyDone();
    ASSERT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u);
    EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message)[0].text.contains(QString::fromLatin1(c.told)));
    EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message)[0].text.contains(
        QStringLiteral("No account was graded; every grade stays as it was.")));
    expectStoredGradesUnchanged();
    EXPECT_EQ(MainConnection->TransactionLevel(), 0);

    // The report: the percentage, no letter, and why.
    desk.expectMessage(desktop::Answer::OK, QString::fromLatin1(c.told));
    ReportCorrectTotal = 3;
    ReportWrongTotal = 1;
    grader.StudentTestingGrade();
    desk.verifyDone();
    EXPECT_EQ(ReportGradeLetter, QString());
    EXPECT_EQ(ReportPercentText, QStringLiteral("75%"));

    // Mended, the scale grades again at once; a later fault is told again.
    other.Execute(QStringLiteral("Update TeacherCorner Set Grade_C_Low = 70 Where ID = 1"));
    setGrade(QStringLiteral("student1"), QStringLiteral("old"), 1);
    goTo(QStringLiteral("student1"));
    grader.TeacherCornerGrade();
    EXPECT_EQ(stored(QStringLiteral("student1")).grade.toText(), QStringLiteral("F"));
    setGrade(QStringLiteral("student1"), QStringLiteral("old"), 1);
  }
}

// The Teacher Corner's Student Body command grades every account before the
// list opens: with a broken bound the list opens on the stored grades, after
// one message.
TEST_F(GradingTest, TheStudentBodyCommandWithABrokenBoundKeepsEveryGradeAndSaysSoOnce) {
  for (int i = 1; i <= 4; ++i) {
    setCounts(QStringLiteral("student%1").arg(i), i, 4 - i);
    setGrade(QStringLiteral("student%1").arg(i), QStringLiteral("B"), 80 + i);
  }
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  other.Execute(QStringLiteral("Update TeacherCorner Set Grade_A_High = 'full marks' Where ID = 1"));
  frmTeacherCorner& tc = teacherCorner();
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The grades could not be brought up to date: the Grade A "
                                                         "upper bound holds no whole number"));
  desk.expectModal(QStringLiteral("frmStudentBody"), [](Form& list) {
    // The grid shows the grades as they were stored.
    const QAbstractItemModel* grid = static_cast<frmStudentBody&>(list).DataGrid1.model();
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(grid->index(row, 3).data().toString(), QStringLiteral("B")) << row;
    list.Unload();
  });
  tc.cmdStudentList_Click();
  desk.verifyDone();
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u);
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stored(QStringLiteral("student%1").arg(i)).grade.toText(), QStringLiteral("B"));
    EXPECT_EQ(stored(QStringLiteral("student%1").arg(i)).percentage.toInt64(), 80 + i);
  }
}

TEST_F(GradingTest, GradingEveryAccountWritesEachRowAndEndsOnTheFirst) {
  const struct {
    const char* login;
    int correct, wrong;
    const char* grade;
    const char* percentage;
  } rows[] = {{"student1", 9, 1, "A", "90"}, {"student2", 0, 0, "old", "1"}, {"student3", 2, 1, "D", "67"},
              {"student4", 57, 43, "F", "57"}};
  for (const auto& r : rows) {
    setCounts(QString::fromLatin1(r.login), r.correct, r.wrong);
    setGrade(QString::fromLatin1(r.login), QStringLiteral("old"), 1);
  }
  goTo(QStringLiteral("student3"));
  clsFunction grader;
  EXPECT_TRUE(grader.GradeEveryAccount());
  for (const auto& r : rows) {
    SCOPED_TRACE(r.login);
    const Stored s = stored(QString::fromLatin1(r.login));
    EXPECT_EQ(s.grade.toText(), QString::fromLatin1(r.grade));
    EXPECT_EQ(s.percentage.toText(), QString::fromLatin1(r.percentage));
  }
  EXPECT_EQ(TeacherCornerRecordset->AbsolutePosition(), 1);
  EXPECT_EQ(MainConnection->TransactionLevel(), 0);
}

// A save the database refuses: a trigger stands in for a locked or
// unwritable file, for the rows it names.
void refuseSaves(data::Connection& c, const QString& when) {
  c.Execute(QStringLiteral("Create Trigger refuse Before Update On TeacherCorner When %1 "
                           "Begin Select Raise(Abort, 'database is locked'); End")
                .arg(when));
}

TEST_F(GradingTest, AFailedSaveIsReportedAndNeverLooksLikeSuccess) {
  setCounts(QStringLiteral("student1"), 3, 1);
  setGrade(QStringLiteral("student1"), QStringLiteral("C"), 70);
  refuseSaves(conn(), QStringLiteral("Old.System_Login = 'student1'"));
  goTo(QStringLiteral("student1"));
  clsFunction grader;

  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The grade of this account could not be brought up to date."));
  grader.TeacherCornerGrade();
  desk.verifyDone();
  const QString told = desk.calls(ScriptedDesktop::Kind::Message).back().text;
  EXPECT_TRUE(told.contains(QStringLiteral("The database reported a fault. Nothing was changed.")));
  EXPECT_FALSE(told.contains(QStringLiteral("database is locked")));  // no wording of the database's own
  EXPECT_EQ(stored(QStringLiteral("student1")).grade.toText(), QStringLiteral("C"));
  // Only the grade was pending: it is dropped, the shown row is the stored one.
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);
  EXPECT_EQ(TeacherCornerRecordset->Fields(9).toText(), QStringLiteral("C"));

  // The teacher's typing survives a failed save.
  TeacherCornerRecordset->setField(2, QStringLiteral("Typed"));
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("could not be brought up to date"));
  grader.TeacherCornerGrade();
  desk.verifyDone();
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::InProgress);
  EXPECT_EQ(TeacherCornerRecordset->Fields(2).toText(), QStringLiteral("Typed"));
}

TEST_F(GradingTest, APassThatCannotSaveARowRollsBackAsAWholeAndSaysSoOnce) {
  for (int i = 1; i <= 4; ++i) {
    setCounts(QStringLiteral("student%1").arg(i), 1, 1);
    setGrade(QStringLiteral("student%1").arg(i), QStringLiteral("old"), 1);
  }
  refuseSaves(conn(), QStringLiteral("Old.System_Login = 'student3'"));
  TeacherCornerRecordset->Requery();
  clsFunction grader;
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("No account was graded"));
  EXPECT_FALSE(grader.GradeEveryAccount());
  desk.verifyDone();
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(stored(QStringLiteral("student%1").arg(i)).grade.toText(), QStringLiteral("old"));
  // The recordset shows the table as it is, on its first row, with no edit left.
  EXPECT_EQ(MainConnection->TransactionLevel(), 0);
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);
  EXPECT_EQ(TeacherCornerRecordset->AbsolutePosition(), 1);
  ASSERT_TRUE(TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), QStringLiteral("student2")));
  EXPECT_EQ(TeacherCornerRecordset->Fields(9).toText(), QStringLiteral("old"));
}

TEST_F(GradingTest, APassWhoseShownRowCannotBeSavedKeepsTheTeachersTyping) {
  setCounts(QStringLiteral("student1"), 1, 1);
  goTo(QStringLiteral("student2"));
  TeacherCornerRecordset->setField(3, QStringLiteral("student1"));  // a login another account holds
  clsFunction grader;
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("The grades could not be brought up to date"));
  EXPECT_FALSE(grader.GradeEveryAccount());
  desk.verifyDone();
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::InProgress);
  EXPECT_EQ(TeacherCornerRecordset->Fields(3).toText(), QStringLiteral("student1"));
  EXPECT_EQ(stored(QStringLiteral("student1")).grade.toText(), QString());
}

}  // namespace

namespace {

// Another computer holds the file while every account is graded before the
// student list opens, and while a report is graded: one plain message each,
// nothing stored changes, and no word of a broken grade scale.
TEST_F(GradingTest, ABusyDatabaseIsToldOnceAndNeverAsABrokenScale) {
  for (int i = 1; i <= 4; ++i) {
    setCounts(QStringLiteral("student%1").arg(i), i, 1);
    setGrade(QStringLiteral("student%1").arg(i), QStringLiteral("old"), 1);
  }
  const int before = data::Connection::busyTimeout();
  data::Connection::setBusyTimeout(0);
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  clsFunction grader;
  for (const char* hold : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
    SCOPED_TRACE(hold);
    other.Execute(QString::fromLatin1(hold));
    desk.clearCalls();
    desk.expectMessage(desktop::Answer::OK, messages::kDatabaseBusy);
    EXPECT_FALSE(grader.GradeEveryAccount());
    desk.verifyDone();
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u);
    EXPECT_FALSE(desk.calls(ScriptedDesktop::Kind::Message).back().text.contains(QStringLiteral("grade scale")));
    other.Execute(QStringLiteral("ROLLBACK"));
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(stored(QStringLiteral("student%1").arg(i)).grade.toText(), QStringLiteral("old"));
  }
  // The report's grade: the percentage, no letter, and the reason in plain words.
  other.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
  ReportCorrectTotal = 3;
  ReportWrongTotal = 1;
  desk.clearCalls();
  desk.expectMessage(desktop::Answer::OK, messages::kDatabaseBusy);
  grader.StudentTestingGrade();
  desk.verifyDone();
  other.Execute(QStringLiteral("ROLLBACK"));
  data::Connection::setBusyTimeout(before);
  EXPECT_EQ(ReportPercentText, QStringLiteral("75%"));
  EXPECT_EQ(ReportGradeLetter, QString());
}

}  // namespace

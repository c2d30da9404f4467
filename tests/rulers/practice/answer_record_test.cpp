// The answer record every instrument window writes at a check: the StudentData
// row, the account's counter raised in the database, the window's tally, and
// what happens when nothing can be stored.
#include "core/current_account.h"
#include "core/globals.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "rulers/practice/answer_record.h"
#include "scripted_desktop.h"
#include "testdb.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using data::Value;

struct Shown {
  int index;
  QString caption;
  bool operator==(const Shown&) const = default;
};

struct StoredRow {
  Value first, last, login, correct, wrong, ruler, test, date;
};

class AnswerRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    desk.setNow(QDateTime(QDate(2026, 12, 11), QTime(23, 59, 59)));
    MainConnection = db.connection();
    selectAccount(QStringLiteral("administrator"));
    CurrentRulerName = QStringLiteral("English Ruler - Level4");
    AnswerMeasurementText = QStringLiteral("2 3/4 ");
  }
  void TearDown() override { ResetGlobals(); }

  data::Connection& c() { return *db.connection(); }

  // Adds an account and returns its login.
  QString addAccount(const QString& login, const Value& first, const Value& last, const Value& correct = 0,
                     const Value& wrong = 0) {
    c().Execute(QStringLiteral("Insert Into TeacherCorner (First_Name, Last_Name, System_Login, Password, "
                               "Confirm_Password, Test_Number, Correct, Wrong) Values (?, ?, ?, 'Pellwin', 'Pellwin', "
                               "'N/A', ?, ?)"),
                {first, last, login, correct, wrong});
    return login;
  }

  // Opens the shared account recordset on the login's row, as the student login does.
  void selectAccount(const QString& login) {
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
    ASSERT_TRUE(TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), login, false)) << login.toStdString();
    CurrentLogin = TeacherCornerRecordset->Fields(3).toText();
  }

  std::pair<Value, Value> counters(const QString& login) {
    const auto r = c().Query(QStringLiteral("Select Correct, Wrong From TeacherCorner Where System_Login = ?"), {login});
    if (r.rows.empty()) return {};
    return {r.rows[0][0], r.rows[0][1]};
  }

  std::vector<StoredRow> stored() {
    const auto r = c().Query(
        QStringLiteral("Select First_Name, Last_Name, System_Login, Correct_Measurement, Wrong_Measurement, Ruler, "
                       "Test_Number, TDate From StudentData Order By ID"));
    std::vector<StoredRow> rows;
    for (const auto& v : r.rows) rows.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    return rows;
  }

  std::int64_t answerCount() {
    return c().Query(QStringLiteral("Select Count(*) From StudentData")).rows[0][0].toInt64();
  }

  bool record(bool correct, TallyWindow window = TallyWindow::EnglishLevel4) {
    return RecordAnswer(correct, window, [this](int index, const QString& caption) {
      shown.push_back({index, caption});
    });
  }

  // One refused check: a message titled " Tavorin", nothing stored, no tally
  // change, and the connection out of its transaction.
  void expectRefused(bool correct, const QString& messagePart) {
    const auto before = counters(CurrentLogin);
    const auto rowsBefore = answerCount();
    const auto talliesBefore = Tallies;
    desk.clearCalls();
    desk.expectMessage(desktop::Answer::OK, messagePart);
    shown.clear();
    EXPECT_FALSE(record(correct));
    desk.verifyDone();
    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral(" Tavorin"));
    EXPECT_EQ(answerCount(), rowsBefore);
    EXPECT_EQ(counters(CurrentLogin), before);
    EXPECT_TRUE(shown.empty());
    for (int i = 0; i < static_cast<int>(TallyWindow::Count); ++i) {
      EXPECT_EQ(Tallies[i].TallyCorrect, talliesBefore[i].TallyCorrect);
      EXPECT_EQ(Tallies[i].TallyWrong, talliesBefore[i].TallyWrong);
    }
    if (MainConnection) {
      EXPECT_EQ(MainConnection->TransactionLevel(), 0);
    }
  }

  ScriptedDesktop desk;
  TestDb db;
  std::vector<Shown> shown;
};

TEST_F(AnswerRecord, CountersRiseInTheDatabaseAndEachWindowTalliesItsOwn) {
  selectAccount(addAccount(QStringLiteral("kim"), QStringLiteral("Kim"), QStringLiteral("Ng"), 10, 4));
  struct Check {
    bool correct;
    TallyWindow window;
    const char* ruler;
    Shown expectShown;
  };
  const Check checks[] = {
      {true, TallyWindow::EnglishLevel4, "English Ruler - Level4", {0, "1"}},
      {false, TallyWindow::EnglishLevel4, "English Ruler - Level4", {1, "1"}},
      {true, TallyWindow::MetricLevel3, "Metric Ruler - Level3", {0, "1"}},
      {true, TallyWindow::EnglishLevel4, "English Ruler - Level4", {0, "2"}},
      {false, TallyWindow::Architect3_16, "Architect Scale - 3/16 Inch", {1, "1"}},
  };
  for (const Check& ch : checks) {
    CurrentRulerName = QString::fromLatin1(ch.ruler);
    shown.clear();
    ASSERT_TRUE(record(ch.correct, ch.window));
    EXPECT_EQ(shown, (std::vector<Shown>{ch.expectShown})) << ch.ruler;
  }
  EXPECT_EQ(counters(QStringLiteral("kim")), std::make_pair(Value(13), Value(6)));
  EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(Value(0), Value(0)));

  EXPECT_EQ(tally(TallyWindow::EnglishLevel4).TallyCorrect, 2);
  EXPECT_EQ(tally(TallyWindow::EnglishLevel4).TallyWrong, 1);
  EXPECT_EQ(tally(TallyWindow::MetricLevel3).TallyCorrect, 1);
  EXPECT_EQ(tally(TallyWindow::MetricLevel3).TallyWrong, 0);
  EXPECT_EQ(tally(TallyWindow::Architect3_16).TallyWrong, 1);
  EXPECT_EQ(tally(TallyWindow::EnglishLevel1).TallyCorrect, 0);

  const auto rows = stored();
  ASSERT_EQ(rows.size(), 5u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].first, Value("Kim"));
    EXPECT_EQ(rows[i].last, Value("Ng"));
    EXPECT_EQ(rows[i].login, Value("kim"));
    EXPECT_EQ(rows[i].ruler, Value(checks[i].ruler));
    // The measurement goes into the one column of its outcome; the other stays empty.
    EXPECT_EQ(rows[i].correct, checks[i].correct ? Value("2 3/4 ") : Value());
    EXPECT_EQ(rows[i].wrong, checks[i].correct ? Value() : Value("2 3/4 "));
    EXPECT_TRUE(rows[i].test.isNull());
  }

  // The window's counts restart at "0", and the next answer shows "1".
  shown.clear();
  RestartTally(TallyWindow::EnglishLevel4, [this](int i, const QString& s) { shown.push_back({i, s}); });
  EXPECT_EQ(shown, (std::vector<Shown>{{0, "0"}, {1, "0"}}));
  EXPECT_EQ(tally(TallyWindow::MetricLevel3).TallyCorrect, 1);
  shown.clear();
  ASSERT_TRUE(record(true));
  EXPECT_EQ(shown, (std::vector<Shown>{{0, "1"}}));
}

TEST_F(AnswerRecord, TestNumberOnlyDuringAPredefinedTestAndNamesFromTheAccountRow) {
  struct Case {
    Value first, last;       // of the account row
    bool predefined;
    QString testNumber;
    Value storedFirst, storedLast, storedTest;
    TallyWindow window = TallyWindow::EnglishLevel4;
  };
  const Case cases[] = {
      {Value(), Value(), true, "106", "administrator", "", "106"},
      {Value(), Value(), false, "106", "administrator", "", Value()},
      {"Ann", Value(), false, "", "Ann", "", Value()},
      {Value(), "Lee", true, "100", "administrator", "Lee", "100", TallyWindow::EnglishLevel1},
      {"Ann", "Lee", true, "107", "Ann", "Lee", "107"},
      // Only the English ruler windows run predefined tests: the others never
      // store a test number, even while one is marked active.
      {"Ann", "Lee", true, "106", "Ann", "Lee", Value(), TallyWindow::ThirtySecond},
      {"Ann", "Lee", true, "106", "Ann", "Lee", Value(), TallyWindow::MetricLevel3},
      {"Ann", "Lee", true, "106", "Ann", "Lee", Value(), TallyWindow::Architect1_8},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(n);
    const QString login = QStringLiteral("s%1").arg(n++);
    selectAccount(addAccount(login, k.first, k.last));
    PredefinedTestActive = k.predefined;
    TestNumber = k.testNumber;
    ASSERT_TRUE(record(n % 2 == 0, k.window));
    EXPECT_EQ(Value(StudentFirstName), k.storedFirst);
    EXPECT_EQ(Value(StudentLastName), k.storedLast);
    const StoredRow row = stored().back();
    EXPECT_EQ(row.first, k.storedFirst);
    EXPECT_EQ(row.last, k.storedLast);
    EXPECT_EQ(row.login, Value(login));
    EXPECT_EQ(row.test, k.storedTest);
  }
}

TEST_F(AnswerRecord, ApostrophesAndWildcardsAreStoredExactly) {
  const QString odd = QStringLiteral("o'neil_%");
  // Logins a pattern or a substring match would also hit.
  addAccount(QStringLiteral("o'neilxx"), QStringLiteral("X"), QStringLiteral("X"), 5, 5);
  addAccount(QStringLiteral("xo'neil_%x"), QStringLiteral("Y"), QStringLiteral("Y"), 7, 7);
  selectAccount(addAccount(odd, QStringLiteral("O'Brien %"), QStringLiteral("D'Arcy_'; --"), 1, 2));
  CurrentRulerName = QStringLiteral("Architect Scale - 1 1/2 Inch");
  AnswerMeasurementText = QStringLiteral("1' 2%_\" ");
  ASSERT_TRUE(record(true));
  ASSERT_TRUE(record(false));

  EXPECT_EQ(counters(odd), std::make_pair(Value(2), Value(3)));
  EXPECT_EQ(counters(QStringLiteral("o'neilxx")), std::make_pair(Value(5), Value(5)));
  EXPECT_EQ(counters(QStringLiteral("xo'neil_%x")), std::make_pair(Value(7), Value(7)));
  const auto rows = stored();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].first, Value("O'Brien %"));
  EXPECT_EQ(rows[0].last, Value("D'Arcy_'; --"));
  EXPECT_EQ(rows[0].login, Value(odd));
  EXPECT_EQ(rows[0].correct, Value("1' 2%_\" "));
  EXPECT_EQ(rows[1].wrong, Value("1' 2%_\" "));
  EXPECT_EQ(rows[0].ruler, Value("Architect Scale - 1 1/2 Inch"));
}

TEST_F(AnswerRecord, TheLoginMatchesItsAccountIgnoringCaseOnly) {
  addAccount(QStringLiteral("pat"), QStringLiteral("Pat"), Value(), 3, 0);
  selectAccount(QStringLiteral("pat"));
  CurrentLogin = QStringLiteral("PAT");
  ASSERT_TRUE(record(true));
  EXPECT_EQ(counters(QStringLiteral("pat")).first, Value(4));
  // A pattern is no login.
  CurrentLogin = QStringLiteral("p%");
  expectRefused(true, QStringLiteral("\"p%\""));
  CurrentLogin = QStringLiteral("pa");
  expectRefused(false, QStringLiteral("\"pa\""));
}

TEST_F(AnswerRecord, TDateIsTheDesktopsDateWithoutTime) {
  ASSERT_TRUE(record(true));
  desk.setNow(QDateTime(QDate(2026, 12, 11), QTime(0, 0, 1)));
  ASSERT_TRUE(record(false));
  desk.setNow(QDateTime(QDate(2027, 1, 1), QTime(12, 0, 0)));
  ASSERT_TRUE(record(false));
  const auto raw = c().Query(QStringLiteral("Select TDate || '' From StudentData Order By ID"));
  ASSERT_EQ(raw.rows.size(), 3u);
  EXPECT_EQ(raw.rows[0][0], Value("2026-12-11"));
  EXPECT_EQ(raw.rows[1][0], Value("2026-12-11"));
  EXPECT_EQ(raw.rows[2][0], Value("2027-01-01"));
  const auto rows = stored();
  EXPECT_EQ(rows[0].date.toDate(), QDate(2026, 12, 11));
  EXPECT_FALSE(rows[0].date.hasTime());
  // The report's day range finds both answers of the same day.
  const auto day = c().Query(QStringLiteral("Select Count(*) From StudentData Where TDate = ?"), {QDate(2026, 12, 11)});
  EXPECT_EQ(day.rows[0][0], Value(2));
}

TEST_F(AnswerRecord, EmptyAndLargeCountersAre32Bit) {
  const int max = std::numeric_limits<int>::max();
  struct Case {
    Value correct, wrong;
    bool answer;
    Value expectCorrect, expectWrong;
  };
  const Case cases[] = {
      {Value(), 7, false, Value(), 8},         // only the counter raised must hold a number
      {7, Value(), true, 8, Value()},
      {32767, 40000, true, 32768, 40000},      // past the 16-bit limit
      {32767, 40000, false, 32767, 40001},
      {max, max, true, max, max},              // the 32-bit limit holds
      {max - 1, max, false, max - 1, max},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(n);
    const QString login = QStringLiteral("c%1").arg(n++);
    selectAccount(addAccount(login, QStringLiteral("C"), QStringLiteral("D"), k.correct, k.wrong));
    ASSERT_TRUE(record(k.answer));
    EXPECT_EQ(counters(login), std::make_pair(k.expectCorrect, k.expectWrong));
  }
  tally(TallyWindow::SixtyFourth).TallyWrong = max;
  shown.clear();
  ASSERT_TRUE(record(false, TallyWindow::SixtyFourth));
  EXPECT_EQ(tally(TallyWindow::SixtyFourth).TallyWrong, max);
  EXPECT_EQ(shown, (std::vector<Shown>{{1, QString::number(max)}}));
}

TEST_F(AnswerRecord, NothingIsStoredWithoutAnAccount) {
  addAccount(QStringLiteral("lee"), QStringLiteral("Lee"), Value(), 2, 2);
  selectAccount(QStringLiteral("lee"));
  // The account row was removed by another copy of the program.
  c().Execute(QStringLiteral("Delete From TeacherCorner Where System_Login = ?"), {QStringLiteral("lee")});
  expectRefused(true, QStringLiteral("Your account was changed on another computer: the login \"lee\" is no longer "
                                     "yours (it was renamed, deleted or given to another account). This answer was "
                                     "not recorded."));
  expectRefused(false, QStringLiteral("\"lee\""));

  selectAccount(QStringLiteral("administrator"));
  MainConnection = std::make_shared<data::Connection>();  // never opened
  expectRefused(false, QStringLiteral("the database is not open"));
  MainConnection.reset();
  expectRefused(false, QStringLiteral("the database is not open"));
}

// Another computer renames the logged-in student's account and gives its
// login to another account: no answer goes to the account that took the
// login over; the student is told once, and the window's login step runs.
TEST_F(AnswerRecord, AnAccountRenamedElsewhereIsNoLongerTheStudentsAndTheLoginsNewHolderGetsNothing) {
  addAccount(QStringLiteral("kim"), QStringLiteral("Kim"), QStringLiteral("Kay"), 3, 1);
  addAccount(QStringLiteral("lea"), QStringLiteral("Lea"), QStringLiteral("Lu"), 5, 0);
  selectAccount(QStringLiteral("kim"));
  MakeLoginCurrent(CurrentLogin, TeacherCornerRecordset->Fields(QStringLiteral("ID")));  // as Student Login leaves it
  ASSERT_TRUE(record(true));

  data::Connection other;
  other.Open(TestDb::localConnectionString());
  other.Execute(QStringLiteral("Update TeacherCorner Set System_Login = 'kim2' Where System_Login = 'kim'"));
  other.Execute(QStringLiteral("Update StudentData Set System_Login = 'kim2' Where System_Login = 'kim'"));
  other.Execute(QStringLiteral("Update TeacherCorner Set System_Login = 'kim' Where System_Login = 'lea'"));

  int sentToLogin = 0;
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("the login \"kim\" is no longer yours"));
  EXPECT_FALSE(RecordAnswer(false, TallyWindow::EnglishLevel4, nullptr, [&] { ++sentToLogin; }));
  desk.verifyDone();
  EXPECT_EQ(sentToLogin, 1);
  EXPECT_EQ(counters(QStringLiteral("kim")), std::make_pair(Value(5), Value(0)));   // Lea's, untouched
  EXPECT_EQ(counters(QStringLiteral("kim2")), std::make_pair(Value(4), Value(1)));  // Kim's, one answer more
  const std::vector<StoredRow> rows = stored();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].login, Value(QStringLiteral("kim2")));

  // A rename that only changes the case of the login leaves it the student's.
  other.Execute(QStringLiteral("Update TeacherCorner Set System_Login = 'x' Where System_Login = 'kim'"));
  other.Execute(QStringLiteral("Update TeacherCorner Set System_Login = 'KIM' Where System_Login = 'kim2'"));
  ASSERT_TRUE(record(true));
  EXPECT_EQ(counters(QStringLiteral("KIM")), std::make_pair(Value(5), Value(1)));
  EXPECT_EQ(stored().back().login, Value(QStringLiteral("KIM")));
  EXPECT_EQ(stored().back().first, Value(QStringLiteral("Kim")));
}

// An answer without the measurement it answers (no target shown, or a retry
// that lost its target) is refused and counted nowhere.
TEST_F(AnswerRecord, NothingIsStoredWithoutAMeasurement) {
  for (const char* text : {"", " ", "  "}) {
    SCOPED_TRACE(testing::Message() << '"' << text << '"');
    AnswerMeasurementText = QString::fromLatin1(text);
    expectRefused(false, QStringLiteral("there is no measurement to answer yet"));
    expectRefused(true, QStringLiteral("there is no measurement to answer yet"));
  }
  AnswerMeasurementText = QStringLiteral("0.5 ");
  EXPECT_TRUE(record(false));
  EXPECT_EQ(answerCount(), 1);
}

// The names are those of CurrentLogin's account wherever the shared recordset
// stands: on the first row (the administrator's test settings apply to all),
// past its end after a search that found nothing, or not open at all.
TEST_F(AnswerRecord, NamesComeFromTheLoginsAccountWhereverTheSharedRowStands) {
  addAccount(QStringLiteral("sam"), QStringLiteral("Sam"), QStringLiteral("Okafor"), 0, 0);
  CurrentLogin = QStringLiteral("Sam");  // as a window label shows it
  selectAccount(QStringLiteral("administrator"));
  CurrentLogin = QStringLiteral("Sam");
  ASSERT_TRUE(record(true));
  TeacherCornerRecordset->MoveLast();
  TeacherCornerRecordset->MoveNext();
  ASSERT_TRUE(record(false));
  TeacherCornerRecordset.reset();
  ASSERT_TRUE(record(true));
  const auto rows = stored();
  ASSERT_EQ(rows.size(), 3u);
  for (const StoredRow& r : rows) {
    EXPECT_EQ(r.first.toText(), QStringLiteral("Sam"));
    EXPECT_EQ(r.last.toText(), QStringLiteral("Okafor"));
  }
  EXPECT_EQ(counters(QStringLiteral("sam")), (std::pair<Value, Value>{2, 1}));
}

TEST_F(AnswerRecord, AnEmptyCounterIsReportedNotCounted) {
  struct Case {
    Value correct, wrong;
    bool answer;
    const char* message;
  };
  const Case cases[] = {
      {Value(), 4, true, "has no count of correct answers"},
      {10, Value(), false, "has no count of wrong answers"},
      {"ten", 4, true, "has no count of correct answers"},  // not a number
      {10, 2.5, false, "has no count of wrong answers"},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(n);
    const QString login = QStringLiteral("e%1").arg(n++);
    selectAccount(addAccount(login, QStringLiteral("E"), Value(), k.correct, k.wrong));
    expectRefused(k.answer, QStringLiteral("\"%1\" %2").arg(login, QString::fromLatin1(k.message)));
  }
}

TEST_F(AnswerRecord, ARefusedStatementRollsBackTheWholeCheck) {
  selectAccount(addAccount(QStringLiteral("ray"), QStringLiteral("Ray"), Value(), 10, 4));
  ASSERT_TRUE(record(true));
  const struct {
    const char* trigger;
    bool answer;
  } cases[] = {
      // the insert is refused: the counter must not move
      {"Create Trigger refuse Before Insert On StudentData Begin Select Raise(Abort, 'disk full'); End", true},
      // the counter is refused after the row went in: the row must go too
      {"Create Trigger refuse Before Update Of Wrong On TeacherCorner Begin Select Raise(Abort, 'locked'); End", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.trigger);
    c().Execute(QString::fromLatin1(k.trigger));
    expectRefused(k.answer, QStringLiteral("the database refused it"));
    c().Execute(QStringLiteral("Drop Trigger refuse"));
  }
  // The connection is usable again at once.
  ASSERT_TRUE(record(false));
  EXPECT_EQ(counters(QStringLiteral("ray")), std::make_pair(Value(11), Value(5)));
  EXPECT_EQ(answerCount(), 2);
}

TEST_F(AnswerRecord, AReadOnlyDatabaseIsReportedNotWritten) {
  MainConnection = std::make_shared<data::Connection>();
  MainConnection->Open(TestDb::localConnectionString(), data::OpenMode::ReadOnly);
  selectAccount(QStringLiteral("administrator"));
  expectRefused(true, QStringLiteral("the database refused it"));
}

// Two copies of the program check answers for one login on one database file
// at the same moment: every answer is counted and stored.
TEST_F(AnswerRecord, TwoProcessesSharingTheDatabaseLoseNoCount) {
  addAccount(QStringLiteral("duo"), QStringLiteral("Duo"), Value(), 0, 0);
  db.connection()->Close();  // the helpers own the file now
  constexpr int kChecks = 150;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TAVORIN_ROOT"), db.root());
  std::vector<std::unique_ptr<QProcess>> helpers;
  for (const char* tag : {"A ", "B "}) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(ANSWER_RECORD_HELPER),
             {QStringLiteral("duo"), QString::number(kChecks), QString::fromLatin1(tag)});
    ASSERT_TRUE(p->waitForStarted(30000));
    helpers.push_back(std::move(p));
  }
  // Both are connected before either starts.
  for (auto& p : helpers) {
    while (!p->canReadLine()) ASSERT_TRUE(p->waitForReadyRead(30000)) << p->readAllStandardError().toStdString();
    EXPECT_EQ(p->readLine().trimmed(), QByteArray("ready"));
  }
  for (auto& p : helpers) {
    p->write("go\n");
    ASSERT_TRUE(p->waitForBytesWritten(30000));
  }
  for (auto& p : helpers) {
    ASSERT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  }

  data::Connection check;
  check.Open(TestDb::localConnectionString());
  const auto count = check.Query(QStringLiteral("Select Correct From TeacherCorner Where System_Login = 'duo'"));
  EXPECT_EQ(count.rows.at(0).at(0), Value(2 * kChecks));
  const auto rows = check.Query(QStringLiteral(
      "Select Correct_Measurement, Count(*) From StudentData Where System_Login = 'duo' Group By 1 Order By 1"));
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(rows.rows[0][0], Value("A "));
  EXPECT_EQ(rows.rows[0][1], Value(kChecks));
  EXPECT_EQ(rows.rows[1][0], Value("B "));
  EXPECT_EQ(rows.rows[1][1], Value(kChecks));
}

}  // namespace

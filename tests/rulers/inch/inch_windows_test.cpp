// The English ruler windows of levels 1 to 3 and the two fine rules: their
// drawing, moves and readouts, a practice run with its stored rows, the
// predefined tests of levels 1 to 3, and what closing and ending leave behind.
#include "inch_windows_fixture.h"

#include "core/system.h"
#include "rulers/inch/predefined_tests.h"
#include "rulers/inch/target_tables.h"
#include "tests/rulers/practice/log_in_on.h"

#include "canvas/screenshot.h"

#include <QDir>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>

namespace {

struct Blank : Form {
  static constexpr const char* kFormName = "frmBlank";
};

class InchWindows : public InchWindowsFixture {};

// The length of a graduation follows the finest fraction of an inch it marks
// (1 for a whole inch, 2 for a half ...), given per window.
int finestFraction(int numerator, int denominator) { return denominator / std::gcd(numerator, denominator); }

TEST_F(InchWindows, EveryGraduationStandsWhereItsValueIsAndIsAsLongAsItsFraction) {
  struct Geometry {
    const char* form;
    std::function<double(int)> x;
    std::function<double(int)> y2;
  };
  const auto english = [](int perInch) {
    return [perInch](int i) {
      static const std::map<int, double> kLength{{1, 1890}, {2, 1740}, {4, 1650}, {8, 1560}, {16, 1470}};
      return kLength.at(finestFraction(i + 1, perInch));
    };
  };
  const Geometry cases[] = {
      {"frmEnglishRulerLevel1", [](int i) { return 330 + 720.0 * (i + 1); }, english(2)},
      {"frmEnglishRulerLevel2", [](int i) { return 330 + 360.0 * (i + 1); }, english(4)},
      {"frmEnglishRulerLevel3", [](int i) { return 330 + 180.0 * (i + 1); }, english(8)},
      {"frmArchitecturalRuler", [](int i) { return i <= 32 ? 60 + 60.0 * i : 1980 + 90.0 * (i - 32); },
       [](int i) {
         static const std::map<int, double> kLength{{1, 1815}, {2, 1740}, {4, 1650}, {8, 1560}, {16, 1470}, {32, 1415}};
         return kLength.at(i <= 32 ? finestFraction(i, 32) : finestFraction(i - 32, 16));
       }},
      {"frmEngineeringRuler", [](int i) { return 750 + 60.0 * i; },
       [](int i) {
         static const std::map<int, double> kLength{{1, 1890}, {2, 1800}, {4, 1800},  {8, 1800},
                                                    {16, 1650}, {32, 1560}, {64, 1470}};
         return kLength.at(finestFraction(i, 64));
       }},
  };
  for (std::size_t c = 0; c < std::size(cases); ++c) {
    const Geometry& g = cases[c];
    const InchWindow& k = kInchWindows[c];
    SCOPED_TRACE(g.form);
    PracticeWindow& w = open(k);
    const std::vector<int> indexes = w.picRuler.indexes(QStringLiteral("Measurement"));
    ASSERT_EQ(indexes.front(), k.first);
    ASSERT_EQ(indexes.back(), k.last);
    ASSERT_EQ(static_cast<int>(indexes.size()), k.last - k.first + 1);
    for (int i : indexes) {
      const canvas::LineItem& line = w.picRuler.line(QStringLiteral("Measurement"), i);
      ASSERT_EQ(line.x1(), g.x(i)) << i;
      ASSERT_EQ(line.x2(), g.x(i)) << i;
      ASSERT_EQ(line.y2(), g.y2(i)) << i;
      ASSERT_EQ(line.color(), 0u) << i;
    }
  }
}

TEST_F(InchWindows, MovesStopWhereEachRuleStopsAndTheReadoutFollows) {
  // Steps from a freshly opened window: the button (or option k as "o<k>"),
  // then the red graduation (-1: none) and the readout line.
  struct Step {
    const char* press;
    int marked;
    const char* readout;
  };
  struct Walk {
    std::size_t window;
    std::vector<Step> steps;
  };
  const QString nav = QStringLiteral("Ruler Navigation");
  const Walk walks[] = {
      {0,
       {{"cmdPrevious", -1, "Ruler Navigation"},
        {"cmdNext", 0, "Fraction Equivalent: 1/2"},
        {"cmdNextInch", 1, "Fraction Equivalent: 1"},
        {"cmdNextInch", 3, "Fraction Equivalent: 2"},
        {"cmdNext", 4, "Fraction Equivalent: 2 1/2"},
        {"cmdPreviousInch", 3, "Fraction Equivalent: 2"},
        {"cmdPreviousInch", 1, "Fraction Equivalent: 1"},
        {"cmdPreviousInch", 0, "Fraction Equivalent: 1/2"},
        {"cmdPreviousInch", 0, "Fraction Equivalent: 1/2"},
        {"cmdPrevious", 0, "Fraction Equivalent: 1/2"},
        {"o1", 1, "Fraction Equivalent: 1"}}},
      {1,
       {{"cmdNextInch", 3, "Fraction Equivalent: 1"},
        {"cmdNext", 4, "Fraction Equivalent: 1 1/4"},
        {"cmdNextInch", 7, "Fraction Equivalent: 2"},
        {"cmdPrevious", 6, "Fraction Equivalent: 1 3/4"},
        {"cmdPreviousInch", 3, "Fraction Equivalent: 1"},
        {"o2", 2, "Fraction Equivalent: 3/4"}}},
      {2,
       {{"cmdNext", 0, "Fraction Equivalent: 1/8"},
        {"cmdNextInch", 7, "Fraction Equivalent: 1"},
        {"cmdNext", 8, "Fraction Equivalent: 1 1/8"},
        {"o4", 4, "Fraction Equivalent: 5/8"}}},
      {3,
       {{"cmdPrevious", -1, "Ruler Navigation"},
        {"cmdNext", 1, "Decimal Equivalent: 0.03125"},
        {"cmdPrevious", 1, "Decimal Equivalent: 0.03125"},
        {"cmdNextInch", 16, "Decimal Equivalent: 0.5"},
        {"cmdNextInch", 32, "Decimal Equivalent: 1"},
        {"cmdNext", 33, "Decimal Equivalent: 1.0625"},
        {"cmdNextInch", 48, "Decimal Equivalent: 2"},
        {"cmdNextInch", 64, "Decimal Equivalent: 3"},
        {"cmdNextInch", 80, "Decimal Equivalent: 4"},
        {"cmdNextInch", 96, "Decimal Equivalent: 5"},
        {"cmdNextInch", 112, "Decimal Equivalent: 6"},
        {"cmdNextInch", 112, "Decimal Equivalent: 6"},
        {"cmdNext", 112, "Decimal Equivalent: 6"},
        {"cmdPreviousInch", 96, "Decimal Equivalent: 5"},
        {"o23", 24, "Decimal Equivalent: 0.75"},
        {"cmdNext", 25, "Decimal Equivalent: 0.78125"},
        {"cmdPreviousInch", 16, "Decimal Equivalent: 0.5"},
        {"cmdPreviousInch", -1, "Ruler Navigation"},
        {"cmdNext", 1, "Decimal Equivalent: 0.03125"}}},
      {4,
       {{"cmdNext", 1, "Decimal Equivalent: 0.015625"},
        {"cmdNextInch", 64, "Decimal Equivalent: 1"},
        {"cmdNextInch", 128, "Decimal Equivalent: 2"},
        {"cmdNextInch", 128, "Decimal Equivalent: 2"},
        {"cmdPrevious", 127, "Decimal Equivalent: 1.984375"},
        {"cmdPreviousInch", 64, "Decimal Equivalent: 1"},
        {"cmdPreviousInch", -1, "Ruler Navigation"},
        {"o39", 40, "Decimal Equivalent: 0.625"},
        {"cmdNext", 41, "Decimal Equivalent: 0.640625"}}},
  };
  for (const Walk& walk : walks) {
    const InchWindow& k = kInchWindows[walk.window];
    SCOPED_TRACE(k.form);
    restart();
    PracticeWindow& w = open(k);
    for (const Step& s : walk.steps) {
      SCOPED_TRACE(s.press);
      if (s.press[0] == 'o') choose(option(w, QString::fromLatin1(s.press + 1).toInt()));
      else click(button(w, s.press));
      ASSERT_EQ(w.markedGraduation(), s.marked);
      EXPECT_EQ(lblTry(w).Caption(), QString::fromLatin1(s.readout));
      if (s.marked >= 0) {
        EXPECT_EQ(w.SelectedIndex, s.marked);
        EXPECT_EQ(w.picRuler.line(k.english ? QStringLiteral("MeasureLine") : QStringLiteral("MesureLine"), 1).x1(),
                  w.graduationX(s.marked));
      } else if (!k.english && w.MarkerUnplaced) {
        // On the zero line: no graduation is selected.
        EXPECT_EQ(w.SelectedIndex, 0);
      }
    }
  }
}

TEST_F(InchWindows, OptionsNameTheFirstInchsGraduations) {
  const std::vector<std::vector<QString>> expected = {
      {"1/2", "1"},
      {"1/4", "1/2", "3/4", "1"},
      {"1/8", "1/4", "3/8", "1/2", "5/8", "3/4", "7/8", "1"},
  };
  for (std::size_t c = 0; c < 3; ++c) {
    PracticeWindow& w = open(kInchWindows[c]);
    ASSERT_EQ(optionCount(w), static_cast<int>(expected[c].size()));
    for (int i = 0; i < optionCount(w); ++i) EXPECT_EQ(option(w, i).text(), expected[c][static_cast<std::size_t>(i)]);
  }
  // After "View Decimals" level 1 reads "0.5" and "1".
  auto& level1 = static_cast<EnglishRulerWindow&>(open(kInchWindows[0]));
  click(level1.cmdNext);  // a readout shown: the button can be used
  click(level1.cmdDisplay);
  EXPECT_EQ(level1.optFields(0).text(), QStringLiteral("0.5"));
  EXPECT_EQ(level1.optFields(1).text(), QStringLiteral("1"));

  PracticeWindow& thirtySecond = open(kInchWindows[3]);
  ASSERT_EQ(optionCount(thirtySecond), 32);
  const char* firstEight[] = {"1/32", "1/16", "3/32", "1/8", "5/32", "3/16", "7/32", "1/4"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(option(thirtySecond, i).text(), QString::fromLatin1(firstEight[i]));
  EXPECT_EQ(option(thirtySecond, 23).text(), QStringLiteral("3/4"));
  EXPECT_EQ(option(thirtySecond, 31).text(), QStringLiteral("1"));
  PracticeWindow& sixtyFourth = open(kInchWindows[4]);
  ASSERT_EQ(optionCount(sixtyFourth), 64);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(option(sixtyFourth, i).text(), QStringLiteral("%1/64").arg(i + 1));

  // Tabbing goes from "&Test" to the marker buttons.
  for (PracticeWindow* w : {static_cast<PracticeWindow*>(&level1), &thirtySecond, &sixtyFourth}) {
    QWidget* next = w->cmdAnswer.nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    EXPECT_EQ(next, &button(*w, "cmdPreviousInch"));
  }

  // The 32nd rule keeps a chosen option when a button moves the marker; the
  // 64th rule unchooses them all.
  choose(option(thirtySecond, 5));
  click(button(thirtySecond, "cmdNext"));
  EXPECT_TRUE(option(thirtySecond, 5).isChecked());
  choose(option(sixtyFourth, 5));
  click(button(sixtyFourth, "cmdNext"));
  EXPECT_FALSE(option(sixtyFourth, 5).isChecked());
}

TEST_F(InchWindows, ARunStoresEveryAnswerUnderTheWindowsRulerNameAndCounts) {
  for (const InchWindow& k : kInchWindows) {
    SCOPED_TRACE(k.form);
    restart();
    execute(QStringLiteral("Delete From StudentData"));
    const auto before = counters(QStringLiteral("administrator"));
    PracticeWindow& w = open(k);
    EXPECT_EQ(CurrentRulerName, QString::fromLatin1(k.ruler));
    startRunOn(w, k.english);
    EXPECT_TRUE(TestRunning);
    EXPECT_EQ(lblTry(w).Caption(), QStringLiteral("Ruler Navigation"));
    EXPECT_FALSE(option(w, 0).isVisible());
    clock.advance(1);
    const QString first = w.lblMeasurement.Caption();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_GE(TargetMeasurementIndex, k.first);
    ASSERT_LE(TargetMeasurementIndex, k.last);

    // Right at once.
    moveTo(w, TargetMeasurementIndex);
    EXPECT_EQ(lblTry(w).Caption(), QStringLiteral("Ruler Navigation")) << "no readout during a run";
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
    EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC000u);
    EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("1"));

    // The next target: wrong twice, then the correct graduation is shown.
    clock.advance(3000);
    const QString second = w.lblMeasurement.Caption();
    const int target = TargetMeasurementIndex;
    const int wrong = target == k.first ? k.first + 1 : k.first;
    moveTo(w, wrong);
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
    EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC0u);
    clock.advance(3000);
    EXPECT_EQ(w.lblMeasurement.Caption(), second);
    EXPECT_EQ(w.lblMeasurement.ForeColor(), 0xC000u);
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect"));
    clock.advance(3000);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
    EXPECT_EQ(w.markedGraduation(), target);
    EXPECT_EQ(w.SelectedIndex, wrong) << "the student's answer stays selected";
    EXPECT_FALSE(w.cmdCheckMeasurement.isEnabled());
    clock.advance(4000);
    EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
    EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("2"));

    const std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].correct, first);
    EXPECT_EQ(rows[1].wrong, second);
    EXPECT_EQ(rows[2].wrong, second);
    for (const AnswerRow& r : rows) {
      EXPECT_EQ(r.ruler, QString::fromLatin1(k.ruler));
      EXPECT_EQ(r.login, QStringLiteral("administrator"));
      EXPECT_EQ(r.test, QStringLiteral("<null>"));
      EXPECT_EQ(r.date, QStringLiteral("2026-12-11"));
    }
    const auto after = counters(QStringLiteral("administrator"));
    EXPECT_EQ(after.first, before.first + 1);
    EXPECT_EQ(after.second, before.second + 2);

    // A check the database refuses: told, nothing stored, no count, Check usable again.
    MainConnection.reset();
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("The answer could not be recorded"));
    click(w.cmdCheckMeasurement);
    desk.verifyDone();
    EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
    EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("1"));
    EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("2"));
    MainConnection = db.connection();
    EXPECT_EQ(answers().size(), 3u);
    click(w.cmdEnd);
    EXPECT_FALSE(TestRunning);
    EXPECT_TRUE(option(w, 0).isVisible());
  }
}

TEST_F(InchWindows, AStudentsNamesAreStoredExactly) {
  // Apostrophes, wildcard characters, letters beyond ASCII and long names.
  const QString names[] = {QStringLiteral("O'Brien"), QStringLiteral("100% d'Ærø"), QString(200, QChar(0x00E9))};
  db.addAccounts(1);
  for (const QString& name : names) {
    SCOPED_TRACE(name.left(20).toStdString());
    restart();
    execute(QStringLiteral("Delete From StudentData"));
    execute(QStringLiteral("Update TeacherCorner Set First_Name = ?, Last_Name = ? Where System_Login = 'student1'"),
            {name, name});
    CurrentLogin = QStringLiteral("student1");
    PracticeWindow& w = open(kInchWindows[4]);
    startRunOn(w, false);
    clock.advance(1);
    moveTo(w, TargetMeasurementIndex);
    click(w.cmdCheckMeasurement);
    const std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, name);
    EXPECT_EQ(rows[0].last, name);
    EXPECT_EQ(rows[0].login, QStringLiteral("student1"));
  }
}

TEST_F(InchWindows, PredefinedTestsOfLevelsOneToThreeRunToTheirEnd) {
  const std::pair<std::size_t, const char*> tests[] = {{0, "100"}, {1, "102"}, {2, "104"}};
  for (const auto& [window, number] : tests) {
    const InchWindow& k = kInchWindows[window];
    SCOPED_TRACE(number);
    restart();
    execute(QStringLiteral("Delete From StudentData"));
    auto& w = static_cast<EnglishRulerWindow&>(open(k));
    startRunOn(w, true, QString::fromLatin1(number));
    EXPECT_TRUE(PredefinedTestActive);
    EXPECT_FALSE(w.cmdExit.isEnabled());
    const std::vector<TargetEntry> questions = PredefinedTestQuestions(QString::fromLatin1(number));
    ASSERT_EQ(questions.size(), 25u);
    clock.advance(1);
    for (const TargetEntry& q : questions) {
      ASSERT_EQ(w.lblMeasurement.Caption(), q.text);
      moveTo(w, q.index);
      click(w.cmdCheckMeasurement);
      ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
      clock.advance(3000);
    }
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Test Number %1 has ended. ").arg(QLatin1String(number)));
    EXPECT_FALSE(PredefinedTestActive);
    const std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), 25u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].correct, questions[i].text);
      EXPECT_EQ(rows[i].test, QString::fromLatin1(number));
      EXPECT_EQ(rows[i].ruler, QString::fromLatin1(k.ruler));
    }
    // "&End" after the last question gives back what the test took away.
    click(w.cmdEnd);
    EXPECT_TRUE(w.cmdExit.isEnabled());
    EXPECT_TRUE(w.Command1.isEnabled());
    EXPECT_TRUE(w.cmdAnswer.isEnabled());
  }
}

// A marker never moved stands on zero and answers nothing. On every English
// level and both fine rules a check before any move is wrong, also when the
// target is the first graduation (which an English window's SelectedIndex
// names from its load), and is stored and counted as wrong. With the answer
// shown there, the first ">" finds the marker already on the first graduation
// and moves nothing: still wrong. Moved away and back, it is right.
TEST_F(InchWindows, AMarkerNeverMovedAnswersNothing) {
  std::vector<InchWindow> windows(std::begin(kInchWindows), std::end(kInchWindows));
  windows.push_back({"frmEnglishRulerLevel4", "English Ruler - Level4", true, 0, 95});
  desk.setDefaultRnd(0.0);  // every draw: its table's first entry, the first graduation
  for (const InchWindow& k : windows) {
    SCOPED_TRACE(k.form);
    restart();
    execute(QStringLiteral("Delete From StudentData"));
    execute(QStringLiteral("Update TeacherCorner Set Correct = 0, Wrong = 0 Where System_Login = 'administrator'"));
    PracticeWindow& w = open(k);
    startRunOn(w, k.english);
    clock.advance(1);
    ASSERT_EQ(TargetMeasurementIndex, k.first);
    ASSERT_TRUE(w.MarkerUnplaced);
    const QString target = w.lblMeasurement.Caption();

    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
    clock.advance(3000);
    click(w.cmdCheckMeasurement);  // the retry, still without a move
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect"));
    clock.advance(3000);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
    clock.advance(4000);
    ASSERT_EQ(w.lblMeasurement.Caption(), target);

    click(button(w, "cmdNext"));
    ASSERT_EQ(w.SelectedIndex, k.first);
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
    clock.advance(3000);
    click(button(w, "cmdNext"));
    click(button(w, "cmdPrevious"));
    ASSERT_EQ(w.SelectedIndex, k.first);
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));

    const std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(rows[i].wrong, target);
      EXPECT_EQ(rows[i].correct, QStringLiteral("<null>"));
    }
    EXPECT_EQ(rows[3].correct, target);
    EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(qint64(1), qint64(3)));
    EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("1"));
    EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("3"));
  }
}

// After two wrong answers the program shows the answer: the marker on the
// target, in a window whose marker the student had not moved yet. From there
// the student's own presses of any one move button are the student's answer,
// on every English level and both fine rules: onto the next practice target
// and, on the English levels, onto a question of a predefined test (the
// questions before it answered with the marker where the program put it,
// which stay wrong). Level 3 as a school met it: the answer shown on 4 1/2,
// "<" once onto 4 3/8, Check.
TEST_F(InchWindows, AStudentsOwnMoveAfterAnAnswerShownIsTheStudentsAnswer) {
  struct Window {
    InchWindow k;
    TargetTable table;
    const char* test;     // the level's first predefined test; none on a fine rule
    std::vector<int> stops;  // where ">>" and "<<" stop
  };
  const auto wholeInches = [](int perInch) {
    std::vector<int> v;
    for (int i = 1; i <= 6; ++i) v.push_back(i * perInch - 1);
    return v;
  };
  const Window windows[] = {
      {kInchWindows[0], TargetTable::HalfFraction, "100", wholeInches(2)},
      {kInchWindows[1], TargetTable::QuarterFraction, "102", wholeInches(4)},
      {kInchWindows[2], TargetTable::EighthFraction, "104", wholeInches(8)},
      {{"frmEnglishRulerLevel4", "English Ruler - Level4", true, 0, 95}, TargetTable::SixteenthFraction, "106",
       wholeInches(16)},
      {kInchWindows[3], TargetTable::ThirtySecondFraction, nullptr, FineRule(0).stops},
      {kInchWindows[4], TargetTable::SixtyFourthFraction, nullptr, FineRule(1).stops},
  };
  // The first entry of `table` on graduation g, and the draw that gives it.
  const auto entryOn = [](TargetTable table, int g) {
    const std::vector<TargetEntry>& entries = TargetTableEntries(table);
    const auto e = std::find_if(entries.begin(), entries.end(), [g](const TargetEntry& x) { return x.index == g; });
    EXPECT_NE(e, entries.end()) << g;
    return static_cast<std::size_t>(e - entries.begin());
  };
  const auto drawOn = [&entryOn](TargetTable table, int g) {
    return (static_cast<double>(entryOn(table, g)) + 0.5) / static_cast<double>(TargetTableEntries(table).size());
  };
  struct Move {
    const char* button;
    // Where the answer is shown (s) for a target t the button's presses reach
    // from there; -1 when they cannot reach t.
    std::function<int(const Window&, int t)> shownFor;
  };
  const auto stop = [](const Window& w, int t) { return std::find(w.stops.begin(), w.stops.end(), t) != w.stops.end(); };
  const Move moves[] = {
      {"cmdPrevious", [](const Window& w, int t) { return t < w.k.last ? t + 1 : -1; }},
      // The first ">" after the load goes to the first graduation, the next ones on from there.
      {"cmdNext", [](const Window& w, int t) { return t == w.k.last ? w.k.first : w.k.last; }},
      {"cmdNextInch", [stop](const Window& w, int t) { return stop(w, t) ? w.k.first : -1; }},
      {"cmdPreviousInch",
       [stop](const Window& w, int t) { return (stop(w, t) || (w.k.english && t == 0)) && t < w.k.last ? w.k.last : -1; }},
  };

  for (const Window& win : windows) {
    const InchWindow& k = win.k;
    // The practice targets: for "<" one graduation below 4 1/2 inch on the
    // English levels (level 3: 4 3/8), else one the button reaches.
    const int perInch = (k.last + 1) / 6;
    const std::map<QString, int> practiceTarget{
        {QStringLiteral("cmdPrevious"), k.english ? 4 * perInch + perInch / 2 - 2 : (k.first + k.last) / 2},
        {QStringLiteral("cmdNext"), k.first + 2},
        {QStringLiteral("cmdNextInch"), win.stops.at(1)},
        {QStringLiteral("cmdPreviousInch"), win.stops.front()},
    };
    for (const Move& m : moves) {
      for (bool predefined : {false, true}) {
        if (predefined && !win.test) continue;
        SCOPED_TRACE(k.form);
        SCOPED_TRACE(m.button);
        SCOPED_TRACE(predefined ? "predefined test" : "practice");
        restart();
        execute(QStringLiteral("Delete From StudentData"));
        execute(QStringLiteral("Update TeacherCorner Set Correct = 0, Wrong = 0"));

        // The target the button's presses go to, and where the answer is shown before.
        const std::vector<TargetEntry> questions =
            predefined ? PredefinedTestQuestions(QString::fromLatin1(win.test)) : std::vector<TargetEntry>{};
        std::size_t question = 0;
        int t = practiceTarget.at(QString::fromLatin1(m.button));
        if (predefined) {
          while (question < questions.size() && m.shownFor(win, questions[question].index) < 0) ++question;
          ASSERT_LT(question, questions.size());
          t = questions[question].index;
        }
        const int s = m.shownFor(win, t);
        ASSERT_GE(s, 0);
        ASSERT_NE(s, t);

        PracticeWindow& w = open(k);
        desk.queueRnd({drawOn(win.table, s)});
        if (!predefined) desk.queueRnd({drawOn(win.table, t)});
        startRunOn(w, k.english);
        clock.advance(1);
        ASSERT_EQ(TargetMeasurementIndex, s);
        const QString shown = w.lblMeasurement.Caption();
        click(w.cmdCheckMeasurement);
        clock.advance(3000);
        click(w.cmdCheckMeasurement);
        clock.advance(3000);
        ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
        ASSERT_EQ(w.markedGraduation(), s);
        ASSERT_TRUE(w.MarkerUnplaced) << "the marker was never moved by the student";

        QString target;
        if (predefined) {
          click(w.cmdEnd);
          startRunOn(w, true, QString::fromLatin1(win.test));
          clock.advance(1);
          for (std::size_t q = 0; q < question; ++q) {
            ASSERT_EQ(w.lblMeasurement.Caption(), questions[q].text);
            click(w.cmdCheckMeasurement);
            ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect"))
                << "the marker where the program put it";
            clock.advance(3000);
          }
          target = questions[question].text;
        } else {
          clock.advance(4000);
          target = TargetTableEntries(win.table).at(entryOn(win.table, t)).text;
        }
        ASSERT_EQ(TargetMeasurementIndex, t);
        ASSERT_EQ(w.lblMeasurement.Caption(), target);
        if (!predefined && QLatin1String(m.button) == QLatin1String("cmdPrevious") &&
            QLatin1String(k.form) == QLatin1String("frmEnglishRulerLevel3")) {
          EXPECT_EQ(shown, QStringLiteral("4 1/2 "));
          EXPECT_EQ(target, QStringLiteral("4 3/8 "));
        }

        int presses = 0;
        do {
          click(button(w, m.button));
        } while (w.SelectedIndex != t && ++presses < 300);
        ASSERT_EQ(w.SelectedIndex, t);
        click(w.cmdCheckMeasurement);
        EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));

        const std::vector<AnswerRow> rows = answers();
        ASSERT_EQ(rows.size(), 3 + question);
        for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(rows[i].wrong, shown);
        const AnswerRow& answer = rows.back();
        EXPECT_EQ(answer.correct, target);
        EXPECT_EQ(answer.wrong, QStringLiteral("<null>"));
        EXPECT_EQ(answer.ruler, QString::fromLatin1(k.ruler));
        EXPECT_EQ(answer.test, predefined ? QString::fromLatin1(win.test) : QStringLiteral("<null>"));
        EXPECT_EQ(counters(QStringLiteral("administrator")),
                  std::make_pair(qint64(1), qint64(2 + static_cast<qint64>(question))));
      }
    }
  }
}

// A press that moves nothing is no answer, and neither is another student's
// move. On every English level and both fine rules, the answer shown on the
// first graduation and the next target there again: "<" (and "<<" in the
// first inch) leaves the marker where the program put it, and Check is wrong,
// one wrong row. A student who logs in on a window another student moved onto
// the target, and checks without a move, is wrong too, one wrong row of hers.
TEST_F(InchWindows, APressThatMovesNothingOrAnotherStudentsMoveIsNoAnswer) {
  std::vector<InchWindow> windows(std::begin(kInchWindows), std::end(kInchWindows));
  windows.push_back({"frmEnglishRulerLevel4", "English Ruler - Level4", true, 0, 95});
  db.addAccounts(2);
  for (const InchWindow& k : windows) {
    SCOPED_TRACE(k.form);
    for (const char* press : {"cmdPrevious", "cmdPreviousInch"}) {
      SCOPED_TRACE(press);
      restart();
      desk.setDefaultRnd(0.0);  // every draw: the first graduation
      execute(QStringLiteral("Delete From StudentData"));
      PracticeWindow& w = open(k);
      startRunOn(w, k.english);
      clock.advance(1);
      for (int i = 0; i < 2; ++i) {
        click(w.cmdCheckMeasurement);
        clock.advance(3000);
      }
      ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Correct Measurement!"));
      ASSERT_EQ(w.markedGraduation(), k.first);
      clock.advance(4000);
      ASSERT_EQ(TargetMeasurementIndex, k.first);
      const PracticeWindow::MarkerSpot shown = w.markerSpot();
      click(button(w, press));
      ASSERT_TRUE(w.markerSpot() == shown || (!k.english && w.markedGraduation() < 0))
          << "the press moved the marker (a fine rule's \"<<\" puts it back on zero)";
      click(w.cmdCheckMeasurement);
      EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
      const std::vector<AnswerRow> rows = answers();
      ASSERT_EQ(rows.size(), 3u);
      EXPECT_EQ(rows[2].correct, QStringLiteral("<null>"));
      EXPECT_EQ(rows[2].wrong, rows[0].wrong);
      // Moved away and back, it is the student's.
      clock.advance(3000);
      moveTo(w, k.first + 1);
      moveTo(w, k.first);
      click(w.cmdCheckMeasurement);
      EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
      EXPECT_EQ(answers().size(), 4u);
    }

    // Student 1 moves onto the target and ends; student 2 logs in on the same window.
    restart();
    desk.setDefaultRnd(0.0);
    execute(QStringLiteral("Delete From StudentData"));
    PracticeWindow& w = open(k);
    const auto logIn = [&](const char* login) { LogInOn(desk, w, QString::fromLatin1(login)); };
    logIn("student1");
    startRunOn(w, k.english);
    clock.advance(1);
    moveTo(w, k.first);
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
    click(w.cmdEnd);
    if (w.markedGraduation() < 0) continue;  // this window's End puts the marker back on zero (below)
    logIn("student2");
    startRunOn(w, k.english);
    clock.advance(1);
    ASSERT_EQ(TargetMeasurementIndex, k.first);
    ASSERT_EQ(w.markedGraduation(), k.first) << "where student 1 left it";
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
    const std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].login, QStringLiteral("student2"));
    EXPECT_EQ(rows[1].correct, QStringLiteral("<null>"));
    EXPECT_EQ(rows[1].wrong, rows[0].correct);
  }
}

// On the 32nd and 64th rules End puts the marker back on zero, and a Student
// Login does not end the run: student 1 moves onto the target, student 2
// logs in during the same run and checks without a move. That is no answer
// of hers: wrong, one wrong row of hers; moved away and back, it is right.
TEST_F(InchWindows, OnAFineRuleAStudentWhoLogsInDuringARunDoesNotAnswerWithAnotherStudentsMove) {
  db.addAccounts(2);
  for (const InchWindow& k : kInchWindows) {
    if (k.english) continue;
    SCOPED_TRACE(k.form);
    restart();
    desk.setDefaultRnd(0.0);  // every draw: the first graduation
    execute(QStringLiteral("Delete From StudentData"));
    PracticeWindow& w = open(k);
    LogInOn(desk, w, QStringLiteral("student1"));
    startRunOn(w, false);
    clock.advance(1);
    ASSERT_EQ(TargetMeasurementIndex, k.first);
    const QString target = w.lblMeasurement.Caption();
    moveTo(w, k.first);
    const auto before1 = counters(QStringLiteral("student1")), before2 = counters(QStringLiteral("student2"));
    LogInOn(desk, w, QStringLiteral("student2"));
    ASSERT_TRUE(w.cmdCheckMeasurement.isEnabled()) << "the run goes on";
    ASSERT_EQ(TargetMeasurementIndex, k.first);
    ASSERT_EQ(w.markedGraduation(), k.first) << "where student 1 left it";
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
    std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].login, QStringLiteral("student2"));
    EXPECT_EQ(rows[0].correct, QStringLiteral("<null>"));
    EXPECT_EQ(rows[0].wrong, target);
    EXPECT_EQ(counters(QStringLiteral("student1")), before1);
    EXPECT_EQ(counters(QStringLiteral("student2")), std::make_pair(before2.first, before2.second + 1));

    // Her own move away and back onto it is her answer.
    clock.advance(3000);
    moveTo(w, k.first + 1);
    moveTo(w, k.first);
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Correct!"));
    rows = answers();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].login, QStringLiteral("student2"));
    EXPECT_EQ(rows[1].correct, target);
    EXPECT_EQ(counters(QStringLiteral("student2")), std::make_pair(before2.first + 1, before2.second + 1));
  }
}

// A student who never moves the marker through a whole predefined test gets
// no correct row: every test asks its level's first graduation at least once.
TEST_F(InchWindows, APredefinedTestWithoutAMoveStoresNoCorrectRow) {
  const char* windows[] = {"frmEnglishRulerLevel1", "frmEnglishRulerLevel2", "frmEnglishRulerLevel3",
                           "frmEnglishRulerLevel4"};
  for (int t = 100; t <= 107; ++t) {
    const QString number = QString::number(t);
    SCOPED_TRACE(t);
    restart();
    execute(QStringLiteral("Delete From StudentData"));
    execute(QStringLiteral("Update TeacherCorner Set Correct = 0, Wrong = 0 Where System_Login = 'administrator'"));
    const char* form = windows[(t - 100) / 2];
    PracticeWindow& w = open({form, "", true, 0, 0});
    startRunOn(w, true, number);
    const std::vector<TargetEntry> questions = PredefinedTestQuestions(number);
    ASSERT_EQ(questions.size(), 25u);
    clock.advance(1);
    int onFirstGraduation = 0;
    for (const TargetEntry& q : questions) {
      ASSERT_EQ(w.lblMeasurement.Caption(), q.text);
      if (q.index == 0) ++onFirstGraduation;
      click(w.cmdCheckMeasurement);
      ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect"));
      clock.advance(3000);
    }
    EXPECT_GE(onFirstGraduation, 1);
    EXPECT_EQ(w.lblMeasurement.Caption(), QStringLiteral("Test Number %1 has ended. ").arg(number));
    const std::vector<AnswerRow> rows = answers();
    ASSERT_EQ(rows.size(), 25u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].correct, QStringLiteral("<null>"));
      EXPECT_EQ(rows[i].wrong, questions[i].text);
      EXPECT_EQ(rows[i].test, number);
    }
    EXPECT_EQ(counters(QStringLiteral("administrator")), std::make_pair(qint64(0), qint64(25)));
    EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("0"));
    EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("25"));
  }
}

TEST_F(InchWindows, ClosingDropsTheRunAndShowsTheHomeWindowWithoutAQuestion) {
  // Closed by the close box during a run or a predefined test, and by "E&xit".
  for (const InchWindow& k : kInchWindows) {
    for (bool byExit : {false, true}) {
      SCOPED_TRACE(k.form);
      SCOPED_TRACE(byExit ? "E&xit" : "close box");
      restart();
      execute(QStringLiteral("Update TeacherCorner Set Test_Number = '1' Where ID = 1"));
      openAccounts();
      PracticeWindow& w = open(k);
      const bool test = k.english && !byExit;
      const char* secondTests[] = {"101", "103", "105"};
      startRunOn(w, k.english, test ? QString::fromLatin1(secondTests[k.form[20] - '1']) : QString());
      EXPECT_EQ(PredefinedTestActive, test);
      clock.advance(1);
      click(w.cmdCheckMeasurement);  // an answer: the next question or target is pending
      if (byExit) click(button(w, "cmdExit"));
      else w.close();
      EXPECT_FALSE(forms::isLoaded(QString::fromLatin1(k.form)));
      EXPECT_TRUE(forms::get<frmEnglishRulerLevel4>().isVisible());
      EXPECT_FALSE(TestRunning);
      EXPECT_FALSE(PredefinedTestActive);
      EXPECT_EQ(TargetMeasurementIndex, -1);
      EXPECT_TRUE(TargetMeasurementText.isEmpty());
      // Nothing of the run follows: no target, no time-limit message (a
      // message would fail the test through the scripted desktop).
      const auto rows = answers().size();
      clock.advance(2 * 60000);
      desk.verifyDone();
      EXPECT_EQ(answers().size(), rows);
    }
  }
}

TEST_F(InchWindows, TheProgramEndingClosesTheWindowsWithoutShowingOne) {
  for (const InchWindow& k : kInchWindows) open(k);
  forms::get<frmEnglishRulerLevel4>().Hide();
  ExitProgram();
  desk.verifyDone();
  EXPECT_EQ(programEnded, 1);
  EXPECT_TRUE(forms::loaded().empty());
}

// The fine rules' own run: the zero line, "&End", "&Next" and re-activation.
class FineRules : public InchWindowsFixture {
 public:
  // A fresh start, the rule of kInchWindows[c] opened and its run's first target drawn.
  PracticeWindow& running(std::size_t c) {
    restart();
    PracticeWindow& w = open(kInchWindows[c]);
    startRunOn(w, false);
    clock.advance(1);
    return w;
  }
};

TEST_F(FineRules, TheZeroLineIsNoGraduation) {
  for (std::size_t c : {3u, 4u}) {
    const InchWindow& k = kInchWindows[c];
    SCOPED_TRACE(k.form);
    restart();
    PracticeWindow& w = open(k);
    // Returned to zero by "<<": a target of graduation 1 is not found there.
    click(button(w, "cmdNext"));
    click(button(w, "cmdPreviousInch"));
    ASSERT_EQ(w.markedGraduation(), -1);
    EXPECT_EQ(w.SelectedIndex, 0);
    startRunOn(w, false);
    clock.advance(1);
    TargetMeasurementIndex = 1;
    click(w.cmdCheckMeasurement);
    EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("1"));
    EXPECT_EQ(answers().back().correct, QStringLiteral("<null>"));
  }
  // The 64th rule's "&End" returns the marker to zero: the graduation marked
  // before it is no longer the answer.
  restart();
  PracticeWindow& w = open(kInchWindows[4]);
  startRunOn(w, false);
  clock.advance(1);
  moveTo(w, 5);
  click(w.cmdEnd);
  EXPECT_EQ(w.markedGraduation(), -1);
  EXPECT_TRUE(w.MarkerUnplaced);
  EXPECT_EQ(lblTry(w).Caption(), QStringLiteral("Ruler Navigation"));
  EXPECT_TRUE(w.lblMeasurement.Caption().isEmpty());
  for (int i = 0; i < 64; ++i) ASSERT_FALSE(option(w, i).isChecked());
  click(w.cmdAnswer);
  clock.advance(1);
  TargetMeasurementIndex = 5;
  click(w.cmdCheckMeasurement);
  EXPECT_EQ(w.lblTally(1).Caption(), QStringLiteral("1"));
  click(button(w, "cmdEnd"));
  click(button(w, "cmdNext"));
  EXPECT_EQ(w.markedGraduation(), 1);
}

TEST_F(FineRules, EndAndLeavingStopThePendingTimers) {
  for (std::size_t c : {3u, 4u}) {
    const InchWindow& k = kInchWindows[c];
    for (bool afterCorrect : {true, false}) {
      SCOPED_TRACE(k.form);
      SCOPED_TRACE(afterCorrect ? "after a correct answer" : "after a wrong answer");
      PracticeWindow& w = running(c);
      const int target = TargetMeasurementIndex;
      moveTo(w, afterCorrect ? target : (target == 1 ? 2 : 1));
      click(w.cmdCheckMeasurement);
      if (!afterCorrect) {
        clock.advance(3000);
        click(w.cmdCheckMeasurement);  // the second wrong answer: the reveal is pending
      }
      const int marked = w.markedGraduation();
      click(w.cmdEnd);
      EXPECT_FALSE(w.Timer1.Enabled());
      EXPECT_FALSE(w.Timer2.Enabled());
      clock.advance(10000);
      EXPECT_FALSE(TestRunning) << "no target drawn into the hidden label";
      EXPECT_EQ(TargetMeasurementIndex, afterCorrect ? -1 : target);
      if (c == 3) {
        EXPECT_EQ(w.markedGraduation(), marked) << "no reveal after End";
      }
      click(button(w, "cmdNext"));
      EXPECT_TRUE(lblTry(w).Caption().startsWith(QStringLiteral("Decimal Equivalent: ")));
    }
  }
  // Leaving the window by hiding it ends the run the same way.
  restart();
  PracticeWindow& w = open(kInchWindows[3]);
  startRunOn(w, false);
  clock.advance(1);
  click(w.cmdCheckMeasurement);
  w.Hide();
  EXPECT_FALSE(w.Timer1.Enabled() || w.Timer2.Enabled());
  EXPECT_FALSE(w.cmdEnd.isVisibleTo(&w));
}

TEST_F(FineRules, NextInThePauseAfterAnAnswerGivesATargetToCheck) {
  for (std::size_t c : {3u, 4u}) {
    const InchWindow& k = kInchWindows[c];
    SCOPED_TRACE(k.form);
    PracticeWindow& w = running(c);
    moveTo(w, TargetMeasurementIndex == 1 ? 2 : 1);
    click(w.cmdCheckMeasurement);  // wrong: the retry is pending
    ASSERT_FALSE(w.cmdCheckMeasurement.isEnabled());
    click(w.cmdNextFact);
    EXPECT_TRUE(w.cmdCheckMeasurement.isEnabled());
    EXPECT_FALSE(w.Timer2.Enabled()) << "the retry of the old target is dropped";
    EXPECT_EQ(w.lblMeasurement.Caption(), TargetMeasurementText);
    clock.advance(10000);
    EXPECT_EQ(w.lblMeasurement.Caption(), TargetMeasurementText);
  }
}

TEST_F(FineRules, ActivationDuringARunKeepsTheReadoutHidden) {
  for (std::size_t c : {3u, 4u}) {
    const InchWindow& k = kInchWindows[c];
    SCOPED_TRACE(k.form);
    PracticeWindow& w = running(c);
    Blank& other = forms::get<Blank>();
    other.Show();  // a message or help page in front, then closed
    forms::activate(&w);
    EXPECT_TRUE(TestRunning);
    click(button(w, "cmdNext"));
    EXPECT_EQ(lblTry(w).Caption(), QStringLiteral("Ruler Navigation"));
    EXPECT_EQ(w.lblTally(0).Caption(), QStringLiteral("0"));
    // Idle, an activation ends what a pending draw may have set.
    click(w.cmdEnd);
    TestRunning = true;
    other.Show();  // a message or help page in front, then closed
    forms::activate(&w);
    EXPECT_FALSE(TestRunning);
    EXPECT_EQ(CurrentRulerName, QString::fromLatin1(k.ruler));
  }
}

// The question label of the 32nd-inch rule stands on its own grey; the 64th
// rule's on the frame's colour.
TEST_F(FineRules, TheQuestionLabelsBackground) {
  for (std::size_t c : {3u, 4u}) {
    const InchWindow& k = kInchWindows[c];
    SCOPED_TRACE(k.form);
    PracticeWindow& w = running(c);
    const QImage image = canvas::renderToImage(w);
    // A corner of the label, where no text is drawn, and the frame beside it.
    const QPoint label = w.lblMeasurement.mapTo(&w, QPoint(1, 1));
    const QPoint frame = w.lblMeasurement.mapTo(&w, QPoint(-3, 1));
    if (c == 3) {
      EXPECT_EQ(QColor(image.pixel(label)), QColor(0xC0, 0xC0, 0xC0));
      EXPECT_NE(image.pixel(frame), image.pixel(label));
    } else {
      EXPECT_EQ(image.pixel(label), image.pixel(frame));
    }
  }
}

TEST_F(InchWindows, ScreenshotsIdleAndInARun) {
  const QString dir = qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
  for (const InchWindow& k : kInchWindows) {
    SCOPED_TRACE(k.form);
    restart();
    PracticeWindow& w = open(k);
    moveTo(w, (k.first + k.last) / 3);
    ASSERT_TRUE(canvas::saveScreenshot(w, dir + QStringLiteral("/%1_idle.png").arg(QLatin1String(k.form))));
    startRunOn(w, k.english);
    clock.advance(1);
    click(w.cmdCheckMeasurement);
    ASSERT_TRUE(canvas::saveScreenshot(w, dir + QStringLiteral("/%1_run.png").arg(QLatin1String(k.form))));
  }
}

}  // namespace

namespace {

// Every text an English or fine-rule window puts in its question label:
// the feedback, the end of each predefined test and every target it can draw.
TEST_F(InchWindows, EveryQuestionLabelTextIsReadableWhole) {
  const QString feedback[] = {QStringLiteral("That is Correct!"), QStringLiteral("That is Incorrect, Try Again!"),
                              QStringLiteral("That is Incorrect"), QStringLiteral("Correct Measurement!")};
  struct Window {
    PracticeWindow* window;
    std::vector<TargetTable> tables;
    bool tests;
  };
  const Window windows[] = {
      {&open(kInchWindows[0]), {TargetTable::HalfFraction, TargetTable::HalfDecimal, TargetTable::HalfMixed}, true},
      {&open(kInchWindows[1]), {TargetTable::QuarterFraction, TargetTable::QuarterDecimal, TargetTable::QuarterMixed},
       true},
      {&open(kInchWindows[2]), {TargetTable::EighthFraction, TargetTable::EighthDecimal, TargetTable::EighthMixed},
       true},
      {&home(), {TargetTable::SixteenthFraction, TargetTable::SixteenthDecimal, TargetTable::SixteenthMixed}, true},
      {&open(kInchWindows[3]), {TargetTable::ThirtySecondFraction}, false},
      {&open(kInchWindows[4]), {TargetTable::SixtyFourthFraction}, false},
  };
  for (const Window& k : windows) {
    PracticeWindow& w = *k.window;
    SCOPED_TRACE(w.objectName().toStdString() + " " + w.windowTitle().toStdString());
    Label& label = w.lblMeasurement;
    const QFont designed = label.font();
    ASSERT_EQ(designed.pointSizeF(), 18);
    // The label lies inside its frame.
    EXPECT_TRUE(label.parentWidget()->rect().contains(label.geometry()));
    std::vector<std::pair<QString, bool>> texts;  // text, whether it must keep the designed size
    for (const QString& f : feedback) texts.emplace_back(f, false);
    if (k.tests)
      for (int n = 100; n <= 107; ++n) texts.emplace_back(QStringLiteral("Test Number %1 has ended. ").arg(n), false);
    for (TargetTable t : k.tables)
      for (const TargetEntry& e : TargetTableEntries(t)) texts.emplace_back(e.text, true);
    for (const auto& [text, keepsSize] : texts) {
      label.setCaption(text);
      const QRect box = label.contentsRect();
      const QRect used = QFontMetrics(label.font()).boundingRect(
          box, static_cast<int>(label.alignment()) | Qt::TextWordWrap, text);
      EXPECT_TRUE(box.contains(used)) << text.toStdString() << " needs " << used.width() << "x" << used.height()
                                      << " of " << box.width() << "x" << box.height();
      EXPECT_GE(label.font().pointSizeF(), 12) << text.toStdString();
      if (keepsSize) {
        EXPECT_EQ(label.font().pointSizeF(), 18) << text.toStdString();
      }
      EXPECT_TRUE(label.font().bold());
    }
  }
  // A screenshot of the longest feedback for review.
  PracticeWindow& w = open(kInchWindows[4]);
  startRunOn(w, false);
  clock.advance(1);
  moveTo(w, TargetMeasurementIndex == 1 ? 2 : 1);
  click(w.cmdCheckMeasurement);
  ASSERT_EQ(w.lblMeasurement.Caption(), QStringLiteral("That is Incorrect, Try Again!"));
  const QString dir = qEnvironmentVariable("TAVORIN_BUILD_DIR", QDir::currentPath()) + QStringLiteral("/tests/screenshots");
  ASSERT_TRUE(canvas::saveScreenshot(w, dir + QStringLiteral("/frmEngineeringRuler_try_again.png")));
}

}  // namespace

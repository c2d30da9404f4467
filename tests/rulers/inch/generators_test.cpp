// The random target generators: the draw, the globals they write and the
// question label they show the target in.
#include "core/globals.h"
#include "inch_test_support.h"
#include "rulers/inch/tavorin_module.h"
#include "scripted_desktop.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kLargestBelowOne = 0.99999994039535522;  // the largest single below 1
constexpr double kRoundsToOne = 0.99999999;                // below 1, but 1 in single precision

class InchGenerators : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  void TearDown() override { ResetGlobals(); }
  ScriptedDesktop desk;
};

TEST_F(InchGenerators, DrawMapsRandomValuesToEntries) {
  struct Case {
    int n;
    std::vector<double> values;
    int entry;
  };
  const Case cases[] = {
      {12, {0.0}, 1},
      {12, {0.5}, 7},
      {16, {0.25}, 5},
      {16, {0.2499999}, 4},
      {600, {0.5}, 301},
      {12, {kLargestBelowOne}, 12},
      {157, {kLargestBelowOne}, 157},
      {252, {kLargestBelowOne}, 252},
      {600, {kLargestBelowOne}, 600},
      // A value that reaches n + 1 in single precision is drawn again.
      {600, {kRoundsToOne, 0.0}, 1},
      {15, {kRoundsToOne, kRoundsToOne, 0.999}, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "n=" << c.n << " x=" << c.values.front());
    for (double x : c.values) desk.queueRnd({x});
    EXPECT_EQ(DrawEntryNumber(c.n), c.entry);
  }
}

TEST_F(InchGenerators, EveryDrawReseedsFromTheClockOnce) {
  desk.setTimer(45296.123);  // 12:34:56.123
  desk.queueRnd({kRoundsToOne, kRoundsToOne, 0.0});
  DrawEntryNumber(12);
  // The time of day as a single-precision number, then the default seed from
  // the timer; the two redraws take no new seed.
  EXPECT_EQ(desk.seeds(), (std::vector<double>{static_cast<float>(45296.123), 45296.123}));
  desk.queueRnd({0.0});
  RandomHalfFraction();
  EXPECT_EQ(desk.seeds().size(), 4u);
}

struct GeneratorCase {
  const char* name;
  void (*generate)();
  TargetTable table;
  TargetWindow window;
};

void PrintTo(const GeneratorCase& c, std::ostream* os) { *os << c.name; }

class InchEveryGenerator : public InchGenerators, public ::testing::WithParamInterface<GeneratorCase> {};

// Entry r of the table comes from a value in the middle of its share of [0, 1);
// each call sets the three globals and shows the text, colour first.
TEST_P(InchEveryGenerator, DrawsEveryEntryOfItsTableIntoItsWindow) {
  const GeneratorCase& c = GetParam();
  BoundLabel own(c.window);
  const TargetWindow other = c.window == TargetWindow::EnglishLevel4 ? TargetWindow::MetricLevel1 : TargetWindow::EnglishLevel4;
  BoundLabel elsewhere(other);
  const std::vector<TargetEntry>& entries = TargetTableEntries(c.table);
  const int n = static_cast<int>(entries.size());
  for (int r = 1; r <= n; ++r) {
    const TargetEntry& expected = entries[r - 1];
    SCOPED_TRACE(expected.text.toStdString());
    desk.queueRnd({(r - 0.5) / n});
    own.label.calls.clear();
    c.generate();
    EXPECT_EQ(DrawnMeasurementText, expected.text);
    EXPECT_EQ(TargetMeasurementText, expected.text);
    EXPECT_EQ(TargetMeasurementIndex, expected.index);
    EXPECT_EQ(own.label.calls, (std::vector<RecordingLabel::Call>{RecordingLabel::color(0xC00000),
                                                                   RecordingLabel::caption(expected.text)}));
  }
  EXPECT_TRUE(elsewhere.label.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inch, InchEveryGenerator,
    ::testing::Values(
        GeneratorCase{"HalfFraction", RandomHalfFraction, TargetTable::HalfFraction, TargetWindow::EnglishLevel1},
        GeneratorCase{"HalfDecimal", RandomHalfDecimal, TargetTable::HalfDecimal, TargetWindow::EnglishLevel1},
        GeneratorCase{"HalfMixed", RandomHalfMixed, TargetTable::HalfMixed, TargetWindow::EnglishLevel1},
        GeneratorCase{"QuarterFraction", RandomQuarterFraction, TargetTable::QuarterFraction, TargetWindow::EnglishLevel2},
        GeneratorCase{"QuarterDecimal", RandomQuarterDecimal, TargetTable::QuarterDecimal, TargetWindow::EnglishLevel2},
        GeneratorCase{"QuarterMixed", RandomQuarterMixed, TargetTable::QuarterMixed, TargetWindow::EnglishLevel2},
        GeneratorCase{"EighthFraction", RandomEighthFraction, TargetTable::EighthFraction, TargetWindow::EnglishLevel3},
        GeneratorCase{"EighthDecimal", RandomEighthDecimal, TargetTable::EighthDecimal, TargetWindow::EnglishLevel3},
        GeneratorCase{"EighthMixed", RandomEighthMixed, TargetTable::EighthMixed, TargetWindow::EnglishLevel3},
        GeneratorCase{"SixteenthFraction", RandomSixteenthFraction, TargetTable::SixteenthFraction, TargetWindow::EnglishLevel4},
        GeneratorCase{"SixteenthDecimal", RandomSixteenthDecimal, TargetTable::SixteenthDecimal, TargetWindow::EnglishLevel4},
        GeneratorCase{"SixteenthMixed", RandomSixteenthMixed, TargetTable::SixteenthMixed, TargetWindow::EnglishLevel4},
        GeneratorCase{"ThirtySecond", RandomThirtySecondFraction, TargetTable::ThirtySecondFraction, TargetWindow::ThirtySecond},
        GeneratorCase{"SixtyFourth", RandomSixtyFourthFraction, TargetTable::SixtyFourthFraction, TargetWindow::SixtyFourth},
        GeneratorCase{"MetricCentimetre", RandomMetricCentimetre, TargetTable::MetricCentimetre, TargetWindow::MetricLevel1},
        GeneratorCase{"MetricHalfCentimetre", RandomMetricHalfCentimetre, TargetTable::MetricHalfCentimetre, TargetWindow::MetricLevel2},
        GeneratorCase{"MetricUnitEquivalent", RandomMetricUnitEquivalent, TargetTable::MetricUnitEquivalent, TargetWindow::MetricLevel3}),
    [](const ::testing::TestParamInfo<GeneratorCase>& info) { return std::string(info.param.name); });

TEST_F(InchGenerators, FirstAndLastGraduationsAreDrawn) {
  struct Case {
    void (*generate)();
    double x;
    QString text;
    int index;
  };
  const Case cases[] = {
      {RandomMetricCentimetre, 0.0, "1 cm ", 0},
      {RandomMetricCentimetre, kLargestBelowOne, "15 cm ", 14},
      {RandomMetricHalfCentimetre, 0.0, "0.5 cm ", 0},
      {RandomMetricHalfCentimetre, kLargestBelowOne, "15 cm ", 29},
      {RandomMetricUnitEquivalent, 0.0, "1 mm ", 0},
      {RandomMetricUnitEquivalent, kLargestBelowOne, "0.15 m ", 149},
      {RandomSixteenthMixed, 30.5 / 186, "1 ", 15},
      {RandomSixteenthFraction, kLargestBelowOne, "6 ", 95},
      {RandomHalfMixed, 16.5 / 18, "5.5 ", 10},
      {RandomThirtySecondFraction, 0.0, "1/32", 1},
      {RandomThirtySecondFraction, kLargestBelowOne, "5 2/2", 112},
      {RandomSixtyFourthFraction, 0.0, "1/64", 1},
      {RandomSixtyFourthFraction, kLargestBelowOne, "2", 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    desk.queueRnd({c.x});
    c.generate();
    EXPECT_EQ(DrawnMeasurementText, c.text);
    EXPECT_EQ(TargetMeasurementIndex, c.index);
  }
}

TEST_F(InchGenerators, ChangeOnlyTheTargetAndTheFineRuleRunFlag) {
  struct Case {
    void (*generate)();
    bool setsRunning;
  };
  const Case cases[] = {{RandomSixteenthMixed, false}, {RandomHalfFraction, false}, {RandomThirtySecondFraction, true},
                        {RandomSixtyFourthFraction, false}, {RandomMetricUnitEquivalent, false}};
  for (const Case& c : cases) {
    for (bool running : {false, true}) {
      TestRunning = running;
      SecondTry = true;
      WrongAnswerStage = 1;
      AnswerMeasurementText = "That is Incorrect";
      tally(TallyWindow::EnglishLevel4) = {3, 2};
      c.generate();
      EXPECT_EQ(TestRunning, running || c.setsRunning);
      EXPECT_TRUE(SecondTry);
      EXPECT_EQ(WrongAnswerStage, 1);
      EXPECT_EQ(AnswerMeasurementText, "That is Incorrect");
      EXPECT_EQ(tally(TallyWindow::EnglishLevel4).TallyCorrect, 3);
      EXPECT_EQ(tally(TallyWindow::EnglishLevel4).TallyWrong, 2);
    }
  }
}

TEST_F(InchGenerators, WithoutABoundLabelOnlyTheGlobalsChange) {
  for (void (*generate)() : {RandomSixteenthFraction, RandomThirtySecondFraction, RandomMetricCentimetre}) {
    TargetMeasurementIndex = -1;
    TargetMeasurementText.clear();
    desk.queueRnd({0.0});
    generate();
    EXPECT_FALSE(DrawnMeasurementText.isEmpty());
    EXPECT_EQ(TargetMeasurementText, DrawnMeasurementText);
    EXPECT_GE(TargetMeasurementIndex, 0);
  }
}

TEST_F(InchGenerators, TheLastOfSeveralCallsStands) {
  BoundLabel level4(TargetWindow::EnglishLevel4);
  desk.queueRnd({7.5 / 96, 11.5 / 96});
  RandomSixteenthFraction();
  RandomSixteenthDecimal();
  EXPECT_EQ(DrawnMeasurementText, "0.75 ");
  EXPECT_EQ(TargetMeasurementText, "0.75 ");
  EXPECT_EQ(TargetMeasurementIndex, 11);
  EXPECT_EQ(level4.label.calls.back(), RecordingLabel::caption("0.75 "));
  EXPECT_EQ(level4.label.calls.size(), 4u);
}

TEST(InchQuestionLabels, BindingFollowsTheWindowsLifetime) {
  RecordingLabel first;
  RecordingLabel second;
  BindQuestionLabel(TargetWindow::MetricLevel2, &first);
  EXPECT_EQ(BoundQuestionLabel(TargetWindow::MetricLevel2), &first);
  BindQuestionLabel(TargetWindow::MetricLevel2, &second);
  UnbindQuestionLabel(TargetWindow::MetricLevel2, &first);  // a stale window leaves the new one bound
  EXPECT_EQ(BoundQuestionLabel(TargetWindow::MetricLevel2), &second);
  ShowQuestion(TargetWindow::MetricLevel2, "3 cm ");
  EXPECT_TRUE(first.calls.empty());
  EXPECT_EQ(second.calls.size(), 2u);
  UnbindQuestionLabel(TargetWindow::MetricLevel2, &second);
  EXPECT_EQ(BoundQuestionLabel(TargetWindow::MetricLevel2), nullptr);
  ShowQuestion(TargetWindow::MetricLevel2, "4 cm ");  // nothing bound: nothing shown
  EXPECT_EQ(second.calls.size(), 2u);
}

}  // namespace

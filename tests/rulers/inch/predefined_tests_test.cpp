// The eight predefined tests question by question, and the loader that puts a
// question on the English ruler window named by CurrentRulerName.
#include "core/globals.h"
#include "inch_test_support.h"
#include "rulers/inch/predefined_tests.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace {

// The even test of each level, as teachers hand them out.
const QStringList kTest100{"2 ", "1 1/2 ", "3 1/2 ", "4 ", "6 ", "4 1/2 ", "1 ", "5 1/2 ", "3 ",
                           "2 1/2 ", "5 ", "1/2 ", "4 1/2 ", "1 1/2 ", "1 ", "3 1/2 ", "5 1/2 ", "2 ",
                           "2 1/2 ", "1/2 ", "3 ", "5 ", "1 1/2 ", "3 1/2 ", "6 "};
const QStringList kTest102{"1 1/2 ", "1 1/4 ", "2 1/2 ", "3 3/4 ", "1 ", "1/2 ", "5 1/4 ", "1 1/2 ", "4 3/4 ",
                           "6 ", "5 1/2 ", "3/4 ", "1 3/4 ", "1/4 ", "4 1/4 ", "3 1/4 ", "1/2 ", "3 3/4 ",
                           "1 1/2 ", "1 1/4 ", "4 3/4 ", "3 ", "3/4 ", "2 1/2 ", "2 1/4 "};
const QStringList kTest104{"1 1/8 ", "1/4 ", "1 3/8 ", "5 7/8 ", "4 1/2 ", "3 5/8 ", "1/8 ", "2 3/4 ", "4 ",
                           "2 7/8 ", "5/8 ", "1 7/8 ", "1/4 ", "7/8 ", "4 1/8 ", "5 5/8 ", "4 3/4 ", "3 1/2 ",
                           "3/4 ", "3/8 ", "1 7/8 ", "5/8 ", "5 1/8 ", "4 3/8 ", "3 5/8 "};
const QStringList kTest106{"2 15/16 ", "2 7/16 ", "3 1/8 ", "1/16 ", "4 1/2 ", "2 3/4 ", "5 7/16 ", "1 1/16 ",
                           "5 5/8 ", "11/16 ", "3/4 ", "2 1/8 ", "2 3/8 ", "1 1/2 ", "1/4 ", "4 5/16 ",
                           "1 9/16 ", "3 11/16 ", "15/16 ", "5 13/16 ", "1 5/16 ", "4 3/16 ", "6 ", "2 5/16 ",
                           "4 7/16 "};

QStringList reversed(QStringList list) {
  std::reverse(list.begin(), list.end());
  return list;
}

struct TestCase {
  QString number;
  int D;
  QStringList questions;
};

const TestCase kTests[] = {
    {"100", 2, kTest100}, {"101", 2, reversed(kTest100)}, {"102", 4, kTest102}, {"103", 4, reversed(kTest102)},
    {"104", 8, kTest104}, {"105", 8, reversed(kTest104)}, {"106", 16, kTest106}, {"107", 16, reversed(kTest106)},
};

class InchPredefinedTests : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  void TearDown() override { ResetGlobals(); }
};

TEST_F(InchPredefinedTests, EveryQuestionWithItsGraduation) {
  for (const TestCase& t : kTests) {
    SCOPED_TRACE(t.number.toStdString());
    EXPECT_EQ(PredefinedTestDenominator(t.number), t.D);
    const std::vector<TargetEntry> questions = PredefinedTestQuestions(t.number);
    ASSERT_EQ(questions.size(), 25u);
    for (int q = 0; q < 25; ++q) {
      SCOPED_TRACE(q + 1);
      EXPECT_EQ(questions[q].text, t.questions[q]);
      const auto value = parseTarget(t.questions[q]);
      ASSERT_TRUE(value.has_value());
      // value x D - 1, a whole graduation of the level's 6-inch ruler
      ASSERT_EQ((value->n * t.D) % value->d, 0);
      EXPECT_EQ(questions[q].index, value->n * t.D / value->d - 1);
      EXPECT_GE(questions[q].index, 0);
      EXPECT_LE(questions[q].index, 6 * t.D - 1);
    }
  }
  // The examples teachers are given.
  EXPECT_EQ(PredefinedTestQuestions("100")[0].index, 3);
  EXPECT_EQ(PredefinedTestQuestions("102")[3].index, 14);
  EXPECT_EQ(PredefinedTestQuestions("104")[3].index, 46);
  EXPECT_EQ(PredefinedTestQuestions("106")[0].index, 46);
  EXPECT_EQ(PredefinedTestQuestions("106")[3], (TargetEntry{"1/16 ", 0}));
  EXPECT_EQ(PredefinedTestQuestions("106")[22], (TargetEntry{"6 ", 95}));
  EXPECT_EQ(PredefinedTestQuestions("101").front().text, "6 ");
  EXPECT_EQ(PredefinedTestQuestions("101").back().text, "2 ");
  EXPECT_EQ(PredefinedTestQuestions("107").front().text, "4 7/16 ");
  EXPECT_EQ(PredefinedTestQuestions("107").back().text, "2 15/16 ");
}

TEST_F(InchPredefinedTests, UnknownNumbersHaveNoQuestions) {
  for (const char* number : {"", "99", "108", "1000", "100 ", " 100", "10", "Test 100", "0100"}) {
    EXPECT_TRUE(PredefinedTestQuestions(number).empty()) << number;
    EXPECT_EQ(PredefinedTestDenominator(number), 0) << number;
  }
}

TEST_F(InchPredefinedTests, LoaderPutsEachQuestionOnTheNamedWindow) {
  const struct {
    const char* ruler;
    TargetWindow window;
  } windows[] = {{"English Ruler - Level1", TargetWindow::EnglishLevel1},
                 {"English Ruler - Level2", TargetWindow::EnglishLevel2},
                 {"English Ruler - Level3", TargetWindow::EnglishLevel3},
                 {"English Ruler - Level4", TargetWindow::EnglishLevel4}};
  for (const auto& w : windows) {
    BoundLabel label(w.window);
    CurrentRulerName = w.ruler;
    TargetMeasurementText = "kept";
    for (const TestCase& t : kTests) {
      const std::vector<TargetEntry> questions = PredefinedTestQuestions(t.number);
      for (int q = 1; q <= 25; ++q) {
        label.label.calls.clear();
        EXPECT_TRUE(LoadPredefinedTestMeasurement(t.number, q));
        EXPECT_EQ(DrawnMeasurementText, t.questions[q - 1]);
        EXPECT_EQ(TargetMeasurementIndex, questions[q - 1].index);
        EXPECT_EQ(label.label.calls, (std::vector<RecordingLabel::Call>{RecordingLabel::color(0xC00000),
                                                                         RecordingLabel::caption(t.questions[q - 1])}));
      }
    }
    EXPECT_EQ(TargetMeasurementText, "kept");
  }
}

TEST_F(InchPredefinedTests, LoaderOutsideTheTablesKeepsTheTargetAndShowsItAgain) {
  BoundLabel level4(TargetWindow::EnglishLevel4);
  CurrentRulerName = "English Ruler - Level4";
  ASSERT_TRUE(LoadPredefinedTestMeasurement("106", 23));
  const struct {
    const char* test;
    int question;
  } outside[] = {{"106", 0}, {"106", 26}, {"106", 27}, {"106", -1}, {"106", 32767},
                 {"108", 1}, {"", 1}, {"Test 106", 1}, {"106 ", 1}};
  for (const auto& o : outside) {
    SCOPED_TRACE(::testing::Message() << o.test << " " << o.question);
    level4.label.calls.clear();
    EXPECT_FALSE(LoadPredefinedTestMeasurement(o.test, o.question));
    EXPECT_EQ(DrawnMeasurementText, "6 ");
    EXPECT_EQ(TargetMeasurementIndex, 95);
    EXPECT_EQ(level4.label.calls, (std::vector<RecordingLabel::Call>{RecordingLabel::color(0xC00000),
                                                                      RecordingLabel::caption("6 ")}));
  }
}

TEST_F(InchPredefinedTests, LoaderShowsNothingOnOtherWindows) {
  BoundLabel level4(TargetWindow::EnglishLevel4);
  BoundLabel fine(TargetWindow::ThirtySecond);
  BoundLabel metric(TargetWindow::MetricLevel1);
  for (const char* ruler : {"32nd Scale Ruler", "Metric Ruler - Level1", "english ruler - level4",
                            "English Ruler - Level5", ""}) {
    CurrentRulerName = ruler;
    EXPECT_TRUE(LoadPredefinedTestMeasurement("107", 25));
    EXPECT_EQ(DrawnMeasurementText, "2 15/16 ");
    EXPECT_EQ(TargetMeasurementIndex, 46);
  }
  EXPECT_TRUE(level4.label.calls.empty());
  EXPECT_TRUE(fine.label.calls.empty());
  EXPECT_TRUE(metric.label.calls.empty());
  // A window that is named but has no label bound just gets the globals.
  CurrentRulerName = "English Ruler - Level2";
  EXPECT_TRUE(LoadPredefinedTestMeasurement("102", 1));
  EXPECT_EQ(TargetMeasurementIndex, 5);
}

}  // namespace

#include "rulers/inch/predefined_tests.h"

#include "core/globals.h"

#include <algorithm>
#include <array>

namespace {

struct EvenTest {
  int denominator;
  // Question q's target in units of 1/denominator inch.
  std::array<int, kPredefinedTestQuestions> positions;
};

// Tests 100, 102, 104 and 106; the odd test after each is its reverse.
const std::array<EvenTest, 4> kEvenTests{{
    {2, {4, 3, 7, 8, 12, 9, 2, 11, 6, 5, 10, 1, 9, 3, 2, 7, 11, 4, 5, 1, 6, 10, 3, 7, 12}},
    {4, {6, 5, 10, 15, 4, 2, 21, 6, 19, 24, 22, 3, 7, 1, 17, 13, 2, 15, 6, 5, 19, 12, 3, 10, 9}},
    {8, {9, 2, 11, 47, 36, 29, 1, 22, 32, 23, 5, 15, 2, 7, 33, 45, 38, 28, 6, 3, 15, 5, 41, 35, 29}},
    {16, {47, 39, 50, 1, 72, 44, 87, 17, 90, 11, 12, 34, 38, 24, 4, 69, 25, 59, 15, 93, 21, 67, 96, 37, 71}},
}};

// 0 .. 7 for "100" .. "107", -1 otherwise (the whole text must match).
int testOffset(const QString& testNumber) {
  for (int offset = 0; offset < 8; ++offset)
    if (testNumber == QString::number(100 + offset)) return offset;
  return -1;
}

}  // namespace

int PredefinedTestDenominator(const QString& testNumber) {
  const int offset = testOffset(testNumber);
  return offset < 0 ? 0 : kEvenTests.at(static_cast<std::size_t>(offset / 2)).denominator;
}

std::vector<TargetEntry> PredefinedTestQuestions(const QString& testNumber) {
  const int offset = testOffset(testNumber);
  if (offset < 0) return {};
  const EvenTest& test = kEvenTests.at(static_cast<std::size_t>(offset / 2));
  std::vector<TargetEntry> questions;
  for (int k : test.positions) questions.push_back({InchFractionText(k, test.denominator), k - 1});
  if (offset % 2 == 1) std::reverse(questions.begin(), questions.end());
  return questions;
}

bool EnglishWindowForRulerName(const QString& rulerName, TargetWindow* window) {
  static const std::array<std::pair<const char*, TargetWindow>, 4> kNames{{
      {"English Ruler - Level1", TargetWindow::EnglishLevel1},
      {"English Ruler - Level2", TargetWindow::EnglishLevel2},
      {"English Ruler - Level3", TargetWindow::EnglishLevel3},
      {"English Ruler - Level4", TargetWindow::EnglishLevel4},
  }};
  for (const auto& [name, w] : kNames) {
    if (rulerName == QLatin1String(name)) {
      if (window) *window = w;
      return true;
    }
  }
  return false;
}

bool LoadPredefinedTestMeasurement(const QString& testNumber, int questionNumber) {
  bool loaded = false;
  if (questionNumber >= 1 && questionNumber <= kPredefinedTestQuestions) {
    const std::vector<TargetEntry> questions = PredefinedTestQuestions(testNumber);
    if (!questions.empty()) {
      const TargetEntry& question = questions.at(static_cast<std::size_t>(questionNumber - 1));
      DrawnMeasurementText = question.text;
      TargetMeasurementIndex = question.index;
      loaded = true;
    }
  }
  TargetWindow window{};
  if (EnglishWindowForRulerName(CurrentRulerName, &window)) ShowQuestion(window, DrawnMeasurementText);
  return loaded;
}

#pragma once
// The eight predefined tests, two per English ruler level: 100 and 101 on
// halves, 102 and 103 on quarters, 104 and 105 on eighths, 106 and 107 on
// sixteenths. Each is 25 questions; the odd test of a level asks its even
// partner's questions in reverse order.
#include "rulers/inch/target_tables.h"

#include <QString>

#include <vector>

constexpr int kPredefinedTestQuestions = 25;

// Graduations per inch of the test's level (2, 4, 8 or 16); 0 for a text that
// is not one of "100" .. "107".
int PredefinedTestDenominator(const QString& testNumber);

// The questions of a test in order (question q is element q - 1): the text
// with its trailing blank and the 0-based index of its graduation on the
// level's ruler. Empty for an unknown test number.
std::vector<TargetEntry> PredefinedTestQuestions(const QString& testNumber);

// The English ruler window whose ruler name is `rulerName`
// ("English Ruler - Level1" .. "English Ruler - Level4"); false for any other.
bool EnglishWindowForRulerName(const QString& rulerName, TargetWindow* window);

// Puts question `questionNumber` (1 .. 25) of test `testNumber` on the window:
// DrawnMeasurementText and TargetMeasurementIndex take the question, then the
// question label of the English ruler window named by CurrentRulerName shows
// DrawnMeasurementText in dark blue. TargetMeasurementText is not written. An
// unknown test or question changes no global and shows the previous
// DrawnMeasurementText again. Returns whether a question was loaded.
bool LoadPredefinedTestMeasurement(const QString& testNumber, int questionNumber);

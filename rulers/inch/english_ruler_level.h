#pragma once
// What sets the English ruler windows apart from one another: the level data
// the one English ruler engine (english_ruler_window.h) and the English test
// chooser work from. A six-inch ruler at true size, graduated in 1/D inch
// (D = 2, 4, 8 or 16); graduation i marks (i + 1)/D inch.
#include "core/globals.h"
#include "rulers/practice/question_label.h"

#include <QString>

#include <array>
#include <cstdint>

#include "canvas/ruler_layout.h"

struct EnglishRulerLevel {
  int level;                // 1 .. 4
  const char* formName;     // "frmEnglishRulerLevel4"
  const char* caption;      // " Tavorin - English Ruler - Level 4"
  const char* rulerName;    // "English Ruler - Level4": CurrentRulerName and the Ruler column
  int perInch;              // D: graduations per inch
  TallyWindow tally;
  TargetWindow targetWindow;
  // First of the three question-kind columns of TeacherCorner (fractions,
  // then decimals, then both) that the chooser writes for this level.
  int kindColumn;
  // The random targets of the three kinds, in the order the question timer tries them.
  std::array<void (*)(), 3> generators;
  // What "&Next" draws: nullptr draws by the kind columns like the question timer.
  void (*nextGenerator)();
  std::array<const char*, 2> tests;  // the predefined tests of the level
  bool percentButton;                // the "Pe&rcent" button and its readout
  bool decimalReadoutAtLoad;         // the load selects the decimal readout
  // The caption of the last first-inch option when the window is created.
  const char* lastOptionCaption;
  // The caption the "&Test" gate gives the password prompt; nullptr keeps its own.
  const char* passwordPromptTitle;

  int graduationCount() const { return 6 * perInch; }
  int firstInchOptions() const { return perInch; }
};

// The four levels, by level number 1 .. 4.
const EnglishRulerLevel& EnglishLevel(int level);
// The level whose ruler name is `rulerName`; nullptr for any other window.
const EnglishRulerLevel* EnglishLevelForRulerName(const QString& rulerName);

// The drawing of a level's ruler: Shape1, Line5, Measurement(0 .. 6D - 1),
// lblNum(0 .. 5), Label2 "English", MeasureLine(0 .. 1) and CadLine. Graduation
// i stands at X 330 + (1440 / D)(i + 1), from Y 1260 down to 1890 at a whole
// inch, 1740 at a half, 1650 at a quarter, 1560 at an eighth and 1470 at a
// sixteenth.
canvas::RulerLayout EnglishRulerLayout(int perInch);

// Readout texts for c graduations of 1/D inch (c = SelectedIndex + 1).
// "2 3/4", "6", "1/16": the mixed number in lowest terms, no trailing blank.
QString FractionReadout(int c, int perInch);
// The value in inches as single-precision decimal text: "2.75", "0.0625", "6".
QString DecimalReadout(int c, int perInch);
// v x 25.4, v x 2.54 and v x 0.0254 for v = c / D, in double precision.
std::array<QString, 3> MetricReadouts(int c, int perInch);
// The percentage text the "Pe&rcent" button builds from the characters of the
// decimal text T: "1" -> "100%", "0.5" -> "50%", "0.25" -> "25%",
// "0.125" -> "12.5%", "0.0625" -> "6.25%", "1.0625" -> "6.25%", "0" -> "000%".
QString PercentText(const QString& decimalText);

// A yes/no column of the current account row (TeacherCornerRecordset): the
// question kinds and the "&Next" switch. It counts as set when it holds True;
// one that cannot be read (no recordset, no current row, Null) counts as not set.
bool AccountColumnSet(int column);

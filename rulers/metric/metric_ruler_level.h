#pragma once
// What sets the three metric ruler windows apart: the level data the one
// metric ruler window (metric_ruler_window.h) works from, the readout units
// they share, and the pointer state each level keeps while its window is
// unloaded.
//
// Graduation i of a level marks (i + 1) x millimetresPerGraduation mm. A level
// shows its graduations in one or more stretches ("windows") drawn on the same
// spot; the level 3 metre stick shows 0-15 cm (lines 0..149) or 85-100 cm
// (lines 850..999), and its lines 150..849 are never shown.
#include "core/globals.h"
#include "rulers/practice/question_label.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "canvas/ruler_layout.h"

// A jump option: puts the pointer straight on graduation `index`.
struct MetricJumpOption {
  int index;
  QString caption;
  int left, top, width, height;  // twips, inside Frame1
};

// A stretch of the ruler shown at one time: graduations first..last.
struct MetricStretch {
  int first, last;
};

struct MetricRulerLevel {
  int level;              // 1 .. 3
  const char* formName;   // "frmMetricRulerLevel3"
  const char* caption;    // " Tavorin - Metric Ruler - Level 3"
  const char* rulerName;  // "Metric Ruler - Level3": CurrentRulerName and the Ruler column
  int graduations;        // 15, 30, 1000
  int perCentimetre;      // graduations per centimetre: 1, 2, 10
  int millimetresPerGraduation;  // 10, 5, 1
  std::vector<MetricStretch> stretches;
  // ">" on the ruler's last graduation lights it again and shows the readout
  // anew (the 15 cm rulers); otherwise nothing changes (the metre stick).
  bool lastStepRefreshes;
  bool centimetreButtons;  // "<<" and ">>"
  int loadUnit;            // ReadoutUnit set by the load: 1 (cm) or 3 (m)
  bool centimetreOnly;     // the other unit options stay disabled
  bool ownRunFlag;         // false: the run flag is the shared TestRunning
  int readoutLeft;         // Left of the readout box Label2 in Frame2
  std::vector<MetricJumpOption> jumps;
  TallyWindow tally;
  TargetWindow targetWindow;
  void (*generator)();

  int millimetres(int graduation) const { return (graduation + 1) * millimetresPerGraduation; }
  bool isWholeCentimetre(int graduation) const { return (graduation + 1) % perCentimetre == 0; }
  // The stretch holding a graduation; -1 for lines never shown.
  int stretchOf(int graduation) const;
};

// The three levels, by level number 1 .. 3.
const MetricRulerLevel& MetricLevel(int level);

// The drawing of a level's ruler: the bodies Ruler(..), the graduations
// MetricLine(..), the zero marks Line1 / Line2, the numbers lblMetricNum(..),
// the captions lblCM(0..1) and lblMetric(0..1), and the marks MeasureLine(0..1)
// and CadLine collapsed on the zero.
canvas::RulerLayout MetricRulerLayout(int level);

// ---- Readout units ------------------------------------------------------------
// One pair for the three windows: the unit of the last readout and its symbol.
extern int ReadoutUnit;          // 0 mm, 1 cm, 2 dm, 3 m
extern QString ReadoutUnitText;  // "mm", "cm", "dm", "m"

struct MetricUnit {
  const char* option;  // "millimeter"
  const char* symbol;  // "mm"
  float divisor;       // of the millimetre value
  double inchFactor;   // inches per unit
};
const MetricUnit& MetricUnitAt(int unit);

// The two readout lines for a value of `value` units (already divided):
// "Decimal Equivalent: 85.5 cm" and "Metric to U.S. Standard Conversion = 33.66135".
struct MetricReadout {
  QString decimal;
  QString conversion;
};
float MetricReadoutValue(int millimetres, int unit);
MetricReadout MetricReadoutTexts(float value, int unit);

// ---- What a level keeps while its window is unloaded ----------------------------
struct MetricPointerState {
  bool PointerAtZero = false;
  int PointerIndex = 0;    // graduation of the pointer (level 3's own field)
  int PointerValueMm = 0;  // millimetres of the pointer (levels 1 and 2)
  bool LevelTestRunning = false;  // levels 1 and 2
  std::optional<float> ReadoutValue;  // empty until the first readout
};
MetricPointerState& MetricState(int level);

// Everything of this file back to its start values (tests, between cases).
void ResetMetricState();

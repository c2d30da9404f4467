#pragma once
// The Tavorin module: the random target generators of the English, fine-rule
// and metric ruler windows. Each call re-seeds the random source from the
// clock, draws one entry of its table with equal chance, makes it the current
// target (DrawnMeasurementText, TargetMeasurementIndex, TargetMeasurementText)
// and shows it in dark blue in its window's question label.
#include "rulers/inch/target_tables.h"

// Entry number r (1 .. n) drawn with the desktop's random source: re-seeds
// from the clock, then r = Int(x * n + 1) in single precision, drawn again
// while it falls outside 1 .. n.
int DrawEntryNumber(int n);

// Draws an entry of `table` and makes it the current target of its window.
void DrawTarget(TargetTable table);

// English ruler level 1 (halves) .. level 4 (sixteenths).
void RandomHalfFraction();
void RandomHalfDecimal();
void RandomHalfMixed();
void RandomQuarterFraction();
void RandomQuarterDecimal();
void RandomQuarterMixed();
void RandomEighthFraction();
void RandomEighthDecimal();
void RandomEighthMixed();
void RandomSixteenthFraction();
void RandomSixteenthDecimal();
void RandomSixteenthMixed();

// The 32nd-inch rule (also sets TestRunning) and the 64th-inch rule.
void RandomThirtySecondFraction();
void RandomSixtyFourthFraction();

// Metric rulers, levels 1 to 3.
void RandomMetricCentimetre();
void RandomMetricHalfCentimetre();
void RandomMetricUnitEquivalent();

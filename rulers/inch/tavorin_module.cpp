#include "rulers/inch/tavorin_module.h"

#include "core/globals.h"
#include "ui/desktop.h"

#include <cmath>

int DrawEntryNumber(int n) {
  desktop::Desktop& d = desktop::services();
  // Seeded twice, as the program always has: with the time of day as a
  // single-precision number, then with the default seed from the timer.
  d.randomize(static_cast<float>(d.timer()));
  d.randomize(d.timer());
  const float size = static_cast<float>(n);
  for (;;) {
    const float x = static_cast<float>(d.rnd());
    const float product = x * size;
    const float shifted = product + 1.0f;
    // Int() of a value outside 1 .. n + 1 names no entry: draw again.
    if (shifted >= 1.0f && shifted < size + 1.0f) return static_cast<int>(std::floor(shifted));
  }
}

void DrawTarget(TargetTable table) {
  const std::vector<TargetEntry>& entries = TargetTableEntries(table);
  const TargetEntry& entry = entries.at(static_cast<std::size_t>(DrawEntryNumber(static_cast<int>(entries.size())) - 1));
  DrawnMeasurementText = entry.text;
  TargetMeasurementIndex = entry.index;
  ShowQuestion(TargetTableWindow(table), DrawnMeasurementText);
  TargetMeasurementText = DrawnMeasurementText;
}

void RandomHalfFraction() { DrawTarget(TargetTable::HalfFraction); }
void RandomHalfDecimal() { DrawTarget(TargetTable::HalfDecimal); }
void RandomHalfMixed() { DrawTarget(TargetTable::HalfMixed); }
void RandomQuarterFraction() { DrawTarget(TargetTable::QuarterFraction); }
void RandomQuarterDecimal() { DrawTarget(TargetTable::QuarterDecimal); }
void RandomQuarterMixed() { DrawTarget(TargetTable::QuarterMixed); }
void RandomEighthFraction() { DrawTarget(TargetTable::EighthFraction); }
void RandomEighthDecimal() { DrawTarget(TargetTable::EighthDecimal); }
void RandomEighthMixed() { DrawTarget(TargetTable::EighthMixed); }
void RandomSixteenthFraction() { DrawTarget(TargetTable::SixteenthFraction); }
void RandomSixteenthDecimal() { DrawTarget(TargetTable::SixteenthDecimal); }
void RandomSixteenthMixed() { DrawTarget(TargetTable::SixteenthMixed); }

void RandomThirtySecondFraction() {
  TestRunning = true;
  DrawTarget(TargetTable::ThirtySecondFraction);
}
void RandomSixtyFourthFraction() { DrawTarget(TargetTable::SixtyFourthFraction); }

void RandomMetricCentimetre() { DrawTarget(TargetTable::MetricCentimetre); }
void RandomMetricHalfCentimetre() { DrawTarget(TargetTable::MetricHalfCentimetre); }
void RandomMetricUnitEquivalent() { DrawTarget(TargetTable::MetricUnitEquivalent); }

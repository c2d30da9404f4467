#pragma once
// The Architect module: the state the ten architect's scale windows share,
// the readings of a graduation index, the recolouring of a scale's lines and
// the scales' target tables and draws. Every per-scale value is kept here by
// the scale's ScaleSlot; the windows keep no copy. The procedures take the
// scale (its row) instead of existing once per scale.
#include "rulers/architect/scale_rows.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace Architect {

using architect::kScaleCount;
using architect::ScaleRow;

// ---- Per-scale state, by ScaleSlot (0 at program start, never saved) --------
// Graduation under the inch and the foot marker: 0 the Zero line, else the
// line number (1..N). Written by the scale's window (load, close, marker
// buttons, end of a test, the shown answer) and by its View items.
extern std::array<std::int16_t, kScaleCount> CurrentInchIndex;
extern std::array<std::int16_t, kScaleCount> CurrentFootIndex;
// The current target's graduations; written only by the scale's target draw.
extern std::array<std::int16_t, kScaleCount> TargetInchIndex;
extern std::array<std::int16_t, kScaleCount> TargetFootIndex;
// The current target's text, by the scale's position in the View menu
// (ScaleRow::targetPosition); written only by the scale's target draw.
extern std::array<QString, kScaleCount> ScaleTargetText;

// ---- Shared scalars, one for all ten scales ----------------------------------
// Reading of the marker moved last (SetInchReading / SetFootReading), read
// right after by the window's placement.
extern double InchReading;
extern double FootReading;
// The two graduation labels read back as numbers by the last ShowReading.
extern float FootGraduationValue;
extern float InchGraduationValue;

// Every value above back to its start value (tests).
void ResetState();

// InchReading := index * step; FootReading := index * step. Nothing is rounded.
void SetInchReading(double step, int index);
void SetFootReading(double step, int index);

// Recolours one side of the scale's window: lines 1..count and Zero black,
// then the line of the scale's current index red when that index is not 0.
// The window is created first when it does not exist.
void HighlightInchGraduation(const ScaleRow& scale, int count);
void HighlightFootGraduation(const ScaleRow& scale, int count);

// ---- Targets --------------------------------------------------------------------
struct ScaleTarget {
  int k;         // 1..n, the number a draw picks
  QString text;  // "3 ft. 4 in."
  int inch;      // I: inch graduation, 0 the Zero line
  int foot;      // F: foot graduation, 0 the Zero line
  bool operator==(const ScaleTarget&) const = default;
};

// The scale's table, built once by its rule: the inch-only targets of one foot,
// then the whole feet of the scale. The texts depend only on the inches per
// inch index; a target's foot index is its feet divided by the feet per foot index.
const std::vector<ScaleTarget>& ScaleTargets(const ScaleRow& scale);

// The scale's target draw: TestRunning := True, one target of the table with
// equal chance (DrawEntryNumber), the scale's target text and indexes, the text
// in its window's lblMeasurement (the window is created first when needed),
// then TargetMeasurementText.
void NewTargetMeasurement(const ScaleRow& scale);

}  // namespace Architect

#pragma once
// The ten architect's scales as data: one row per scale window. The window
// class (architect_scale_window.h) and the Architect module read everything
// that differs between the scales from here; no scale has code of its own.
#include "canvas/ruler_layout.h"
#include "core/globals.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace architect {

// Which way the foot graduations run from Zero on the screen; the inch
// graduations of the subdivided foot run the other way.
enum class FeetRun { Left, Right };

// The line a number label is centred on.
enum class LabelLine { Zero, Foot, Inch };

struct ScaleLabel {
  QString text;
  LabelLine line = LabelLine::Zero;
  int index = 0;       // foot or inch line number (unused for Zero)
  double top = 0;
  double nudge = 0;    // twips added to the centred Left (negative: to the left)
};

struct ScaleRow {
  // ---- Identity ----
  const char* formName;       // "frmArchRuler_1_8"
  int slot;                   // ScaleSlot, 0..9: index of the per-scale state
  int targetPosition;         // position of the scale in ScaleTargetText (View menu order)
  QString caption;            // window caption
  QString rulerName;          // CurrentRulerName, stored with every answer
  QString ownOption;          // optFields(0)
  QString partnerOption;      // optFields(1)
  const char* partner;        // the partner window's name
  TallyWindow tally;
  QString unit;               // lblUnit
  double unitLeft;

  // ---- Drawing ----
  FeetRun feet;
  double zeroX, zeroY2;
  int footCount;              // N_f
  double footSpacing;
  std::vector<canvas::HeightRule> footHeights;  // first rule whose divisor divides k
  int inchCount;              // N_i; inch lines are 45 twips apart
  std::vector<canvas::HeightRule> inchHeights;
  std::vector<ScaleLabel> labels;  // lblCaption(0..)
  QString footArray;          // "measurement" ("Measurement" on one window)

  // ---- Navigation ----
  double fv;                  // feet per foot index
  double iv;                  // inches per inch index
  int footStep;               // foot indexes one press moves
  int footGroup;              // foot jumps land on multiples of this
  int inchGroup;
  bool footJumps;             // the two foot jump buttons can be pressed

  // ---- Design values of the window ----
  double clientHeight;
  double faceLeft;
  std::uint32_t faceBorder;
  std::uint32_t bandFill;
  std::uint32_t bandBorder;
  double measurementLeft;     // lblMeasurement's Left
};

inline constexpr int kScaleCount = 10;

// The ten rows in View menu order: 1/8, 1/4, 1/2, 1, 3/8, 3/4, 1 1/2, 3, 3/32, 3/16
// (row i is the scale at ScaleTargetText position i).
const std::array<ScaleRow, kScaleCount>& ScaleRows();
// The row of a window by its name; std::out_of_range for another name.
const ScaleRow& ScaleRowOf(const QString& formName);

// The window names in View menu order (compile-time, for the window classes).
inline constexpr const char* kScaleWindows[kScaleCount] = {
    "frmArchRuler_1_8", "frmArchRuler_1_4", "frmArchRuler_1_2",   "frmArchRuler_1",    "frmArchRuler_3_8",
    "frmArchRuler_3_4", "frmArchRuler_1_1_2", "frmArchRuler_3", "frmArchRuler_3_32", "frmArchRuler_3_16"};

}  // namespace architect

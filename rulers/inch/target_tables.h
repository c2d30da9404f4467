#pragma once
// The fixed target tables of the random practice questions: every entry is a
// target text and the index of its graduation in the window's line array.
// The tables are built once, by rule, in the order the draws number them
// (entry r of a draw is element r - 1).
#include "rulers/practice/question_label.h"

#include <QString>

#include <vector>

struct TargetEntry {
  QString text;
  int index = 0;
  bool operator==(const TargetEntry&) const = default;
};

enum class TargetTable {
  // English rulers, graduations k/D inch (k = 1 .. 6D) at index k - 1; texts
  // end with one blank.
  HalfFraction, HalfDecimal, HalfMixed,
  QuarterFraction, QuarterDecimal, QuarterMixed,
  EighthFraction, EighthDecimal, EighthMixed,
  SixteenthFraction, SixteenthDecimal, SixteenthMixed,
  // Fine rules, every written form of a graduation, indices from 1; texts
  // without a trailing blank.
  ThirtySecondFraction, SixtyFourthFraction,
  // Metric rulers, index i at the (i + 1)-th graduation; texts end with one blank.
  MetricCentimetre, MetricHalfCentimetre, MetricUnitEquivalent,
  Count
};

const std::vector<TargetEntry>& TargetTableEntries(TargetTable table);
// The window whose question label shows the table's targets.
TargetWindow TargetTableWindow(TargetTable table);

// The graduation at k/D inch (k >= 1, D a power of two up to 16) as the English
// rulers write it, with the trailing blank: in lowest terms ("3/16 ", "2 ",
// "2 3/4 ") or as its exact decimal without trailing zeros ("0.1875 ", "2 ").
QString InchFractionText(int k, int D);
QString InchDecimalText(int k, int D);

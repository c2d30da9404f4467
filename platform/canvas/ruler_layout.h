#pragma once
// Data from which a ruler or scale creates its drawing on an InstrumentCanvas:
// body rectangles, single lines (zero line, markers), runs of graduation lines
// with a rule for their lengths, and texts (numbers, captions). All in twips.
//
// A graduation run numbers its lines by index; the line of index i stands
// n = i - positionOffset steps from the origin, at X = originX + step * n
// (a negative step runs to the left), from Y y1 down to the Y2 of the first
// height rule whose divisor divides n. So the English level 4 ruler, whose
// graduation i is the (i + 1)th sixteenth, is one run with positionOffset -1,
// originX 330, step 90 and the rules 16 -> 1890, 8 -> 1740, 4 -> 1650,
// 2 -> 1560, 1 -> 1470.
#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "canvas/instrument_canvas.h"

namespace canvas {

struct HeightRule {
  int divisor;  // > 0
  double y2;
};

struct GraduationRun {
  int first = 0;  // first and last line index, inclusive
  int last = -1;
  int positionOffset = 0;
  double originX = 0;
  double step = 0;
  double y1 = 0;
  // Y2 is that of the first rule whose divisor divides n; when none does, the
  // last rule's; a run without rules draws lines of no length.
  std::vector<HeightRule> heights;
  bool visible = true;
};

struct RectSpec {
  QString name;
  int index = 0;
  double left = 0, top = 0, width = 0, height = 0;
  std::optional<std::uint32_t> fill;
  std::optional<std::uint32_t> border = 0u;
  int z = layer::kBody;
  bool visible = true;
};

struct LineSpec {
  QString name;
  int index = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::uint32_t color = 0;
  int z = layer::kGraduations;
  bool visible = true;
};

struct TextSpec {
  QString name;
  int index = 0;
  QString text;
  double left = 0, top = 0, width = 0, height = 0;  // 0: sized to the text
  std::uint32_t color = 0;
  std::optional<QFont> font;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
  int z = layer::kLabels;
  bool visible = true;
};

struct RulerLayout {
  QString graduationName;  // the line array, e.g. "Measurement", "MetricLine"
  std::uint32_t graduationColor = 0;
  int graduationZ = layer::kGraduations;
  std::vector<GraduationRun> runs;
  std::vector<RectSpec> rects;
  std::vector<LineSpec> lines;
  std::vector<TextSpec> texts;

  // The run holding a graduation index, or nullptr.
  const GraduationRun* runOf(int index) const;
  // X and lower end of graduation index; std::out_of_range when no run holds it.
  double x(int index) const;
  double y2(int index) const;
  int graduationCount() const;

  // Adds every element to the canvas: rectangles, graduations, lines, texts.
  void build(InstrumentCanvas& canvas) const;
};

// Texts for evenly spaced numbers: item k (0 <= k < count) is name(firstIndex
// + k) with the caption firstValue + k * valueStep at Left left0 + k * leftStep.
std::vector<TextSpec> numberRun(const QString& name, int firstIndex, int count, int firstValue, int valueStep,
                                double left0, double leftStep, double top, double width, double height,
                                std::uint32_t color = 0);

// The six-inch English ruler in sixteenths, at true size (the home window):
// Shape1, Line5, Measurement(0..95), lblNum(0..5) "1".."6", Label2 "English",
// MeasureLine(0..1) and CadLine, with the marker on the zero line.
RulerLayout englishRulerLevel4Layout();

// The metre stick in millimetres (the level 3 metric ruler): MetricLine(0..999)
// and the two ruler bodies Ruler(0..1). Lines 0..149 (0-15 cm, window 1) and
// 850..999 (85-100 cm, window 2) lie on the same spot, 60 twips to the
// millimetre from the zero at X 120; window 1 is shown, window 2 hidden; lines
// 150..849 stand hidden at X 0, Y 60 to 450 and are never shown. The window
// adds its numbers, captions, zero marks and markers.
RulerLayout metreStickLayout();

}  // namespace canvas

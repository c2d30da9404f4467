// The turning thimble face: thirteen graduation lines over the thimble's
// bevel, line 6 on the sleeve's index line, and three number labels that
// travel with the numbers 0, 5, 10, 15 and 20.
#include "micrometer/frm_micrometer.h"
#include "micrometer/micrometer.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

constexpr int kLines = 13;
constexpr int kReadingLine = 6;
constexpr double kLongLine = 300, kShortLine = 180;
constexpr double kLabelGap = 30;

// Which label carries the number of which line, by state. Each number moves
// down one line a state and its label stays with it; a number leaving the
// face at the bottom frees its label for the next number entering at the
// top, and state 0 deals the labels afresh. A label's line is state + offset.
struct LabelRow {
  int firstState, lastState;
  std::optional<int> offset[3];  // TurnNumber(0), (1), (2); none: hidden
};
constexpr LabelRow kLabelRows[] = {
    {0, 1, {1, 6, 11}},         {2, 3, {1, 6, std::nullopt}},     {4, 6, {1, 6, -4}},
    {7, 8, {1, std::nullopt, -4}}, {9, 11, {1, -9, -4}},          {12, 13, {std::nullopt, -9, -4}},
    {14, 16, {-14, -9, -4}},    {17, 18, {-14, -9, std::nullopt}}, {19, 21, {-14, -9, -19}},
    {22, 23, {-14, std::nullopt, -19}}, {24, 24, {-14, -24, -19}},
};

const LabelRow& labelRow(int state) {
  for (const LabelRow& row : kLabelRows)
    if (state >= row.firstState && state <= row.lastState) return row;
  return kLabelRows[0];
}

// The graduation line j carries in state k, 0..24.
int graduation(int k, int j) { return ((k + kReadingLine - j) % kTicksPerTurn + kTicksPerTurn) % kTicksPerTurn; }

}  // namespace

void frmMicrometer::DrawThimbleForward() {
  ThimbleDrawState = (ThimbleDrawState + 1) % kTicksPerTurn;
  drawFace(ThimbleDrawState);
}

void frmMicrometer::DrawThimbleBack() {
  ThimbleDrawState = (ThimbleDrawState + kTicksPerTurn - 1) % kTicksPerTurn;
  drawFace(ThimbleDrawState);
}

void frmMicrometer::drawFace(int k) {
  const LabelRow& row = labelRow(k);
  int labelOnLine[kLines];
  std::fill(std::begin(labelOnLine), std::end(labelOnLine), -1);
  for (int i = 0; i < 3; ++i) {
    canvas::TextItem& label = TurnNumber(i);
    if (row.offset[i]) {
      label.setVisible(true);
      labelOnLine[k + *row.offset[i]] = i;
    } else {
      label.setVisible(false);
      label.setText(QString());
    }
  }
  const double left = imgTurn().left();
  for (int j = 0; j < kLines; ++j) {
    canvas::LineItem& line = TurnLine(j);
    const int v = graduation(k, j);
    const bool numbered = v % 5 == 0;
    line.setX2(left + (numbered ? kLongLine : kShortLine));
    if (!numbered || labelOnLine[j] < 0) continue;
    canvas::TextItem& label = TurnNumber(labelOnLine[j]);
    label.setText(QString::number(v));
    // Centred on the line; at the design height of 195 the top falls on a
    // half twip, held as the nearest whole one (the even one), in every state.
    label.setPosition(line.x2() + kLabelGap, line.y1() - label.height() / 2);
  }
}

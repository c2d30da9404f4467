#include "rulers/metric/metric_ruler_level.h"

#include "data/convert.h"
#include "rulers/inch/tavorin_module.h"

#include <stdexcept>
#include <string>

int ReadoutUnit = 0;
QString ReadoutUnitText;

namespace {

constexpr std::uint32_t kDarkGrey = 0x404040;
constexpr std::uint32_t kMarkerBlue = 0xC00000;
constexpr double kZeroX = 120;
constexpr double kRulerTop = 1230;

std::vector<MetricJumpOption> metreStickJumps() {
  std::vector<MetricJumpOption> out;
  for (int k = 0; k <= 8; ++k)
    out.push_back({k, QStringLiteral("%1 mm").arg(k + 1), 240 + 810 * k, 300, 675, 255});
  out.push_back({9, QStringLiteral("1 cm"), 7530, 300, 675, 255});
  for (int k = 10; k <= 18; ++k)
    out.push_back({k, QStringLiteral("%1 mm").arg(k + 1), 240 + 810 * (k - 10), 750, 765, k == 12 ? 285 : 255});
  out.push_back({19, QStringLiteral("2 cm"), 7530, 750, 675, 255});
  out.push_back({99, QStringLiteral("1 dm"), 8250, 300, 675, 255});
  out.push_back({999, QStringLiteral("1 m"), 8250, 750, 675, 255});
  return out;
}

const std::array<MetricRulerLevel, 3>& levels() {
  static const std::array<MetricRulerLevel, 3> kLevels{{
      {1, "frmMetricRulerLevel1", " Tavorin - Metric Ruler - Level 1", "Metric Ruler - Level1", 15, 1, 10,
       {{0, 14}}, true, false, 1, true, true, 930,
       {{0, QStringLiteral("1 cm"), 240, 300, 795, 255}, {1, QStringLiteral("2 cm"), 1140, 300, 675, 255}},
       TallyWindow::MetricLevel1, TargetWindow::MetricLevel1, RandomMetricCentimetre},
      {2, "frmMetricRulerLevel2", " Tavorin - Metric Ruler - Level 2", "Metric Ruler - Level2", 30, 2, 5,
       {{0, 29}}, true, true, 1, false, true, 1350,
       {{0, QStringLiteral("0.5 cm"), 240, 300, 795, 255},
        {1, QStringLiteral("1 cm"), 1140, 300, 675, 255},
        {2, QStringLiteral("1.5 cm"), 1920, 300, 795, 255},
        {3, QStringLiteral("2 cm"), 2820, 300, 675, 255}},
       TallyWindow::MetricLevel2, TargetWindow::MetricLevel2, RandomMetricHalfCentimetre},
      {3, "frmMetricRulerLevel3", " Tavorin - Metric Ruler - Level 3", "Metric Ruler - Level3", 1000, 10, 1,
       {{0, 149}, {850, 999}}, false, true, 3, false, false, 1350, metreStickJumps(), TallyWindow::MetricLevel3,
       TargetWindow::MetricLevel3, RandomMetricUnitEquivalent},
  }};
  return kLevels;
}

// Lefts of the centimetre numbers "1".."15" and, on the metre stick, "86".."100".
constexpr std::array<int, 15> kNumberLefts{600, 1200, 1800, 2400, 3000, 3600, 4200, 4800,
                                           5400, 5910, 6540, 7110, 7710, 8310, 8910};
constexpr std::array<int, 15> kUpperNumberLefts{510, 1110, 1710, 2310, 2910, 3540, 4110, 4710,
                                                5310, 5910, 6510, 7110, 7710, 8310, 8820};

canvas::TextSpec rulerText(const QString& name, int index, const QString& text, double left, double top,
                           double width, double height, bool visible) {
  canvas::TextSpec t;
  t.name = name;
  t.index = index;
  t.text = text;
  t.left = left;
  t.top = top;
  t.width = width;
  t.height = height;
  t.color = kDarkGrey;
  t.visible = visible;
  return t;
}

}  // namespace

int MetricRulerLevel::stretchOf(int graduation) const {
  for (std::size_t s = 0; s < stretches.size(); ++s)
    if (graduation >= stretches[s].first && graduation <= stretches[s].last) return static_cast<int>(s);
  return -1;
}

const MetricRulerLevel& MetricLevel(int level) {
  if (level < 1 || level > 3) throw std::out_of_range("no metric ruler level " + std::to_string(level));
  return levels().at(static_cast<std::size_t>(level - 1));
}

canvas::RulerLayout MetricRulerLayout(int level) {
  const MetricRulerLevel& l = MetricLevel(level);
  canvas::RulerLayout layout;
  const bool stick = l.stretches.size() > 1;
  if (stick) {
    layout = canvas::metreStickLayout();
  } else {
    // A 15 cm ruler, 600 twips to the centimetre from the zero at X 120; whole
    // centimetres long, half centimetres shorter.
    layout.graduationName = QStringLiteral("MetricLine");
    const double step = 600.0 / l.perCentimetre;
    std::vector<canvas::HeightRule> heights{{l.perCentimetre, 1620}};
    if (l.perCentimetre > 1) heights.push_back({1, 1500});
    layout.runs.push_back(canvas::GraduationRun{0, l.graduations - 1, -1, kZeroX, step, kRulerTop, heights, true});
    // The body of the metre stick's second stretch, which the 15 cm rulers share.
    canvas::RectSpec body = canvas::metreStickLayout().rects.at(1);
    body.visible = true;
    layout.rects.push_back(body);
  }

  // The zero marks: level 1 has Line1, level 2 Line2, the metre stick both
  // (Line2 marks 85 cm on the second stretch and lies over Line1).
  using canvas::LineSpec;
  if (level != 2)
    layout.lines.push_back(LineSpec{QStringLiteral("Line1"), 0, kZeroX, kRulerTop, kZeroX, 1620,
                                    level == 1 ? 0u : kDarkGrey, canvas::layer::kGraduations, true});
  if (level != 1)
    layout.lines.push_back(LineSpec{QStringLiteral("Line2"), 0, kZeroX, kRulerTop, kZeroX, 1620,
                                    level == 2 ? kDarkGrey : 0u, canvas::layer::kGraduations + 1, !stick});
  for (int i = 0; i < 2; ++i)
    layout.lines.push_back(LineSpec{QStringLiteral("MeasureLine"), i, kZeroX, 930, kZeroX, 1140, kMarkerBlue,
                                    canvas::layer::kMarkers, true});
  layout.lines.push_back(LineSpec{QStringLiteral("CadLine"), 0, kZeroX, 1050, kZeroX, 1050, kMarkerBlue,
                                  canvas::layer::kMarkers, true});

  // Numbers sized to their text: 90 twips a digit.
  auto addNumbers = [&](int firstIndex, int firstValue, const std::array<int, 15>& lefts, bool visible) {
    for (int k = 0; k < 15; ++k) {
      const QString text = QString::number(firstValue + k);
      layout.texts.push_back(rulerText(QStringLiteral("lblMetricNum"), firstIndex + k, text,
                                       lefts.at(static_cast<std::size_t>(k)), 1470, 90.0 * text.size(), 195,
                                       visible));
    }
  };
  addNumbers(0, 1, kNumberLefts, true);
  if (stick) addNumbers(15, 86, kUpperNumberLefts, false);
  // Each stretch has its own captions on the same spot; level 1 shows one pair.
  for (int i = 0; i < 2; ++i) {
    const bool visible = i == 0 || level == 2;
    layout.texts.push_back(rulerText(QStringLiteral("lblCM"), i, QStringLiteral("CM"), 150, 1470, 240, 195, visible));
    layout.texts.push_back(
        rulerText(QStringLiteral("lblMetric"), i, QStringLiteral("Metric"), 210, 2040, 435, 195, visible));
  }
  return layout;
}

// ---- Units and readouts ----------------------------------------------------------

const MetricUnit& MetricUnitAt(int unit) {
  static const std::array<MetricUnit, 4> kUnits{{{"millimeter", "mm", 1.0f, 0.03937},
                                                 {"centimeter", "cm", 10.0f, 0.3937},
                                                 {"decimeter", "dm", 100.0f, 3.937},
                                                 {"meter", "m", 1000.0f, 39.37}}};
  if (unit < 0 || unit > 3) throw std::out_of_range("no metric unit " + std::to_string(unit));
  return kUnits.at(static_cast<std::size_t>(unit));
}

float MetricReadoutValue(int millimetres, int unit) {
  return static_cast<float>(millimetres) / MetricUnitAt(unit).divisor;
}

MetricReadout MetricReadoutTexts(float value, int unit) {
  const MetricUnit& u = MetricUnitAt(unit);
  MetricReadout out;
  out.decimal = QStringLiteral("Decimal Equivalent: ") + data::StrSingle(value) + QLatin1Char(' ') +
                QLatin1String(u.symbol);
  // The inch value in single precision, cut to its first ten characters.
  const float inches = static_cast<float>(static_cast<double>(value) * u.inchFactor);
  const float cut = data::StrSingle(inches).left(10).toFloat();
  out.conversion = QStringLiteral("Metric to U.S. Standard Conversion = ") + data::StrSingle(cut);
  return out;
}

// ---- Pointer state -----------------------------------------------------------------

namespace {
std::array<MetricPointerState, 3> states;
}

MetricPointerState& MetricState(int level) {
  MetricLevel(level);  // range check
  return states.at(static_cast<std::size_t>(level - 1));
}

void ResetMetricState() {
  states = {};
  ReadoutUnit = 0;
  ReadoutUnitText.clear();
}

#include "rulers/architect/scale_rows.h"

#include <stdexcept>

namespace architect {
namespace {

using Texts = std::vector<QString>;

// count numbers from `first`, `step` apart, as texts.
Texts numbers(int first, int step, int count) {
  Texts out;
  for (int k = 0; k < count; ++k) out.push_back(QString::number(first + k * step));
  return out;
}

// The usual two rows of numbers along the foot side: "0" on Zero (label 0),
// then odd labels under the foot lines oddFirst, oddFirst + oddStride, ...
// and even labels under evenFirst, evenFirst + evenStride, ..., alternating.
std::vector<ScaleLabel> footRows(double zeroTop, int oddFirst, int oddStride, const Texts& odd, double oddTop,
                                 int evenFirst, int evenStride, const Texts& even, double evenTop) {
  std::vector<ScaleLabel> out{{QStringLiteral("0"), LabelLine::Zero, 0, zeroTop, 0}};
  const std::size_t n = odd.size() + even.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = i / 2;
    const int jj = static_cast<int>(j);
    if (i % 2 == 0) out.push_back({odd.at(j), LabelLine::Foot, oddFirst + jj * oddStride, oddTop, 0});
    else out.push_back({even.at(j), LabelLine::Foot, evenFirst + jj * evenStride, evenTop, 0});
  }
  return out;
}

// Numbers under the inch lines of the subdivided foot ("9", "6", "3" under
// 9, 6 and 3 inches), then "0" on Zero, then one label per foot line.
std::vector<ScaleLabel> inchAndFootLabels(int linesPerInch, double inchTop, double zeroTop, const Texts& foot,
                                          const std::vector<double>& footTops) {
  std::vector<ScaleLabel> out;
  for (int inches : {9, 6, 3})
    out.push_back({QString::number(inches), LabelLine::Inch, inches * linesPerInch, inchTop, 0});
  out.push_back({QStringLiteral("0"), LabelLine::Zero, 0, zeroTop, 0});
  for (std::size_t k = 0; k < foot.size(); ++k)
    out.push_back({foot.at(k), LabelLine::Foot, static_cast<int>(k) + 1, footTops.at(k % footTops.size()), 0});
  return out;
}

std::vector<ScaleLabel> withNudges(std::vector<ScaleLabel> labels, std::initializer_list<int> indexes, double nudge) {
  for (int i : indexes) labels.at(static_cast<std::size_t>(i)).nudge = nudge;
  return labels;
}

// Lower ends of the graduation lines by rank: the first divisor that divides k.
using Heights = std::vector<canvas::HeightRule>;

constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kOrange = 0x0080FF;
constexpr std::uint32_t kNavy = 0x800000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSilver = 0xC0C0C0;

std::array<ScaleRow, kScaleCount> buildRows() {
  const QString m = QStringLiteral("measurement");
  auto caption = [](const char* s) { return QStringLiteral(" Architect Scale - ") + QString::fromLatin1(s); };
  auto ruler = [](const char* s) { return QStringLiteral("Architect Scale - ") + QString::fromLatin1(s); };
  auto option = [](const char* s) { return QString::fromLatin1(s) + QStringLiteral("  Inch Scale"); };
  return {{
      // 1/8 inch to the foot
      {kScaleWindows[0], 4, 0, caption("1/8 Inch"), ruler("1/8 Inch"), option("1/8"), option("1/4"),
       "frmArchRuler_1_4", TallyWindow::Architect1_8, QStringLiteral("1/8"), 75,
       FeetRun::Right, 660, 1395, 39, 270, Heights{{2, 1395}, {1, 1575}},
       6, Heights{{6, 1575}, {3, 1395}, {1, 1350}},
       footRows(1440, 1, 4, numbers(46, -2, 10), 1620, 4, 4, numbers(4, 4, 9), 1440), m,
       1, 2, 1, 2, 3, true, 5010, 30, kGrey, kOrange, kOrange, 2790},
      // 1/4
      {kScaleWindows[1], 3, 1, caption("1/4 Inch"), ruler("1/4 Inch"), option("1/4"), option("1/8"),
       "frmArchRuler_1_8", TallyWindow::Architect1_4, QStringLiteral("1/4"), 10980,
       FeetRun::Left, 10380, 1575, 38, 270, Heights{{2, 1575}, {1, 1395}},
       12, Heights{{12, 1575}, {6, 1485}, {3, 1395}, {1, 1350}},
       footRows(1620, 1, 4, numbers(92, -4, 10), 1440, 4, 4, numbers(2, 2, 9), 1620), m,
       0.5, 1, 2, 4, 6, true, 5010, 30, kGrey, kOrange, kOrange, 2790},
      // 1/2
      {kScaleWindows[2], 2, 2, caption("1/2 Inch"), ruler("1/2 Inch"), option("1/2"), option("1"),
       "frmArchRuler_1", TallyWindow::Architect1_2, QStringLiteral("1/2"), 10980,
       FeetRun::Left, 9840, 1420, 9, 1080, Heights{{2, 1420}, {1, 1620}},
       24, Heights{{24, 1575}, {6, 1485}, {2, 1395}, {1, 1350}},
       footRows(1440, 1, 2, numbers(10, -1, 5), 1665, 2, 2, numbers(2, 2, 4), 1440), m,
       1, 0.5, 1, 2, 6, true, 5010, 30, kGrey, kOrange, kOrange, 2790},
      // 1
      {kScaleWindows[3], 0, 3, caption("1 Inch"), ruler("1 Inch"), option("1"), option("1/2"),
       "frmArchRuler_1_2", TallyWindow::Architect1, QStringLiteral("1"), 75,
       FeetRun::Right, 2550, 1620, 8, 1080, Heights{{2, 1620}, {1, 1420}},
       48, Heights{{48, 1575}, {12, 1620}, {4, 1485}, {2, 1395}, {1, 1350}},
       inchAndFootLabels(4, 1665, 1665,
                         Texts{QStringLiteral("20"), QStringLiteral("1"), QStringLiteral("18"), QStringLiteral("2"),
                               QStringLiteral("16"), QStringLiteral("3"), QStringLiteral("14"), QStringLiteral("4")},
                         {1440, 1665}),
       m, 0.5, 0.25, 2, 4, 12, true, 5010, 30, kGrey, kOrange, kOrange, 2790},
      // 3/8
      {kScaleWindows[4], 9, 4, caption("3/8 Inch"), ruler("3/8 Inch"), option("3/8"), option("3/4"),
       "frmArchRuler_3_4", TallyWindow::Architect3_8, QStringLiteral("3/8"), 10995,
       FeetRun::Left, 10395, 1420, 19, 540, Heights{{2, 1420}, {1, 1575}},
       12, Heights{{12, 1575}, {3, 1420}, {1, 1350}},
       footRows(1440, 1, 2, numbers(14, -1, 10), 1620, 2, 2, numbers(2, 2, 9), 1440), m,
       1, 1, 1, 2, 3, true, 4995, 45, kGrey, kNavy, kNavy, 2790},
      // 3/4
      {kScaleWindows[5], 8, 5, caption("3/4 Inch"), ruler("3/4 Inch"), option("3/4"), option("3/8"),
       "frmArchRuler_3_8", TallyWindow::Architect3_4, QStringLiteral("3/4"), 75,
       FeetRun::Right, 1470, 1575, 18, 540, Heights{{2, 1575}, {1, 1420}},
       24, Heights{{6, 1575}, {2, 1485}, {1, 1350}},
       footRows(1620, 1, 2, numbers(28, -2, 9), 1440, 2, 2, numbers(1, 1, 9), 1620), m,
       0.5, 0.5, 2, 4, 6, true, 4995, 30, kGrey, kNavy, kNavy, 2790},
      // 1 1/2 (the caption has two blanks before "1/2", the ruler name one)
      {kScaleWindows[6], 1, 6, caption("1  1/2 Inch"), ruler("1 1/2 Inch"), option("1  1/2"), option("3"),
       "frmArchRuler_3", TallyWindow::Architect1_1_2, QStringLiteral("1 1/2"), 75,
       FeetRun::Right, 2550, 1420, 4, 2160, Heights{{2, 1420}, {1, 1575}},
       48, Heights{{48, 1560}, {12, 1550}, {4, 1485}, {2, 1420}, {1, 1350}},
       inchAndFootLabels(4, 1545, 1440,
                         Texts{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("4")},
                         {1575, 1440}),
       m, 1, 0.25, 1, 2, 12, true, 4995, 30, kGrey, kNavy, kNavy, 3030},
      // 3
      {kScaleWindows[7], 5, 7, caption("3 Inch"), ruler("3 Inch"), option("3"), option("1  1/2"),
       "frmArchRuler_1_1_2", TallyWindow::Architect3, QStringLiteral("3"), 11145,
       FeetRun::Left, 6735, 1620, 3, 2160, Heights{{2, 1620}, {1, 1420}},
       96, Heights{{96, 1550}, {24, 1620}, {8, 1550}, {4, 1485}, {2, 1395}, {1, 1350}},
       inchAndFootLabels(8, 1635, 1635,
                         Texts{QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2")}, {1440, 1635}),
       m, 0.5, 0.125, 2, 2, 8, false, 4995, 30, kGrey, kNavy, kNavy, 2790},
      // 3/32 (its foot array is "Measurement")
      {kScaleWindows[8], 7, 8, caption("3/32 Inch"), ruler("3/32 Inch"), option("3/32"), option("3/16"),
       "frmArchRuler_3_16", TallyWindow::Architect3_32, QStringLiteral("3/32"), 75,
       FeetRun::Right, 660, 1395, 39, 270, Heights{{2, 1395}, {1, 1575}},
       6, Heights{{6, 1575}, {3, 1395}, {1, 1350}},
       footRows(1440, 1, 4, numbers(62, -2, 10), 1620, 4, 4, numbers(4, 4, 9), 1440),
       QStringLiteral("Measurement"), 1, 2, 1, 2, 3, true, 4995, 30, kGrey, kWhite, kSilver, 2790},
      // 3/16 (its "8" and "4" sit 15 twips left of centre)
      {kScaleWindows[9], 6, 9, caption("3/16 Inch"), ruler("3/16 Inch"), option("3/16"), option("3/32"),
       "frmArchRuler_3_32", TallyWindow::Architect3_16, QStringLiteral("3/16"), 10875,
       FeetRun::Left, 10380, 1575, 38, 270, Heights{{2, 1575}, {1, 1395}},
       12, Heights{{12, 1575}, {6, 1485}, {3, 1395}, {1, 1350}},
       withNudges(footRows(1620, 1, 4,
                           Texts{QStringLiteral("24"), QStringLiteral("20"), QStringLiteral("16"), QStringLiteral("12"),
                                 QStringLiteral("8"), QStringLiteral("4"), QStringLiteral("100"), QStringLiteral("96"),
                                 QStringLiteral("92"), QStringLiteral("88")},
                           1440, 4, 4, numbers(2, 2, 9), 1620),
                  {9, 11}, -15),
       m, 0.5, 1, 2, 4, 6, true, 4995, 30, kGrey, kWhite, kSilver, 2790},
  }};
}

}  // namespace

const std::array<ScaleRow, kScaleCount>& ScaleRows() {
  static const std::array<ScaleRow, kScaleCount> rows = buildRows();
  return rows;
}

const ScaleRow& ScaleRowOf(const QString& formName) {
  for (const ScaleRow& r : ScaleRows())
    if (formName == QLatin1String(r.formName)) return r;
  throw std::out_of_range("no architect's scale window " + formName.toStdString());
}

}  // namespace architect

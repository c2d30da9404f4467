#include "rulers/inch/english_ruler_level.h"

#include "data/convert.h"
#include "data/recordset.h"
#include "rulers/inch/tavorin_module.h"
#include "rulers/inch/target_tables.h"

#include <stdexcept>

namespace {

const std::array<EnglishRulerLevel, 4> kLevels{{
    {1, "frmEnglishRulerLevel1", " Tavorin - English Ruler - Level 1", "English Ruler - Level1", 2,
     TallyWindow::EnglishLevel1, TargetWindow::EnglishLevel1, 23,
     {RandomHalfFraction, RandomHalfDecimal, RandomHalfMixed}, RandomHalfFraction, {"100", "101"}, false, false,
     "1", nullptr},
    {2, "frmEnglishRulerLevel2", " Tavorin - English Ruler - Level 2", "English Ruler - Level2", 4,
     TallyWindow::EnglishLevel2, TargetWindow::EnglishLevel2, 20,
     {RandomQuarterFraction, RandomQuarterDecimal, RandomQuarterMixed}, RandomQuarterFraction, {"102", "103"}, false,
     false, "1", nullptr},
    {3, "frmEnglishRulerLevel3", " Tavorin - English Ruler - Level 3", "English Ruler - Level3", 8,
     TallyWindow::EnglishLevel3, TargetWindow::EnglishLevel3, 17,
     {RandomEighthFraction, RandomEighthDecimal, RandomEighthMixed}, RandomEighthFraction, {"104", "105"}, false,
     false, "1", nullptr},
    {4, "frmEnglishRulerLevel4", " Tavorin - English Ruler - Level 4", "English Ruler - Level4", 16,
     TallyWindow::EnglishLevel4, TargetWindow::EnglishLevel4, 14,
     {RandomSixteenthFraction, RandomSixteenthDecimal, RandomSixteenthMixed}, nullptr, {"106", "107"}, true, true,
     "16/16", " Tavorin - Administrator Password"},
}};

}  // namespace

const EnglishRulerLevel& EnglishLevel(int level) {
  if (level < 1 || level > 4) throw std::out_of_range("no English ruler level " + std::to_string(level));
  return kLevels.at(static_cast<std::size_t>(level - 1));
}

const EnglishRulerLevel* EnglishLevelForRulerName(const QString& rulerName) {
  for (const EnglishRulerLevel& l : kLevels)
    if (rulerName == QLatin1String(l.rulerName)) return &l;
  return nullptr;
}

canvas::RulerLayout EnglishRulerLayout(int perInch) {
  // The level 4 drawing with the graduations of this level: the body, zero
  // line, numbers, name and markers are the same on every level.
  canvas::RulerLayout layout = canvas::englishRulerLevel4Layout();
  canvas::GraduationRun& run = layout.runs.at(0);
  run.last = 6 * perInch - 1;
  run.step = 1440.0 / perInch;
  // A graduation's length follows the finest fraction of an inch it marks.
  static constexpr std::array<std::pair<int, double>, 5> kLengths{
      {{1, 1890}, {2, 1740}, {4, 1650}, {8, 1560}, {16, 1470}}};
  run.heights.clear();
  for (const auto& [fraction, y2] : kLengths)
    if (fraction <= perInch) run.heights.push_back({perInch / fraction, y2});
  return layout;
}

QString FractionReadout(int c, int perInch) { return InchFractionText(c, perInch).trimmed(); }

QString DecimalReadout(int c, int perInch) {
  const float v = static_cast<float>(c) / static_cast<float>(perInch);
  return data::StrSingle(v);
}

std::array<QString, 3> MetricReadouts(int c, int perInch) {
  const double v = static_cast<double>(static_cast<float>(c) / static_cast<float>(perInch));
  return {data::StrDouble(v * 25.4), data::StrDouble(v * 2.54), data::StrDouble(v * 0.0254)};
}

QString PercentText(const QString& t) {
  switch (t.size()) {
    case 1:
      return t + QStringLiteral("00%");
    case 3:
      return t.mid(2, 1) + QStringLiteral("0%");
    case 4:
      return t.mid(2, 2) + QStringLiteral("%");
    case 5:
      return t.mid(2, 2) + QStringLiteral(".") + t.mid(4, 1) + QStringLiteral("%");
    case 6: {
      QString p = t.mid(2, 2) + QStringLiteral(".") + t.right(2) + QStringLiteral("%");
      if (p.startsWith(QLatin1Char('0'))) p.remove(0, 1);
      return p;
    }
    default:
      return QString();
  }
}

bool AccountColumnSet(int column) {
  try {
    return TeacherCornerRecordset && TeacherCornerRecordset->Fields(column).toBool();
  } catch (const std::exception&) {
    return false;
  }
}

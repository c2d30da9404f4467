#include "rulers/inch/target_tables.h"

#include <QStringList>

#include <array>
#include <numeric>

namespace {

// "n/d" reduced to lowest terms (0 < n < d).
QString reducedFraction(int n, int d) {
  const int g = std::gcd(n, d);
  return QStringLiteral("%1/%2").arg(n / g).arg(d / g);
}

// numerator/denominator as an exact decimal without trailing zeros, "0" before
// the point below one, no point for a whole number. The denominator divides
// 10000 (2, 4, 8, 16, 10, 100, 1000).
QString exactDecimal(int numerator, int denominator) {
  constexpr int kScale = 10000;
  const long long scaled = static_cast<long long>(numerator) * (kScale / denominator);
  QString text = QString::number(scaled / kScale);
  const long long fraction = scaled % kScale;
  if (fraction != 0) {
    QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
    while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    text += QLatin1Char('.') + digits;
  }
  return text;
}

QString fractionForm(int k, int D) {
  const int whole = k / D;
  const int rest = k % D;
  if (rest == 0) return QString::number(whole);
  if (whole == 0) return reducedFraction(rest, D);
  return QString::number(whole) + QLatin1Char(' ') + reducedFraction(rest, D);
}

enum class Kind { Fractions, Decimals, Mixed };

std::vector<TargetEntry> englishTable(int D, Kind kind) {
  std::vector<TargetEntry> entries;
  for (int k = 1; k <= 6 * D; ++k) {
    if (kind != Kind::Decimals) entries.push_back({InchFractionText(k, D), k - 1});
    const bool wholeInch = k % D == 0;
    if (kind == Kind::Decimals || (kind == Kind::Mixed && !wholeInch))
      entries.push_back({InchDecimalText(k, D), k - 1});
  }
  return entries;
}

// The 32nd-inch rule: the first inch in 32nds with every coarser form of each
// graduation (a whole inch never as a whole number), then inches two to six in
// reduced 16ths, each whole inch as 16/16, 8/8, 4/4 and 2/2.
std::vector<TargetEntry> thirtySecondTable() {
  std::vector<TargetEntry> entries;
  for (int k = 1; k <= 32; ++k) {
    for (int step = 1; step <= 16 && k % step == 0; step *= 2)
      entries.push_back({QStringLiteral("%1/%2").arg(k / step).arg(32 / step), k});
  }
  for (int w = 1; w <= 5; ++w) {
    for (int j = 1; j <= 16; ++j) {
      const int index = 32 + 16 * (w - 1) + j;
      const QString prefix = QString::number(w) + QLatin1Char(' ');
      if (j < 16) {
        entries.push_back({prefix + reducedFraction(j, 16), index});
      } else {
        for (int d : {16, 8, 4, 2}) entries.push_back({prefix + QStringLiteral("%1/%1").arg(d), index});
      }
    }
  }
  return entries;
}

// The 64th-inch rule: each position in 64ths, 32nds, 16ths and 8ths, in
// quarters at the quarter inches other than the half, then the value in lowest
// terms where it is not yet among them. The block of position 4 of each inch
// has always been "4/64", "3/32" (aimed at position 6), "1/16", "1/16": stored
// files and reports hold these texts, so the table keeps them.
std::vector<TargetEntry> sixtyFourthTable() {
  std::vector<TargetEntry> entries;
  for (int inch = 0; inch <= 1; ++inch) {
    const QString prefix = inch == 0 ? QString() : QStringLiteral("1 ");
    for (int k = 1; k <= 64; ++k) {
      const int p = 64 * inch + k;
      if (k == 4) {
        entries.push_back({prefix + QStringLiteral("4/64"), p});
        entries.push_back({prefix + QStringLiteral("3/32"), p + 2});
        entries.push_back({prefix + QStringLiteral("1/16"), p});
        entries.push_back({prefix + QStringLiteral("1/16"), p});
        continue;
      }
      QStringList forms;
      for (int step = 1; step <= 8 && k % step == 0; step *= 2)
        forms << QStringLiteral("%1/%2").arg(k / step).arg(64 / step);
      if (k % 16 == 0 && k != 32) forms << QStringLiteral("%1/4").arg(k / 16);
      for (const QString& form : forms) entries.push_back({prefix + form, p});
      if (k == 64) {
        entries.push_back({QString::number(inch + 1), p});
      } else {
        const QString lowest = reducedFraction(k, 64);
        if (!forms.contains(lowest)) entries.push_back({prefix + lowest, p});
      }
    }
  }
  return entries;
}

std::vector<TargetEntry> metricTable(int halves) {
  std::vector<TargetEntry> entries;
  for (int j = 1; j <= 15 * halves; ++j)
    entries.push_back({exactDecimal(j, halves) + QStringLiteral(" cm "), j - 1});
  return entries;
}

// Graduations 1 to 150 mm of the metre stick, each in mm, cm, dm and m. The
// graduation at 130 mm has always been written "1.30 dm " and "0.130 m ".
std::vector<TargetEntry> metricUnitTable() {
  std::vector<TargetEntry> entries;
  for (int g = 1; g <= 150; ++g) {
    const int index = g - 1;
    entries.push_back({exactDecimal(g, 1) + QStringLiteral(" mm "), index});
    entries.push_back({exactDecimal(g, 10) + QStringLiteral(" cm "), index});
    if (g == 130) {
      entries.push_back({QStringLiteral("1.30 dm "), index});
      entries.push_back({QStringLiteral("0.130 m "), index});
    } else {
      entries.push_back({exactDecimal(g, 100) + QStringLiteral(" dm "), index});
      entries.push_back({exactDecimal(g, 1000) + QStringLiteral(" m "), index});
    }
  }
  return entries;
}

struct TableSource {
  TargetWindow window;
  std::vector<TargetEntry> (*build)();
};

template <int D, Kind K>
std::vector<TargetEntry> english() { return englishTable(D, K); }
std::vector<TargetEntry> metricWhole() { return metricTable(1); }
std::vector<TargetEntry> metricHalves() { return metricTable(2); }

const std::array<TableSource, static_cast<int>(TargetTable::Count)> kTables{{
    {TargetWindow::EnglishLevel1, english<2, Kind::Fractions>},
    {TargetWindow::EnglishLevel1, english<2, Kind::Decimals>},
    {TargetWindow::EnglishLevel1, english<2, Kind::Mixed>},
    {TargetWindow::EnglishLevel2, english<4, Kind::Fractions>},
    {TargetWindow::EnglishLevel2, english<4, Kind::Decimals>},
    {TargetWindow::EnglishLevel2, english<4, Kind::Mixed>},
    {TargetWindow::EnglishLevel3, english<8, Kind::Fractions>},
    {TargetWindow::EnglishLevel3, english<8, Kind::Decimals>},
    {TargetWindow::EnglishLevel3, english<8, Kind::Mixed>},
    {TargetWindow::EnglishLevel4, english<16, Kind::Fractions>},
    {TargetWindow::EnglishLevel4, english<16, Kind::Decimals>},
    {TargetWindow::EnglishLevel4, english<16, Kind::Mixed>},
    {TargetWindow::ThirtySecond, thirtySecondTable},
    {TargetWindow::SixtyFourth, sixtyFourthTable},
    {TargetWindow::MetricLevel1, metricWhole},
    {TargetWindow::MetricLevel2, metricHalves},
    {TargetWindow::MetricLevel3, metricUnitTable},
}};

const TableSource& source(TargetTable table) { return kTables.at(static_cast<std::size_t>(table)); }

}  // namespace

QString InchFractionText(int k, int D) { return fractionForm(k, D) + QLatin1Char(' '); }

QString InchDecimalText(int k, int D) { return exactDecimal(k, D) + QLatin1Char(' '); }

const std::vector<TargetEntry>& TargetTableEntries(TargetTable table) {
  static const auto built = [] {
    std::array<std::vector<TargetEntry>, static_cast<int>(TargetTable::Count)> all;
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = kTables[i].build();
    return all;
  }();
  return built.at(static_cast<std::size_t>(table));
}

TargetWindow TargetTableWindow(TargetTable table) { return source(table).window; }

// The target tables, entry by entry: each is checked against the written
// rules with an independent reader of the texts, and against the entries and
// exceptions that the program has always had.
#include "inch_test_support.h"
#include "rulers/inch/target_tables.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>

namespace {

using Entries = std::vector<TargetEntry>;

QStringList texts(const Entries& entries, std::size_t from = 0, std::size_t count = SIZE_MAX) {
  QStringList out;
  for (std::size_t i = from; i < entries.size() && i - from < count; ++i) out << entries[i].text;
  return out;
}

std::vector<int> indices(const Entries& entries, std::size_t from, std::size_t count) {
  std::vector<int> out;
  for (std::size_t i = from; i < entries.size() && i - from < count; ++i) out.push_back(entries[i].index);
  return out;
}

// The entry with `text`, which must occur exactly once.
TargetEntry only(const Entries& entries, const QString& text) {
  TargetEntry found{QStringLiteral("<missing>"), -99};
  int count = 0;
  for (const TargetEntry& e : entries)
    if (e.text == text) found = e, ++count;
  EXPECT_EQ(count, 1) << text.toStdString();
  return found;
}

enum class Kind { Fractions, Decimals, Mixed };

struct EnglishCase {
  const char* name;
  TargetTable table;
  int D;
  Kind kind;
  std::size_t N;
  TargetWindow window;
};

void PrintTo(const EnglishCase& c, std::ostream* os) { *os << c.name; }

class InchEnglishTable : public ::testing::TestWithParam<EnglishCase> {};

TEST_P(InchEnglishTable, EveryEntryNamesItsGraduationInTheKindsForm) {
  const EnglishCase& c = GetParam();
  const Entries& entries = TargetTableEntries(c.table);
  ASSERT_EQ(entries.size(), c.N);
  ASSERT_EQ(c.N, c.kind == Kind::Mixed ? std::size_t(12 * c.D - 6) : std::size_t(6 * c.D));
  EXPECT_EQ(TargetTableWindow(c.table), c.window);

  std::map<int, QStringList> byIndex;
  int previous = -1;
  for (const TargetEntry& e : entries) {
    SCOPED_TRACE(e.text.toStdString());
    ASSERT_TRUE(e.text.endsWith(' ') && !e.text.endsWith(QStringLiteral("  ")));
    const auto value = parseTarget(e.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((Rational{e.index + 1, c.D}), *value);
    ASSERT_GE(e.index, previous);  // ascending graduations
    previous = e.index;
    byIndex[e.index] << e.text;

    const bool whole = value->d == 1;
    const bool fraction = e.text.contains('/');
    const bool decimal = e.text.contains('.');
    if (whole) {
      EXPECT_FALSE(fraction || decimal);  // "2 ", never "2/2" or "2.0"
    }
    if (fraction) {
      EXPECT_EQ(writtenDenominator(e.text), value->d) << "unreduced";
    }
    if (decimal) {
      EXPECT_FALSE(e.text.trimmed().endsWith('0')) << "trailing zero";
      EXPECT_FALSE(e.text.startsWith('.'));
    }
    if (c.kind == Kind::Fractions) {
      EXPECT_FALSE(decimal);
    }
    if (c.kind == Kind::Decimals) {
      EXPECT_FALSE(fraction);
    }
  }
  // Every graduation once; in the mixed kind a fraction then a decimal,
  // whole inches once.
  ASSERT_EQ(byIndex.size(), std::size_t(6 * c.D));
  for (const auto& [index, forms] : byIndex) {
    const bool wholeInch = (index + 1) % c.D == 0;
    if (c.kind == Kind::Mixed && !wholeInch) {
      ASSERT_EQ(forms.size(), 2) << index;
      EXPECT_TRUE(forms[0].contains('/') && forms[1].contains('.')) << index;
    } else {
      EXPECT_EQ(forms.size(), 1) << index;
    }
  }
  EXPECT_EQ(entries.back(), (TargetEntry{QStringLiteral("6 "), 6 * c.D - 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Inch, InchEnglishTable,
    ::testing::Values(
        EnglishCase{"HalfFraction", TargetTable::HalfFraction, 2, Kind::Fractions, 12, TargetWindow::EnglishLevel1},
        EnglishCase{"HalfDecimal", TargetTable::HalfDecimal, 2, Kind::Decimals, 12, TargetWindow::EnglishLevel1},
        EnglishCase{"HalfMixed", TargetTable::HalfMixed, 2, Kind::Mixed, 18, TargetWindow::EnglishLevel1},
        EnglishCase{"QuarterFraction", TargetTable::QuarterFraction, 4, Kind::Fractions, 24, TargetWindow::EnglishLevel2},
        EnglishCase{"QuarterDecimal", TargetTable::QuarterDecimal, 4, Kind::Decimals, 24, TargetWindow::EnglishLevel2},
        EnglishCase{"QuarterMixed", TargetTable::QuarterMixed, 4, Kind::Mixed, 42, TargetWindow::EnglishLevel2},
        EnglishCase{"EighthFraction", TargetTable::EighthFraction, 8, Kind::Fractions, 48, TargetWindow::EnglishLevel3},
        EnglishCase{"EighthDecimal", TargetTable::EighthDecimal, 8, Kind::Decimals, 48, TargetWindow::EnglishLevel3},
        EnglishCase{"EighthMixed", TargetTable::EighthMixed, 8, Kind::Mixed, 90, TargetWindow::EnglishLevel3},
        EnglishCase{"SixteenthFraction", TargetTable::SixteenthFraction, 16, Kind::Fractions, 96, TargetWindow::EnglishLevel4},
        EnglishCase{"SixteenthDecimal", TargetTable::SixteenthDecimal, 16, Kind::Decimals, 96, TargetWindow::EnglishLevel4},
        EnglishCase{"SixteenthMixed", TargetTable::SixteenthMixed, 16, Kind::Mixed, 186, TargetWindow::EnglishLevel4}),
    [](const ::testing::TestParamInfo<EnglishCase>& info) { return std::string(info.param.name); });

TEST(InchEnglishTables, LevelOneInFull) {
  EXPECT_EQ(texts(TargetTableEntries(TargetTable::HalfFraction)),
            (QStringList{"1/2 ", "1 ", "1 1/2 ", "2 ", "2 1/2 ", "3 ", "3 1/2 ", "4 ", "4 1/2 ", "5 ", "5 1/2 ", "6 "}));
  EXPECT_EQ(texts(TargetTableEntries(TargetTable::HalfDecimal)),
            (QStringList{"0.5 ", "1 ", "1.5 ", "2 ", "2.5 ", "3 ", "3.5 ", "4 ", "4.5 ", "5 ", "5.5 ", "6 "}));
  const Entries& mixed = TargetTableEntries(TargetTable::HalfMixed);
  EXPECT_EQ(texts(mixed), (QStringList{"1/2 ", "0.5 ", "1 ", "1 1/2 ", "1.5 ", "2 ", "2 1/2 ", "2.5 ", "3 ",
                                       "3 1/2 ", "3.5 ", "4 ", "4 1/2 ", "4.5 ", "5 ", "5 1/2 ", "5.5 ", "6 "}));
  EXPECT_EQ(indices(mixed, 0, 18), (std::vector<int>{0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10, 11}));
}

TEST(InchEnglishTables, ListedOpeningsAndEndings) {
  struct Case {
    TargetTable table;
    QStringList head;
    QStringList tail;
  };
  const Case cases[] = {
      {TargetTable::QuarterFraction, {"1/4 ", "1/2 ", "3/4 ", "1 ", "1 1/4 ", "1 1/2 "}, {"5 3/4 ", "6 "}},
      {TargetTable::QuarterDecimal, {"0.25 ", "0.5 ", "0.75 ", "1 ", "1.25 "}, {"5.75 ", "6 "}},
      {TargetTable::QuarterMixed, {"1/4 ", "0.25 ", "1/2 ", "0.5 ", "3/4 ", "0.75 ", "1 ", "1 1/4 ", "1.25 "}, {}},
      {TargetTable::EighthFraction, {"1/8 ", "1/4 ", "3/8 ", "1/2 ", "5/8 ", "3/4 ", "7/8 ", "1 ", "1 1/8 "}, {}},
      {TargetTable::EighthDecimal, {"0.125 ", "0.25 ", "0.375 ", "0.5 "}, {"5.875 ", "6 "}},
      {TargetTable::EighthMixed, {"1/8 ", "0.125 ", "1/4 ", "0.25 ", "3/8 ", "0.375 "}, {}},
      {TargetTable::SixteenthFraction, {"1/16 ", "1/8 ", "3/16 ", "1/4 ", "5/16 "}, {"5 15/16 ", "6 "}},
      {TargetTable::SixteenthDecimal, {"0.0625 ", "0.125 ", "0.1875 ", "0.25 "}, {"5.9375 ", "6 "}},
      {TargetTable::SixteenthMixed, {"1/16 ", "0.0625 ", "1/8 ", "0.125 ", "3/16 ", "0.1875 "}, {"5 15/16 ", "5.9375 ", "6 "}},
  };
  for (const Case& c : cases) {
    const Entries& entries = TargetTableEntries(c.table);
    SCOPED_TRACE(c.head.first().toStdString());
    EXPECT_EQ(texts(entries, 0, c.head.size()), c.head);
    EXPECT_EQ(texts(entries, entries.size() - c.tail.size()), c.tail);
  }
  // Graduations named on the level 4 ruler.
  const Entries& fractions = TargetTableEntries(TargetTable::SixteenthFraction);
  const Entries& decimals = TargetTableEntries(TargetTable::SixteenthDecimal);
  EXPECT_EQ(fractions[7], (TargetEntry{"1/2 ", 7}));
  EXPECT_EQ(decimals[7], (TargetEntry{"0.5 ", 7}));
  EXPECT_EQ(fractions[11], (TargetEntry{"3/4 ", 11}));
  EXPECT_EQ(decimals[11], (TargetEntry{"0.75 ", 11}));
  EXPECT_EQ(fractions[19], (TargetEntry{"1 1/4 ", 19}));
  EXPECT_EQ(decimals[19], (TargetEntry{"1.25 ", 19}));
  EXPECT_EQ(fractions[94], (TargetEntry{"5 15/16 ", 94}));
  EXPECT_EQ(decimals[94], (TargetEntry{"5.9375 ", 94}));
  const Entries& mixed = TargetTableEntries(TargetTable::SixteenthMixed);
  EXPECT_EQ(mixed[4], (TargetEntry{"3/16 ", 2}));    // entry 5
  EXPECT_EQ(mixed[5], (TargetEntry{"0.1875 ", 2}));  // entry 6
  EXPECT_EQ(mixed[30], (TargetEntry{"1 ", 15}));     // entry 31
  EXPECT_EQ(TargetTableEntries(TargetTable::HalfMixed)[16], (TargetEntry{"5.5 ", 10}));
}

// Where a 32nd-rule value sits: 32nds in the first inch, 16ths after it;
// -1 between graduations.
int thirtySecondIndex(const Rational& v) {
  if (v.n <= v.d) return (v.n * 32) % v.d == 0 ? int(v.n * 32 / v.d) : -1;
  return (v.n * 16) % v.d == 0 ? int(16 + v.n * 16 / v.d) : -1;
}

TEST(InchFineRuleTables, ThirtySecondRule) {
  const Entries& entries = TargetTableEntries(TargetTable::ThirtySecondFraction);
  ASSERT_EQ(entries.size(), 157u);
  EXPECT_EQ(TargetTableWindow(TargetTable::ThirtySecondFraction), TargetWindow::ThirtySecond);

  std::map<int, QStringList> byIndex;
  const TargetEntry* previous = nullptr;
  for (const TargetEntry& e : entries) {
    SCOPED_TRACE(e.text.toStdString());
    EXPECT_FALSE(e.text.endsWith(' '));
    EXPECT_TRUE(e.text.contains('/')) << "a plain whole number";
    // Graduations in ascending order, each one's forms from the finest down.
    if (previous) {
      EXPECT_GE(e.index, previous->index);
      if (e.index == previous->index) {
        EXPECT_LT(writtenDenominator(e.text), writtenDenominator(previous->text));
      }
    }
    previous = &e;
    const auto value = parseTarget(e.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(e.index, thirtySecondIndex(*value));
    // Beyond the first inch only whole inches are written unreduced.
    if (e.index > 32 && value->d != 1) {
      EXPECT_EQ(writtenDenominator(e.text), value->d);
    }
    byIndex[e.index] << e.text;
  }
  ASSERT_EQ(byIndex.size(), 112u);
  EXPECT_EQ(byIndex.begin()->first, 1);
  for (const auto& [index, forms] : byIndex) {
    SCOPED_TRACE(index);
    if (index <= 32) {
      // k/32 and every coarser form, finest first.
      int expected = 1;
      for (int step = 2; step <= 16 && index % step == 0; step *= 2) ++expected;
      EXPECT_EQ(forms.size(), expected);
      EXPECT_EQ(writtenDenominator(forms.first()), 32);
    } else {
      EXPECT_EQ(forms.size(), (index - 32) % 16 == 0 ? 4 : 1);
    }
  }
  EXPECT_EQ(byIndex[32], (QStringList{"32/32", "16/16", "8/8", "4/4", "2/2"}));
  EXPECT_EQ(byIndex[16], (QStringList{"16/32", "8/16", "4/8", "2/4", "1/2"}));
  EXPECT_EQ(byIndex[24], (QStringList{"24/32", "12/16", "6/8", "3/4"}));
  EXPECT_EQ(byIndex[30], (QStringList{"30/32", "15/16"}));
  EXPECT_EQ(byIndex[48], (QStringList{"1 16/16", "1 8/8", "1 4/4", "1 2/2"}));
  EXPECT_EQ(texts(entries, 0, 7), (QStringList{"1/32", "2/32", "1/16", "3/32", "4/32", "2/16", "1/8"}));
  EXPECT_EQ(entries[62], (TargetEntry{"1 1/16", 33}));
  EXPECT_EQ(only(entries, "1 1/8").index, 34);
  EXPECT_EQ(only(entries, "1 3/4").index, 44);
  EXPECT_EQ(only(entries, "31/32").index, 31);
  EXPECT_EQ(only(entries, "2 1/16").index, 49);
  EXPECT_EQ(texts(entries, 153), (QStringList{"5 16/16", "5 8/8", "5 4/4", "5 2/2"}));
  EXPECT_EQ(entries.back().index, 112);
}

TEST(InchFineRuleTables, SixtyFourthRule) {
  const Entries& entries = TargetTableEntries(TargetTable::SixtyFourthFraction);
  ASSERT_EQ(entries.size(), 252u);
  EXPECT_EQ(TargetTableWindow(TargetTable::SixtyFourthFraction), TargetWindow::SixtyFourth);

  std::map<QString, std::vector<int>> byText;
  std::map<int, int> perInch;
  const TargetEntry* previous = nullptr;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TargetEntry& e = entries[i];
    SCOPED_TRACE(e.text.toStdString());
    EXPECT_FALSE(e.text.endsWith(' '));
    // Positions in ascending order, each one's forms from the finest down to
    // the value in lowest terms. The "3/32" texts stay out of the order check:
    // the blocks of positions 4 and 68 each hold one aimed two positions on.
    const bool aimedElsewhere = e.text == "3/32" || e.text == "1 3/32";
    if (previous && !aimedElsewhere) {
      EXPECT_GE(e.index, previous->index);
      if (e.index == previous->index && writtenDenominator(e.text) != 0) {
        EXPECT_LE(writtenDenominator(e.text), writtenDenominator(previous->text));
      }
    }
    if (!aimedElsewhere) previous = &e;
    const auto value = parseTarget(e.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((Rational{e.index, 64}), *value);  // every text names its graduation
    EXPECT_TRUE(e.text.contains('/') || e.text == "1" || e.text == "2");
    byText[e.text].push_back(e.index);
    ++perInch[i < 126 ? 0 : 1];
    if (i < 126) {
      EXPECT_LE(e.index, 64);
    }
    if (i >= 126) {
      EXPECT_GT(e.index, 64);
    }
  }
  EXPECT_EQ(perInch[0], 126);
  EXPECT_EQ(perInch[1], 126);
  EXPECT_EQ(byText.count("2/4"), 0u);
  EXPECT_EQ(byText.count("1 2/4"), 0u);
  // The block of position 4 of each inch has no 32nds form and asks for 3/32
  // and 1/16 there instead.
  EXPECT_EQ(byText.count("2/32"), 0u);
  EXPECT_EQ(byText.count("1 2/32"), 0u);
  EXPECT_EQ(byText["3/32"], (std::vector<int>{6, 6}));
  EXPECT_EQ(byText["1/16"], (std::vector<int>{4, 4}));
  EXPECT_EQ(byText["1 3/32"], (std::vector<int>{70, 70}));
  EXPECT_EQ(byText["1 1/16"], (std::vector<int>{68, 68}));
  EXPECT_EQ(byText["1"], (std::vector<int>{64}));
  EXPECT_EQ(byText["2"], (std::vector<int>{128}));
  for (const auto& [text, where] : byText)
    if (text != "3/32" && text != "1/16" && text != "1 3/32" && text != "1 1/16") {
      EXPECT_EQ(where.size(), 1u) << text.toStdString();
    }

  EXPECT_EQ(texts(entries, 0, 4), (QStringList{"1/64", "2/64", "1/32", "3/64"}));
  EXPECT_EQ(indices(entries, 0, 4), (std::vector<int>{1, 2, 2, 3}));
  EXPECT_EQ(texts(entries, 4, 4), (QStringList{"4/64", "3/32", "1/16", "1/16"}));
  EXPECT_EQ(indices(entries, 4, 4), (std::vector<int>{4, 6, 4, 4}));
  EXPECT_EQ(texts(entries, 126 + 4, 4), (QStringList{"1 4/64", "1 3/32", "1 1/16", "1 1/16"}));
  EXPECT_EQ(indices(entries, 126 + 4, 4), (std::vector<int>{68, 70, 68, 68}));

  auto block = [&](int position) {
    QStringList out;
    for (const TargetEntry& e : entries)
      if (e.index == position) out << e.text;
    return out;
  };
  EXPECT_EQ(block(16), (QStringList{"16/64", "8/32", "4/16", "2/8", "1/4"}));
  EXPECT_EQ(block(32), (QStringList{"32/64", "16/32", "8/16", "4/8", "1/2"}));
  EXPECT_EQ(block(48), (QStringList{"48/64", "24/32", "12/16", "6/8", "3/4"}));
  EXPECT_EQ(block(64), (QStringList{"64/64", "32/32", "16/16", "8/8", "4/4", "1"}));
  EXPECT_EQ(block(96), (QStringList{"1 32/64", "1 16/32", "1 8/16", "1 4/8", "1 1/2"}));
  EXPECT_EQ(texts(entries, 246), (QStringList{"1 64/64", "1 32/32", "1 16/16", "1 8/8", "1 4/4", "2"}));
  EXPECT_EQ(entries.back().index, 128);
}

TEST(InchMetricTables, CentimetresAndHalves) {
  const Entries& whole = TargetTableEntries(TargetTable::MetricCentimetre);
  EXPECT_EQ(TargetTableWindow(TargetTable::MetricCentimetre), TargetWindow::MetricLevel1);
  EXPECT_EQ(texts(whole), (QStringList{"1 cm ", "2 cm ", "3 cm ", "4 cm ", "5 cm ", "6 cm ", "7 cm ", "8 cm ",
                                       "9 cm ", "10 cm ", "11 cm ", "12 cm ", "13 cm ", "14 cm ", "15 cm "}));
  for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(whole[i].index, int(i));

  const Entries& halves = TargetTableEntries(TargetTable::MetricHalfCentimetre);
  EXPECT_EQ(TargetTableWindow(TargetTable::MetricHalfCentimetre), TargetWindow::MetricLevel2);
  ASSERT_EQ(halves.size(), 30u);
  for (std::size_t i = 0; i < halves.size(); ++i) {
    SCOPED_TRACE(halves[i].text.toStdString());
    EXPECT_EQ(halves[i].index, int(i));
    EXPECT_TRUE(halves[i].text.endsWith(" cm ") && !halves[i].text.endsWith("  "));
    EXPECT_EQ(parseTarget(halves[i].text), (Rational{int(i) + 1, 2}));
    EXPECT_FALSE(halves[i].text.contains(".0"));
  }
  EXPECT_EQ(texts(halves, 0, 5), (QStringList{"0.5 cm ", "1 cm ", "1.5 cm ", "2 cm ", "2.5 cm "}));
  EXPECT_EQ(texts(halves, 28), (QStringList{"14.5 cm ", "15 cm "}));
}

TEST(InchMetricTables, UnitEquivalents) {
  const Entries& entries = TargetTableEntries(TargetTable::MetricUnitEquivalent);
  EXPECT_EQ(TargetTableWindow(TargetTable::MetricUnitEquivalent), TargetWindow::MetricLevel3);
  ASSERT_EQ(entries.size(), 600u);
  const char* units[] = {" mm ", " cm ", " dm ", " m "};
  const int perMillimetre[] = {1, 10, 100, 1000};
  for (std::size_t j = 1; j <= entries.size(); ++j) {
    const TargetEntry& e = entries[j - 1];
    SCOPED_TRACE(e.text.toStdString());
    const int g = int((j + 3) / 4);
    const int unit = int((j - 1) % 4);
    EXPECT_EQ(e.index, g - 1);
    EXPECT_TRUE(e.text.endsWith(units[unit]));
    EXPECT_FALSE(e.text.endsWith(QStringLiteral("  ")));
    EXPECT_EQ(parseTarget(e.text), (Rational{g, perMillimetre[unit]}));
    if (g != 130 && e.text.contains('.')) {
      EXPECT_FALSE(e.text.section(' ', 0, 0).endsWith('0'));
    }
  }
  struct Listed {
    int g;
    QStringList forms;
  };
  const Listed listed[] = {
      {1, {"1 mm ", "0.1 cm ", "0.01 dm ", "0.001 m "}},
      {10, {"10 mm ", "1 cm ", "0.1 dm ", "0.01 m "}},
      {15, {"15 mm ", "1.5 cm ", "0.15 dm ", "0.015 m "}},
      {100, {"100 mm ", "10 cm ", "1 dm ", "0.1 m "}},
      {120, {"120 mm ", "12 cm ", "1.2 dm ", "0.12 m "}},
      {130, {"130 mm ", "13 cm ", "1.30 dm ", "0.130 m "}},  // always written with the zero
      {147, {"147 mm ", "14.7 cm ", "1.47 dm ", "0.147 m "}},
      {150, {"150 mm ", "15 cm ", "1.5 dm ", "0.15 m "}},
  };
  for (const Listed& l : listed) {
    EXPECT_EQ(texts(entries, 4 * l.g - 4, 4), l.forms);
    EXPECT_EQ(indices(entries, 4 * l.g - 4, 4), std::vector<int>(4, l.g - 1));
  }
}

}  // namespace

// Values and the conversions the windows use.
#include "fixture.h"

#include "data/convert.h"
#include "data/error.h"
#include "data/value.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <optional>

using data::ErrorKind;
using data::Value;

TEST(DataConvert, CIntRoundsHalfToEvenAndReadsTexts) {
  struct Case {
    Value in;
    int out;
  };
  const Case cases[] = {
      {Value("2.5"), 2},     {Value("3.5"), 4},    {Value(2.5), 2},      {Value(-2.5), -2},  {Value(-3.5), -4},
      {Value(0.5), 0},       {Value(1.5), 2},      {Value(2.51), 3},     {Value("20"), 20},  {Value(" 15 "), 15},
      {Value("1E3"), 1000},  {Value(true), -1},    {Value(false), 0},    {Value(32767), 32767},
      {Value(-32768), -32768}, {Value(32766.5), 32766}, {Value(-32768.5), -32768}, {Value("-7"), -7},
  };
  for (const Case& c : cases) EXPECT_EQ(data::CInt(c.in), c.out) << c.in.toText().toStdString();
}

TEST(DataConvert, CIntAndCLngTellRangeFromTypeErrors) {
  struct Case {
    Value in;
    ErrorKind cint;
    std::optional<ErrorKind> clng;
  };
  const Case cases[] = {
      {Value(32768), ErrorKind::Range, std::nullopt},
      {Value(32767.5), ErrorKind::Range, std::nullopt},  // rounds to 32768
      {Value(-32769), ErrorKind::Range, std::nullopt},
      {Value("40000"), ErrorKind::Range, std::nullopt},
      {Value(3e9), ErrorKind::Range, ErrorKind::Range},
      {Value("N/A"), ErrorKind::Conversion, ErrorKind::Conversion},
      {Value(""), ErrorKind::Conversion, ErrorKind::Conversion},
      {Value(), ErrorKind::Conversion, ErrorKind::Conversion},  // Null
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorOf([&] { data::CInt(c.in); }), c.cint) << c.in.toText().toStdString();
    EXPECT_EQ(errorOf([&] { data::CLng(c.in); }), c.clng) << c.in.toText().toStdString();
  }
  EXPECT_EQ(data::CLng(Value(2147483647.0)), 2147483647);
  EXPECT_EQ(data::CLng(Value("-2147483648")), -2147483647 - 1);
}

TEST(DataConvert, StrGivesTheShortestForm) {
  struct Case {
    double in;
    const char* dbl;
    const char* sng;
  };
  const Case cases[] = {
      {0, "0", "0"},
      {-0.0, "0", "0"},  // negative zero has no sign
      {0.5, "0.5", "0.5"},
      {-1.25, "-1.25", "-1.25"},
      {100, "100", "100"},
      {0.1, "0.1", "0.1"},
      {1.0 / 3, "0.333333333333333", "0.3333333"},
      {2.0 / 3, "0.666666666666667", "0.6666667"},
      {0.1875, "0.1875", "0.1875"},
      {14.7, "14.7", "14.7"},
      {1e16, "1E+16", "1E+16"},
      {1e15, "1E+15", "1E+15"},
      {123456789012345, "123456789012345", "1.234568E+14"},
      {1234567, "1234567", "1234567"},
      {12345678, "12345678", "1.234568E+07"},
      {0.0001, "0.0001", "0.0001"},
      {0.000015, "1.5E-05", "1.5E-05"},
      {-2.54e-7, "-2.54E-07", "-2.54E-07"},
      {0.99999999, "0.99999999", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data::StrDouble(c.in).toStdString(), c.dbl) << c.in;
    EXPECT_EQ(data::StrSingle(static_cast<float>(c.in)).toStdString(), c.sng) << c.in;
  }
}

TEST(DataConvert, ProperCaseCapitalisesEveryWord) {
  const std::pair<const char*, const char*> cases[] = {
      {"jOHN smith", "John Smith"},   {"john", "John"},       {"", ""},
      {"  two  blanks ", "  Two  Blanks "}, {"o'brien", "O'brien"}, {"mary-jane", "Mary-jane"},
      {"ÉLISE müller", "Élise Müller"}, {"a\tb", "A\tB"},     {"123abc", "123abc"},
      // carriage return, line feed, vertical tab and form feed start words too...
      {"ann\r\nbOB\vcy\fdee", "Ann\r\nBob\vCy\fDee"},
      // ...other white space does not
      {"jean\u00A0LUC", "Jean\u00A0luc"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(data::ProperCase(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
  // and so does NUL
  const QString withNul = QStringLiteral("ab") + QChar(0) + QStringLiteral("cD");
  EXPECT_EQ(data::ProperCase(withNul), QStringLiteral("Ab") + QChar(0) + QStringLiteral("Cd"));
}

TEST(DataConvert, ShortDateRoundTripsWithAFourDigitYear) {
  for (const QDate d : {QDate(2026, 12, 11), QDate(2001, 1, 2), QDate(1999, 7, 31)}) {
    const QString text = data::ShortDate(d);
    EXPECT_TRUE(text.contains(QString::number(d.year()))) << text.toStdString();
    EXPECT_EQ(data::ParseDate(text), d) << text.toStdString();
  }
  EXPECT_EQ(data::ParseDate(QStringLiteral("2026-12-11")), QDate(2026, 12, 11));
  EXPECT_FALSE(data::ParseDate(QStringLiteral("N/A")).isValid());
}

TEST(DataValue, ComparesAsTheProgramDoes) {
  // a yes/no value is True only against True; a number column holding 1 is not True
  EXPECT_TRUE(Value(true) == Value(true));
  EXPECT_FALSE(Value(1) == Value(true));
  EXPECT_TRUE(Value(-1) == Value(true));
  // numbers across kinds, and texts that hold numbers
  EXPECT_TRUE(Value(15) == Value(15.0));
  EXPECT_TRUE(Value("15") == Value(15));
  EXPECT_TRUE(Value(2) < Value(2.5));
  // texts compare exactly: letter case counts (password checks)
  EXPECT_TRUE(Value("tarsk") == Value("tarsk"));
  EXPECT_FALSE(Value("tarsk") == Value("Tarsk"));
  // Null equals only Null and is unordered
  EXPECT_TRUE(Value() == Value());
  EXPECT_FALSE(Value() == Value(0));
  EXPECT_FALSE(Value() == Value(""));
  EXPECT_FALSE(Value() < Value(1));
  EXPECT_FALSE(Value("N/A") == Value(0));
  EXPECT_TRUE(Value(QDate(2026, 1, 2)) < Value(QDate(2026, 1, 3)));
}

TEST(DataValue, ConvertsBetweenKinds) {
  EXPECT_EQ(Value().toText(), QString());
  EXPECT_EQ(Value(true).toText(), QStringLiteral("True"));
  EXPECT_EQ(Value(85.5).toText(), QStringLiteral("85.5"));
  EXPECT_EQ(Value(0.1f).toText(), QStringLiteral("0.1"));  // a Single reads at its own precision
  EXPECT_EQ(Value(1.0f / 3).toText(), QStringLiteral("0.3333333"));
  EXPECT_EQ(Value(42).toText(), QStringLiteral("42"));
  EXPECT_FALSE(Value().toBool());
  EXPECT_TRUE(Value(-1).toBool());
  EXPECT_TRUE(Value("True").toBool());
  EXPECT_FALSE(Value("0").toBool());
  EXPECT_EQ(errorOf([] { (void)Value("maybe").toBool(); }), ErrorKind::Conversion);
  EXPECT_EQ(Value(true).toDouble(), -1.0);
  EXPECT_EQ(Value().toDouble(), 0.0);
  EXPECT_EQ(errorOf([] { (void)Value("abc").toDouble(); }), ErrorKind::Conversion);
  EXPECT_EQ(Value("2026-12-11").toDate(), QDate(2026, 12, 11));
  EXPECT_TRUE(Value(QDate()).isNull());
  // round trip through QVariant keeps the kind
  for (const Value& v : {Value(), Value(true), Value(7), Value(0.25), Value("x"), Value(QDate(2026, 12, 11))}) {
    const Value back = Value::fromVariant(v.toVariant());
    EXPECT_EQ(back.type(), v.type());
    EXPECT_TRUE(back == v);
  }
}

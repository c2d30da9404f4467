// A failed comparison shows the values it compared as a person reads them,
// never as their bytes, in every test program (the test main's printers).
#include "data/value.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Printed {
  const char* what;
  std::string printed;
  const char* expected;
};

TEST(FailureMessages, ShowQtAndDatabaseValuesAsTheyRead) {
  const Printed cases[] = {
      {"a text with control characters", testing::PrintToString(QStringLiteral("ta\trsk\n")), R"("ta\trsk\n")"},
      {"a list of texts", testing::PrintToString(QStringList{QStringLiteral("1"), QStringLiteral("Lea")}),
       R"(QList("1", "Lea"))"},
      {"bytes", testing::PrintToString(QByteArray("1\x01")), R"("1\x01")"},
      {"a variant", testing::PrintToString(QVariant(QStringLiteral("1"))), R"(QVariant(QString, "1"))"},
      {"a character", testing::PrintToString(QChar(u'1')), "'1'"},
      {"Null", testing::PrintToString(data::Value()), "Null"},
      {"a yes/no", testing::PrintToString(data::Value(true)), "True"},
      {"a whole number", testing::PrintToString(data::Value(1)), "1"},
      {"a number with a fraction", testing::PrintToString(data::Value(1.5)), "1.5"},
      {"a text that holds a number", testing::PrintToString(data::Value("1")), R"("1")"},
      {"a date", testing::PrintToString(data::Value(QDate(2026, 12, 11))), "#2026-12-11#"},
      {"a row", testing::PrintToString(std::vector<data::Value>{data::Value(7), data::Value("Lea"), data::Value()}),
       R"({ 7, "Lea", Null })"},
  };
  for (const Printed& c : cases) EXPECT_EQ(c.printed, c.expected) << c.what;
}

}  // namespace

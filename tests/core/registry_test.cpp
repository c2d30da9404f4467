// RegWriteString / RegReadString over the machine's setting store.
#include "core_fixture.h"

namespace {
const QString kKey = QStringLiteral("Software\\Tavorin");
const QString kName = QStringLiteral("Connection String");
}  // namespace

TEST_F(CoreTest, RegistryValuesReadBackAsWritten) {
  struct Case {
    const char* what;
    QString written;
    QString read;
  };
  const Case cases[] = {
      {"connection string", QStringLiteral("Provider=X;Data Source=C:\\a b\\T.mdb;Persist Security Info=False"),
       QStringLiteral("Provider=X;Data Source=C:\\a b\\T.mdb;Persist Security Info=False")},
      {"empty", QString(), QString()},
      {"trailing blank kept", QStringLiteral("x "), QStringLiteral("x ")},
      {"longest that fits", QString(2047, QLatin1Char('a')), QString(2047, QLatin1Char('a'))},
      {"too long reads as nothing stored", QString(2048, QLatin1Char('a')), QString(2047, QLatin1Char(' '))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(RegWriteString(kRegWriteLocalMachine, kKey, kName, c.written));
    EXPECT_EQ(RegReadString(kRegReadLocalMachine, kKey, kName), c.read);
  }
  // The floating-point root of the writer names HKEY_LOCAL_MACHINE.
  EXPECT_TRUE(machine::RegistryStore().read(machine::RegRoot::LocalMachine, kKey, kName).has_value());
}

TEST_F(CoreTest, AMissingKeyOrValueReadsAs2047Blanks) {
  EXPECT_EQ(RegReadString(kRegReadLocalMachine, kKey, kName), QString(2047, QLatin1Char(' ')));
  ASSERT_TRUE(RegWriteString(kRegWriteLocalMachine, kKey, QStringLiteral("Other"), QStringLiteral("v")));
  EXPECT_EQ(RegReadString(kRegReadLocalMachine, kKey, kName), QString(2047, QLatin1Char(' ')));
}

TEST_F(CoreTest, AFailedRegistryWriteIsReported) {
  ASSERT_TRUE(QDir().mkpath(machine::registryFile()));  // a folder where the file should be
  EXPECT_FALSE(RegWriteString(kRegWriteLocalMachine, kKey, kName, QStringLiteral("v")));
}

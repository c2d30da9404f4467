// The template database as the program finds it after installation.
#include "testdb.h"

#include "data/convert.h"
#include "data/error.h"
#include "data/recordset.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <sqlite3.h>

using data::ErrorKind;
using data::Recordset;
using data::Value;

namespace {

const char* const kAccountColumns[53] = {
    "ID", "First_Name", "Last_Name", "System_Login", "Password", "Confirm_Password", "Test_Number", "Correct",
    "Wrong", "Grade", "Column_10", "Column_11", "Hide_Password_Notice", "Disable_Next_Button", "Level4_Fractions",
    "Level4_Decimals", "Level4_Both", "Level3_Fractions", "Level3_Decimals", "Level3_Both", "Level2_Fractions",
    "Level2_Decimals", "Level2_Both", "Level1_Fractions", "Level1_Decimals", "Level1_Both", "Test_Settings_For_All",
    "Column_27", "Percentage", "Column_29", "Column_30", "Column_31", "Column_32", "Column_33", "Column_34",
    "Column_35", "Column_36", "Column_37", "Column_38", "Column_39", "Column_40", "Column_41", "Column_42",
    "Grade_A_High", "Grade_A_Low", "Grade_B_High", "Grade_B_Low", "Grade_C_High", "Grade_C_Low", "Grade_D_High",
    "Grade_D_Low", "Grade_F_High", "Grade_F_Low"};

}  // namespace

TEST(DataSchema, InstalledDatabaseIsUnreadableWithoutTheKey) {
  TestDb db(false);
  // a plain open without a key reads nothing
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(db.databasePath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_NOTADB);
  sqlite3_close(raw);
  // the file holds no readable text of its contents
  QFile f(db.databasePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_FALSE(bytes.contains("TeacherCorner"));
  EXPECT_FALSE(bytes.contains("tarsk"));

  data::Connection c;
  try {
    c.Open(QStringLiteral("Data Source=C:\\Program Files\\Tavorin\\Data\\Tavorin.mdb;Jet OLEDB:Database Password=wrong"));
    FAIL() << "opened with a wrong password";
  } catch (const data::Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::WrongKey);
  }
  // with the program's connection string the administrator row comes first
  auto conn = db.connection();
  Recordset rs;
  rs.Open(QStringLiteral("Select * From TeacherCorner"), conn);
  ASSERT_FALSE(rs.EOF());
  EXPECT_EQ(rs.Fields(3).toText(), QStringLiteral("administrator"));
}

TEST(DataSchema, AccountTableHasEveryColumnInPlaceAndTheAdministratorRow) {
  TestDb db;
  Recordset rs;
  rs.Open(QStringLiteral("Select * From TeacherCorner"), db.connection());
  ASSERT_EQ(rs.FieldCount(), 53);
  for (int i = 0; i < 53; ++i) EXPECT_EQ(rs.FieldName(i), QLatin1String(kAccountColumns[i])) << i;
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.Fields(0), Value(1));
  EXPECT_TRUE(rs.Fields(1).isNull());  // no names: the answer check stores "administrator" and ""
  EXPECT_TRUE(rs.Fields(2).isNull());
  EXPECT_EQ(rs.Fields(4).toText(), QStringLiteral("tarsk"));
  EXPECT_EQ(rs.Fields(5).toText(), QStringLiteral("tarsk"));
  EXPECT_EQ(data::CInt(rs.Fields(6)), 15);
  EXPECT_EQ(rs.Fields(7), Value(0));
  EXPECT_EQ(rs.Fields(8), Value(0));
  for (int i = 12; i <= 26; ++i) {
    EXPECT_EQ(rs.Fields(i).type(), Value::Type::Boolean) << i;
    EXPECT_TRUE(rs.Fields(i) == Value(false)) << i;
  }
  for (int i = 43; i <= 52; ++i) EXPECT_TRUE(rs.Fields(i).isNull()) << i;  // no grade scale yet

  Recordset answers;
  answers.Open(QStringLiteral("Select * From StudentData"), db.connection());
  const char* const answerColumns[] = {"ID", "First_Name", "Last_Name", "System_Login", "Correct_Measurement",
                                       "Wrong_Measurement", "Ruler", "Test_Number", "TDate"};
  ASSERT_EQ(answers.FieldCount(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(answers.FieldName(i), QLatin1String(answerColumns[i]));
  EXPECT_TRUE(answers.EOF());
}

TEST(DataSchema, GradeScaleAndYesNoColumnsWriteByPosition) {
  TestDb db;
  Recordset rs;
  rs.Open(QStringLiteral("Select * From TeacherCorner"), db.connection());
  // the default grade scale as the program's start writes it
  rs.setField(18, Value(1));
  const int scale[] = {100, 90, 89, 80, 79, 70, 69, 60, 59, 0};
  for (int i = 0; i < 10; ++i) rs.setField(43 + i, Value(static_cast<int>(data::CInt(Value(scale[i])))));
  rs.setField(14, Value(true));
  rs.setField(15, Value(-1));
  rs.Update();
  Recordset again;
  again.Open(QStringLiteral("select * from TeacherCorner"), db.connection());
  EXPECT_TRUE(again.Fields(18) == Value(true));
  EXPECT_TRUE(again.Fields(14) == Value(true));
  EXPECT_TRUE(again.Fields(15) == Value(true));
  EXPECT_TRUE(again.Fields(16) == Value(false));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(again.Fields(43 + i), Value(scale[i]));
  // a yes/no column stores 1, never the value written
  EXPECT_EQ(db.connection()->Query(QStringLiteral("Select Level4_Decimals + 0 From TeacherCorner")).rows[0][0], Value(1));
}

TEST(DataSchema, LoginsAreUniqueIgnoringCaseAndNewRowsTakeDefaults) {
  TestDb db;
  auto c = db.connection();
  Recordset rs;
  rs.Open(QStringLiteral("Select * From TeacherCorner"), c);
  rs.AddNew();
  rs.setField(1, Value(data::ProperCase(QStringLiteral("sEAN"))));
  rs.setField(2, Value(data::ProperCase(QStringLiteral("o'brien"))));
  rs.setField(3, Value("ADMINISTRATOR"));
  EXPECT_THROW(rs.Update(), data::Error);
  rs.setField(3, Value("sean"));
  rs.setField(4, Value("Pellwin"));
  rs.Update();
  EXPECT_EQ(rs.Fields(0), Value(2));
  EXPECT_EQ(rs.Fields(2).toText(), QStringLiteral("O'brien"));
  EXPECT_EQ(rs.Fields(7), Value(0));
  EXPECT_EQ(rs.Fields(10), Value(0));
  EXPECT_TRUE(rs.Fields(13) == Value(false));
  EXPECT_TRUE(rs.Fields(6).isNull());
  // SQL finds a login typed in any case
  EXPECT_EQ(c->Query(QStringLiteral("Select * From TeacherCorner Where System_Login = ?"), {QStringLiteral("Administrator")})
                .rows.at(0).at(0),
            Value(1));
  EXPECT_EQ(c->Execute(QStringLiteral("Delete from TeacherCorner Where System_Login <> ?"), {QStringLiteral("administrator")}), 1);
}

TEST(DataSchema, AnswerRowsAndCountersTogether) {
  TestDb db;
  db.addAccounts(3);
  db.addAnswers(6, QStringLiteral("student2"));
  auto c = db.connection();
  // one answer: the row and the counter in one transaction, the counter raised in the database
  const QDate today(2026, 12, 11);
  {
    data::Transaction t(*c);
    c->Execute(QStringLiteral("Insert Into StudentData (First_Name, Last_Name, System_Login, Wrong_Measurement, Ruler, "
                              "Test_Number, TDate) Values (?, ?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("Zoë"), QStringLiteral("O'Neil"), QStringLiteral("student2"), QStringLiteral("2 3/4 "),
                QStringLiteral("English Ruler - Level4"), QStringLiteral("106"), today});
    EXPECT_EQ(c->Execute(QStringLiteral("Update TeacherCorner Set Wrong = Wrong + 1 Where System_Login = ?"),
                         {QStringLiteral("STUDENT2")}),
              1);
    t.commit();
  }
  Recordset sum;
  sum.Open(QStringLiteral("Select Sum(Wrong) as WrongCountValue from TeacherCorner Where System_Login = ?"), c,
           {QStringLiteral("student2")});
  EXPECT_EQ(data::CInt(sum.Fields(0)), 1);
  // the date is stored as an ISO date and read back as a date
  EXPECT_EQ(c->Query(QStringLiteral("Select TDate || '' From StudentData Where Test_Number = '106'")).rows[0][0],
            Value("2026-12-11"));
  Recordset answers;
  answers.Open(QStringLiteral("Select * From StudentData Where System_Login = ? And TDate Between ? And ? Order By ID"), c,
               {QStringLiteral("student2"), today, today});
  EXPECT_EQ(answers.RecordCount(), 7);
  answers.MoveLast();
  EXPECT_EQ(answers.Fields(QStringLiteral("TDate")).toDate(), today);
  EXPECT_EQ(answers.Fields(QStringLiteral("Last_Name")).toText(), QStringLiteral("O'Neil"));
  EXPECT_TRUE(answers.Fields(QStringLiteral("Correct_Measurement")).isNull());
  // the report's index is there
  EXPECT_EQ(c->Query(QStringLiteral("Select count(*) From sqlite_master Where type = 'index' And tbl_name = 'StudentData'"))
                .rows[0][0],
            Value(1));
}

// The plain SQLite command-line tool cannot read the installed file at all.
TEST(DataSchema, ThePlainCommandLineToolRefusesTheFile) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (tool.isEmpty()) GTEST_SKIP() << "the sqlite3 tool is not installed";
  TestDb db(false);
  QProcess p;
  p.start(tool, {QStringLiteral("-readonly"), db.databasePath(), QStringLiteral("SELECT * FROM TeacherCorner;")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
  EXPECT_NE(p.exitCode(), 0) << out.constData();
  EXPECT_TRUE(out.contains("not a database")) << out.constData();
  EXPECT_FALSE(out.contains("administrator"));
  EXPECT_FALSE(out.contains("tarsk"));
}

// The stock SQLCipher command-line tool reads the installed file only with the key.
TEST(DataSchema, TheCommandLineToolNeedsTheKey) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
  if (tool.isEmpty()) GTEST_SKIP() << "the sqlcipher tool is not installed";
  TestDb db(false);
  auto run = [&](const QByteArray& script, QByteArray* out) {
    QProcess p;
    p.start(tool, {db.databasePath()});
    p.write(script);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    *out = p.readAllStandardOutput() + p.readAllStandardError();
    return p.exitCode();
  };
  QByteArray out;
  EXPECT_NE(run("SELECT System_Login FROM TeacherCorner;\n", &out), 0);
  EXPECT_FALSE(out.contains("administrator"));
  ASSERT_EQ(run(QByteArray("PRAGMA key='") + setup::DatabasePassword +
                    "';\nSELECT System_Login FROM TeacherCorner;\n",
                &out),
            0)
      << out.constData();
  // the first row in the table's own order is the administrator's
  QList<QByteArray> lines = out.trimmed().split('\n');
  lines.removeAll(QByteArray("ok"));  // newer tools acknowledge the key
  ASSERT_FALSE(lines.isEmpty()) << out.constData();
  EXPECT_EQ(lines.first().trimmed(), QByteArray("administrator")) << out.constData();
}

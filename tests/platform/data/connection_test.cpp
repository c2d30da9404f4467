// Opening keyed files, statements with bound values, transactions.
#include "fixture.h"

#include "data/connection.h"
#include "data/error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <sqlite3.h>

using data::Connection;
using data::ErrorKind;
using data::Value;

namespace {

std::optional<data::Error> openError(const QString& connectionString, data::OpenMode mode = data::OpenMode::ReadWrite) {
  Connection c;
  try {
    c.Open(connectionString, mode);
  } catch (const data::Error& e) {
    EXPECT_EQ(c.State(), 0);
    return e;
  }
  return std::nullopt;
}

QString withSource(const QString& path, const QString& key) {
  return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False;"
                        "Jet OLEDB:Database Password=%2")
      .arg(path, key);
}

}  // namespace

TEST(DataConnection, OpensAnExistingKeyedFile) {
  SmallDb db;
  Connection c;
  EXPECT_EQ(c.State(), 0);
  // keys in any case and blanks; the path may be quoted
  c.Open(QStringLiteral("provider=x; DATA SOURCE = \"%1\" ;jet oledb:database password=%2").arg(db.path(), SmallDb::Key));
  EXPECT_EQ(c.State(), 1);
  EXPECT_EQ(c.FilePath(), QFileInfo(db.path()).absoluteFilePath());
  EXPECT_EQ(c.Query(QStringLiteral("Select count(*) From Account")).rows.at(0).at(0), Value(4));
  c.Close();
  EXPECT_EQ(c.State(), 0);
  try {
    c.Execute(QStringLiteral("Select 1"));
    FAIL() << "a closed connection ran a statement";
  } catch (const data::Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Closed);
  }
}

TEST(DataConnection, MapsProgramPathsUnderTheInstallRoot) {
  QTemporaryDir root;
  qputenv("TAVORIN_ROOT", root.path().toLocal8Bit());
  const QString dir = root.path() + QStringLiteral("/Program Files/Tavorin/Data");
  QDir().mkpath(dir);
  data::CreateDatabase(dir + QStringLiteral("/Tavorin.mdb"), QStringLiteral("k"), QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY);"));
  Connection c;
  c.Open(withSource(QStringLiteral("C:\\Program Files\\Tavorin\\Data\\Tavorin.mdb"), QStringLiteral("k")));
  EXPECT_EQ(c.FilePath(), dir + QStringLiteral("/Tavorin.mdb"));
  qunsetenv("TAVORIN_ROOT");
}

TEST(DataConnection, RefusesBadFilesWithAClearErrorAndCreatesNothing) {
  SmallDb db;
  QTemporaryDir dir;
  const QString missing = dir.path() + QStringLiteral("/Missing.mdb");
  const QString text = dir.path() + QStringLiteral("/Notes.mdb");
  const QString empty = dir.path() + QStringLiteral("/Empty.mdb");
  const QString plain = dir.path() + QStringLiteral("/Plain.mdb");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("This is a text file, not a database.\n");
  }
  {
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  data::CreateDatabase(plain, QString(), QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY);"));

  struct Case {
    QString cs;
    ErrorKind kind;
    QString file;  // named in the message
  };
  const Case cases[] = {
      {withSource(missing, QString::fromLatin1(SmallDb::Key)), ErrorKind::FileMissing, missing},
      {withSource(text, QString::fromLatin1(SmallDb::Key)), ErrorKind::NotADatabase, text},
      {withSource(empty, QString::fromLatin1(SmallDb::Key)), ErrorKind::NotADatabase, empty},
      {withSource(db.path(), QStringLiteral("another-password")), ErrorKind::WrongKey, db.path()},
      {withSource(db.path(), QString()), ErrorKind::WrongKey, db.path()},
      {withSource(plain, QString::fromLatin1(SmallDb::Key)), ErrorKind::WrongKey, plain},
      {withSource(dir.path(), QString::fromLatin1(SmallDb::Key)), ErrorKind::NotADatabase, dir.path()},
      {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False"), ErrorKind::BadConnectionString, QString()},
      // what the program builds from a missing registry value: 2047 blanks
      {QString(2047, QLatin1Char(' ')) + QStringLiteral(";Jet OLEDB:Database Password=x"), ErrorKind::BadConnectionString, QString()},
  };
  for (const Case& c : cases) {
    const auto e = openError(c.cs);
    ASSERT_TRUE(e.has_value()) << c.cs.toStdString();
    EXPECT_EQ(e->kind(), c.kind) << e->message().toStdString();
    if (!c.file.isEmpty()) {
      EXPECT_TRUE(e->message().contains(c.file)) << e->message().toStdString();
      EXPECT_EQ(e->file(), QFileInfo(c.file).absoluteFilePath());
    }
  }
  EXPECT_FALSE(QFileInfo::exists(missing));  // opening never creates a database
  EXPECT_EQ(QFileInfo(empty).size(), 0);
}

TEST(DataConnection, ReadOnlyFileOpensOnlyForReading) {
  SmallDb db;
  QFile::setPermissions(db.path(), QFile::ReadOwner);
  const auto e = openError(db.connectionString());
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->kind(), ErrorKind::ReadOnly);
  EXPECT_TRUE(e->message().contains(db.path()));
  Connection c;
  c.Open(db.connectionString(), data::OpenMode::ReadOnly);
  EXPECT_EQ(c.Query(QStringLiteral("Select Name From Account Where ID = 1")).rows.at(0).at(0), Value("Admin"));
}

TEST(DataConnection, ValuesTravelBoundAndRoundTripExactly) {
  SmallDb db;
  auto c = db.open();
  const QString tricky[] = {
      QStringLiteral("O'Brien"),
      QStringLiteral("100% sure_"),
      QStringLiteral("say \"hi\"; DROP TABLE Account; --"),
      QStringLiteral("Ægir Þórsson – 日本"),
      QStringLiteral("  blanks  "),
      QStringLiteral("?"),
  };
  int n = 0;
  for (const QString& t : tricky) {
    const QString login = QStringLiteral("login") + QString::number(++n);
    EXPECT_EQ(c->Execute(QStringLiteral("Insert Into Account (Name, Login) Values (?, ?)"), {t, login}), 1);
    const auto r = c->Query(QStringLiteral("Select Name From Account Where Login = ?"), {login});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toText(), t);
    // the value finds its own row again, and only it
    EXPECT_EQ(c->Query(QStringLiteral("Select Login From Account Where Name = ?"), {t}).rows.size(), 1u);
  }
  EXPECT_EQ(c->Query(QStringLiteral("Select count(*) From Account")).rows[0][0], Value(4 + n));
  // text comparison in the database ignores case
  EXPECT_EQ(c->Query(QStringLiteral("Select ID From Account Where Login = ?"), {QStringLiteral("Administrator")}).rows.size(), 1u);
  // rows affected, and QVariantList parameters
  EXPECT_EQ(c->Execute(QStringLiteral("Update Account Set Score = Score + 1 Where Score Is Not Null")), 3 + n);
  EXPECT_EQ(c->Execute(QStringLiteral("Update Account Set Score = ? Where Login = ?"), QVariantList{7, QStringLiteral("ann")}), 1);
}

TEST(DataConnection, RefusesATextHoldingHalfACharacterAndStoresNothing) {
  SmallDb db;
  auto c = db.open();
  const QString emoji = QString::fromUtf8("😀mma");
  const QString lone[] = {
      emoji.left(1) + QStringLiteral("stone"),             // a high surrogate with no partner
      QStringLiteral("x") + emoji.mid(1, 1),               // a low surrogate alone
      QString::fromUtf8("𝒜da").left(1),                    // nothing after it at all
  };
  for (const QString& text : lone) {
    EXPECT_EQ(errorOf([&] {
                c->Execute(QStringLiteral("Insert Into Account (Name, Login) Values (?, ?)"), {QStringLiteral("n"), text});
              }),
              ErrorKind::Conversion);
    EXPECT_EQ(errorOf([&] { c->Query(QStringLiteral("Select ID From Account Where Login = ?"), {text}); }),
              ErrorKind::Conversion);
  }
  EXPECT_EQ(c->Query(QStringLiteral("Select count(*) From Account")).rows[0][0], Value(4));
  // Whole characters outside the BMP travel as they are.
  const QString whole = emoji.left(2) + QStringLiteral("stone");
  c->Execute(QStringLiteral("Insert Into Account (Name, Login) Values (?, ?)"), {QStringLiteral("n"), whole});
  EXPECT_EQ(c->Query(QStringLiteral("Select Login From Account Where Name = 'n'")).rows.at(0).at(0).toText(), whole);
}

TEST(DataConnection, RefusesMalformedStatements) {
  SmallDb db;
  auto c = db.open();
  struct Case {
    QString sql;
    data::Params params;
  };
  const Case cases[] = {
      {QStringLiteral("Delete From Account; Drop Table Account"), {}},    // one statement at a time
      {QStringLiteral("Select * From Account Where Login = ?"), {}},      // a value missing
      {QStringLiteral("Select * From Account"), {Value(1)}},              // a value too many
      {QStringLiteral("Select * From Nowhere"), {}},
  };
  for (const Case& k : cases) {
    try {
      c->Execute(k.sql, k.params);
      ADD_FAILURE() << k.sql.toStdString();
    } catch (const data::Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Sql) << e.message().toStdString();
    }
  }
  EXPECT_EQ(c->Query(QStringLiteral("Select count(*) From Account")).rows[0][0], Value(4));
  try {
    c->Execute(QStringLiteral("Insert Into Account (Login) Values (?)"), {QStringLiteral("ANN")});
    FAIL() << "a repeated login was stored";
  } catch (const data::Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::UniqueViolation);
  }
}

TEST(DataConnection, TransactionsCommitRollBackAndNest) {
  SmallDb db;
  auto c = db.open();
  auto score = [&] { return c->Query(QStringLiteral("Select Score From Account Where Login = 'ann'")).rows[0][0].toInt64(); };
  const QString raise = QStringLiteral("Update Account Set Score = Score + 1 Where Login = ?");
  {
    data::Transaction t(*c);
    c->Execute(raise, {QStringLiteral("ann")});
  }  // not committed: rolled back
  EXPECT_EQ(score(), 1);
  {
    data::Transaction t(*c);
    c->Execute(raise, {QStringLiteral("ann")});
    EXPECT_EQ(c->BeginTrans(), 2);
    c->Execute(raise, {QStringLiteral("ann")});
    c->RollbackTrans();  // only the inner change goes
    EXPECT_EQ(c->TransactionLevel(), 1);
    t.commit();
  }
  EXPECT_EQ(score(), 2);
  EXPECT_EQ(c->TransactionLevel(), 0);
  // a failing statement inside leaves nothing behind once the guard rolls back
  try {
    data::Transaction t(*c);
    c->Execute(raise, {QStringLiteral("ann")});
    c->Execute(QStringLiteral("Insert Into Account (Login) Values ('bob_1')"));
    t.commit();
  } catch (const data::Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::UniqueViolation);
  }
  EXPECT_EQ(score(), 2);
  EXPECT_THROW(c->CommitTrans(), data::Error);
}

TEST(DataConnection, TwoConnectionsShareOneFile) {
  SmallDb db;
  auto a = db.open();
  auto b = db.open();
  const QString raise = QStringLiteral("Update Account Set Score = Score + 1 Where Login = ?");
  a->Execute(raise, {QStringLiteral("ann")});
  b->Execute(raise, {QStringLiteral("ann")});
  EXPECT_EQ(a->Query(QStringLiteral("Select Score From Account Where Login = 'ann'")).rows[0][0], Value(3));
  // while one holds the write lock the other waits and then fails cleanly, not silently
  data::Transaction t(*a);
  a->Execute(raise, {QStringLiteral("ann")});
  // Waiting no time at all: the wait begins (its hook runs once) and fails at once.
  const int before = data::Connection::busyTimeout();
  data::Connection::setBusyTimeout(0);
  int waits = 0;
  {
    const data::WhileBusy counting([&] { ++waits; });
    const std::function<void()> writes[] = {[&] { b->Execute(raise, {QStringLiteral("ann")}); },
                                            [&] { b->BeginTrans(); }};
    for (const auto& write : writes) {
      try {
        write();
        ADD_FAILURE() << "a write passed another connection's lock";
      } catch (const data::Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Busy) << e.message().toStdString();
      }
    }
  }
  data::Connection::setBusyTimeout(before);
  EXPECT_EQ(waits, 2);
  // Under WithoutBusyWait, with the busy timeout as it is, no wait begins at all.
  {
    const data::WhileBusy counting([&] { ++waits; });
    const data::WithoutBusyWait atOnce;
    EXPECT_THROW(b->Execute(raise, {QStringLiteral("ann")}), data::Error);
  }
  EXPECT_EQ(waits, 2) << "a wait began";
  t.commit();
  b->Execute(raise, {QStringLiteral("ann")});
  EXPECT_EQ(b->Query(QStringLiteral("Select Score From Account Where Login = 'ann'")).rows[0][0], Value(5));
}

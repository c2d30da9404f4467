// The forward-only reader: rows in order, columns as text, number, date or a
// typed value, bound values, and no read lock left behind.
#include "data/connection.h"
#include "fixture.h"

#include <gtest/gtest.h>

using data::ErrorKind;
using data::RowReader;
using data::Value;

TEST(DataRowReader, ReadsEveryRowInOrderWithBoundValues) {
  SmallDb db;
  auto c = db.open();
  c->Execute(QStringLiteral("Update Account Set Seen = ? Where Login = ?"), {QDate(2026, 12, 11), QStringLiteral("ann")});
  c->Execute(QStringLiteral("Insert Into Account (Name, Login) Values (?, ?)"),
             {QStringLiteral("Zoë O'Brien"), QStringLiteral("o'brien")});

  RowReader r(*c, QStringLiteral("Select Name, Score, Seen, Active From Account Where Login Like ? Order By ID"),
              {QStringLiteral("%n%")});
  ASSERT_EQ(r.columnCount(), 4);
  EXPECT_EQ(r.columnName(2), QStringLiteral("Seen"));
  struct Row {
    QString name;
    bool scoreNull;
    std::int64_t score;
    QDate seen;
  };
  std::vector<Row> rows;
  while (r.next()) rows.push_back({r.text(0), r.isNull(1), r.integer(1), r.date(2)});
  ASSERT_EQ(rows.size(), 3u);  // administrator, ann, o'brien
  EXPECT_EQ(rows[0].name, QStringLiteral("Admin"));
  EXPECT_EQ(rows[1].seen, QDate(2026, 12, 11));
  EXPECT_FALSE(rows[0].seen.isValid());  // Null reads as no date
  EXPECT_EQ(rows[2].name, QStringLiteral("Zoë O'Brien"));
  EXPECT_EQ(rows[1].score, 1);
  EXPECT_FALSE(rows[1].scoreNull);
  EXPECT_FALSE(r.next());  // stays at its end
}

TEST(DataRowReader, TypedValuesMatchTheSnapshotQuery) {
  SmallDb db;
  auto c = db.open();
  const QString sql = QStringLiteral("Select * From Account Order By ID");
  const data::QueryResult snapshot = c->Query(sql);
  RowReader r(*c, sql);
  std::size_t row = 0;
  while (r.next()) {
    ASSERT_LT(row, snapshot.rows.size());
    for (int i = 0; i < r.columnCount(); ++i) EXPECT_EQ(r.value(i), snapshot.rows[row][i]) << "row " << row << " col " << i;
    ++row;
  }
  EXPECT_EQ(row, snapshot.rows.size());
}

TEST(DataRowReader, RefusesBadQueriesAndReadsWithoutARow) {
  SmallDb db;
  auto c = db.open();
  EXPECT_EQ(errorOf([&] { RowReader r(*c, QStringLiteral("Select Nothing From Nowhere")); }), ErrorKind::Sql);
  EXPECT_EQ(errorOf([&] { RowReader r(*c, QStringLiteral("Select * From Account Where Login = ?")); }), ErrorKind::Sql);
  EXPECT_EQ(errorOf([&] { RowReader r(*c, QStringLiteral("Select 1; Select 2")); }), ErrorKind::Sql);
  RowReader r(*c, QStringLiteral("Select Name From Account"));
  EXPECT_EQ(errorOf([&] { (void)r.text(0); }), ErrorKind::NoCurrentRow);  // before the first next()
  ASSERT_TRUE(r.next());
  EXPECT_EQ(errorOf([&] { (void)r.text(3); }), ErrorKind::Sql);
  c->Close();
  EXPECT_EQ(errorOf([&] { RowReader closed(*c, QStringLiteral("Select 1")); }), ErrorKind::Closed);
}

TEST(DataRowReader, AnotherProgramMayWriteOnceTheReaderIsDone) {
  SmallDb db;
  auto reader = db.open();
  auto writer = db.open();
  {
    RowReader r(*reader, QStringLiteral("Select Name From Account"));
    while (r.next()) {
    }
    // Read to its end: the lock is gone although the reader still exists.
    EXPECT_EQ(writer->Execute(QStringLiteral("Update Account Set Score = 9")), 4);
  }
  {
    RowReader r(*reader, QStringLiteral("Select Name From Account"));
    ASSERT_TRUE(r.next());
  }
  // Left half-read: the lock went with the reader.
  EXPECT_EQ(writer->Execute(QStringLiteral("Update Account Set Score = 8")), 4);
}

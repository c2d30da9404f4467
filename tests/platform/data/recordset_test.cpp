// The client-side recordset: navigation, bookmarks, editing, finding, filtering.
#include "fixture.h"

#include "data/error.h"
#include "data/recordset.h"

#include <cstdio>  // after recordset.h: EOF() must still be the recordset's

#include <gtest/gtest.h>

#include <optional>

using data::EditMode;
using data::ErrorKind;
using data::Recordset;
using data::Value;

namespace {

QString login(const Recordset& rs) { return rs.Fields(QStringLiteral("Login")).toText(); }

class DataRecordset : public ::testing::Test {
 protected:
  SmallDb db;
  std::shared_ptr<data::Connection> c = db.open();
  Recordset rs;
  void SetUp() override { rs.Open(QStringLiteral("Select * From Account"), c); }
};

}  // namespace

TEST_F(DataRecordset, NavigatesWithBofEofAndPositions) {
  EXPECT_EQ(rs.State(), 1);
  EXPECT_EQ(rs.RecordCount(), 4);
  EXPECT_EQ(rs.FieldCount(), 7);
  EXPECT_EQ(rs.FieldName(2), QStringLiteral("Login"));
  EXPECT_EQ(rs.FieldIndex(QStringLiteral("login")), 2);
  EXPECT_FALSE(rs.BOF());
  EXPECT_EQ(login(rs), QStringLiteral("administrator"));  // the first row in ID order
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  rs.MoveLast();
  EXPECT_EQ(login(rs), QStringLiteral("bobx1"));
  EXPECT_EQ(rs.AbsolutePosition(), 4);
  rs.MoveNext();
  EXPECT_TRUE(rs.EOF());
  EXPECT_EQ(rs.AbsolutePosition(), Recordset::PosEOF);
  EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), ErrorKind::NoCurrentRow);
  EXPECT_EQ(errorOf([&] { (void)rs.Fields(0); }), ErrorKind::NoCurrentRow);
  EXPECT_EQ(errorOf([&] { rs.setField(1, Value("x")); }), ErrorKind::NoCurrentRow);
  rs.MovePrevious();
  EXPECT_EQ(login(rs), QStringLiteral("bobx1"));
  rs.MoveFirst();
  rs.MovePrevious();
  EXPECT_TRUE(rs.BOF());
  EXPECT_FALSE(rs.EOF());
  EXPECT_EQ(rs.AbsolutePosition(), Recordset::PosBOF);
  EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), ErrorKind::NoCurrentRow);
  rs.setAbsolutePosition(3);
  EXPECT_EQ(login(rs), QStringLiteral("bob_1"));
  EXPECT_EQ(errorOf([&] { (void)rs.Fields(7); }), ErrorKind::NoSuchField);
  EXPECT_EQ(errorOf([&] { (void)rs.Fields(QStringLiteral("Nope")); }), ErrorKind::NoSuchField);

  Recordset none;
  none.Open(QStringLiteral("Select * From Account Where Login = ?"), c, {QStringLiteral("nobody")});
  EXPECT_TRUE(none.BOF());
  EXPECT_TRUE(none.EOF());
  EXPECT_EQ(none.RecordCount(), 0);
  none.MoveFirst();  // harmless on no rows
  EXPECT_TRUE(none.EOF());
  rs.Close();
  EXPECT_EQ(rs.State(), 0);
  EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), ErrorKind::Closed);
}

TEST_F(DataRecordset, ReadsNullsBooleansDatesAndExpressions) {
  c->Execute(QStringLiteral("Update Account Set Seen = ? Where Login = 'ann'"), {QDate(2026, 12, 11)});
  rs.Requery();
  EXPECT_EQ(rs.Fields(QStringLiteral("Active")).type(), Value::Type::Boolean);
  EXPECT_TRUE(rs.Fields(QStringLiteral("Active")) == Value(true));
  EXPECT_TRUE(rs.Fields(QStringLiteral("Seen")).isNull());
  rs.MoveNext();
  EXPECT_TRUE(rs.Fields(QStringLiteral("Active")) == Value(false));
  EXPECT_EQ(rs.Fields(QStringLiteral("Seen")).type(), Value::Type::Date);
  EXPECT_EQ(rs.Fields(QStringLiteral("Seen")).toDate(), QDate(2026, 12, 11));
  rs.MoveNext();
  EXPECT_TRUE(rs.Fields(QStringLiteral("Score")).isNull());

  Recordset sum;
  sum.Open(QStringLiteral("Select Sum(Score) as Total from Account Where Login = ?"), c, {QStringLiteral("bob_1")});
  EXPECT_TRUE(sum.Fields(0).isNull());  // a sum over a Null column is Null
  sum.Open(QStringLiteral("Select Sum(Score) as Total from Account Where Login = ?"), c, {QStringLiteral("ANN")});
  EXPECT_EQ(sum.Fields(QStringLiteral("Total")), Value(1));
}

TEST_F(DataRecordset, EditsWriteBackByIdAndConvertToTheColumnType) {
  rs.MoveNext();  // ann
  rs.setField(QStringLiteral("Name"), Value(QStringLiteral("Ann O'Hara")));
  rs.setField(QStringLiteral("Active"), Value(5));      // any non-zero is True
  rs.setField(QStringLiteral("Score"), Value("42"));    // a number column takes the number
  EXPECT_EQ(rs.editMode(), EditMode::InProgress);
  EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toText(), QStringLiteral("Ann O'Hara"));  // the unsaved value
  EXPECT_EQ(errorOf([&] { rs.setField(QStringLiteral("Score"), Value("lots")); }), ErrorKind::Conversion);
  rs.Update();
  EXPECT_EQ(rs.editMode(), EditMode::None);
  const auto row = c->Query(QStringLiteral("Select Name, Active, Score From Account Where Login = 'ann'")).rows.at(0);
  EXPECT_EQ(row[0].toText(), QStringLiteral("Ann O'Hara"));
  EXPECT_TRUE(row[1] == Value(true));
  EXPECT_EQ(row[2], Value(42));
  EXPECT_EQ(rs.Fields(QStringLiteral("Score")).type(), Value::Type::Integer);

  // CancelUpdate drops the change
  rs.setField(QStringLiteral("Name"), Value("Changed"));
  rs.CancelUpdate();
  EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toText(), QStringLiteral("Ann O'Hara"));
  // moving away saves a pending change first
  rs.setField(QStringLiteral("Score"), Value(43));
  rs.MoveNext();
  EXPECT_EQ(c->Query(QStringLiteral("Select Score From Account Where Login = 'ann'")).rows[0][0], Value(43));
  // columns of an expression cannot be saved
  Recordset sum;
  sum.Open(QStringLiteral("Select ID, Score * 2 as Twice From Account"), c);
  sum.setField(1, Value(1));
  EXPECT_EQ(errorOf([&] { sum.Update(); }), ErrorKind::Sql);
}

TEST_F(DataRecordset, AddNewInsertsAndReadsBackDefaults) {
  rs.MoveNext();  // ann is current
  rs.AddNew();
  EXPECT_EQ(rs.editMode(), EditMode::Add);
  EXPECT_TRUE(rs.Fields(QStringLiteral("Name")).isNull());
  rs.setField(QStringLiteral("Name"), Value("Zoë"));
  rs.setField(QStringLiteral("Login"), Value("zoe"));
  rs.Update();
  EXPECT_EQ(rs.editMode(), EditMode::None);
  EXPECT_EQ(rs.RecordCount(), 5);
  EXPECT_EQ(rs.AbsolutePosition(), 5);  // the new row is current
  EXPECT_EQ(rs.Fields(QStringLiteral("ID")), Value(5));
  EXPECT_EQ(rs.Fields(QStringLiteral("Score")), Value(0));         // column default
  EXPECT_TRUE(rs.Fields(QStringLiteral("Active")) == Value(false)); // yes/no default
  EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toText(), QStringLiteral("Zoë"));

  // CancelUpdate after AddNew returns to the row current before it
  rs.MoveFirst();
  rs.MoveNext();
  rs.AddNew();
  rs.setField(QStringLiteral("Login"), Value("temp"));
  rs.CancelUpdate();
  EXPECT_EQ(login(rs), QStringLiteral("ann"));
  EXPECT_EQ(rs.RecordCount(), 5);
  EXPECT_EQ(c->Query(QStringLiteral("Select count(*) From Account")).rows[0][0], Value(5));
}

TEST_F(DataRecordset, AddNewOnNoRowsMovingSavesAndAClosedConnectionKeepsTheEdit) {
  Recordset none;
  none.Open(QStringLiteral("Select * From Account Where Login = ?"), c, {QStringLiteral("nobody")});
  // a new row can be started and dropped on an empty recordset
  none.AddNew();
  EXPECT_EQ(errorOf([&] { (void)none.Bookmark(); }), ErrorKind::NoCurrentRow);  // not saved yet
  none.setField(QStringLiteral("Login"), Value("nobody"));
  none.CancelUpdate();
  EXPECT_TRUE(none.BOF() && none.EOF());
  EXPECT_EQ(c->Query(QStringLiteral("Select count(*) From Account")).rows[0][0], Value(4));
  // moving away from a new row saves it, like moving away from an edit
  none.AddNew();
  none.setField(QStringLiteral("Login"), Value("nobody"));
  none.MoveFirst();
  EXPECT_EQ(none.editMode(), EditMode::None);
  EXPECT_EQ(none.RecordCount(), 1);
  EXPECT_EQ(login(none), QStringLiteral("nobody"));
  EXPECT_EQ(none.Bookmark(), Value(5));
  // a save that cannot reach the database fails and keeps the edit
  rs.setField(QStringLiteral("Name"), Value("Kept"));
  c->Close();
  EXPECT_EQ(errorOf([&] { rs.Update(); }), ErrorKind::Closed);
  EXPECT_EQ(rs.editMode(), EditMode::InProgress);
  EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toText(), QStringLiteral("Kept"));
  EXPECT_EQ(errorOf([&] { rs.Requery(); }), ErrorKind::Closed);
  rs.CancelUpdate();
  EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toText(), QStringLiteral("Admin"));  // the snapshot still reads
}

TEST_F(DataRecordset, UniqueViolationKeepsTheEditPending) {
  rs.AddNew();
  rs.setField(QStringLiteral("Login"), Value("ANN"));  // another row holds "ann"
  EXPECT_EQ(errorOf([&] { rs.Update(); }), ErrorKind::UniqueViolation);
  EXPECT_EQ(rs.editMode(), EditMode::Add);
  rs.setField(QStringLiteral("Login"), Value("ann2"));
  rs.Update();
  EXPECT_EQ(login(rs), QStringLiteral("ann2"));

  rs.MoveFirst();
  rs.MoveNext();  // ann: rename to an existing login
  rs.setField(QStringLiteral("Login"), Value("bob_1"));
  EXPECT_EQ(errorOf([&] { rs.Update(); }), ErrorKind::UniqueViolation);
  EXPECT_EQ(rs.editMode(), EditMode::InProgress);
  EXPECT_EQ(login(rs), QStringLiteral("bob_1"));
  rs.CancelUpdate();
  EXPECT_EQ(login(rs), QStringLiteral("ann"));
  EXPECT_EQ(c->Query(QStringLiteral("Select count(*) From Account Where Login = 'ann'")).rows[0][0], Value(1));
}

TEST_F(DataRecordset, BookmarksSurviveRequery) {
  rs.MoveLast();
  const Value mark = rs.Bookmark();
  c->Execute(QStringLiteral("Delete From Account Where Login = 'ann'"));
  c->Execute(QStringLiteral("Insert Into Account (Login) Values ('carol')"));
  EXPECT_EQ(rs.RecordCount(), 4);  // a snapshot: unchanged until requeried
  rs.Requery();
  EXPECT_EQ(rs.RecordCount(), 4);
  EXPECT_EQ(rs.AbsolutePosition(), 1);  // Requery starts at the first row
  rs.setBookmark(mark);
  EXPECT_EQ(login(rs), QStringLiteral("bobx1"));
  EXPECT_EQ(rs.AbsolutePosition(), 3);  // its place moved, the bookmark did not
  EXPECT_EQ(errorOf([&] { rs.setBookmark(Value(2)); }), ErrorKind::NoCurrentRow);  // ann is gone
  EXPECT_EQ(login(rs), QStringLiteral("bobx1"));
}

TEST_F(DataRecordset, FindUsesLikePatternsAndFindExactDoesNot) {
  struct Case {
    QString pattern;
    bool exact;
    QString found;  // empty: EOF
  };
  const Case cases[] = {
      {QStringLiteral("ANN"), false, QStringLiteral("ann")},          // case ignored
      {QStringLiteral("bob_1"), false, QStringLiteral("bob_1")},
      {QStringLiteral("bob%"), false, QStringLiteral("bob_1")},       // first match in table order
      {QStringLiteral("%x%"), false, QStringLiteral("bobx1")},
      {QStringLiteral("bo_x1"), false, QStringLiteral("bobx1")},
      {QStringLiteral("%"), false, QStringLiteral("administrator")},
      {QStringLiteral("an"), false, QString()},                       // no substring match without %
      {QStringLiteral("bobX1"), true, QStringLiteral("bobx1")},
      {QStringLiteral("bob_1"), true, QStringLiteral("bob_1")},       // _ is a plain letter here
      {QStringLiteral("bob%"), true, QString()},
      {QStringLiteral("an"), true, QString()},
  };
  for (const Case& k : cases) {
    rs.MoveFirst();
    const bool hit = k.exact ? rs.FindExact(QStringLiteral("Login"), k.pattern) : rs.Find(QStringLiteral("Login"), k.pattern);
    EXPECT_EQ(hit, !k.found.isEmpty()) << k.pattern.toStdString();
    if (k.found.isEmpty()) EXPECT_TRUE(rs.EOF()) << k.pattern.toStdString();
    else EXPECT_EQ(login(rs), k.found) << k.pattern.toStdString();
  }
  // forward from the current row, which itself counts
  rs.MoveFirst();
  rs.MoveNext();
  EXPECT_TRUE(rs.Find(QStringLiteral("Login"), QStringLiteral("a%")));
  EXPECT_EQ(login(rs), QStringLiteral("ann"));
  EXPECT_FALSE(rs.Find(QStringLiteral("Login"), QStringLiteral("admin%")));
  EXPECT_TRUE(rs.Find(QStringLiteral("Login"), QStringLiteral("admin%"), false));
  // Null never matches; numbers match by their text
  rs.MoveFirst();
  EXPECT_TRUE(rs.Find(QStringLiteral("Score"), QStringLiteral("3")));
  EXPECT_EQ(login(rs), QStringLiteral("bobx1"));
}

TEST(DataLike, MatchesWildcardsAndTextExactly) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"O'Brien", "o'brien", true},  {"100%", "100%", true},     {"100", "100%", true},   {"abc", "a%c", true},
      {"ac", "a%c", true},           {"abd", "a%c", false},      {"a", "_", true},        {"", "_", false},
      {"", "%", true},               {"Élise", "élise", true},   {"aXbXc", "%x%x%", true}, {"abc", "%%%c", true},
      {"abc", "ab", false},          {"mississippi", "%sip%", true},
  };
  for (const Case& k : cases)
    EXPECT_EQ(data::LikeMatch(QString::fromUtf8(k.text), QString::fromUtf8(k.pattern)), k.match) << k.text << " / " << k.pattern;
}

TEST_F(DataRecordset, FiltersShowMatchingRowsUntilCleared) {
  rs.Filter(QStringLiteral("Login"), Value("ANN"));
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(login(rs), QStringLiteral("ann"));
  rs.Filter([](const data::RowRef& row) { return row[QStringLiteral("Score")].toDouble() > 2; });
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(login(rs), QStringLiteral("administrator"));
  rs.MoveNext();
  EXPECT_EQ(login(rs), QStringLiteral("bobx1"));
  c->Execute(QStringLiteral("Update Account Set Score = 9 Where Login = 'ann'"));
  rs.Requery();  // the filter stays
  EXPECT_EQ(rs.RecordCount(), 3);
  rs.ClearFilter();
  EXPECT_EQ(rs.RecordCount(), 4);
}

// Texts that would break a statement built from them travel bound: they are
// saved by AddNew and by an edit, and found again exactly, through the
// recordset's own searches and through SQL.
TEST_F(DataRecordset, TrickyTextsRoundTripThroughUpdateAndFind) {
  const QString tricky[] = {
      QStringLiteral("O'Brien"),
      QStringLiteral("100% sure"),
      QStringLiteral("a_b"),
      QStringLiteral("say \"hi\"; DROP TABLE Account; --"),
      QStringLiteral("Ægir Þórsson – 日本"),
      QStringLiteral("''"),
  };
  int n = 0;
  for (const QString& t : tricky) {
    const QString wanted = QStringLiteral("tricky%1").arg(++n);
    rs.AddNew();
    rs.setField(QStringLiteral("Name"), Value(t));
    rs.setField(QStringLiteral("Login"), Value(wanted));
    rs.Update();
    EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toText(), t);  // as the table now holds it

    // found exactly, and only that row: no wildcard in it matches another name
    rs.MoveFirst();
    ASSERT_TRUE(rs.FindExact(QStringLiteral("Name"), t)) << t.toStdString();
    EXPECT_EQ(login(rs), wanted);
    rs.MoveNext();
    EXPECT_FALSE(rs.FindExact(QStringLiteral("Name"), t)) << t.toStdString();
    EXPECT_EQ(c->Query(QStringLiteral("Select Login From Account Where Name = ?"), {t}).rows.size(), 1u);
  }

  // an edit of an existing row writes the text unchanged and a LIKE search finds it
  rs.MoveFirst();
  rs.MoveNext();  // ann
  const QString edited = QStringLiteral("Ann \"Nan\" O'Hara_%");
  rs.setField(QStringLiteral("Name"), Value(edited));
  rs.Update();
  EXPECT_EQ(c->Query(QStringLiteral("Select Name From Account Where Login = 'ann'")).rows.at(0).at(0).toText(), edited);
  rs.Requery();
  ASSERT_TRUE(rs.Find(QStringLiteral("Name"), QStringLiteral("ann \"nan\" o'hara%")));
  EXPECT_EQ(login(rs), QStringLiteral("ann"));
  EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toText(), edited);
  rs.MoveFirst();
  ASSERT_TRUE(rs.Find(QStringLiteral("Name"), QStringLiteral("%Þórsson%")));
  EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toText(), tricky[4]);
  EXPECT_EQ(c->Query(QStringLiteral("Select count(*) From Account")).rows[0][0], Value(4 + n));
}

// Edits find their row by its ID, also in a table whose IDs are not the
// database's own row numbers.
TEST_F(DataRecordset, EditsFindTheirRowByItsIdNotByItsPlace) {
  c->Execute(QStringLiteral("Create Table Legacy (ID INTEGER NOT NULL UNIQUE, Name TEXT)"));
  c->Execute(QStringLiteral("Insert Into Legacy (ID, Name) Values (2, 'first'), (1, 'second')"));
  Recordset legacy;
  legacy.Open(QStringLiteral("Select * From Legacy"), c);
  legacy.MoveNext();
  ASSERT_EQ(legacy.Fields(QStringLiteral("Name")).toText(), QStringLiteral("second"));
  legacy.setField(QStringLiteral("Name"), Value("changed"));
  legacy.Update();
  EXPECT_EQ(legacy.Fields(QStringLiteral("Name")).toText(), QStringLiteral("changed"));
  const auto rows = c->Query(QStringLiteral("Select ID, Name From Legacy Order By ID")).rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1].toText(), QStringLiteral("changed"));  // ID 1
  EXPECT_EQ(rows[1][1].toText(), QStringLiteral("first"));    // ID 2 untouched
  legacy.AddNew();
  legacy.setField(QStringLiteral("ID"), Value(7));
  legacy.setField(QStringLiteral("Name"), Value("third"));
  legacy.Update();
  EXPECT_EQ(legacy.Fields(QStringLiteral("ID")), Value(7));
  EXPECT_EQ(legacy.Fields(QStringLiteral("Name")).toText(), QStringLiteral("third"));
}

TEST_F(DataRecordset, ResyncReadsTheCurrentRowAsStoredNowAndKeepsAnEdit) {
  auto other = db.open();  // another computer on the same file
  ASSERT_TRUE(rs.FindExact(QStringLiteral("Login"), QStringLiteral("ann")));
  int told = 0;
  rs.Watch([&] { ++told; });
  other->Execute(QStringLiteral("Update Account Set Score = 40, Name = 'Anne' Where Login = 'ann'"));
  EXPECT_EQ(rs.Fields(QStringLiteral("Score")), Value(1));  // the snapshot as loaded
  rs.Resync();
  EXPECT_EQ(rs.Fields(QStringLiteral("Score")), Value(40));
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  EXPECT_EQ(told, 1);  // bound controls show it

  // An edit under way keeps what was typed; the other fields come fresh.
  rs.setField(QStringLiteral("Name"), Value(QStringLiteral("Typed")));
  other->Execute(QStringLiteral("Update Account Set Score = 41, Name = 'Annie' Where Login = 'ann'"));
  rs.Resync();
  EXPECT_EQ(rs.editMode(), EditMode::InProgress);
  EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toText(), QStringLiteral("Typed"));
  EXPECT_EQ(rs.Fields(QStringLiteral("Score")), Value(41));
  EXPECT_EQ(rs.OriginalValue(QStringLiteral("Name")).toText(), QStringLiteral("Annie"));
  rs.CancelUpdate();

  // A row another computer deleted: told as no current row, the snapshot kept.
  other->Execute(QStringLiteral("Delete From Account Where Login = 'ann'"));
  EXPECT_EQ(errorOf([&] { rs.Resync(); }), ErrorKind::NoCurrentRow);
  EXPECT_EQ(login(rs), QStringLiteral("ann"));
}

// One row renamed by another computer, one the snapshot never read: each is
// made current as stored now, by its ID, the new one in its place by ID; the
// other rows stay as read.
TEST_F(DataRecordset, MoveToStoredRowReadsOneRowAsStoredNowAndTakesInANewOne) {
  auto other = db.open();
  Recordset some;
  some.Open(QStringLiteral("Select * From Account Where ID <> 3"), c);  // IDs 1, 2 and 4
  other->Execute(QStringLiteral("Update Account Set Login = 'anna' Where Login = 'ann'"));
  other->Execute(QStringLiteral("Update Account Set Name = 'Robert' Where Login = 'bobx1'"));
  int told = 0;
  some.Watch([&] { ++told; });

  some.MoveToStoredRow(Value(2));
  EXPECT_EQ(login(some), QStringLiteral("anna"));
  EXPECT_EQ(some.AbsolutePosition(), 2);
  some.MoveToStoredRow(Value(3));
  EXPECT_EQ(login(some), QStringLiteral("bob_1"));
  EXPECT_EQ(some.RecordCount(), 4);
  EXPECT_EQ(some.AbsolutePosition(), 3);
  some.MoveNext();
  EXPECT_EQ(some.Fields(QStringLiteral("Name")).toText(), QStringLiteral("Bobby"));  // as the snapshot read it
  EXPECT_EQ(told, 3);

  // A row the table no longer holds: the snapshot stays as it was.
  EXPECT_EQ(errorOf([&] { some.MoveToStoredRow(Value(99)); }), ErrorKind::NoCurrentRow);
  EXPECT_EQ(some.RecordCount(), 4);
  EXPECT_EQ(login(some), QStringLiteral("bobx1"));
}

// A save inside a transaction that does not commit (the database busy, say)
// stored nothing: rollBackTo puts the recordset back with the edit pending,
// for an edited row and for a new one.
TEST_F(DataRecordset, RollBackToAMarkMakesAnUncommittedSavePendingAgain) {
  for (const bool adding : {false, true}) {
    SCOPED_TRACE(adding ? "new row" : "edited row");
    rs.MoveFirst();
    rs.MoveNext();  // ann
    if (adding) {
      rs.AddNew();
      rs.setField(QStringLiteral("Login"), Value("zoe"));
    } else {
      rs.setField(QStringLiteral("Name"), Value("Typed"));
    }
    int told = 0;
    const int watch = rs.Watch([&] { ++told; });
    {
      data::Transaction t(*c);
      const Recordset::Mark mark = rs.mark();
      rs.Update();
      t.rollback();
      rs.rollBackTo(mark);
    }
    rs.Unwatch(watch);
    EXPECT_EQ(told, 2);  // the save, then the way back: bound controls show the pending edit
    EXPECT_EQ(rs.editMode(), adding ? EditMode::Add : EditMode::InProgress);
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    EXPECT_EQ(rs.OriginalValue(QStringLiteral("Name")).toText(), adding ? QString() : QStringLiteral("Ann"));
    EXPECT_EQ(c->Query(QStringLiteral("Select count(*) From Account")).rows[0][0], Value(4));
    const QString stored = QStringLiteral("Select count(*) From Account Where Login = 'zoe' Or Name = 'Typed'");
    EXPECT_EQ(c->Query(stored).rows[0][0], Value(adding ? 1 : 0));  // the edited row was saved the first time round
    // Saved again, it is stored.
    rs.Update();
    EXPECT_EQ(c->Query(stored).rows[0][0], Value(adding ? 2 : 1));
  }
}

// Watchers are told once of a step made of several moves, where it ended;
// not at all when nothing moved; and once of a recordset opened again (not
// of its closing first), with the row it shows then.
TEST_F(DataRecordset, AStepOfSeveralMovesAndAnOpeningAreToldOnce) {
  std::vector<QString> told;  // the login current when told ("" without a row)
  rs.Watch([&] { told.push_back(rs.State() && !rs.BOF() && !rs.EOF() ? login(rs) : QString()); });
  {
    const Recordset::OneStep step(rs);
    rs.MoveLast();
    rs.MoveNext();  // past the end...
    {
      const Recordset::OneStep inner(rs);
      rs.MoveFirst();
    }
    EXPECT_TRUE(told.empty()) << "told before the outermost step ended";
    rs.FindExact(QStringLiteral("Login"), QStringLiteral("ann"));  // ...and where it ends
  }
  EXPECT_EQ(told, std::vector<QString>{QStringLiteral("ann")});
  told.clear();
  { const Recordset::OneStep nothing(rs); }
  EXPECT_TRUE(told.empty());
  rs.Open(QStringLiteral("Select * From Account Where Login = 'ann'"), c);
  EXPECT_EQ(told, std::vector<QString>{QStringLiteral("ann")});
}

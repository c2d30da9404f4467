#pragma once
// A client-side snapshot of a query over a Connection: the rows are read when
// it opens (or is requeried) and navigated in memory; edits are written back
// to the table row by its ID.
//
//   data::Recordset rs;
//   rs.Open("Select * From TeacherCorner", MainConnection);
//   rs.MoveFirst();
//   if (rs.FindExact("System_Login", login) && !rs.EOF()) ...
//   rs.setField(7, 0); rs.Update();
#include "data/connection.h"
#include "data/value.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#ifdef EOF
#undef EOF  // the recordset's EOF(), not <cstdio>'s macro
#endif

namespace data {

enum class EditMode { None = 0, InProgress = 1, Add = 2 };

class Recordset;

// One row as a filter predicate sees it.
class RowRef {
 public:
  RowRef(const Recordset& rs, const std::vector<Value>& values) : rs_(rs), values_(values) {}
  const Value& operator[](int i) const;
  const Value& operator[](const QString& name) const;

 private:
  const Recordset& rs_;
  const std::vector<Value>& values_;
};

class Recordset {
 public:
  // AbsolutePosition when there is no current row.
  static constexpr int PosUnknown = -1, PosBOF = -2, PosEOF = -3;

  Recordset() = default;
  ~Recordset() = default;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // Runs the query and keeps its rows; the first row becomes current.
  void Open(const QString& sql, std::shared_ptr<Connection> connection, const Params& params = {});
  // Drops the rows and any unsaved change.
  void Close();
  int State() const { return open_ ? 1 : 0; }
  std::shared_ptr<Connection> ActiveConnection() const { return conn_; }
  const QString& Source() const { return sql_; }

  int FieldCount() const;
  QString FieldName(int i) const;
  int FieldIndex(const QString& name) const;  // -1 when there is none (names ignore case)
  // The current row's value (the unsaved one while editing). NoCurrentRow at BOF/EOF.
  const Value& Fields(int i) const;
  const Value& Fields(const QString& name) const;
  // Assigns a field of the current row (or of the row being added); starts an
  // edit. The value takes the column's type: yes/no columns store True for any
  // non-zero value, number columns a number, text columns a text.
  void setField(int i, const Value& v);
  void setField(const QString& name, const Value& v);
  // The current row's value as last read or saved, whatever an unsaved edit
  // holds; Null for a row being added.
  const Value& OriginalValue(int i) const;
  const Value& OriginalValue(const QString& name) const { return OriginalValue(column(name)); }

  // Moving away from a row with unsaved changes saves them first.
  void MoveFirst();
  void MoveLast();
  void MoveNext();      // NoCurrentRow when already at EOF
  void MovePrevious();  // NoCurrentRow when already at BOF
  bool BOF() const;
  bool EOF() const;
  int RecordCount() const;
  // Column i of the row at `position` (1-based, as AbsolutePosition) without
  // moving there; the current row shows its unsaved edit. For views of all rows.
  const Value& RowValue(int position, int i) const;
  int AbsolutePosition() const;  // 1-based; PosBOF/PosEOF/PosUnknown without a current row
  void setAbsolutePosition(int position);

  // The current row's ID; setting it makes that row current again, also after Requery.
  Value Bookmark() const;
  void setBookmark(const Value& bookmark);

  void AddNew();
  // Saves the edit or the new row. A repeated unique value throws
  // UniqueViolation and leaves the edit pending.
  void Update();
  // Drops the edit; after AddNew the row current before it is current again.
  void CancelUpdate();
  EditMode editMode() const { return edit_; }

  // The current row, the position and the edit as they stand, taken before an
  // Update inside a transaction. Should the transaction not commit, the
  // database holds none of the save: rollBackTo puts the recordset back as it
  // was, the edit pending again (and tells the watchers). Only Update may run
  // between the two.
  struct Mark {
    int pos = 0;
    std::size_t rowCount = 0, viewCount = 0;
    std::vector<Value> row;  // the current row's stored values; none for a row being added
    EditMode edit = EditMode::None;
    std::vector<Value> pending;
    std::vector<bool> changed;
  };
  Mark mark() const;
  void rollBackTo(const Mark& m);

  // Forward search from the current row (or from the first one) for a row
  // whose column matches a LIKE pattern: case ignored (every letter), % any run of
  // characters, _ one character. Leaves the recordset at EOF when none matches.
  bool Find(const QString& column, const QString& pattern, bool startFromCurrent = true);
  // The same with plain equality as logins compare (see LoginKey: letter case
  // and compatibility forms aside, so a full-width "ＡＬＥＥ" finds "alee"): no
  // wildcards. A row that holds the text exactly as given is preferred to an
  // earlier one that differs only so.
  bool FindExact(const QString& column, const QString& text, bool startFromCurrent = true);

  // Shows only the rows where column equals value (texts ignoring case), or
  // those a predicate accepts; ClearFilter shows all rows again.
  void Filter(const QString& column, const Value& value);
  void Filter(std::function<bool(const RowRef&)> predicate);
  void ClearFilter();
  bool Filtered() const { return static_cast<bool>(filter_); }

  // Runs the query again; the first row becomes current.
  void Requery();
  // Reads the current row again from its table (one small query by its ID),
  // so it shows what another connection may have written since. Fields of an
  // edit under way keep what was assigned; the others take the stored values.
  // Throws NoCurrentRow when the table no longer holds the row (the snapshot
  // keeps it), and what the query throws (Busy, say) with nothing changed.
  void Resync();

  // Reads the row whose ID is `id` from its table and makes it current: the
  // snapshot's row of that ID read again, or, when the snapshot does not hold
  // it (another connection stored it since), the row added to the snapshot in
  // its place by ID (the snapshot is taken to be in ID order, as the account
  // table is always read). Only that row is read. Throws NoCurrentRow when the
  // table no longer holds it (the snapshot is left as it was) or when the
  // filter does not show it (then at EOF), and what the query throws.
  void MoveToStoredRow(const Value& id);

  // Watchers are told after every change of the current row or of what it
  // shows: a move, a search, a filter, Requery, AddNew, CancelUpdate, Update,
  // Open and Close (bound controls show the new row). Not on setField: the
  // one who assigned knows. Watch returns the id that Unwatch takes.
  int Watch(std::function<void()> onCurrentRowChanged);
  void Unwatch(int id);

  // One step made of several moves (a search from the first row, the rows
  // read again and then searched): while one lives the watchers are not told
  // of each move, only once, when the outermost ends, and only if anything
  // moved meanwhile. Bound controls then show where the step ended, once.
  class OneStep {
   public:
    explicit OneStep(Recordset& rs) : rs_(rs) { ++rs_.stepDepth_; }
    ~OneStep();
    OneStep(const OneStep&) = delete;
    OneStep& operator=(const OneStep&) = delete;

   private:
    Recordset& rs_;
  };

 private:
  friend class RowRef;
  void requireOpen() const;
  void requireRow() const;
  int column(const QString& name) const;
  int checkColumn(int i) const;
  void saveBeforeMove();
  void load();
  void applyFilter();
  QString table() const;
  int idColumn() const;
  // idColumn(), to read rows again by it: throws when there is none or the
  // connection is closed.
  int readableIdColumn() const;
  // The saved row as the table now holds it, found by `key` (a column name,
  // or "rowid"); fields of expressions keep their value from `row`.
  std::vector<Value> readBack(const QString& table, const QString& key, const Value& id, std::vector<Value> row) const;
  template <class Match>
  bool findIf(const QString& column, bool startFromCurrent, Match match);
  void notify();
  void closeRows();

  std::shared_ptr<Connection> conn_;
  QString sql_;
  Params params_;
  bool open_ = false;
  std::vector<Column> columns_;
  std::vector<std::vector<Value>> rows_;  // every row of the snapshot
  std::vector<int> view_;                 // the rows the filter shows, in order
  int pos_ = 0;                           // index into view_; -1 BOF, view_.size() EOF
  std::function<bool(const RowRef&)> filter_;
  EditMode edit_ = EditMode::None;
  std::vector<Value> pending_;
  std::vector<bool> changed_;
  std::vector<std::pair<int, std::function<void()>>> watchers_;
  int nextWatcher_ = 1;
  int stepDepth_ = 0;       // OneStep scopes open
  bool toldOwed_ = false;   // a change came within them
};

// SQL LIKE matching as the recordset's Find does it: case ignored, % and _ wildcards.
bool LikeMatch(const QString& text, const QString& pattern);

}  // namespace data

#include "data/recordset.h"

#include "data/convert.h"
#include "data/error.h"
#include "data/logins.h"

#include <algorithm>

namespace data {

namespace {

QString quoted(const QString& identifier) {
  QString q = identifier;
  q.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

// A value as the column it goes into holds it.
Value toColumnType(const Value& v, const QString& decl) {
  if (v.isNull()) return v;
  if (decl.contains(QLatin1String("BOOL"))) return Value(v.toBool());
  if (decl.contains(QLatin1String("DATE")) || decl.contains(QLatin1String("TIME"))) {
    if (v.type() == Value::Type::Date) return v;
    const QDateTime dt = v.toDateTime();
    return dt.time() == QTime(0, 0) ? Value(dt.date()) : Value(dt);
  }
  if (decl.contains(QLatin1String("INT"))) return Value(static_cast<long long>(v.toInt64()));
  if (decl.contains(QLatin1String("CHAR")) || decl.contains(QLatin1String("CLOB")) || decl.contains(QLatin1String("TEXT")))
    return Value(v.toText());
  if (decl.contains(QLatin1String("REAL")) || decl.contains(QLatin1String("FLOA")) || decl.contains(QLatin1String("DOUB")))
    return Value(v.toDouble());
  return v;
}

QString caseFolded(const QString& s) { return FoldCase(s); }

}  // namespace

bool LikeMatch(const QString& text, const QString& pattern) {
  const QString t = caseFolded(text);
  const QString p = caseFolded(pattern);
  // Iterative wildcard matching with one backtrack point for the last %.
  qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
  while (ti < t.size()) {
    if (pi < p.size() && (p[pi] == QLatin1Char('_') || (p[pi] != QLatin1Char('%') && p[pi] == t[ti]))) {
      ++ti;
      ++pi;
    } else if (pi < p.size() && p[pi] == QLatin1Char('%')) {
      starP = pi++;
      starT = ti;
    } else if (starP >= 0) {
      pi = starP + 1;
      ti = ++starT;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == QLatin1Char('%')) ++pi;
  return pi == p.size();
}

// ---- RowRef -----------------------------------------------------------------

const Value& RowRef::operator[](int i) const { return values_.at(rs_.checkColumn(i)); }
const Value& RowRef::operator[](const QString& name) const { return values_.at(rs_.column(name)); }

// ---- opening ----------------------------------------------------------------

void Recordset::Open(const QString& sql, std::shared_ptr<Connection> connection, const Params& params) {
  if (!connection || connection->State() == 0)
    throw Error(ErrorKind::Closed, QStringLiteral("The recordset \"%1\" needs an open connection.").arg(sql));
  closeRows();  // the watchers are told once: of the rows opened, or that none are
  conn_ = std::move(connection);
  sql_ = sql;
  params_ = params;
  try {
    load();
  } catch (...) {
    notify();
    throw;
  }
  open_ = true;
  notify();
}

void Recordset::load() {
  QueryResult r = conn_->Query(sql_, params_);
  columns_ = std::move(r.columns);
  rows_ = std::move(r.rows);
  applyFilter();
}

void Recordset::applyFilter() {
  view_.clear();
  view_.reserve(rows_.size());
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (!filter_ || filter_(RowRef(*this, rows_[i]))) view_.push_back(i);
  pos_ = 0;
}

void Recordset::Close() {
  closeRows();
  notify();
}

void Recordset::closeRows() {
  open_ = false;
  rows_.clear();
  view_.clear();
  columns_.clear();
  pending_.clear();
  changed_.clear();
  edit_ = EditMode::None;
  filter_ = nullptr;
  pos_ = 0;
}

void Recordset::Requery() {
  requireOpen();
  saveBeforeMove();
  if (conn_->State() == 0)
    throw Error(ErrorKind::Closed, QStringLiteral("The connection of \"%1\" is closed.").arg(sql_));
  load();
  notify();
}

void Recordset::Resync() {
  requireRow();
  if (edit_ == EditMode::Add) return;  // a row being added has nothing stored yet
  const int idc = readableIdColumn();
  std::vector<Value>& row = rows_[view_[pos_]];
  const Value id = row[idc];
  std::vector<Value> fresh = readBack(table(), columns_[idc].origin, id, row);
  if (edit_ == EditMode::InProgress)
    for (std::size_t i = 0; i < fresh.size(); ++i)
      if (!changed_[i]) pending_[i] = fresh[i];
  row = std::move(fresh);
  notify();
}

void Recordset::MoveToStoredRow(const Value& id) {
  requireOpen();
  saveBeforeMove();
  const int idc = readableIdColumn();
  std::vector<Value> fresh = readBack(table(), columns_[idc].origin, id, {});
  std::size_t at = 0;
  while (at < rows_.size() && !(rows_[at][idc] == id)) ++at;
  if (at < rows_.size()) {
    rows_[at] = std::move(fresh);
  } else {
    at = 0;
    while (at < rows_.size() && rows_[at][idc] < id) ++at;
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(fresh));
  }
  applyFilter();
  const auto shown = std::find(view_.begin(), view_.end(), static_cast<int>(at));
  pos_ = static_cast<int>(shown - view_.begin());
  notify();
  if (shown == view_.end())
    throw Error(ErrorKind::NoCurrentRow, QStringLiteral("The row with ID %1 is not among the rows the filter shows.").arg(id.toText()));
}

void Recordset::requireOpen() const {
  if (!open_) throw Error(ErrorKind::Closed, QStringLiteral("The recordset is closed."));
}

void Recordset::requireRow() const {
  requireOpen();
  if (edit_ == EditMode::Add) return;
  if (BOF() || EOF())
    throw Error(ErrorKind::NoCurrentRow, QStringLiteral("Either BOF or EOF is True: there is no current row."));
}

// ---- fields -----------------------------------------------------------------

int Recordset::FieldCount() const {
  requireOpen();
  return static_cast<int>(columns_.size());
}

QString Recordset::FieldName(int i) const { return columns_[checkColumn(i)].name; }

int Recordset::FieldIndex(const QString& name) const {
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
    if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int Recordset::checkColumn(int i) const {
  requireOpen();
  if (i < 0 || i >= static_cast<int>(columns_.size()))
    throw Error(ErrorKind::NoSuchField, QStringLiteral("The recordset has no field %1 (it has %2).").arg(i).arg(columns_.size()));
  return i;
}

int Recordset::column(const QString& name) const {
  requireOpen();
  const int i = FieldIndex(name);
  if (i < 0) throw Error(ErrorKind::NoSuchField, QStringLiteral("The recordset has no field \"%1\".").arg(name));
  return i;
}

const Value& Recordset::Fields(int i) const {
  checkColumn(i);
  requireRow();
  if (edit_ != EditMode::None) return pending_[i];
  return rows_[view_[pos_]][i];
}

const Value& Recordset::Fields(const QString& name) const { return Fields(column(name)); }

const Value& Recordset::OriginalValue(int i) const {
  checkColumn(i);
  requireRow();
  static const Value kNoStoredValue;
  if (edit_ == EditMode::Add) return kNoStoredValue;
  return rows_[view_[pos_]][i];
}

void Recordset::setField(int i, const Value& v) {
  checkColumn(i);
  requireRow();
  const Value converted = toColumnType(v, columns_[i].declType);  // may throw: nothing changes then
  if (edit_ == EditMode::None) {
    pending_ = rows_[view_[pos_]];
    changed_.assign(columns_.size(), false);
    edit_ = EditMode::InProgress;
  }
  pending_[i] = converted;
  changed_[i] = true;
}

void Recordset::setField(const QString& name, const Value& v) { setField(column(name), v); }

// ---- moving -----------------------------------------------------------------

bool Recordset::BOF() const {
  requireOpen();
  return view_.empty() || pos_ < 0;
}

bool Recordset::EOF() const {
  requireOpen();
  return view_.empty() || pos_ >= static_cast<int>(view_.size());
}

int Recordset::RecordCount() const {
  requireOpen();
  return static_cast<int>(view_.size());
}

const Value& Recordset::RowValue(int position, int i) const {
  requireOpen();
  checkColumn(i);
  if (position < 1 || position > static_cast<int>(view_.size()))
    throw Error(ErrorKind::NoCurrentRow, QStringLiteral("There is no row at position %1.").arg(position));
  if (edit_ == EditMode::InProgress && position - 1 == pos_) return pending_[i];
  return rows_[view_[position - 1]][i];
}

void Recordset::saveBeforeMove() {
  if (edit_ != EditMode::None) Update();
}

void Recordset::MoveFirst() {
  requireOpen();
  saveBeforeMove();
  pos_ = 0;
  notify();
}

void Recordset::MoveLast() {
  requireOpen();
  saveBeforeMove();
  pos_ = view_.empty() ? 0 : static_cast<int>(view_.size()) - 1;
  notify();
}

void Recordset::MoveNext() {
  requireOpen();
  if (EOF()) throw Error(ErrorKind::NoCurrentRow, QStringLiteral("MoveNext: the recordset is already at EOF."));
  saveBeforeMove();
  ++pos_;
  notify();
}

void Recordset::MovePrevious() {
  requireOpen();
  if (BOF()) throw Error(ErrorKind::NoCurrentRow, QStringLiteral("MovePrevious: the recordset is already at BOF."));
  saveBeforeMove();
  --pos_;
  notify();
}

int Recordset::AbsolutePosition() const {
  requireOpen();
  if (view_.empty()) return PosUnknown;
  if (pos_ < 0) return PosBOF;
  if (pos_ >= static_cast<int>(view_.size())) return PosEOF;
  return pos_ + 1;
}

void Recordset::setAbsolutePosition(int position) {
  requireOpen();
  if (position < 1 || position > static_cast<int>(view_.size()))
    throw Error(ErrorKind::NoCurrentRow, QStringLiteral("There is no row at position %1.").arg(position));
  saveBeforeMove();
  pos_ = position - 1;
  notify();
}

int Recordset::readableIdColumn() const {
  const int idc = idColumn();
  if (idc < 0)
    throw Error(ErrorKind::Sql, QStringLiteral("The recordset \"%1\" has no ID field; its rows cannot be read again.").arg(sql_),
                conn_->FilePath());
  if (conn_->State() == 0)
    throw Error(ErrorKind::Closed, QStringLiteral("The connection of \"%1\" is closed.").arg(sql_));
  return idc;
}

int Recordset::idColumn() const {
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
    if (!columns_[i].table.isEmpty() && columns_[i].origin.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

Value Recordset::Bookmark() const {
  requireRow();
  if (edit_ == EditMode::Add)
    throw Error(ErrorKind::NoCurrentRow, QStringLiteral("A row being added has no bookmark until it is saved."));
  const int id = idColumn();
  if (id >= 0) return rows_[view_[pos_]][id];
  return Value(view_[pos_] + 1);  // without an ID the row's place in the snapshot
}

void Recordset::setBookmark(const Value& bookmark) {
  requireOpen();
  const int id = idColumn();
  for (int i = 0; i < static_cast<int>(view_.size()); ++i) {
    const bool hit = id >= 0 ? rows_[view_[i]][id] == bookmark : Value(view_[i] + 1) == bookmark;
    if (hit) {
      saveBeforeMove();
      pos_ = i;
      notify();
      return;
    }
  }
  throw Error(ErrorKind::NoCurrentRow, QStringLiteral("The bookmark %1 names no row of the recordset.").arg(bookmark.toText()));
}

// ---- finding and filtering ----------------------------------------------------

template <class Match>
bool Recordset::findIf(const QString& name, bool startFromCurrent, Match match) {
  const int c = column(name);
  saveBeforeMove();
  int i = startFromCurrent ? std::max(pos_, 0) : 0;
  for (; i < static_cast<int>(view_.size()); ++i) {
    const Value& v = rows_[view_[i]][c];
    if (!v.isNull() && match(v.toText())) {
      pos_ = i;
      notify();
      return true;
    }
  }
  pos_ = static_cast<int>(view_.size());
  notify();
  return false;
}

bool Recordset::Find(const QString& column, const QString& pattern, bool startFromCurrent) {
  return findIf(column, startFromCurrent, [&](const QString& t) { return LikeMatch(t, pattern); });
}

bool Recordset::FindExact(const QString& name, const QString& text, bool startFromCurrent) {
  const int c = column(name);
  saveBeforeMove();
  const QString wanted = LoginKey(text);
  const int end = static_cast<int>(view_.size());
  // A row that holds the text as typed comes before one that differs by case.
  int found = end;
  for (int i = startFromCurrent ? std::max(pos_, 0) : 0; i < end; ++i) {
    const Value& v = rows_[view_[i]][c];
    if (v.isNull()) continue;
    const QString t = v.toText();
    if (t == text) {
      found = i;
      break;
    }
    if (found == end && LoginKey(t) == wanted) found = i;
  }
  pos_ = found;
  notify();
  return found < end;
}

void Recordset::Filter(const QString& name, const Value& value) {
  const int c = column(name);
  Filter([c, value](const RowRef& row) {
    const Value& v = row[c];
    if (v.type() == Value::Type::Text && value.type() == Value::Type::Text)
      return FoldCase(v.toText()) == FoldCase(value.toText());
    return v == value;
  });
}

void Recordset::Filter(std::function<bool(const RowRef&)> predicate) {
  requireOpen();
  saveBeforeMove();
  filter_ = std::move(predicate);
  applyFilter();
  notify();
}

void Recordset::ClearFilter() { Filter(nullptr); }

// ---- editing ----------------------------------------------------------------

QString Recordset::table() const {
  QString t;
  for (const Column& c : columns_) {
    if (c.table.isEmpty()) continue;
    if (t.isEmpty()) t = c.table;
    else if (t.compare(c.table, Qt::CaseInsensitive) != 0) t = QStringLiteral("\n");  // more than one table
  }
  if (t.isEmpty() || t == QLatin1String("\n"))
    throw Error(ErrorKind::Sql, QStringLiteral("The recordset \"%1\" cannot be updated: it does not read one table.").arg(sql_),
                conn_ ? conn_->FilePath() : QString());
  return t;
}

std::vector<Value> Recordset::readBack(const QString& t, const QString& key, const Value& id, std::vector<Value> row) const {
  const QueryResult r = conn_->Query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(quoted(t), quoted(key)), {id});
  if (r.rows.empty())
    throw Error(ErrorKind::NoCurrentRow, QStringLiteral("The row with ID %1 of %2 no longer exists.").arg(id.toText(), t),
                conn_->FilePath());
  row.resize(columns_.size());
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].table.isEmpty()) continue;
    const auto same = [&](std::size_t j) { return r.columns[j].name.compare(columns_[i].origin, Qt::CaseInsensitive) == 0; };
    // A "Select *" recordset has the table's columns in the table's order: try that place first.
    if (i < r.columns.size() && same(i)) {
      row[i] = r.rows[0][i];
      continue;
    }
    for (std::size_t j = 0; j < r.columns.size(); ++j)
      if (same(j)) row[i] = r.rows[0][j];
  }
  return row;
}

void Recordset::AddNew() {
  requireOpen();
  saveBeforeMove();
  table();  // only a recordset over one table takes new rows
  pending_.assign(columns_.size(), Value());
  changed_.assign(columns_.size(), false);
  edit_ = EditMode::Add;
  notify();
}

void Recordset::CancelUpdate() {
  requireOpen();
  edit_ = EditMode::None;
  pending_.clear();
  changed_.clear();
  notify();
}

void Recordset::Update() {
  requireOpen();
  if (edit_ == EditMode::None) return;
  if (conn_->State() == 0)
    throw Error(ErrorKind::Closed, QStringLiteral("The connection of \"%1\" is closed.").arg(sql_));
  const QString t = table();
  QStringList names;
  std::vector<Value> values;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (!changed_[i]) continue;
    if (columns_[i].table.isEmpty())
      throw Error(ErrorKind::Sql, QStringLiteral("The field \"%1\" is computed and cannot be saved.").arg(columns_[i].name));
    names << quoted(columns_[i].origin);
    values.push_back(pending_[i]);
  }

  if (edit_ == EditMode::Add) {
    QString sql;
    if (names.isEmpty()) {
      sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(t));
    } else {
      QStringList marks;
      for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
      sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(t), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    }
    conn_->Execute(sql, Params(values));  // a unique violation throws here and the new row stays pending
    const std::int64_t id = conn_->LastInsertId();
    rows_.push_back(readBack(t, QStringLiteral("rowid"), Value(static_cast<long long>(id)), {}));
    view_.push_back(static_cast<int>(rows_.size()) - 1);
    pos_ = static_cast<int>(view_.size()) - 1;
  } else {
    const int idc = idColumn();
    if (idc < 0)
      throw Error(ErrorKind::Sql, QStringLiteral("The recordset \"%1\" has no ID field; its rows cannot be saved.").arg(sql_),
                  conn_->FilePath());
    const Value id = rows_[view_[pos_]][idc];
    const QString key = columns_[idc].origin;
    if (!names.isEmpty()) {
      QStringList sets;
      for (const QString& n : names) sets << n + QStringLiteral(" = ?");
      values.push_back(id);
      const std::int64_t n = conn_->Execute(
          QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(quoted(t), sets.join(QLatin1String(", ")), quoted(key)),
          Params(values));
      if (n == 0)
        throw Error(ErrorKind::NoCurrentRow, QStringLiteral("The row with ID %1 of %2 no longer exists.").arg(id.toText(), t),
                    conn_->FilePath());
      rows_[view_[pos_]] = readBack(t, key, id, rows_[view_[pos_]]);
    }
  }
  edit_ = EditMode::None;
  pending_.clear();
  changed_.clear();
  notify();
}

Recordset::Mark Recordset::mark() const {
  requireOpen();
  Mark m{.pos = pos_, .rowCount = rows_.size(), .viewCount = view_.size(), .row = {}, .edit = edit_,
         .pending = pending_, .changed = changed_};
  if (pos_ >= 0 && pos_ < static_cast<int>(view_.size())) m.row = rows_[view_[pos_]];
  return m;
}

void Recordset::rollBackTo(const Mark& m) {
  requireOpen();
  if (rows_.size() < m.rowCount || view_.size() < m.viewCount)
    throw Error(ErrorKind::Sql, QStringLiteral("The recordset \"%1\" changed since its mark.").arg(sql_));
  rows_.resize(m.rowCount);  // a row added by the save goes
  view_.resize(m.viewCount);
  pos_ = m.pos;
  if (!m.row.empty() && pos_ >= 0 && pos_ < static_cast<int>(view_.size())) rows_[view_[pos_]] = m.row;
  edit_ = m.edit;
  pending_ = m.pending;
  changed_ = m.changed;
  notify();
}

// ---- watchers -----------------------------------------------------------------

int Recordset::Watch(std::function<void()> onCurrentRowChanged) {
  const int id = nextWatcher_++;
  watchers_.emplace_back(id, std::move(onCurrentRowChanged));
  return id;
}

void Recordset::Unwatch(int id) {
  std::erase_if(watchers_, [id](const auto& w) { return w.first == id; });
}

Recordset::OneStep::~OneStep() {
  if (--rs_.stepDepth_ > 0 || !rs_.toldOwed_) return;
  rs_.toldOwed_ = false;
  try {
    rs_.notify();
  } catch (const std::exception&) {
    // A watcher that cannot show the row shows it at the next change.
  }
}

void Recordset::notify() {
  if (stepDepth_ > 0) {
    toldOwed_ = true;
    return;
  }
  if (watchers_.empty()) return;
  // A watcher may add or remove watchers, itself included: each one still
  // present when its turn comes is told once.
  std::vector<int> ids;
  ids.reserve(watchers_.size());
  for (const auto& w : watchers_) ids.push_back(w.first);
  for (int id : ids) {
    auto it = std::find_if(watchers_.begin(), watchers_.end(), [id](const auto& w) { return w.first == id; });
    if (it == watchers_.end()) continue;
    std::function<void()> call = it->second;  // survives an Unwatch inside the call
    call();
  }
}

}  // namespace data

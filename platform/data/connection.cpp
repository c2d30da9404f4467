#define SQLITE_HAS_CODEC 1
#include "data/connection.h"

#include "machine/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace data {

// ---- connection strings -----------------------------------------------------

ConnectionInfo ConnectionInfo::parse(const QString& connectionString) {
  // "key=value" parts separated by ';'. A value in double or single quotes is
  // taken whole, ';' included; its own quote character stands doubled inside.
  ConnectionInfo info;
  const QString& cs = connectionString;
  const qsizetype n = cs.size();
  qsizetype i = 0;
  while (i < n) {
    qsizetype j = i;
    while (j < n && cs[j] != QLatin1Char(';') && cs[j] != QLatin1Char('=')) ++j;
    if (j >= n || cs[j] == QLatin1Char(';')) {  // a part without '='
      i = j + 1;
      continue;
    }
    const QString key = cs.mid(i, j - i).simplified().toLower();
    qsizetype v = j + 1;
    while (v < n && cs[v].isSpace() && cs[v] != QLatin1Char(';')) ++v;
    QString value;
    qsizetype end = -1;  // where the part ends (its ';' or the end)
    if (v < n && (cs[v] == QLatin1Char('"') || cs[v] == QLatin1Char('\''))) {
      const QChar quote = cs[v];
      for (qsizetype p = v + 1; p < n; ++p) {
        if (cs[p] != quote) {
          value += cs[p];
        } else if (p + 1 < n && cs[p + 1] == quote) {
          value += quote;
          ++p;
        } else {
          end = cs.indexOf(QLatin1Char(';'), p + 1);
          if (end < 0) end = n;
          break;
        }
      }
    }
    if (end < 0) {  // unquoted, or a quote that is never closed: up to the next ';'
      end = cs.indexOf(QLatin1Char(';'), j + 1);
      if (end < 0) end = n;
      value = cs.mid(j + 1, end - j - 1).trimmed();
    }
    i = end + 1;
    if (key == QLatin1String("provider")) info.provider = value;
    else if (key == QLatin1String("data source")) info.dataSource = value;
    else if (key == QLatin1String("jet oledb:database password") || key == QLatin1String("password"))
      info.password = value;
  }
  return info;
}

QString ConnectionInfo::quoteValue(const QString& value) {
  const bool plain = !value.contains(QLatin1Char(';')) && value == value.trimmed() &&
                     !value.startsWith(QLatin1Char('"')) && !value.startsWith(QLatin1Char('\''));
  if (plain) return value;
  QString doubled = value;
  doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + doubled + QLatin1Char('"');
}

bool ConnectionInfo::sameFile(const QString& a, const QString& b) {
  auto where = [](const QString& cs) {
    const QFileInfo fi(parse(cs).hostPath());
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
  };
  return !parse(a).dataSource.trimmed().isEmpty() && where(a) == where(b);
}

QString ConnectionInfo::hostPath() const { return machine::hostPath(dataSource.trimmed()); }

// ---- statements -------------------------------------------------------------

struct Connection::Statement {
  QString sql;
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

namespace {

constexpr std::size_t kCacheSize = 32;

// Resets a statement whatever way its use ends, so no read lock is kept.
struct ResetGuard {
  sqlite3_stmt* s;
  ~ResetGuard() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

ErrorKind kindOf(int rc) {
  switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return ErrorKind::UniqueViolation;
    default: break;
  }
  switch (rc & 0xff) {
    case SQLITE_READONLY: return ErrorKind::ReadOnly;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return ErrorKind::NotADatabase;  // a damaged file serves no better than none
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorKind::Busy;
    default: return ErrorKind::Sql;
  }
}

void bind(sqlite3_stmt* s, int i, const Value& v) {
  switch (v.type()) {
    case Value::Type::Null: sqlite3_bind_null(s, i); break;
    case Value::Type::Boolean: sqlite3_bind_int(s, i, v.toBool() ? 1 : 0); break;
    case Value::Type::Integer: sqlite3_bind_int64(s, i, v.toInt64()); break;
    case Value::Type::Double: sqlite3_bind_double(s, i, v.toDouble()); break;
    case Value::Type::Text: {
      const QString t = v.toText();
      sqlite3_bind_text16(s, i, t.utf16(), static_cast<int>(t.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
      break;
    }
    case Value::Type::Date: {
      const QByteArray t = v.hasTime() ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8()
                                       : v.toDate().toString(Qt::ISODate).toUtf8();
      sqlite3_bind_text(s, i, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      break;
    }
  }
}

QString columnText(sqlite3_stmt* s, int i) {
  const void* p = sqlite3_column_text16(s, i);
  const int bytes = sqlite3_column_bytes16(s, i);
  return QString::fromUtf16(static_cast<const char16_t*>(p), bytes / static_cast<int>(sizeof(char16_t)));
}

enum class Kind { Other, Boolean, Date };

Kind kindOfDecl(const QString& decl) {
  if (decl.contains(QLatin1String("BOOL"))) return Kind::Boolean;
  if (decl.contains(QLatin1String("DATE")) || decl.contains(QLatin1String("TIME"))) return Kind::Date;
  return Kind::Other;
}

Value readColumn(sqlite3_stmt* s, int i, Kind kind) {
  const int t = sqlite3_column_type(s, i);
  if (t == SQLITE_NULL) return Value();
  if (kind == Kind::Boolean) {
    if (t == SQLITE_TEXT) return Value(Value(columnText(s, i)).toBool());
    return Value(sqlite3_column_double(s, i) != 0);
  }
  if (kind == Kind::Date && t == SQLITE_TEXT) {
    const QString text = columnText(s, i);
    if (text.size() == 10) {
      const QDate d = QDate::fromString(text, Qt::ISODate);
      if (d.isValid()) return Value(d);
    } else {
      QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
      if (dt.isValid()) return Value(dt);
    }
    return Value(text);
  }
  switch (t) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(s, i));
    case SQLITE_BLOB:
      return Value(QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
    default: return Value(columnText(s, i));
  }
}

std::atomic<int>& busyTimeoutSetting() {
  static std::atomic<int> ms = Connection::BusyTimeoutMs;
  return ms;
}

std::function<void()>& whileBusy() {
  thread_local std::function<void()> f;
  return f;
}

// Set while a WithoutBusyWait lives.
bool& withoutBusyWait() {
  thread_local bool on = false;
  return on;
}

constexpr int kBusyStepMs = 10;
constexpr int kBusyHookEveryMs = 100;

std::int64_t steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool onlyBlanks(const char* tail) {
  for (; tail && *tail; ++tail)
    if (!QChar::isSpace(static_cast<unsigned char>(*tail)) && *tail != ';') return false;
  return true;
}

}  // namespace

// ---- connection -------------------------------------------------------------

Connection::Connection() = default;

Connection::~Connection() { Close(); }

void Connection::Open(const QString& connectionString, OpenMode mode) {
  const ConnectionInfo info = ConnectionInfo::parse(connectionString);
  if (info.dataSource.trimmed().isEmpty())
    throw Error(ErrorKind::BadConnectionString,
                QStringLiteral("The connection string names no database file (Data Source)."));
  OpenFile(info.hostPath(), info.password, mode);
}

void Connection::OpenFile(const QString& hostPath, const QString& key, OpenMode mode) {
  Close();
  const QString path = QFileInfo(hostPath).absoluteFilePath();
  const QFileInfo fi(path);
  if (!fi.exists())
    throw Error(ErrorKind::FileMissing, QStringLiteral("The database file \"%1\" does not exist.").arg(path), path);
  if (fi.isDir() || fi.size() == 0)
    throw Error(ErrorKind::NotADatabase, QStringLiteral("The file \"%1\" is not a database.").arg(path), path);
  if (!fi.isReadable())
    throw Error(ErrorKind::ReadOnly, QStringLiteral("The database file \"%1\" cannot be read.").arg(path), path);
  if (mode == OpenMode::ReadWrite) {
    // a file marked read-only stays unwritten, also for a user the marks do not bind
    const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!fi.isWritable() || !(fi.permissions() & writeBits))
      throw Error(ErrorKind::ReadOnly, QStringLiteral("The database file \"%1\" is read-only.").arg(path), path);
    if (!QFileInfo(fi.absolutePath()).isWritable())
      throw Error(ErrorKind::ReadOnly,
                  QStringLiteral("The folder of the database file \"%1\" is read-only.").arg(path), path);
  }

  sqlite3* db = nullptr;
  const int flags = mode == OpenMode::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;  // never CREATE
  int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    sqlite3_close(db);
    throw Error(ErrorKind::Sql, QStringLiteral("The database file \"%1\" could not be opened: %2").arg(path, msg), path);
  }
  if (!key.isEmpty()) {
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), static_cast<int>(k.size()));
  }
  sqlite3_busy_handler(db, &Connection::onBusy, this);
  // the key is only checked when a page is read
  rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    if ((rc & 0xff) == SQLITE_NOTADB) {
      // A file of whole pages is a database keyed another way; anything else is no database.
      QFile f(path);
      QByteArray head;
      if (f.open(QIODevice::ReadOnly)) head = f.read(16);
      const bool plain = head == QByteArray("SQLite format 3\0", 16);
      if (plain || (fi.size() >= 512 && fi.size() % 512 == 0))
        throw Error(ErrorKind::WrongKey,
                    QStringLiteral("The database \"%1\" cannot be opened with the database password.").arg(path), path);
      throw Error(ErrorKind::NotADatabase, QStringLiteral("The file \"%1\" is not a database.").arg(path), path);
    }
    throw Error(kindOf(rc), QStringLiteral("The database file \"%1\" could not be read: %2").arg(path, msg), path);
  }
  db_ = db;
  path_ = path;
  level_ = 0;
}

// Waits for another connection's lock in short steps up to the busy timeout,
// calling the WhileBusy hook as it goes. `count` is 0 when a wait begins.
int Connection::onBusy(void* self, int count) {
  if (withoutBusyWait()) return 0;
  auto* c = static_cast<Connection*>(self);
  const std::int64_t now = steadyMs();
  if (count == 0) {
    c->busySince_ = now;
    c->busyHookAt_ = now - kBusyHookEveryMs;
  }
  if (const auto& hook = whileBusy(); hook && now - c->busyHookAt_ >= kBusyHookEveryMs) {
    c->busyHookAt_ = now;
    try {
      hook();
    } catch (...) {
    }
  }
  if (steadyMs() - c->busySince_ >= busyTimeoutSetting()) return 0;
  sqlite3_sleep(kBusyStepMs);
  return 1;
}

void Connection::setBusyTimeout(int ms) { busyTimeoutSetting() = std::max(0, ms); }

int Connection::busyTimeout() { return busyTimeoutSetting(); }

WhileBusy::WhileBusy(std::function<void()> whileWaiting) : previous_(std::move(whileBusy())) {
  whileBusy() = std::move(whileWaiting);
}

WhileBusy::~WhileBusy() { whileBusy() = std::move(previous_); }

WithoutBusyWait::WithoutBusyWait() : previous_(withoutBusyWait()) { withoutBusyWait() = true; }

WithoutBusyWait::~WithoutBusyWait() { withoutBusyWait() = previous_; }

void Connection::Close() {
  cache_.clear();
  if (db_) sqlite3_close_v2(db_);  // an open transaction is rolled back
  db_ = nullptr;
  level_ = 0;
}

void Connection::requireOpen(const char* what) const {
  if (!db_)
    throw Error(ErrorKind::Closed, QStringLiteral("%1 needs an open connection.").arg(QLatin1String(what)));
}

void Connection::fail(int rc, const QString& what) const {
  const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
  throw Error(kindOf(sqlite3_extended_errcode(db_) ? sqlite3_extended_errcode(db_) : rc),
              QStringLiteral("%1 failed in \"%2\": %3").arg(what, path_, msg), path_);
}

Connection::Statement& Connection::prepare(const QString& sql) {
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if ((*it)->sql == sql) {
      std::unique_ptr<Statement> s = std::move(*it);
      cache_.erase(it);
      cache_.push_back(std::move(s));
      return *cache_.back();
    }
  }
  auto s = std::make_unique<Statement>();
  s->sql = sql;
  const QByteArray text = sql.toUtf8();
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &s->stmt, &tail);
  if (rc != SQLITE_OK) fail(rc, QStringLiteral("The statement \"%1\"").arg(sql));
  if (!s->stmt) throw Error(ErrorKind::Sql, QStringLiteral("The statement \"%1\" is empty.").arg(sql), path_);
  if (!onlyBlanks(tail))
    throw Error(ErrorKind::Sql, QStringLiteral("The statement \"%1\" holds more than one statement.").arg(sql), path_);
  if (cache_.size() >= kCacheSize) cache_.erase(cache_.begin());
  cache_.push_back(std::move(s));
  return *cache_.back();
}

namespace {
void bindAll(sqlite3_stmt* s, const Params& params, const QString& sql, const QString& path) {
  const int expected = sqlite3_bind_parameter_count(s);
  if (expected != static_cast<int>(params.size()))
    throw Error(ErrorKind::Sql,
                QStringLiteral("The statement \"%1\" takes %2 values, %3 were given.").arg(sql).arg(expected).arg(params.size()),
                path);
  // A text holding half of a character (a lone surrogate) would be stored as
  // another character merged with its neighbour: it is refused whole, before
  // anything is bound.
  int i = 1;
  for (const Value& v : params.values()) {
    if (v.type() == Value::Type::Text && !QStringView(v.toText()).isValidUtf16())
      throw Error(ErrorKind::Conversion,
                  QStringLiteral("Value %1 of the statement \"%2\" holds half of a character; nothing was stored.")
                      .arg(i)
                      .arg(sql),
                  path);
    ++i;
  }
  i = 1;
  for (const Value& v : params.values()) bind(s, i++, v);
}
}  // namespace

std::int64_t Connection::Execute(const QString& sql, const Params& params) {
  requireOpen("Execute");
  Statement& st = prepare(sql);
  ResetGuard guard{st.stmt};
  bindAll(st.stmt, params, sql, path_);
  int rc;
  while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) fail(rc, QStringLiteral("The statement \"%1\"").arg(sql));
  return sqlite3_stmt_readonly(st.stmt) ? 0 : sqlite3_changes(db_);
}

QueryResult Connection::Query(const QString& sql, const Params& params) {
  requireOpen("A query");
  Statement& st = prepare(sql);
  ResetGuard guard{st.stmt};
  bindAll(st.stmt, params, sql, path_);
  QueryResult r;
  const int n = sqlite3_column_count(st.stmt);
  std::vector<Kind> kinds;
  r.columns.reserve(n);
  for (int i = 0; i < n; ++i) {
    Column c;
    c.name = QString::fromUtf8(sqlite3_column_name(st.stmt, i));
    c.declType = QString::fromUtf8(sqlite3_column_decltype(st.stmt, i)).toUpper();
    c.table = QString::fromUtf8(sqlite3_column_table_name(st.stmt, i));
    c.origin = QString::fromUtf8(sqlite3_column_origin_name(st.stmt, i));
    kinds.push_back(kindOfDecl(c.declType));
    r.columns.push_back(std::move(c));
  }
  int rc;
  while ((rc = sqlite3_step(st.stmt)) == SQLITE_ROW) {
    std::vector<Value> row;
    row.reserve(n);
    for (int i = 0; i < n; ++i) row.push_back(readColumn(st.stmt, i, kinds[i]));
    r.rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) fail(rc, QStringLiteral("The query \"%1\"").arg(sql));
  return r;
}

// ---- forward-only reader ------------------------------------------------------

RowReader::RowReader(Connection& connection, const QString& sql, const Params& params)
    : connection_(connection), sql_(sql) {
  connection_.requireOpen("A query");
  const QByteArray text = sql.toUtf8();
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(connection_.db_, text.constData(), static_cast<int>(text.size()), &stmt_, &tail);
  if (rc != SQLITE_OK) connection_.fail(rc, QStringLiteral("The query \"%1\"").arg(sql));
  if (!stmt_) throw Error(ErrorKind::Sql, QStringLiteral("The query \"%1\" is empty.").arg(sql), connection_.path_);
  try {
    if (!onlyBlanks(tail))
      throw Error(ErrorKind::Sql, QStringLiteral("The query \"%1\" holds more than one statement.").arg(sql),
                  connection_.path_);
    bindAll(stmt_, params, sql, connection_.path_);
  } catch (...) {
    sqlite3_finalize(stmt_);
    throw;
  }
  const int n = sqlite3_column_count(stmt_);
  kinds_.reserve(n);
  for (int i = 0; i < n; ++i)
    kinds_.push_back(static_cast<int>(kindOfDecl(QString::fromUtf8(sqlite3_column_decltype(stmt_, i)).toUpper())));
}

RowReader::~RowReader() { sqlite3_finalize(stmt_); }

bool RowReader::next() {
  if (!stmt_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return row_ = true;
  row_ = false;
  sqlite3_finalize(stmt_);  // done: let the read lock go now
  stmt_ = nullptr;
  if (rc != SQLITE_DONE) connection_.fail(rc, QStringLiteral("The query \"%1\"").arg(sql_));
  return false;
}

int RowReader::columnCount() const { return static_cast<int>(kinds_.size()); }

QString RowReader::columnName(int i) const {
  if (i < 0 || i >= columnCount() || !stmt_) return QString();
  return QString::fromUtf8(sqlite3_column_name(stmt_, i));
}

void RowReader::checkColumn(int i) const {
  if (!row_) throw Error(ErrorKind::NoCurrentRow, QStringLiteral("The reader of \"%1\" has no current row.").arg(sql_));
  if (i < 0 || i >= columnCount())
    throw Error(ErrorKind::Sql, QStringLiteral("The query \"%1\" has no column %2.").arg(sql_).arg(i));
}

bool RowReader::isNull(int i) const {
  checkColumn(i);
  return sqlite3_column_type(stmt_, i) == SQLITE_NULL;
}

QString RowReader::text(int i) const {
  checkColumn(i);
  return sqlite3_column_type(stmt_, i) == SQLITE_NULL ? QString() : columnText(stmt_, i);
}

QByteArrayView RowReader::utf8(int i) const {
  checkColumn(i);
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  return p ? QByteArrayView(p, sqlite3_column_bytes(stmt_, i)) : QByteArrayView();
}

std::int64_t RowReader::integer(int i) const {
  checkColumn(i);
  return sqlite3_column_int64(stmt_, i);
}

QDate RowReader::date(int i) const {
  checkColumn(i);
  if (sqlite3_column_type(stmt_, i) != SQLITE_TEXT) return QDate();
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
  const int n = sqlite3_column_bytes(stmt_, i);
  if (n != 10 || p[4] != '-' || p[7] != '-') return QDate();
  auto digits = [p](int from, int count) {
    int v = 0;
    for (int k = from; k < from + count; ++k) {
      if (p[k] < '0' || p[k] > '9') return -1;
      v = v * 10 + (p[k] - '0');
    }
    return v;
  };
  const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
  if (y < 0 || m < 0 || d < 0) return QDate();
  return QDate(y, m, d);
}

Value RowReader::value(int i) const {
  checkColumn(i);
  return readColumn(stmt_, i, static_cast<Kind>(kinds_[i]));
}

std::int64_t Connection::LastInsertId() const {
  requireOpen("LastInsertId");
  return sqlite3_last_insert_rowid(db_);
}

void Connection::exec(const char* sql) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(rc, QString::fromUtf8(sql));
}

bool Connection::OverwritesFreedPages() {
  const QueryResult r = Query(QStringLiteral("PRAGMA secure_delete"));
  return !r.rows.empty() && !r.rows.front().empty() && r.rows.front().front().toInt64() != 0;
}

void Connection::setOverwritesFreedPages(bool on) {
  Execute(on ? QStringLiteral("PRAGMA secure_delete = 1") : QStringLiteral("PRAGMA secure_delete = 0"));
}

void Connection::Compact() {
  requireOpen("Compact");
  if (level_ > 0) throw Error(ErrorKind::Sql, QStringLiteral("Compact inside a transaction."), path_);
  exec("VACUUM");
}

int Connection::BeginTrans() {
  requireOpen("BeginTrans");
  if (level_ == 0) exec("BEGIN IMMEDIATE");
  else exec(QStringLiteral("SAVEPOINT level%1").arg(level_).toUtf8().constData());
  return ++level_;
}

void Connection::CommitTrans() {
  requireOpen("CommitTrans");
  if (level_ == 0) throw Error(ErrorKind::Sql, QStringLiteral("CommitTrans without BeginTrans."), path_);
  if (level_ == 1) {
    exec("COMMIT");  // a busy commit throws and leaves the transaction open
  } else {
    exec(QStringLiteral("RELEASE level%1").arg(level_ - 1).toUtf8().constData());
  }
  --level_;
}

void Connection::RollbackTrans() {
  requireOpen("RollbackTrans");
  if (level_ == 0) throw Error(ErrorKind::Sql, QStringLiteral("RollbackTrans without BeginTrans."), path_);
  --level_;
  if (level_ == 0) {
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
  } else {
    const QByteArray name = QStringLiteral("level%1").arg(level_).toUtf8();
    exec(("ROLLBACK TO " + name).constData());
    exec(("RELEASE " + name).constData());
  }
}

// ---- creating the template --------------------------------------------------

void CreateDatabase(const QString& hostPath, const QString& key, const QString& schemaSql) {
  const QString path = QFileInfo(hostPath).absoluteFilePath();
  if (QFileInfo::exists(path))
    throw Error(ErrorKind::Sql, QStringLiteral("The file \"%1\" already exists.").arg(path), path);
  QDir().mkpath(QFileInfo(path).absolutePath());
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto failed = [&](const QString& what) {
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    sqlite3_close(db);
    QFile::remove(path);
    throw Error(ErrorKind::Sql, QStringLiteral("%1 \"%2\" failed: %3").arg(what, path, msg), path);
  };
  if (rc != SQLITE_OK) failed(QStringLiteral("Creating"));
  if (!key.isEmpty()) {
    const QByteArray k = key.toUtf8();
    if (sqlite3_key(db, k.constData(), static_cast<int>(k.size())) != SQLITE_OK) failed(QStringLiteral("Keying"));
  }
  const QByteArray script = schemaSql.toUtf8();
  rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) failed(QStringLiteral("Running the schema in"));
  if (sqlite3_close(db) != SQLITE_OK) failed(QStringLiteral("Closing"));
}

}  // namespace data

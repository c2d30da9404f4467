#pragma once
// A connection to one existing, keyed database file.
//
//   auto c = std::make_shared<data::Connection>();
//   c->Open("Provider=...;Data Source=C:\\Program Files\\Tavorin\\Data\\Tavorin.mdb;"
//           "Persist Security Info=False;Jet OLEDB:Database Password=...");
//   c->Execute("Update TeacherCorner Set Correct = Correct + 1 Where System_Login = ?", {login});
//
// Every value travels as a bound parameter ("?" marks, by position); no text
// is ever spliced into a statement.
#include "data/error.h"
#include "data/value.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

enum class OpenMode { ReadWrite, ReadOnly };

// The parts of a connection string the data layer uses; keys are matched
// without regard to case and blanks around them.
struct ConnectionInfo {
  QString provider;
  QString dataSource;  // as written: a program path ("C:\...") or a host path
  QString password;    // "Jet OLEDB:Database Password" (or "Password")
  QString hostPath() const;  // dataSource mapped under the install root
  static ConnectionInfo parse(const QString& connectionString);
  // A value as a connection string holds it: in double quotes (its own double
  // quotes doubled) when it has a ';', a quote first, or blanks at either end.
  static QString quoteValue(const QString& value);
  // Whether two connection strings name the same database file.
  static bool sameFile(const QString& a, const QString& b);
};

// One result column: its name, declared type and where it comes from.
struct Column {
  QString name;
  QString declType;  // upper case, as the table declares it ("TEXT", "BOOLEAN", ""...)
  QString table;     // the table the column is read from, empty for an expression
  QString origin;    // its name in that table
};

struct QueryResult {
  std::vector<Column> columns;
  std::vector<std::vector<Value>> rows;
};

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens an existing database named by a connection string. Throws data::Error:
  // BadConnectionString, FileMissing, NotADatabase, WrongKey, ReadOnly (when
  // read-write is wanted and the file or its folder cannot be written).
  void Open(const QString& connectionString, OpenMode mode = OpenMode::ReadWrite);
  // The same for a host path and a key (an empty key opens a file without one).
  void OpenFile(const QString& hostPath, const QString& key, OpenMode mode = OpenMode::ReadWrite);
  // 0 closed, 1 open.
  int State() const { return db_ ? 1 : 0; }
  void Close();

  // Runs one statement; returns the rows it changed (0 for a query).
  std::int64_t Execute(const QString& sql, const Params& params = {});
  // Runs one query and returns its rows, values typed by the columns'
  // declarations (BOOLEAN as Boolean, DATE as Date).
  QueryResult Query(const QString& sql, const Params& params = {});
  std::int64_t LastInsertId() const;

  // Transactions nest; the outermost one takes the write lock at once, so two
  // programs sharing the file wait for each other (up to the busy timeout).
  int BeginTrans();  // returns the new nesting level, 1 for the outermost
  void CommitTrans();
  void RollbackTrans();
  int TransactionLevel() const { return level_; }

  // Whether a deletion overwrites the pages it frees with zeros (on by default).
  // Overwriting writes, and journals, every page the deleted rows held: a
  // deletion of most of a large file is several times quicker without it,
  // followed by Compact(), which leaves no freed page in the file at all.
  bool OverwritesFreedPages();
  void setOverwritesFreedPages(bool on);
  // Rebuilds the file without its free pages (VACUUM); outside any transaction.
  // Busy while another connection reads the file.
  void Compact();

  QString FilePath() const { return path_; }  // host path of the open file
  sqlite3* handle() const { return db_; }

  // How long a statement waits for another connection's lock before it fails
  // with ErrorKind::Busy. Applies to every connection from its next wait on.
  static constexpr int BusyTimeoutMs = 5000;
  static void setBusyTimeout(int ms);
  static int busyTimeout();

 private:
  friend class RowReader;
  struct Statement;
  Statement& prepare(const QString& sql);
  void requireOpen(const char* what) const;
  [[noreturn]] void fail(int rc, const QString& what) const;
  void exec(const char* sql);
  static int onBusy(void* self, int count);

  sqlite3* db_ = nullptr;
  QString path_;
  int level_ = 0;
  std::vector<std::unique_ptr<Statement>> cache_;  // most recently used last
  std::int64_t busySince_ = 0, busyHookAt_ = 0;    // steady-clock ms of the wait under way
};

// While one lives, a statement that waits for another connection's lock calls
// `whileWaiting` when the wait begins and about every 100 ms after (a window
// repaints itself, for one). The innermost one is in force.
class WhileBusy {
 public:
  explicit WhileBusy(std::function<void()> whileWaiting);
  ~WhileBusy();
  WhileBusy(const WhileBusy&) = delete;
  WhileBusy& operator=(const WhileBusy&) = delete;

 private:
  std::function<void()> previous_;
};

// While one lives, a statement that finds another connection's lock gives up
// at once with ErrorKind::Busy instead of waiting the busy timeout: for a
// caller that waits on its own, between tries, with its window answering
// meanwhile (the report viewer's page read).
class WithoutBusyWait {
 public:
  WithoutBusyWait();
  ~WithoutBusyWait();
  WithoutBusyWait(const WithoutBusyWait&) = delete;
  WithoutBusyWait& operator=(const WithoutBusyWait&) = delete;

 private:
  bool previous_;
};

// A forward-only reader over the rows of one query, for results too large to
// keep as Values: each row is read from the file when it is stepped to, and
// columns are taken in the form the caller wants. The query keeps a read lock
// until the reader goes, so keep it short-lived.
//
//   data::RowReader r(*c, "Select Ruler, TDate From StudentData Where System_Login = ?", {login});
//   while (r.next()) rows.push_back({r.text(0), r.date(1)});
class RowReader {
 public:
  // Prepares and binds the query. Throws data::Error like Connection::Query.
  RowReader(Connection& connection, const QString& sql, const Params& params = {});
  ~RowReader();
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  // Steps to the next row; false after the last one.
  bool next();
  int columnCount() const;
  QString columnName(int i) const;
  // Columns of the current row.
  bool isNull(int i) const;
  QString text(int i) const;  // Null as ""
  // The text's UTF-8 bytes, valid until the next step (empty for Null).
  QByteArrayView utf8(int i) const;
  std::int64_t integer(int i) const;
  QDate date(int i) const;    // an ISO date ("2026-12-11"); invalid for anything else
  Value value(int i) const;   // typed as Connection::Query types it

 private:
  void checkColumn(int i) const;
  Connection& connection_;
  QString sql_;
  sqlite3_stmt* stmt_ = nullptr;
  std::vector<int> kinds_;
  bool row_ = false;
};

// Commits on commit(), rolls back when it goes out of scope without one.
class Transaction {
 public:
  explicit Transaction(Connection& c) : c_(c) { c_.BeginTrans(); }
  ~Transaction() {
    if (!done_) {
      try {
        c_.RollbackTrans();
      } catch (...) {
      }
    }
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit() {
    c_.CommitTrans();
    done_ = true;
  }
  void rollback() {
    done_ = true;
    c_.RollbackTrans();
  }

 private:
  Connection& c_;
  bool done_ = false;
};

// Creates a new database file keyed with `key` and runs the schema script in
// it. Used by the template builder only; fails when the file already exists.
void CreateDatabase(const QString& hostPath, const QString& key, const QString& schemaSql);

}  // namespace data

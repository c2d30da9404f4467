#pragma once
// The one error type of the data layer. Every failure carries a kind that
// callers can test and a message a person can read; where a file is involved
// the message names it.
#include <QString>

#include <stdexcept>

namespace data {

enum class ErrorKind {
  FileMissing,       // the database file does not exist
  NotADatabase,      // the file exists but holds no database, or a damaged one
  WrongKey,          // the database is keyed with another password
  ReadOnly,          // read-write access wanted, the file cannot be written
  BadConnectionString,
  UniqueViolation,   // a row would repeat a unique value (a login)
  Busy,              // another connection holds the database longer than the busy timeout
  Sql,               // any other error the database reports
  NoCurrentRow,      // BOF or EOF: there is no row to read, write or move from
  NoSuchField,       // a field name or position the recordset does not have
  Conversion,        // a value that cannot become the wanted type
  Range,             // a number outside the wanted type's range
  Closed,            // an operation on a closed connection or recordset
};

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const QString& message, const QString& file = QString())
      : std::runtime_error(message.toStdString()), kind_(kind), message_(message), file_(file) {}

  ErrorKind kind() const { return kind_; }
  const QString& message() const { return message_; }
  const QString& file() const { return file_; }  // host path, empty when no file is involved

 private:
  ErrorKind kind_;
  QString message_;
  QString file_;
};

}  // namespace data

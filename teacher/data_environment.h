#pragma once
// The student report's data environment: the connection Connection1 and the
// command StudentData, whose run opens the rows rsStudentData that the report
// lists. Plain objects: the report dialog sets the command and runs it.
#include "data/connection.h"
#include "report/report.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

#ifdef EOF
#undef EOF  // the rows' EOF(), not <cstdio>'s macro
#endif

// The rows of the command just run, read a page at a time. Opening them counts
// them (and the values of each column) in one aggregate query; the rows a
// page shows are read when that page is painted, through the command itself
// with a limit and an offset (from the end, backwards, for rows past the
// middle; ahead in larger blocks while pages are read in order), and only
// the last rows read are kept. So a report of 100,000
// answers opens nearly as fast as one of ten, and its rows are not held in memory.
class StudentDataRows : public report::RowSource {
 public:
  // 0 closed, 1 open.
  int State() const { return open_ ? 1 : 0; }
  bool BOF() const { return rowCount() == 0; }
  bool EOF() const { return rowCount() == 0; }
  void Close();

  // Opens the rows of the query (its order is the report's): counts them and
  // remembers how to read them. Throws data::Error.
  void load(std::shared_ptr<data::Connection> connection, const QString& sql, const data::Params& params);

  int rowCount() const override { return rows_; }
  int column(const QString& name) const override;
  // Reads the row's block first when it is not among the rows kept; "" when
  // it cannot be read.
  QString text(int row, int column) const override;
  bool fetch(int first, int end) const override;
  // Rows whose value in the column is not Null.
  int valueCount(int column) const;
  // How many rows are kept in memory now (a few pages' worth at most).
  int rowsKept() const { return static_cast<int>(kept_.size()); }

 private:
  std::shared_ptr<data::Connection> connection_;
  QString sql_;
  QString reversedSql_;  // the same rows in the opposite order; "" when the order is not known
  data::Params params_;
  std::vector<QString> columns_;
  std::vector<bool> isDate_;
  std::vector<int> counts_;  // per column: its values that are not Null
  int rows_ = 0;
  bool open_ = false;
  // The rows last read: row first_ onwards, each its columns' texts.
  mutable int first_ = 0;
  mutable std::vector<std::vector<QString>> kept_;
  // Rows whose last read failed: a page asks for them once, not per text.
  mutable int unreadableFirst_ = 0, unreadableEnd_ = 0;
};

class DataEnvironment {
 public:
  // The command StudentData: its text and the values bound to its "?" marks.
  struct Command {
    QString CommandText = QStringLiteral("SELECT * FROM StudentData");
    data::Params Parameters;
  };

  // The database the report reads; the dialog sets it before the command runs.
  std::shared_ptr<data::Connection> Connection1;
  Command StudentDataCommand;
  std::shared_ptr<StudentDataRows> rsStudentData = std::make_shared<StudentDataRows>();

  // Runs the command StudentData on Connection1 and opens rsStudentData anew
  // (a report holding the old rows keeps them). Throws data::Error.
  void StudentData();
};

// The one data environment, made on first use.
DataEnvironment& TheDataEnvironment();
// Drops it (tests; the next use makes a fresh one).
void ResetDataEnvironment();

#pragma once
// The student report's data environment: the connection Connection1 and the
// command StudentData, whose run fills the rows rsStudentData that the report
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

// The rows of the command just run, read once through a forward-only reader
// and kept compactly: dates as dates, each distinct text once (an answer
// table repeats its rulers, test numbers and measurements endlessly). The
// report reads them by row and column.
class StudentDataRows : public report::RowSource {
 public:
  // 0 closed, 1 open.
  int State() const { return open_ ? 1 : 0; }
  bool BOF() const { return rowCount() == 0; }
  bool EOF() const { return rowCount() == 0; }
  void Close();

  // Runs the query and keeps its rows. Throws data::Error.
  void load(data::Connection& connection, const QString& sql, const data::Params& params);

  int rowCount() const override { return rows_; }
  int column(const QString& name) const override;
  QString text(int row, int column) const override;
  // Rows whose value in the column is not Null.
  int valueCount(int column) const;

 private:
  struct Column {
    QString name;
    bool isDate = false;
    std::vector<QDate> dates;      // a date column's values
    std::vector<int> ids;          // a text column's values: index into texts, -1 for Null
    std::vector<QString> texts;    // each distinct text once
  };
  std::vector<Column> columns_;
  int rows_ = 0;
  bool open_ = false;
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

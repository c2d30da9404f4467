#pragma once
// The student report's data environment: the connection Connection1 and the
// command StudentData, whose run opens the rows rsStudentData that the report
// lists. Plain objects: the report dialog sets the command and runs it.
#include "data/connection.h"
#include "report/report.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#ifdef EOF
#undef EOF  // the rows' EOF(), not <cstdio>'s macro
#endif

// What the command StudentData selects: whose answers, over which dates, and of which
// ruler or predefined test. The rows are listed by date, then ruler, then in
// the order the answers were given.
struct StudentDataSelection {
  // The account (its ID): its answers are those stored under the login it
  // holds when they are read, so a login renamed meanwhile takes its answers
  // along and never lends the account another student's.
  std::int64_t AccountID = 0;
  QDate StartDate, EndDate;
  QString Ruler;       // a ruler report: that ruler's answers; "" every ruler
  QString TestNumber;  // a test report: that test's answers (before Ruler); "" none
};

// The rows of the command just run, fixed when it runs: opening them counts,
// in one aggregate over the report's index, every answer of the account in
// the range (the report's totals) and the rows listed, and notes which they
// are (the answers' highest ID then, and per date how many there are and the
// sum of their IDs). A page's rows are read when it is shown, printed or
// saved: from the first answer of the date its first row falls on, stepping
// over that date's answers before it (an offset within one date, however
// many rulers it has), and only answers up to that ID: an answer given since
// is not listed, as it is not counted.
// Whenever something was written since the rows were last found as counted
// (on this connection or another), the next read counts them again within
// that ID: an answer deleted or moved to another login since makes a
// difference, and from then on the rows list nothing (asCounted() is false)
// rather than rows the report did not count. Only the last rows read are
// kept, so memory does not grow with the report.
class StudentDataRows : public report::RowSource {
 public:
  // 0 closed, 1 open.
  int State() const { return open_ ? 1 : 0; }
  bool BOF() const { return rowCount() == 0; }
  bool EOF() const { return rowCount() == 0; }
  void Close();

  // Counts the command's rows as stored now and notes which they are.
  // Throws data::Error.
  void load(std::shared_ptr<data::Connection> connection, const StudentDataSelection& command);

  int rowCount() const override { return rows_; }
  int column(const QString& name) const override;
  // Reads the row's block first when it is not among the rows kept; "" when
  // it cannot be read or the rows are no longer those counted.
  QString text(int row, int column) const override;
  // Busy when another connection held the database past the busy wait (or
  // at once, under data::WithoutBusyWait).
  report::RowsRead fetch(int first, int end) const override;
  // Busy as fetch() is.
  report::RowsRead counted() const override;

  // Every answer of the account in the range, whatever the ruler or test:
  // its right and its wrong ones, as counted.
  int correctTotal() const { return correct_; }
  int wrongTotal() const { return wrong_; }
  // How many rows are kept in memory now (a few pages' worth at most).
  int rowsKept() const { return static_cast<int>(kept_.size()); }

  // The queries the rows run, with their values: the count, and the read of
  // the first row. For a look at their plans.
  std::vector<std::pair<QString, data::Params>> queries() const;

 private:
  // The answers of one date, in the report's order.
  struct Group {
    QString date;   // TDate as stored
    int first = 0;  // the report's row of its first listed answer
    int listed = 0;  // its answers the report lists
    int answers = 0, correct = 0, wrong = 0;
    std::int64_t idSum = 0;
    bool operator==(const Group&) const = default;
  };
  // What was written on the connection and elsewhere, as far as it can tell.
  using WriteMark = std::pair<std::int64_t, std::int64_t>;

  WriteMark writeMark() const;
  std::pair<QString, data::Params> countQuery(bool withinBound) const;
  // The command's answers by date, all those stored now (and `bound` the
  // highest ID stored) or those within the bound.
  std::vector<Group> count(bool withinBound, std::int64_t* bound) const;
  // False (for good) when the rows are no longer those counted; counts again
  // only when something was written since they last were. Throws data::Error.
  bool stillCounted() const;
  std::pair<QString, data::Params> readQuery(const Group& g, int limit, int offset) const;

  std::shared_ptr<data::Connection> connection_;
  StudentDataSelection command_;
  std::int64_t bound_ = 0;  // the highest answer ID when the rows were counted
  std::vector<Group> groups_;
  int rows_ = 0, correct_ = 0, wrong_ = 0;
  bool open_ = false;
  mutable WriteMark counted_{-1, -1};  // when the rows were last found as counted
  mutable bool changed_ = false;
  // The rows last read: row first_ onwards, each its columns' texts.
  mutable int first_ = 0;
  mutable std::vector<std::vector<QString>> kept_;
  // Rows whose last read failed: a page asks for them once, not per text.
  mutable int unreadableFirst_ = 0, unreadableEnd_ = 0;
};

class DataEnvironment {
 public:
  using Command = StudentDataSelection;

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

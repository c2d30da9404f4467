#pragma once
// Grading: counts of right and wrong answers become a whole percentage and a
// letter grade, against the grade scale kept in the administrator row
// (columns 43..52, edited in the grade scale window).
//
// A band is the closed interval from a grade's lower to its upper bound; the
// bands are tried F, D, C, B, A and the first that holds the percentage gives
// the letter, so where bands overlap the lower grade wins. A percentage that no
// band holds gets no letter ("").
#include <QString>

#include <array>
#include <cstdint>

namespace data {
class Recordset;
}

namespace grading {

// The whole percentage of `correct` answers out of `total` (> 0): the ratio
// written with 15 significant digits, rounded half up to two decimals, times
// 100. 1 of 8 is 13 (0.125 -> 0.13), 57 of 200 is 29, 2 of 3 is 67.
int WholePercent(std::int64_t correct, std::int64_t total);
// "67%".
QString PercentText(int percent);
// The name the teacher knows bound `index` of GradeLevels by: "Grade A upper bound"...
QString BoundName(int index);
// The letter the scale gives a whole percentage, "" when no band holds it.
QString GradeLetter(int percent, const std::array<std::int16_t, 10>& levels);

}  // namespace grading

class clsFunction {
 public:
  // Grades the current row of TeacherCornerRecordset from its counters as
  // stored now (the row is read again first: another computer may have
  // stored answers since the recordset was loaded), shows the counters, the
  // letter and the percentage in the Teacher Corner, and writes Grade (9) and
  // Percentage (28) when they differ from what the row holds (with whatever
  // else is being edited in it). A row without answers empties both labels
  // and is not written. Does nothing while a new row is being added. A read
  // or a save that fails is told in one message; nothing stored changes then
  // and the labels show the row's stored grade. So it is with a scale that
  // cannot be used: the row keeps its grade, and the fault is told the first
  // time it stands in the way of a grade (not again until the scale has
  // worked or its fault changed). Without an open database it does nothing
  // (its closing was told where it happened). False, with nothing told or
  // shown, when the row is no longer stored (another computer deleted it):
  // the Teacher Corner tells it and shows the accounts as they are now.
  bool TeacherCornerGrade();
  // Grades ReportCorrectTotal and ReportWrongTotal into ReportGradeLetter and
  // ReportPercentText.
  void StudentTestingGrade();
  // Loads GradeLevels from the administrator row. False when the scale cannot
  // be used: either a bound holds no whole number (scaleProblem() says which)
  // or the row could not be read at all (readFailure() says why, in plain
  // words: the database may be busy). No letter is given then.
  bool SetGradeLevels();
  const QString& scaleProblem() const { return scaleProblem_; }
  const QString& readFailure() const { return readFailure_; }

  // Grades every account of TeacherCornerRecordset, first row to the last, in
  // one transaction that reads the accounts again first, and leaves the
  // recordset on its first row. Only grades that change are written. When a
  // row cannot be saved nothing of the pass is kept: it is rolled back, the
  // recordset reads the table again, and one message says so. A scale that
  // cannot be used (or read) grades no account and changes no stored grade,
  // and one message says why; the recordset is not moved. False then.
  bool GradeEveryAccount();

 private:
  struct RowResult {
    bool saved = true;
    QString failure;    // in plain words
    bool gone = false;  // the row is no longer stored
  };
  // Grades the current row against GradeLevels, which hold a usable scale.
  RowResult gradeCurrentRow(data::Recordset& rs);
  // "<lead>: <the scale's fault>" and what follows from it.
  void reportScaleProblem(const QString& lead, const QString& outcome) const;

  QString scaleProblem_;
  QString readFailure_;
  QString toldScaleProblem_;  // the fault a single grading has told already
};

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
// The letter the scale gives a whole percentage, "" when no band holds it.
QString GradeLetter(int percent, const std::array<std::int16_t, 10>& levels);

}  // namespace grading

class clsFunction {
 public:
  // Grades the current row of TeacherCornerRecordset: writes Grade (9) and
  // Percentage (28) and saves the row (with whatever else is being edited in
  // it), and shows the letter and the percentage in the Teacher Corner's
  // lblGrade and lblPercentage. A row without answers empties both labels and
  // is not written. Does nothing while a new row is being added. A save that
  // fails is reported; the row's other pending edits stay pending.
  void TeacherCornerGrade();
  // Grades ReportCorrectTotal and ReportWrongTotal into ReportGradeLetter and
  // ReportPercentText.
  void StudentTestingGrade();
  // Loads GradeLevels from the administrator row. False when the scale cannot
  // be used (a bound holds no whole number, or the row cannot be read); then
  // scaleProblem() says why and no letter is given.
  bool SetGradeLevels();
  const QString& scaleProblem() const { return scaleProblem_; }

  // Grades every account of TeacherCornerRecordset, first row to the last, in
  // one transaction, and leaves the recordset on its first row. When a row
  // cannot be saved nothing of the pass is kept: it is rolled back, the
  // recordset reads the table again, and one message says so. False then.
  bool GradeEveryAccount();

 private:
  struct RowResult {
    bool saved = true;
    QString error;
  };
  RowResult gradeCurrentRow(data::Recordset& rs, bool scaleUsable);
  void reportScaleProblem() const;

  QString scaleProblem_;
};

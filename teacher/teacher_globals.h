#pragma once
// The Teacher Corner's shared globals: the grade scale in memory and the
// recordset that loads and saves it, and the totals and grade the student
// report hands to grading and back.
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace data {
class Recordset;
}

// ---- Grade scale (grading, grade scale window) -----------------------------
// The ten bounds of the administrator row's columns 43..52, in that order:
// A upper, A lower, B upper, B lower, C upper, C lower, D upper, D lower,
// F upper, F lower. Reloaded by SetGradeLevels at every grading.
extern std::array<std::int16_t, 10> GradeLevels;
// Opened by SetGradeLevels (closed again when it has read the scale) and by
// the grade scale window while it is loaded (closed when it unloads).
extern std::shared_ptr<data::Recordset> GradeScaleRecordset;

// ---- Report grading (student report, grading) ------------------------------
// The report puts its answer totals in, StudentTestingGrade gives back the
// letter ("" when no band holds the percentage) and the percentage text
// ("67%"); both texts are "" for a report without answers.
extern std::int32_t ReportCorrectTotal;
extern std::int32_t ReportWrongTotal;
extern QString ReportGradeLetter;
extern QString ReportPercentText;

// Every global above back to its value at process start (tests use it).
void ResetTeacherGlobals();

#include "teacher/teacher_globals.h"

#include "teacher/frm_student_body.h"
#include "teacher/student_wizard.h"
#include "teacher/teacher_corner_link.h"

#include "data/recordset.h"

std::array<std::int16_t, 10> GradeLevels{};
std::shared_ptr<data::Recordset> GradeScaleRecordset;
std::int32_t ReportCorrectTotal = 0;
std::int32_t ReportWrongTotal = 0;
QString ReportGradeLetter;
QString ReportPercentText;

void ResetTeacherGlobals() {
  GradeLevels.fill(0);
  GradeScaleRecordset.reset();
  ReportCorrectTotal = ReportWrongTotal = 0;
  ReportGradeLetter.clear();
  ReportPercentText.clear();
  frmStudentBody::ResetSelected();
  frmStudentBody::AccountsBack();
  ResetWizardGlobals();
  teacherCornerLink() = TeacherCornerLink::toTeacherCorner();
}

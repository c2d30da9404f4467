#include "teacher/register_forms.h"

#include "teacher/frm_delete.h"
#include "teacher/frm_grade_scale.h"
#include "teacher/frm_input_wizard.h"
#include "teacher/frm_reports.h"
#include "teacher/frm_student_body.h"
#include "teacher/frm_teacher_corner.h"
#include "teacher/student_report.h"
#include "teacher/teacher_corner_access.h"
#include "teacher/student_wizard.h"
#include "ui/forms.h"

void RegisterTeacherForms() {
  forms::registerForm<frmReports>();
  forms::registerForm<StudentReport>();
  forms::registerForm<frmTeacherCorner>();
  forms::registerForm<frmStudentSetupWizard1>();
  forms::registerForm<frmStudentSetupWizard2>();
  forms::registerForm<frmStudentSetupWizard3>();
  forms::registerForm<frmStudentSetupWizard4>();
  forms::registerForm<frmGradeScale>();
  forms::registerForm<frmInputWizard>();
  forms::registerForm<frmDisplayPassword>();
  forms::registerForm<frmLogin>();
  forms::registerForm<frmStudentBody>();
  forms::registerForm<frmDelete>();
}

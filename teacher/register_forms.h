#pragma once
// Makes the Teacher Corner's windows reachable by name through the form
// manager (forms::get("frmReports"), "frmTeacherCorner", "frmStudentSetupWizard1",
// "frmGradeScale").
void RegisterTeacherForms();

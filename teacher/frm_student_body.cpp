#include "teacher/frm_student_body.h"

#include "core/globals.h"
#include "data/recordset.h"
#include "teacher/teacher_corner_link.h"

#include <QPalette>

namespace {

// Kept outside the window: unloading it keeps the choice.
QString& choice() {
  static QString chosen;
  return chosen;
}

bool g_holdsAccounts = false;

const QString kListQuery = QStringLiteral("Select System_Login, Correct, Wrong, Grade from TeacherCorner");

}  // namespace

void frmStudentBody::Choose(const QString& login) { choice() = login; }
void frmStudentBody::ResetSelected() { choice().clear(); }
bool frmStudentBody::HoldsAccounts() { return g_holdsAccounts; }
void frmStudentBody::AccountsBack() { g_holdsAccounts = false; }

frmStudentBody::frmStudentBody() {
  // The window has no title bar, so its title is never seen; assistive tools
  // announce it by the command that opens it.
  setCaption(QStringLiteral("Form1"));
  setAccessibleName(QStringLiteral("Student Body"));
  setInnerSizeTwips(11130, 4950);
  setBorderStyle(BorderStyle::None);
  setBackColor(0x808080);
  Frame1.Place(QStringLiteral("Frame1"), 30, 0, 11055, 4125);
  Frame2.Place(QStringLiteral("Frame2"), 30, 4140, 11055, 765);
  DataGrid1.Place(QStringLiteral("DataGrid1"), 120, 180, 10815, 3825);
  DataGrid1.setFont(ui::font(QStringLiteral("Arial"), 9.75));
  DataGrid1.setHeadFont(ui::font(QStringLiteral("Arial"), 9.75, true));
  DataGrid1.setAccessibleName(QStringLiteral("Student accounts"));
  QPalette cells = DataGrid1.palette();  // white cells on the grey window
  cells.setColor(QPalette::Base, Qt::white);
  DataGrid1.setPalette(cells);
  cmdExit.Place(QStringLiteral("cmdExit"), 9600, 210, 1215, 435);
  Timer1.setObjectName(QStringLiteral("Timer1"));
  connect(&Timer1, &Timer::Elapsed, this, &frmStudentBody::Timer1_Timer);
  connect(&cmdExit, &CommandButton::Click, this, &frmStudentBody::cmdExit_Click);
  connect(&DataGrid1, &DataGrid::SelChange, this, &frmStudentBody::DataGrid1_SelChange);
}

QString frmStudentBody::Selected() { return choice(); }

void frmStudentBody::Form_Load() {
  // Every step on its own: one that fails is skipped. The full recordset is not
  // closed: the Teacher Corner's controls are still bound to it.
  auto list = std::make_shared<data::Recordset>();
  TeacherCornerRecordset = list;
  g_holdsAccounts = true;
  try {
    if (MainConnection) list->Open(kListQuery, MainConnection);
  } catch (const std::exception&) {
  }
  DataGrid1.setDataSource(list);
  DataGrid1.Refresh();
  if (const auto& loginText = teacherCornerLink().loginText) CurrentLogin = loginText();
}

void frmStudentBody::Form_Activate() { Timer1.setEnabled(true); }

void frmStudentBody::Form_QueryUnload(bool&, int) { Timer1.setEnabled(false); }

void frmStudentBody::Timer1_Timer() {
  // Other machines may have stored answers; the grid goes back to its first
  // row, the choice stays.
  try {
    if (TeacherCornerRecordset && TeacherCornerRecordset->State()) TeacherCornerRecordset->Requery();
  } catch (const std::exception&) {
  }
  update();
}

void frmStudentBody::DataGrid1_SelChange(bool&) { choice() = DataGrid1.Text(0); }

void frmStudentBody::cmdExit_Click() {
  if (const auto& select = teacherCornerLink().setSelectedStudent) select(choice());
  Unload();
}

#include "teacher/frm_student_body.h"

#include "core/globals.h"
#include "core/ignoring_errors.h"
#include "data/recordset.h"
#include "teacher/frm_teacher_corner.h"
#include "ui/forms.h"

#include <memory>

namespace {
QString g_selected;
}

frmStudentBody::frmStudentBody() {
  setCaption(QStringLiteral("Form1"));
  setBorderStyle(BorderStyle::FixedDialog);
  setBackColor(0x808080);
  setInnerSizeTwips(11130, 4950);
  cboLogins.Place(QStringLiteral("cboLogins"), 240, 240, 4815, 315);
  cmdExit.Place(QStringLiteral("cmdExit"), 9720, 4350, 1215, 405);
  cmdExit.setCaption(QStringLiteral("E&xit"));
  connect(&cboLogins, &ComboBox::Click, this, [this] { Choose(cboLogins.Text()); });
  connect(&cmdExit, &CommandButton::Click, this, &frmStudentBody::cmdExit_Click);
}

QString frmStudentBody::Selected() { return g_selected; }
void frmStudentBody::Choose(const QString& login) { g_selected = login; }
void frmStudentBody::ResetSelected() { g_selected.clear(); }

void frmStudentBody::Form_Load() {
  // The full recordset is not closed: the Teacher Corner's controls still show it.
  ignoringErrors([] {
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select System_Login, Correct, Wrong, Grade from TeacherCorner"),
                                 MainConnection);
  });
  ignoringErrors([this] {
    data::Recordset& rs = *TeacherCornerRecordset;
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext()) cboLogins.AddItem(rs.Fields(0).toText());
    rs.MoveFirst();
  });
  ignoringErrors([] {
    if (auto* tc = qobject_cast<frmTeacherCorner*>(forms::find(QString::fromLatin1(frmTeacherCorner::kFormName))))
      CurrentLogin = tc->txtFields(2).Text();
  });
}

void frmStudentBody::cmdExit_Click() {
  frmTeacherCorner::setSelectedStudent(g_selected);
  Unload();
}

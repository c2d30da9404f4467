#include "teacher/teacher_corner_link.h"

#include "core/globals.h"
#include "core/ignoring_errors.h"
#include "data/recordset.h"
#include "teacher/frm_teacher_corner.h"
#include "ui/forms.h"

namespace {

frmTeacherCorner* loaded() {
  return qobject_cast<frmTeacherCorner*>(forms::find(QString::fromLatin1(frmTeacherCorner::kFormName)));
}

}  // namespace

TeacherCornerLink TeacherCornerLink::toTeacherCorner() {
  TeacherCornerLink link;
  link.loginText = [] {
    frmTeacherCorner* tc = loaded();
    return tc ? tc->ShownStoredLogin() : CurrentLogin;
  };
  link.bindRecordControls = [] {
    if (frmTeacherCorner* tc = loaded()) tc->BindRecordControls();
  };
  link.setRecordCount = [](const QString& text) {
    if (frmTeacherCorner* tc = loaded()) tc->lblRecordCount.setCaption(text);
  };
  link.showResetCounters = [] {
    // Labels only: the Test_Number box writes into the row it is bound to, and
    // the rows are shown again from the database right after.
    frmTeacherCorner* tc = loaded();
    if (!tc) return;
    tc->lblCorrect.setCaption(QStringLiteral("0"));
    tc->lblWrong.setCaption(QStringLiteral("0"));
    tc->lblGrade.setCaption(QString());
    tc->lblPercentage.setCaption(QString());
  };
  link.setSelectedStudent = [](const QString& login) { frmTeacherCorner::setSelectedStudent(login); };
  link.shownRow = [] {
    frmTeacherCorner* tc = loaded();
    return tc ? tc->ShownAccount() : teacher::ShownRow();
  };
  link.showStoredNow = [](teacher::ShownRow::Since since) {
    if (frmTeacherCorner* tc = loaded()) {
      tc->ShowStoredNow(since);
      return;
    }
    // No Teacher Corner: the shared recordset reads the accounts again.
    ignoringErrors([since] {
      if (!TeacherCornerRecordset || TeacherCornerRecordset->State() == 0) return;
      data::Recordset& rs = *TeacherCornerRecordset;
      teacher::DropPendingEdit(rs);
      if (since == teacher::ShownRow::Since::Changed && !rs.BOF() && !rs.EOF()) rs.Resync();
      else rs.Requery();
    });
  };
  return link;
}

TeacherCornerLink& teacherCornerLink() {
  static TeacherCornerLink link = TeacherCornerLink::toTeacherCorner();
  return link;
}

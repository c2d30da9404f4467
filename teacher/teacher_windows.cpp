#include "teacher/teacher_windows.h"

#include "ui/forms.h"

namespace {
const QString kHome = QStringLiteral("frmEnglishRulerLevel4");
// The windows the Teacher Corner opens and closes with itself.
const char* const kTeacherCornerChildren[] = {"frmLocateDatabase", "frmReports", "frmStudentBody", "frmDelete"};
}  // namespace

TeacherWindow::TeacherWindow(const Design& d) {
  setCaption(QString::fromLatin1(d.caption));
  setBorderStyle(d.border);
  setBackColor(d.backColor);
  setInnerSizeTwips(d.width, d.height);
  closeButton.setObjectName(QString::fromLatin1(d.closeName));
  closeButton.setCaption(QString::fromLatin1(d.closeCaption));
  closeButton.setCancelButton(true);
  closeButton.Move(d.closeLeft, d.closeTop, d.closeWidth, d.closeHeight);
  connect(&closeButton, &CommandButton::Click, this, &TeacherWindow::closeButton_Click);
}

frmReports::frmReports()
    : TeacherWindow({" Tavorin - Student Reports", BorderStyle::FixedDialog, 7185, 2520, 0xC0C0C0, "cmdExit", "E&xit",
                     5850, 2040, 1185, 345}) {}

frmTeacherCorner::frmTeacherCorner()
    : TeacherWindow({" Tavorin - Teacher Corner", BorderStyle::FixedSingle, 9240, 6840, 0xC0C0C0, "cmdExit", "E&xit",
                     7840, 6240, 1245, 405}) {
  lblGrade.Place(QStringLiteral("lblGrade"), 7840, 5280, 1245, 285);
  lblPercentage.Place(QStringLiteral("lblPercentage"), 7840, 5640, 1245, 285);
}

void frmTeacherCorner::Form_QueryUnload(bool& cancel, int unloadMode) {
  (void)cancel;
  (void)unloadMode;
  for (const char* name : kTeacherCornerChildren)
    if (Form* f = forms::find(QString::fromLatin1(name))) f->Unload();
  if (Form* home = forms::get(kHome)) home->Show();
}

#include "teacher/teacher_windows.h"

#include "ui/forms.h"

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


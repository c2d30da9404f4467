#include "teacher/teacher_windows.h"

#include "ui/forms.h"
#include "ui/timer.h"

namespace {
const QString kHome = QStringLiteral("frmEnglishRulerLevel4");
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

frmStudentSetupWizard1::frmStudentSetupWizard1()
    : TeacherWindow({" Add Student Wizard", BorderStyle::FixedSingle, 7290, 5340, 0xE0E0E0, "cmdCancel", "&Cancel", 5925,
                     4770, 1245, 405}) {}

void frmStudentSetupWizard1::Form_Load() {
  Form* home = forms::get(kHome);
  if (!home) return;
  if (auto* timer3 = home->findChild<Timer*>(QStringLiteral("Timer3"))) timer3->setEnabled(false);
}

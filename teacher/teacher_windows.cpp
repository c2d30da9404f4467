#include "teacher/teacher_windows.h"

#include "ui/forms.h"
#include "ui/timer.h"

namespace {
const QString kHome = QStringLiteral("frmEnglishRulerLevel4");
// The windows the Teacher Corner opens and closes with itself.
const char* const kTeacherCornerChildren[] = {"frmLocateDatabase", "frmReports", "frmStudentBody", "frmDelete"};
}  // namespace

TeacherWindow::TeacherWindow(const QString& caption, double widthTwips, double heightTwips, std::uint32_t backColor) {
  setCaption(caption);
  setBorderStyle(BorderStyle::FixedSingle);
  setBackColor(backColor);
  setInnerSizeTwips(widthTwips, heightTwips);
  cmdExit.setObjectName(QStringLiteral("cmdExit"));
  cmdExit.setCaption(QStringLiteral("E&xit"));
  cmdExit.setCancelButton(true);
  cmdExit.Move(widthTwips - 1400, heightTwips - 600, 1245, 405);
  connect(&cmdExit, &CommandButton::Click, this, &TeacherWindow::cmdExit_Click);
}

frmReports::frmReports() : TeacherWindow(QStringLiteral(" Tavorin - Student Reports"), 6000, 3600, 0xC0C0C0) {}

frmTeacherCorner::frmTeacherCorner() : TeacherWindow(QStringLiteral(" Tavorin - Teacher Corner"), 9240, 6840, 0xC0C0C0) {}

void frmTeacherCorner::Form_QueryUnload(bool& cancel, int unloadMode) {
  (void)cancel;
  (void)unloadMode;
  for (const char* name : kTeacherCornerChildren)
    if (Form* f = forms::find(QString::fromLatin1(name))) f->Unload();
  if (Form* home = forms::get(kHome)) home->Show();
}

frmStudentSetupWizard1::frmStudentSetupWizard1()
    : TeacherWindow(QStringLiteral(" Add Student Wizard"), 7290, 5340, 0xE0E0E0) {}

void frmStudentSetupWizard1::Form_Load() {
  Form* home = forms::get(kHome);
  if (!home) return;
  if (auto* timer3 = home->findChild<Timer*>(QStringLiteral("Timer3"))) timer3->setEnabled(false);
}

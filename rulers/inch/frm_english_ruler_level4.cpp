#include "rulers/inch/frm_english_ruler_level4.h"

#include "core/admin_gate.h"
#include "core/globals.h"
#include "core/system.h"
#include "data/recordset.h"
#include "ui/desktop.h"
#include "ui/forms.h"
#include "ui/form_watch.h"

#include <exception>

namespace {

// The first-start flag of the current account row (the column the level 3
// fraction kind shares).
constexpr int kFirstStartColumn = 17;

}  // namespace

frmEnglishRulerLevel4::frmEnglishRulerLevel4() : EnglishRulerWindow(EnglishLevel(4)) {
  Timer3.setObjectName(QStringLiteral("Timer3"));
  connect(&Timer3, &Timer::Elapsed, this, [this] { Timer3_Timer(); });
}

void frmEnglishRulerLevel4::Form_Load() {
  EnglishRulerWindow::Form_Load();
  // First start: the flag holds False (or cannot be read, which offers the
  // wizard all the same); it is set so the next start does not offer it again.
  bool unset = true;
  try {
    if (TeacherCornerRecordset) unset = TeacherCornerRecordset->Fields(kFirstStartColumn) == data::Value(false);
  } catch (const std::exception&) {
  }
  if (!unset) return;
  Timer3.setEnabled(true);
  if (!TeacherCornerRecordset) return;
  try {
    TeacherCornerRecordset->setField(kFirstStartColumn, true);
    TeacherCornerRecordset->Update();
  } catch (const std::exception&) {
    try {
      TeacherCornerRecordset->CancelUpdate();
    } catch (const std::exception&) {
    }
  }
}

void frmEnglishRulerLevel4::Timer3_Timer() {
  // The wizard is offered once, behind the administrator password.
  Timer3.setEnabled(false);
  OfferStudentWizardAtStart();
}

void frmEnglishRulerLevel4::cmdExit_Click() {
  if (PredefinedTestActive) {
    const FormWatch watch(*this);
    const desktop::Answer a = desktop::services().messageBox(
        QStringLiteral("Test Number ") + TestNumber +
            QStringLiteral(" has not ended.  It is not recomended to exit the system."),
        desktop::Buttons::YesNo, desktop::Icon::Question, QStringLiteral(" Tavorin"));
    if (a == desktop::Answer::Yes && !watch.gone()) Unload();
    return;
  }
  TestRunning = false;
  ExitProgram();
}

void frmEnglishRulerLevel4::Form_QueryUnload(bool& cancel, int) {
  // While the program ends every window goes without a question.
  if (forms::shuttingDown()) return;
  if (PredefinedTestActive) {
    const desktop::Answer a = desktop::services().messageBox(
        QStringLiteral("Test Number ") + TestNumber +
            QStringLiteral(" has not ended.  It is not recomended to exit the system.  Click Yes to exit the "
                           "system and No to cancel."),
        desktop::Buttons::YesNo, desktop::Icon::Question, QStringLiteral(" Tavorin"));
    if (a != desktop::Answer::Yes) {
      cancel = true;
      return;
    }
  }
  TestRunning = false;
  PredefinedTestActive = false;
  ExitProgram();
}

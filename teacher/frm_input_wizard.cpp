#include "teacher/frm_input_wizard.h"

#include "core/admin_gate.h"
#include "core/admin_password.h"
#include "teacher/student_wizard.h"
#include "ui/desktop.h"
#include "ui/forms.h"

frmInputWizard::frmInputWizard() {
  Label1.setCaption(QStringLiteral("Enter the administrator password to access the Add Student Wizard."));
}

void frmInputWizard::cmdOK_Click() {
  const QString typed = txtFields.Text();
  frmInput::cmdOK_Click();
  if (typed.isEmpty()) return;
  // Compared with the administrator's own row, wherever the shared recordset
  // stands. A password that cannot be read (a busy database, say) is not the
  // person's mistake: the prompt says what is wrong, as every password gate
  // does, and opens nothing; a wrong one closes it without a word.
  const StoredPassword admin = AdministratorPassword();
  if (!admin.problem.isEmpty()) {
    WizardPromptCheck = PasswordCheck::Unreadable;
    desktop::services().messageBox(PasswordUnreadableText(admin), desktop::Buttons::OK, desktop::Icon::Exclamation,
                                   QStringLiteral(" Tavorin"));
    return;
  }
  if (!admin.value || typed != *admin.value) {
    WizardPromptCheck = PasswordCheck::Wrong;
    return;
  }
  WizardPromptCheck = PasswordCheck::Accepted;
  WizardConfirmedPassword = typed;
  if (Form* page = forms::get(QStringLiteral("frmStudentSetupWizard1"))) page->Show();
}

void frmInputWizard::Form_Activate() {
  if (!txtFields.Text().isEmpty()) txtFields.selectAllText();
}

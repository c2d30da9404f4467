#include "teacher/frm_input_wizard.h"

#include "core/admin_gate.h"
#include "core/admin_password.h"
#include "teacher/student_wizard.h"
#include "ui/forms.h"

frmInputWizard::frmInputWizard() {
  Label1.setCaption(QStringLiteral("Enter the administrator password to access the Add Student Wizard."));
}

void frmInputWizard::cmdOK_Click() {
  const QString typed = txtFields.Text();
  frmInput::cmdOK_Click();
  if (typed.isEmpty()) return;
  // Compared with the administrator's own row, wherever the shared recordset
  // stands; a password that cannot be read opens nothing.
  const StoredPassword admin = AdministratorPassword();
  if (!admin.value || typed != *admin.value) return;
  WizardConfirmedPassword = typed;
  if (Form* page = forms::get(QStringLiteral("frmStudentSetupWizard1"))) page->Show();
}

void frmInputWizard::Form_Activate() {
  if (!txtFields.Text().isEmpty()) txtFields.selectAllText();
}

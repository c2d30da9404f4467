#include "core/admin_gate.h"

#include "core/admin_password.h"

#include "core/frm_input.h"
#include "core/globals.h"
#include "ui/desktop.h"
#include "ui/forms.h"
#include "ui/form_watch.h"

#include <cstdio>

namespace {

const QString kGateTitle = QStringLiteral(" Tavorin - Administrator Login");

}  // namespace

GateResult AdministratorGate(Form& window, const QString& promptTitle) {
  if (AdminVerified) return GateResult::Passed;
  if (CurrentLogin != QLatin1String("administrator") && CurrentLogin != QLatin1String("Administrator"))
    return GateResult::Passed;

  const FormWatch watch(window);
  frmInput& prompt = forms::get<frmInput>();
  prompt.lblCaption.setCaption(QStringLiteral("Please enter the administrator password "));
  if (!promptTitle.isEmpty()) prompt.setCaption(promptTitle);
  prompt.ShowModal();
  if (InputDialogText.isEmpty() || watch.gone()) return GateResult::Declined;

  // A password that cannot be read is not the person's mistake: the check says
  // what is wrong, and still lets nobody in.
  if (CheckAdministratorPassword(InputDialogText, CurrentAccountPassword(), kGateTitle) == PasswordCheck::Accepted) {
    AdminVerified = true;
    return GateResult::Passed;
  }
  if (watch.gone()) return GateResult::Declined;
  window.Show();
  return GateResult::Refused;
}

void OfferStudentWizardAtStart() {
  const StoredPassword admin = AdministratorPassword();
  if (!admin.problem.isEmpty()) {
    // Nobody asked for the offer: it opens nothing, and File > Add Student
    // Wizard tells the problem when the wizard is wanted.
    std::fprintf(stderr, "Tavorin: the Add Student Wizard is not offered: %s\n", qPrintable(admin.problem));
    return;
  }
  if (admin.value && *admin.value == QLatin1String(kDefaultAdministratorPassword)) {
    if (Form* page = forms::get(QStringLiteral("frmStudentSetupWizard1"))) page->Show();
    return;
  }
  // The prompt opens the first page itself when the password is right.
  if (Form* prompt = forms::get(QStringLiteral("frmInputWizard"))) prompt->ShowModal();
}

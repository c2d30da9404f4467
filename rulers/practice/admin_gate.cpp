#include "rulers/practice/admin_gate.h"

#include "core/frm_input.h"
#include "core/globals.h"
#include "ui/forms.h"

namespace {

const QString kGateTitle = QStringLiteral(" Tavorin - Administrator Login");

}  // namespace

GateResult AdministratorGate(Form& window, const QString& promptTitle) {
  if (AdminVerified) return GateResult::Passed;
  if (CurrentLogin != QLatin1String("administrator") && CurrentLogin != QLatin1String("Administrator"))
    return GateResult::Passed;

  frmInput& prompt = forms::get<frmInput>();
  prompt.lblCaption.setCaption(QStringLiteral("Please enter the administrator password "));
  if (!promptTitle.isEmpty()) prompt.setCaption(promptTitle);
  prompt.ShowModal();
  if (InputDialogText.isEmpty()) return GateResult::Declined;

  if (CheckAdministratorPassword(InputDialogText, CurrentAccountPassword(), kGateTitle) == PasswordCheck::Accepted) {
    AdminVerified = true;
    return GateResult::Passed;
  }
  window.Show();
  return GateResult::Refused;
}

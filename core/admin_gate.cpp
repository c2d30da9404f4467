#include "core/admin_gate.h"

#include "core/frm_input.h"
#include "core/globals.h"
#include "data/connection.h"
#include "data/recordset.h"
#include "ui/desktop.h"
#include "ui/forms.h"

#include <exception>

namespace {

constexpr int kPasswordColumn = 4;

}  // namespace

std::optional<QString> CurrentRowPassword() {
  try {
    if (!TeacherCornerRecordset) return std::nullopt;
    const data::Value v = TeacherCornerRecordset->Fields(kPasswordColumn);
    if (v.isNull()) return std::nullopt;
    return v.toText();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<QString> AdministratorPassword(QString* why) {
  auto fail = [why](const QString& reason) -> std::optional<QString> {
    if (why) *why = reason;
    return std::nullopt;
  };
  try {
    if (!MainConnection || MainConnection->State() == 0) return fail(QStringLiteral("The database is not open."));
    const data::QueryResult r = MainConnection->Query(
        QStringLiteral("Select Password From TeacherCorner Where System_Login = ?"), {QStringLiteral("administrator")});
    if (r.rows.empty()) return fail(QStringLiteral("The account table holds no administrator account."));
    const data::Value& v = r.rows.front().front();
    if (v.isNull()) return fail(QStringLiteral("The administrator account has no password."));
    return v.toText();
  } catch (const data::Error& e) {
    return fail(e.message());
  } catch (const std::exception& e) {
    return fail(QString::fromLocal8Bit(e.what()));
  }
}

bool PassAdministratorGate(Form& window, const QString& promptTitle) {
  if (AdminVerified) return true;
  if (CurrentLogin != QLatin1String("administrator") && CurrentLogin != QLatin1String("Administrator")) return true;
  frmInput& prompt = forms::get<frmInput>();
  prompt.lblCaption.setCaption(QStringLiteral("Please enter the administrator password "));
  if (!promptTitle.isEmpty()) prompt.setCaption(promptTitle);
  prompt.ShowModal();
  if (InputDialogText.isEmpty()) return false;
  // A password that cannot be read refuses like a wrong one.
  const std::optional<QString> stored = CurrentRowPassword();
  if (stored && InputDialogText == *stored) {
    AdminVerified = true;
    return true;
  }
  desktop::services().messageBox(QStringLiteral("The password entered is incorrect!"), desktop::Buttons::OK,
                                 desktop::Icon::Information, QStringLiteral(" Tavorin - Administrator Login"));
  window.Show();
  return false;
}

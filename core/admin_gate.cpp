#include "core/admin_gate.h"

#include "core/frm_input.h"
#include "core/globals.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/recordset.h"
#include "ui/desktop.h"
#include "ui/forms.h"

#include <exception>

namespace {

constexpr int kPasswordColumn = 4;
const QString kGateTitle = QStringLiteral(" Tavorin - Administrator Login");

// A password read by `read` (which returns nothing when there is no such row),
// with whatever goes wrong on the way as the problem.
template <class Read>
StoredPassword readPassword(Read read, const QString& noRow) {
  try {
    const std::optional<data::Value> v = read();
    if (!v) return {std::nullopt, noRow};
    if (v->isNull()) return {};
    return {v->toText(), QString()};
  } catch (const data::Error& e) {
    return {std::nullopt, e.message()};
  } catch (const std::exception& e) {
    return {std::nullopt, QString::fromLocal8Bit(e.what())};
  }
}

}  // namespace

StoredPassword CurrentAccountPassword() {
  if (!TeacherCornerRecordset || TeacherCornerRecordset->State() == 0)
    return {std::nullopt, QStringLiteral("the account table is not open")};
  data::Recordset& rs = *TeacherCornerRecordset;
  return readPassword(
      [&rs]() -> std::optional<data::Value> {
        if (rs.BOF() || rs.EOF()) return std::nullopt;
        return rs.Fields(kPasswordColumn);
      },
      QStringLiteral("no account row is selected"));
}

StoredPassword AdministratorPassword() {
  if (!MainConnection || MainConnection->State() == 0) return {std::nullopt, QStringLiteral("the database is not open")};
  return readPassword(
      []() -> std::optional<data::Value> {
        const data::QueryResult r =
            MainConnection->Query(QStringLiteral("Select Password From TeacherCorner Where System_Login = ?"),
                                  {QStringLiteral("administrator")});
        if (r.rows.empty()) return std::nullopt;
        return r.rows.front().front();
      },
      QStringLiteral("the account table holds no administrator account"));
}

GateResult AdministratorGate(Form& window, const QString& promptTitle) {
  if (AdminVerified) return GateResult::Passed;
  if (CurrentLogin != QLatin1String("administrator") && CurrentLogin != QLatin1String("Administrator"))
    return GateResult::Passed;

  frmInput& prompt = forms::get<frmInput>();
  prompt.lblCaption.setCaption(QStringLiteral("Please enter the administrator password "));
  if (!promptTitle.isEmpty()) prompt.setCaption(promptTitle);
  prompt.ShowModal();
  if (InputDialogText.isEmpty()) return GateResult::Declined;

  const StoredPassword stored = CurrentAccountPassword();
  if (!stored.problem.isEmpty()) {
    // Not the person's mistake: say what is wrong, and still let nobody in.
    desktop::services().messageBox(
        QStringLiteral("The administrator password could not be read from the database (%1), so the password "
                       "cannot be checked. Ask the person who looks after the Tavorin database to check it. ")
            .arg(stored.problem),
        desktop::Buttons::OK, desktop::Icon::Exclamation, kGateTitle);
    window.Show();
    return GateResult::Refused;
  }
  if (stored.value && InputDialogText == *stored.value) {
    AdminVerified = true;
    return GateResult::Passed;
  }
  desktop::services().messageBox(QStringLiteral("The password entered is incorrect!"), desktop::Buttons::OK,
                                 desktop::Icon::Information, kGateTitle);
  window.Show();
  return GateResult::Refused;
}

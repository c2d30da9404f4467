#include "core/admin_password.h"

#include "core/database_messages.h"

#include "core/globals.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/recordset.h"
#include "ui/desktop.h"

#include <exception>

PasswordCheck WizardPromptCheck = PasswordCheck::Wrong;

namespace {

StoredPassword unreadable(const QString& problem) { return StoredPassword{std::nullopt, problem}; }

StoredPassword fromValue(const data::Value& v) {
  if (v.isNull()) return StoredPassword{};
  return StoredPassword{v.toText(), QString()};
}

// In plain words: the statement and the file stay on the standard error stream.
StoredPassword unreadable(const std::exception& e) {
  StoredPassword r = unreadable(messages::PlainReason(e));
  r.busy = messages::IsBusy(e);
  return r;
}

}  // namespace

StoredPassword CurrentAccountPassword() {
  if (!TeacherCornerRecordset || TeacherCornerRecordset->State() == 0)
    return unreadable(QStringLiteral("the account table is not open"));
  try {
    data::Recordset& rs = *TeacherCornerRecordset;
    if (rs.BOF() || rs.EOF()) return unreadable(QStringLiteral("no account row is selected"));
    const std::shared_ptr<data::Connection> c = rs.ActiveConnection();
    if (!c || c->State() == 0) return unreadable(QStringLiteral("the database is not open"));
    const data::QueryResult r =
        c->Query(QStringLiteral("Select Password From TeacherCorner Where ID = ?"), {rs.Bookmark()});
    if (r.rows.empty()) return unreadable(QStringLiteral("the account no longer exists"));
    return fromValue(r.rows[0][0]);
  } catch (const std::exception& e) {
    return unreadable(e);
  }
}

StoredPassword AdministratorPassword() {
  if (!MainConnection || MainConnection->State() == 0) return unreadable(QStringLiteral("the database is not open"));
  try {
    const data::QueryResult r =
        MainConnection->Query(QStringLiteral("Select Password From TeacherCorner Order By ID Limit 1"));
    if (r.rows.empty() || r.rows[0].empty()) return unreadable(QStringLiteral("the account table is empty"));
    return fromValue(r.rows[0][0]);
  } catch (const std::exception& e) {
    return unreadable(e);
  }
}

QString PasswordUnreadableText(const StoredPassword& stored) {
  if (stored.busy)
    return QStringLiteral("The administrator password could not be read: the database is busy, another computer is "
                          "writing to it. Try again in a moment. ");
  return QStringLiteral("The administrator password could not be read from the database (%1), so the password "
                        "cannot be checked. Ask the person who looks after the Tavorin database to check it. ")
      .arg(stored.problem);
}

PasswordCheck CheckAdministratorPassword(const QString& typed, const StoredPassword& stored, const QString& title) {
  if (!stored.problem.isEmpty()) {
    // Not the person's mistake: say what is wrong, and still let nobody in.
    desktop::services().messageBox(PasswordUnreadableText(stored), desktop::Buttons::OK, desktop::Icon::Exclamation,
                                   title);
    return PasswordCheck::Unreadable;
  }
  if (!stored.value || typed != *stored.value) {
    desktop::services().messageBox(QStringLiteral("The password entered is incorrect!"), desktop::Buttons::OK,
                                   desktop::Icon::Information, title);
    return PasswordCheck::Wrong;
  }
  return PasswordCheck::Accepted;
}

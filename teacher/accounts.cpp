#include "teacher/accounts.h"

#include "core/globals.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/recordset.h"

namespace teacher {

QString StudentPasswordRefusedText() {
  return QStringLiteral("\"Pellwin\" is the password every new student account gets, so it cannot be the "
                        "administrator password: nobody could enter the Teacher Corner with it. Choose another "
                        "password! ");
}

QString UntypablePasswordRefusedText(const QString& problem) {
  return QStringLiteral("The password holds %1, which does not show on screen and cannot be typed at the password "
                        "prompt, so nobody could log in with it. Type the password again! ")
      .arg(problem);
}

QString LoginCharacterRefusedText(const QString& problem) {
  return QStringLiteral("The System Login holds %1, which does not show on screen or on paper, so the login could "
                        "be taken for another one. Type the login again with visible characters only! ")
      .arg(problem);
}

bool IsTrue(const data::Value& v) {
  if (v.isNull()) return false;
  try {
    return v.toBool();
  } catch (const data::Error&) {
    return false;
  }
}

void StandOnCurrentLogin() {
  if (!TeacherCornerRecordset || TeacherCornerRecordset->State() == 0) return;
  data::Recordset& rs = *TeacherCornerRecordset;
  DropPendingEdit(rs);
  if (rs.FieldIndex(QStringLiteral("System_Login")) < 0) return;  // not the account table's full query
  // The delete window leaves one account's row in place of all of them: every
  // account comes back, or no other student could log in afterwards.
  if (rs.Source() != QLatin1String(kAccountsQuery) && rs.ActiveConnection())
    rs.Open(QString::fromLatin1(kAccountsQuery), rs.ActiveConnection());
  if (MoveToCurrentAccount(rs)) return;
  rs.MoveFirst();
  CurrentLogin = QString::fromLatin1(kAdministrator);
}

ShownRow::ShownRow(const data::Value& id, const std::vector<data::Value>& row, std::initializer_list<int> columns)
    : id_(id) {
  for (int c : columns)
    values_.emplace_back(c, c >= 0 && c < static_cast<int>(row.size()) ? row[c] : data::Value());
}

ShownRow ShownRow::Of(const data::Recordset& rs, std::initializer_list<int> columns) {
  std::vector<data::Value> row(rs.FieldCount());
  for (int c : columns) row.at(c) = rs.OriginalValue(c);
  return ShownRow(rs.OriginalValue(QStringLiteral("ID")), row, columns);
}

const data::Value& ShownRow::value(int column) const {
  static const data::Value kNotKept;
  for (const auto& [c, v] : values_)
    if (c == column) return v;
  return kNotKept;
}

ShownRow::Since ShownRow::SinceShown(data::Connection& conn, std::vector<data::Value>* now) const {
  data::QueryResult r =
      id_.isNull() ? conn.Query(QStringLiteral("Select * From TeacherCorner Order By ID Limit 1"))
                   : conn.Query(QStringLiteral("Select * From TeacherCorner Where ID = ?"), {id_});
  if (now) now->clear();
  if (r.rows.empty()) return Since::Deleted;
  const std::vector<data::Value>& row = r.rows.front();
  Since since = Since::Unchanged;
  for (const auto& [c, v] : values_)
    if (c >= static_cast<int>(row.size()) || !(row[c] == v)) since = Since::Changed;
  if (now) *now = std::move(r.rows.front());
  return since;
}

QString ChangedOnAnotherComputerText(const QString& subject, const QString& outcome) {
  return subject + QStringLiteral(" was changed on another computer; it is shown as it is now.") +
         (outcome.isEmpty() ? QString() : QLatin1Char(' ') + outcome);
}

QString DeletedOnAnotherComputerText(const QString& outcome) {
  return QStringLiteral("This account was deleted on another computer; the accounts are shown as they are now.") +
         (outcome.isEmpty() ? QString() : QLatin1Char(' ') + outcome);
}

QString OnAnotherComputerText(ShownRow::Since since, const QString& changedOutcome, const QString& deletedOutcome) {
  return since == ShownRow::Since::Deleted ? DeletedOnAnotherComputerText(deletedOutcome)
                                           : ChangedOnAnotherComputerText(QStringLiteral("This account"), changedOutcome);
}

data::Value FirstAccountValue(int column) {
  if (!MainConnection || MainConnection->State() == 0)
    throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
  const data::QueryResult r =
      MainConnection->Query(QStringLiteral("Select * From TeacherCorner Order By ID Limit 1"));
  if (r.rows.empty()) return data::Value();
  if (column < 0 || column >= static_cast<int>(r.rows.front().size()))
    throw data::Error(data::ErrorKind::NoSuchField, QStringLiteral("The account table has no column %1.").arg(column));
  return r.rows.front()[column];
}

}  // namespace teacher

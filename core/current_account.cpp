#include "core/current_account.h"

#include "core/globals.h"
#include "data/error.h"
#include "data/logins.h"
#include "data/recordset.h"

#include <exception>

namespace {

constexpr int kLoginColumn = 3;

}  // namespace

data::Recordset& SharedAccounts() {
  if (!TeacherCornerRecordset || TeacherCornerRecordset->State() == 0)
    throw data::Error(data::ErrorKind::Closed, QStringLiteral("The student accounts are not open."));
  return *TeacherCornerRecordset;
}

void DropPendingEdit(data::Recordset& rs) {
  if (rs.State() != 0 && rs.editMode() != data::EditMode::None) rs.CancelUpdate();
}

void MakeLoginCurrent(const QString& login, const data::Value& id) {
  CurrentLogin = login;
  LoginAccountLogin = login;
  LoginAccountId = 0;
  try {
    if (!id.isNull()) LoginAccountId = id.toInt64();
  } catch (const std::exception&) {
  }
}

data::Value CurrentAccountId() {
  if (LoginAccountId <= 0 || LoginAccountLogin != CurrentLogin) return {};
  return data::Value(LoginAccountId);
}

std::optional<std::vector<data::Value>> CurrentAccountNow(data::Connection& connection) {
  const data::Value id = CurrentAccountId();
  data::QueryResult r;
  if (!id.isNull()) {
    r = connection.Query(QStringLiteral("Select * From TeacherCorner Where ID = ?"), {id});
  } else {
    // The login as given (the table ignores the case of A to Z), else in the
    // form logins are stored in: a login label shows "Élodie" for "élodie".
    const QString byLogin = QStringLiteral("Select * From TeacherCorner Where System_Login = ? Order By ID Limit 1");
    r = connection.Query(byLogin, {CurrentLogin});
    if (const QString stored = data::LoginAsStored(CurrentLogin); r.rows.empty() && stored != CurrentLogin)
      r = connection.Query(byLogin, {stored});
  }
  if (r.rows.empty()) return std::nullopt;
  const std::vector<data::Value>& row = r.rows.front();
  if (static_cast<int>(row.size()) <= kLoginColumn || row[kLoginColumn].isNull()) return std::nullopt;
  // The row of the ID holds another login now: the account was renamed.
  if (!id.isNull() && !data::SameStoredLogin(row[kLoginColumn].toText(), CurrentLogin)) return std::nullopt;
  return row;
}

bool CurrentAccountSet(int column) {
  try {
    if (!MainConnection || MainConnection->State() == 0) return false;
    const std::optional<std::vector<data::Value>> row = CurrentAccountNow(*MainConnection);
    if (!row || column < 0 || column >= static_cast<int>(row->size()) || row->at(column).isNull()) return false;
    return row->at(column).toBool();
  } catch (const std::exception&) {
    return false;
  }
}

QString LoginGoneText(const QString& login, const QString& outcome) {
  // Said the same way whether the login went (renamed, deleted) or now
  // belongs to another account (a swap): either way it is no longer hers.
  return QStringLiteral("Your account was changed on another computer: the login \"%1\" is no longer yours (it was "
                        "renamed, deleted or given to another account). %2 Log in again with your login as it is "
                        "now.")
      .arg(login, outcome);
}

bool MoveToCurrentAccount(data::Recordset& rs) {
  if (const data::Value id = CurrentAccountId(); !id.isNull()) {
    try {
      rs.setBookmark(id);
      return true;
    } catch (const data::Error& e) {
      if (e.kind() != data::ErrorKind::NoCurrentRow) throw;
    }
  }
  if (CurrentLogin.isEmpty()) return false;
  rs.MoveFirst();
  return rs.FindExact(QStringLiteral("System_Login"), CurrentLogin) && !rs.EOF();
}

bool StandOnLoginAsStoredNow(data::Recordset& rs, const QString& typed) {
  DropPendingEdit(rs);
  const std::shared_ptr<data::Connection> connection = rs.ActiveConnection();
  if (!connection || connection->State() == 0)
    throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
  // Only the logins are read to find the account, and only its row after
  // (added to the recordset when this copy has not read it yet).
  const std::optional<data::StoredLogin> account = data::FindStoredLogin(*connection, typed);
  if (!account) {
    if (rs.RecordCount() > 0) rs.MoveFirst();
    return false;
  }
  rs.MoveToStoredRow(account->id);
  return true;
}

void ReadAccountsAgain(data::Recordset& rs) {
  DropPendingEdit(rs);
  if (rs.Source() == QLatin1String(kAllAccountsQuery) || !rs.ActiveConnection()) {
    rs.Requery();
    return;
  }
  rs.Open(QString::fromLatin1(kAllAccountsQuery), rs.ActiveConnection());
}

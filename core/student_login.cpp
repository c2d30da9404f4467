#include "core/student_login.h"

#include "core/globals.h"
#include "data/error.h"
#include "data/recordset.h"
#include "ui/desktop.h"

namespace {

constexpr int kFirstNameColumn = 1;
constexpr int kLastNameColumn = 2;

// The account row the recordset stands on becomes the current student.
void takeRow(data::Recordset& accounts) {
  const data::Value& first = accounts.Fields(kFirstNameColumn);
  const data::Value& last = accounts.Fields(kLastNameColumn);
  CurrentLogin = accounts.Fields(QStringLiteral("System_Login")).toText();
  StudentFirstName = first.isNull() ? QStringLiteral("administrator") : first.toText();
  StudentLastName = last.isNull() ? QString() : last.toText();
}

bool find(const QString& login) {
  if (!TeacherCornerRecordset) return false;
  try {
    data::Recordset& accounts = *TeacherCornerRecordset;
    accounts.MoveFirst();
    if (!accounts.FindExact(QStringLiteral("System_Login"), login, true) || accounts.EOF() || accounts.BOF()) {
      accounts.MoveFirst();
      return false;
    }
    takeRow(accounts);
    return true;
  } catch (const data::Error&) {
    return false;
  }
}

}  // namespace

bool StudentLogin() {
  QString login = desktop::services().inputBox(QStringLiteral("Enter Student Login!"),
                                               QStringLiteral(" Tavorin - Student Login"), QString());
  if (login.isEmpty()) login = QStringLiteral("administrator");
  login = login.toLower();
  if (find(login)) return true;
  desktop::services().messageBox(QStringLiteral("That student login could not be found!, try again "),
                                 desktop::Buttons::OK, desktop::Icon::Question, QString());
  CurrentLogin = QStringLiteral("administrator");
  return false;
}

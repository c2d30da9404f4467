#include "core/account_names.h"

AccountNames NamesAsStored(const data::Value& first, const data::Value& last) {
  return {first.isNull() ? QStringLiteral("administrator") : first.toText(), last.isNull() ? QString() : last.toText()};
}

std::optional<AccountNames> ReadAccountNames(data::Connection& connection, const QString& login) {
  const data::QueryResult names = connection.Query(
      QStringLiteral("Select First_Name, Last_Name From TeacherCorner Where System_Login = ? Order By ID"), {login});
  if (names.rows.empty()) return std::nullopt;
  return NamesAsStored(names.rows.front().at(0), names.rows.front().at(1));
}

#pragma once
// The names an answer carries and a report shows: those of a login's account.
#include "data/connection.h"
#include "data/value.h"

#include <QString>

#include <optional>

struct AccountNames {
  QString first;
  QString last;
};

// As stored: a Null first name (the administrator's row has none) reads
// "administrator", a Null last name "".
AccountNames NamesAsStored(const data::Value& first, const data::Value& last);

// The names of `login`'s account (letter case aside, as logins compare);
// nullopt when no account holds that login.
std::optional<AccountNames> ReadAccountNames(data::Connection& connection, const QString& login);

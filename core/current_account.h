#pragma once
// The account of the current login, as stored now. Another computer sharing
// the database may add, rename or delete accounts at any time, so what a
// student's action records or decides on is read from the account table when
// it happens, not from a copy taken earlier: by the account's ID where the
// login was made current from an account row, and an account that no longer
// holds that login is no longer the student's.
//
//   MakeLoginCurrent(rs.Fields(3).toText(), rs.Fields(0));   // the row found
//   ...
//   if (const auto row = CurrentAccountNow(*MainConnection)) { /* (*row)[13] ... */ }
//   else { /* renamed or deleted elsewhere: LoginGoneText(...) */ }
#include "data/connection.h"
#include "data/value.h"

#include <QString>

#include <optional>
#include <vector>

namespace data {
class Recordset;
}

// Every account, in ID order: the query of the shared account recordset.
inline constexpr char kAllAccountsQuery[] = "Select * From TeacherCorner";

// The shared account recordset when it is open; throws data::Error otherwise.
data::Recordset& SharedAccounts();

// Drops an edit or a new row left pending on `rs` (an account the Teacher
// Corner began to add or change): it is never saved by a move.
void DropPendingEdit(data::Recordset& rs);

// CurrentLogin := `login`, the login of the account whose ID is `id` (Null
// when the row is not known).
void MakeLoginCurrent(const QString& login, const data::Value& id);

// The ID of CurrentLogin's account as it was made current; Null when
// CurrentLogin was set some other way (or changed since).
data::Value CurrentAccountId();

// CurrentLogin's account row as stored now, every column by position: the row
// of its ID while that row still holds the login (letter case aside); without
// a known ID, the first row that holds the login. Nothing when no such row is
// stored: the account was renamed or deleted since. Throws data::Error when
// the table cannot be read (a busy database, say).
std::optional<std::vector<data::Value>> CurrentAccountNow(data::Connection& connection);

// A yes/no column of CurrentLogin's account as stored now, through
// MainConnection: true only for a stored True; false as well when there is no
// such account or it cannot be read.
bool CurrentAccountSet(int column);

// What a student reads when her account was changed on another computer so
// that `login` is no longer hers (renamed, deleted, or the login given to
// another account); `outcome` says what did not happen ("This answer was not
// recorded.").
QString LoginGoneText(const QString& login, const QString& outcome);

// Makes CurrentLogin's account current in `rs` (the shared account recordset,
// as last read): the row of the ID the login was taken from, else the first
// row that holds the login (letter case aside). False when it holds neither
// (the caller puts `rs` where it wants it then).
bool MoveToCurrentAccount(data::Recordset& rs);

// Puts `rs` (the shared account recordset) on the row of the account that
// holds `typed` as a login in the account table as stored now (the choice
// data::FindStoredLogin makes), that row read again, or added to `rs` when it
// does not hold the account yet (one added on another computer). A pending
// edit is dropped. False, with `rs` on its first row,
// when no account holds the login. Throws data::Error when the table cannot
// be read.
bool StandOnLoginAsStoredNow(data::Recordset& rs, const QString& typed);

// `rs` (an open recordset on the account table) read again, every account as
// stored now, the first row current: requeried, or opened on the whole table
// when it shows only some rows. A pending edit is dropped, never saved.
void ReadAccountsAgain(data::Recordset& rs);

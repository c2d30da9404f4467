#pragma once
// Logins compare without case, for every letter, and in compatibility form:
// "Ärger" and "ärger" are one login, so are "STRASSE" and "straße", and so are
// the full-width "ａｄｍｉｎｉｓｔｒａｔｏｒ" and "administrator". The database's own
// rule folds only the letters A to Z, so accounts are created through
// RequireFreeLogin, and the recordset's search for a login compares with
// LoginKey.
#include "data/connection.h"
#include "data/value.h"

#include <QString>

#include <optional>

namespace data {

// Full case folding (one letter may fold to two: ß to ss, İ to i and a combining
// dot), in canonical composition, so that texts equal without case fold alike.
QString FoldCase(const QString& text);

// The form two logins are compared in: compatibility form with case folded
// (NFKC with full case folding), and without the characters nothing draws
// (default-ignorable code points). "ＡＬＥＥ", "Alee" and "alee" give "alee";
// "ﬁsh" gives "fish".
QString LoginKey(const QString& login);
bool SameLogin(const QString& a, const QString& b);
// Whether two logins as stored name one account (the administrator's row, the
// account a report shows): equal, or equal without case. Accounts stored before
// compatibility forms counted may hold a full-width or other look-alike of
// another login; such an account is still an account of its own.
bool SameStoredLogin(const QString& a, const QString& b);

// A login in the form it is stored in: lower case, canonical composition (a
// letter typed decomposed is stored as the one precomposed character).
QString LoginAsStored(const QString& typed);

// Why a login cannot be told apart from another one on screen or on paper: it
// holds a control character, a line or paragraph break, a bidirectional or
// other invisible format mark, a default-ignorable code point (assigned or
// not), a blank other than the plain space (a no-break, wide or braille blank),
// or half of a broken character: the problem in a few words ("a control
// character"), empty when every character shows.
QString LoginCharacterProblem(const QString& login);
// The same rule for a password: a character a person cannot see is one they
// cannot type at a password prompt either. (A visible character an input
// method types, an emoji among them, is no problem; the invisible joiner or
// variation selector an emoji sequence may hold is.)
inline QString PasswordCharacterProblem(const QString& password) { return LoginCharacterProblem(password); }

// True for a character that shows nothing where it stands: any blank (the plain
// space too), a control character, a format mark, a line break, a
// default-ignorable code point.
bool ShowsNothing(char32_t c);

// The stored login of another account that equals `login` as logins compare
// (SameLogin); nothing when the login is free. `exceptId` is the ID of the
// account being renamed (Null for a new account). Throws data::Error when the
// account table cannot be read.
std::optional<QString> ExistingLogin(Connection& connection, const QString& login, const Value& exceptId = Value());

// The account that holds `login` as logins compare, as the account table
// stores it now, chosen as Recordset::FindExact chooses: in ID order, the
// first that holds the text exactly as given, else the first equal to it as
// logins compare (SameLogin). Its ID and its login as stored; nothing when no
// account holds it. Throws data::Error when the table cannot be read.
struct StoredLogin {
  Value id;
  QString login;
};
std::optional<StoredLogin> FindStoredLogin(Connection& connection, const QString& login);

// The same as a refusal: throws data::Error of kind UniqueViolation, naming the
// account that has the login, when ExistingLogin finds one.
void RequireFreeLogin(Connection& connection, const QString& login, const Value& exceptId = Value());

}  // namespace data

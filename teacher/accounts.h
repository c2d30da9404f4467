#pragma once
// What the Teacher Corner's windows share about the account table and the
// shared account recordset: column positions, the fixed passwords, and the
// rule that the shared recordset stands on the current login's row whenever
// no Teacher Corner edit is in progress.
#include "core/admin_password.h"
#include "core/current_account.h"
#include "data/value.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace data {
class Connection;
class Recordset;
}  // namespace data

namespace teacher {

// Columns of TeacherCorner by position.
enum AccountColumn {
  kFirstName = 1,
  kLastName = 2,
  kSystemLogin = 3,
  kPassword = 4,
  kConfirmPassword = 5,
  kTestNumber = 6,
  kCorrect = 7,
  kWrong = 8,
  kGrade = 9,
  kHidePasswordNotice = 12,
  kDisableNextButton = 13,
  kLevel4Fractions = 14,
  kLevel4Decimals = 15,
  kLevel4Both = 16,
  kTestSettingsForAll = 26,
  kPercentage = 28,
};

// The columns of an account row the Teacher Corner shows or writes, which a
// save, a delete, a reset or a report compares with the row as stored now.
// Not the counters, the grade and the percentage: answers and grading write
// them all the time (on other computers too) and the Teacher Corner never
// writes them, so comparing them would refuse every action on an account
// whose student is answering.
inline constexpr std::initializer_list<int> kShownAccountColumns = {
    kFirstName,        kLastName,        kSystemLogin,    kPassword,   kConfirmPassword, kTestNumber,
    kDisableNextButton, kLevel4Fractions, kLevel4Decimals, kLevel4Both, kTestSettingsForAll};

inline constexpr char kAdministrator[] = "administrator";
// The administrator password of a new database, which the notice quotes.
inline constexpr const char* kDefaultAdminPassword = kDefaultAdministratorPassword;
// The password every new student account gets; never a way into the Teacher Corner.
inline constexpr char kDefaultStudentPassword[] = "Pellwin";
inline constexpr const char* kAccountsQuery = kAllAccountsQuery;

// Why "Pellwin" is refused as the administrator password.
QString StudentPasswordRefusedText();
// Why a password holding a character nobody can see or type at the password
// prompt (a line break, a tab, a zero-width space, a soft hyphen...) is
// refused; `problem` as data::PasswordCharacterProblem gives it.
QString UntypablePasswordRefusedText(const QString& problem);
// Why a login with a character that does not show is refused; `problem` as
// data::LoginCharacterProblem gives it.
QString LoginCharacterRefusedText(const QString& problem);

// A yes/no value as the windows test it: True only for a stored True; Null,
// False and anything unreadable are False.
bool IsTrue(const data::Value& v);

// The shared recordset when it is open, and a pending edit dropped (core/current_account.h).
using ::DropPendingEdit;
using ::SharedAccounts;

// Puts the shared recordset on CurrentLogin's row: the row of the account it
// was taken from (CurrentAccountId), else the row that holds it (letter case
// aside); on the first row, with CurrentLogin "administrator", when none does. A pending
// edit is dropped first. Does nothing when there is no open shared recordset.
void StandOnCurrentLogin();

// A save writes over nothing it did not see. ShownRow keeps the columns of one
// account row as a window showed them (read when the row was shown); before
// the save writes that row, inside the save's transaction, SinceShown reads
// the row by its ID as stored now. Changed or Deleted: another computer wrote
// since, and the save writes nothing.
//
//   ShownRow shown = ShownRow::Of(rs, {kFirstName, kSystemLogin});
//   ...
//   data::Transaction t(conn);
//   if (shown.SinceShown(conn) != ShownRow::Since::Unchanged) { /* refuse, show the row as stored now */ }
class ShownRow {
 public:
  enum class Since { Unchanged, Changed, Deleted };

  ShownRow() = default;
  // `columns` of `row` (a whole account row, columns by position), the row
  // whose ID is `id`. A Null `id` stands for the first account row, whichever
  // it is: what a window shows in place of a row it could not read.
  ShownRow(const data::Value& id, const std::vector<data::Value>& row, std::initializer_list<int> columns);
  // The same for the current row of `rs` as last read (an unsaved edit aside).
  static ShownRow Of(const data::Recordset& rs, std::initializer_list<int> columns);

  bool isEmpty() const { return values_.empty(); }
  const data::Value& id() const { return id_; }
  // What was shown in `column`; Null for a column not kept.
  const data::Value& value(int column) const;
  // `now` is what was shown in `column`, exactly (letter case counts).
  bool shows(int column, const data::Value& now) const { return value(column) == now; }

  // The row as stored now against the row as shown; `now` (when given)
  // receives the row as stored now, every column by position (nothing when it
  // was deleted). Throws data::Error when the table cannot be read (a busy
  // database, say).
  Since SinceShown(data::Connection& conn, std::vector<data::Value>* now = nullptr) const;

 private:
  data::Value id_;
  std::vector<std::pair<int, data::Value>> values_;
};

// What the teacher reads when a save is refused because another computer
// changed the row since it was shown ("This account", "The grade scale"...);
// `outcome` says what follows for the teacher (a delete: "Nothing was deleted.").
QString ChangedOnAnotherComputerText(const QString& subject = QStringLiteral("This account"),
                                     const QString& outcome = QStringLiteral("Type your change again."));
// The same when another computer deleted the account.
QString DeletedOnAnotherComputerText(const QString& outcome = QStringLiteral("Add it again if it is still needed."));
// The one of the two that `since` calls for (Changed or Deleted).
QString OnAnotherComputerText(ShownRow::Since since, const QString& changedOutcome, const QString& deletedOutcome);

// A column of the first account row (the administrator row), read from the
// table without moving the shared recordset. Throws data::Error when the table
// cannot be read; Null when it has no rows.
data::Value FirstAccountValue(int column);

}  // namespace teacher

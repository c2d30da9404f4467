#pragma once
// The administrator gate: every Test button of the instrument windows and the
// window menu's Print Student Report item ask through it. A student passes at once;
// the administrator passes once the password was given (AdminVerified) and
// otherwise is asked for it with the prompt frmInput.
#include <QString>

#include <optional>

class Form;

enum class GateResult {
  Passed,    // go on: a student, a verified administrator or the right password
  Declined,  // the prompt came back empty (Cancel, or OK on an empty box); nothing was shown
  Refused,   // a wrong password, or one that could not be read; the person was told which
};

// The Password column of the current account row (TeacherCornerRecordset).
// A Null password is readable and matches nothing; `problem` says why the
// password could not be read at all (no account table open, no current row, a
// database error) and is empty when it could.
struct StoredPassword {
  std::optional<QString> value;
  QString problem;
};
StoredPassword CurrentAccountPassword();

// The administrator's own Password, read by the login "administrator" through
// MainConnection wherever the shared recordset stands (the add-student
// wizard's prompt compares with it); `problem` as above, also when the table
// holds no administrator account.
StoredPassword AdministratorPassword();

// Asks for the administrator password when it is needed. `promptTitle`, when
// not empty, becomes the prompt's title; otherwise the prompt keeps its own.
// On a refusal the message names the reason ("The password entered is
// incorrect!", or the database problem that kept the password from being read;
// both refuse) and `window` is shown again.
GateResult AdministratorGate(Form& window, const QString& promptTitle = QString());

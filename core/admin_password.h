#pragma once
// Reading the administrator password for a password gate. A gate tells "the
// password could not be read" (the database's problem, named) apart from "the
// password is wrong", and refuses in both cases.
//
//   forms::get<frmInput>().ShowModal();
//   if (InputDialogText.isEmpty()) return;  // no password given
//   if (CheckAdministratorPassword(InputDialogText, CurrentAccountPassword(), title) !=
//       PasswordCheck::Accepted) return;    // the person was told why
#include <QString>

#include <optional>

// The administrator password of a new installation, which the Teacher
// Corner's notice quotes: knowing it proves nothing.
inline constexpr char kDefaultAdministratorPassword[] = "tarsk";

// A stored Password. `problem` says why it could not be read at all (no
// account table open, no current row, a database error) and is empty when it
// could; a Null password is readable, has no value and matches nothing.
struct StoredPassword {
  std::optional<QString> value;
  QString problem;
  bool busy = false;  // the problem is another computer writing: try again
};

// The Password of the shared account recordset's current row (the row the
// Test buttons and the Print Student Report item compare with), read from the
// table as it is stored now: another computer may have changed it since the
// recordset was read.
StoredPassword CurrentAccountPassword();
// The Password of the first account row, the administrator's, read through
// MainConnection (for gates that do not depend on the current row).
StoredPassword AdministratorPassword();

enum class PasswordCheck { Accepted, Wrong, Unreadable };

// Compares the typed text with the stored password exactly (letter case
// counts). A mismatch shows "The password entered is incorrect!", a password
// that could not be read shows PasswordUnreadableText; both under `title`.
PasswordCheck CheckAdministratorPassword(const QString& typed, const StoredPassword& stored, const QString& title);

// "The administrator password could not be read from the database (<problem>), ..."
QString PasswordUnreadableText(const StoredPassword& stored);

// How the add-student wizard's prompt judged the text given at its last OK:
// Accepted (it opened the wizard's first page), Wrong (it said nothing), or
// Unreadable (it told the person why, and opened nothing). The menu item that
// showed the prompt goes on from this, without reading the password again.
extern PasswordCheck WizardPromptCheck;

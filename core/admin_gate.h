#pragma once
// The administrator password as the program's gates read it, and the gate
// that the Test buttons and File > Print Student Report pass through while
// the administrator is logged in.
#include <QString>

#include <optional>

class Form;

// The Password of the shared account recordset's current row; nothing when it
// cannot be read (no recordset, no current row) or holds no value.
std::optional<QString> CurrentRowPassword();

// The administrator's Password, read by the login "administrator" through
// MainConnection, wherever the shared recordset stands; nothing when it cannot
// be read (closed database, no administrator row, no value), with the reason
// in `why`.
std::optional<QString> AdministratorPassword(QString* why = nullptr);

// The gate: open when AdminVerified is set or CurrentLogin is a student (any
// login but "administrator" and "Administrator"). Otherwise it asks for the
// password with frmInput ("Please enter the administrator password ", under
// `promptTitle` when one is given) and compares it exactly with the current
// row's Password: a match sets AdminVerified and opens; an empty answer or
// Cancel stays shut without a word; a wrong password, or one that cannot be
// read, says "The password entered is incorrect!" and shows `window` again.
bool PassAdministratorGate(Form& window, const QString& promptTitle = QString());

#pragma once
// The System module: the program's start (Main) and end (ExitProgram), the
// registry procedures, the database choice, and the small public procedures
// other windows call (ShowStudentReport, LoadTestTimeLimit, PaintGradient).
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class QWidget;
namespace data {
class Connection;
}

// ---- Registry ---------------------------------------------------------------
// HKEY_LOCAL_MACHINE as RegWriteString receives it (a floating-point number)
// and as RegReadString receives it (a 32-bit key handle).
inline constexpr double kRegWriteLocalMachine = -2147483646.0;
inline constexpr long kRegReadLocalMachine = static_cast<long>(0x80000002u);
inline constexpr char kRegistryKeyPath[] = "Software\\Tavorin";
inline constexpr char kConnectionStringValue[] = "Connection String";

// Creates the key when needed and stores `value` as text. False when the store
// could not be written; the value stored before is then left as it was.
bool RegWriteString(double root, const QString& keyPath, const QString& valueName, const QString& value);
// The stored text; 2047 blanks when the key or value is missing or unreadable.
QString RegReadString(long root, const QString& keyPath, const QString& valueName);

// The one setting, "Connection String" under HKEY_LOCAL_MACHINE "Software\Tavorin",
// read and written through the two procedures above with their argument
// globals filled (RegReadRoot.. for a read, RegRoot.. for a write).
QString ReadConnectionSetting();
bool WriteConnectionSetting(const QString& value);

// ---- Connection strings -----------------------------------------------------
// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;Persist Security Info=False":
// the form in which a database is named in the registry (no password).
QString StoredFormConnectionString(const QString& databasePath);
// The clause appended in memory only: ";Jet OLEDB:Database Password=...".
QString DatabasePasswordClause();

// Why the open database cannot serve as a Tavorin database (no account or
// answer table, an account table of another layout, a first account that is
// not the administrator's, an account table that cannot be read to its end);
// empty when it can. Start-up accepts an account table without rows (it then
// writes no grade scale); choosing a new database does not.
QString CheckTavorinDatabase(data::Connection& connection, bool emptyAccountTableAccepted = false);

// ---- Start and end ----------------------------------------------------------
// Start-up: the globals' start values, the splash loaded with the user's name,
// the registry value on the first start after installation, the database
// choice, the shared account recordset, the default grade scale, and the
// splash shown with its timer running. Returns false when the program cannot
// run (no sound database opens): the person was told, every window is gone and the
// caller must not enter the event loop.
bool Main();
// Shut-down: drops the shared recordsets, closes MainConnection and unloads
// every window; the program ends when none is left. Runs once: a call made
// while it runs, or after it ran, does nothing.
void ExitProgram();

// ---- Procedures other windows call -------------------------------------------
// Sets StudentFirstName / StudentLastName from CurrentLogin's account as
// stored now (the current account row when it is not stored), CurrentLogin :=
// login (exactly as passed), and shows frmReports modally. When View finds
// the student's account changed on another computer meanwhile, the dialog
// closes and `accountChanged` takes the student back to Student Login
// (given what did not happen, "No report was made."); without it the dialog
// says so itself and stays.
// Throws data::Error when the current row cannot be read (nothing shown then).
void ShowStudentReport(const QString& login, std::function<void(const QString& outcome)> accountChanged = {});
// The accountChanged of the ShowStudentReport whose dialog is up; empty when
// the dialog was opened another way (the Teacher Corner's).
const std::function<void(const QString& outcome)>& StudentReportAccountChanged();
// The report window (StudentReport) carries the login whose answers it shows
// in this property, and in kReportFromTeacherCornerProperty whether the
// Teacher Corner opened it.
inline constexpr char kReportLoginProperty[] = "reportLogin";
inline constexpr char kReportFromTeacherCornerProperty[] = "reportFromTeacherCorner";
// Closes the report window when it shows the answers of an account other than
// `login` (letter case aside): a student who logs in never finds another
// student's report open.
void CloseReportsOfOtherAccounts(const QString& login);
// TestTimeLimitMinutes from Test_Number of the administrator row as stored
// now; an unusable value (not a number, out of range, below 1) is replaced by
// 15 in memory and, unless another computer has written the row since, in the
// row. Throws data::Error when the row cannot be read (the limit in memory
// stays as it was); a repaired value that cannot be saved is only reported on
// the standard error stream.
void LoadTestTimeLimit();

// ---- Gradient ---------------------------------------------------------------
struct GradientBand {
  QRect twips;  // left, top, width, height in the target's twips
  int red, green, blue;
};
// The 40 bands PaintGradient draws on a target of the given size in twips.
std::vector<GradientBand> GradientBands(double widthTwips, double heightTwips, int red, int green, int blue);
// Paints the 40 bands over `target` (its outer size) with `painter`.
void PaintGradient(QWidget& target, QPainter& painter, int red, int green, int blue);

#pragma once
// The program's block of public globals, shared by every window. Each group
// names the part of the program that owns it (writes it first and resets it);
// the others read and write the same variables directly.
#include <QString>

#include <array>
#include <memory>

namespace data {
class Connection;
class Recordset;
}  // namespace data

// ---- Start-up, database and settings (core) --------------------------------
extern QString CurrentLogin;           // "administrator" at start
extern bool StudentBodyChanged;
extern bool AddingRecord;
extern QString InstallDrive;           // "C:\"
extern QString LocalDatabasePath;      // InstallDrive & "Program Files\Tavorin\Data\Tavorin.mdb"
extern QString NewConnectionString;    // stored form, without the password clause
extern QString StoredConnectionString; // registry value & password clause
extern QString LocalConnectionString;  // local file & password clause
extern QString InputDialogText;        // result of the password prompts
extern int TestTimeLimitMinutes;       // LoadTestTimeLimit

// Registry call arguments, filled by callers just before each call.
extern double RegRoot;
extern QString RegKeyPath;
extern QString RegValueName;
extern long RegReadRoot;
extern QString RegReadKeyPath;
extern QString RegReadValueName;

extern std::shared_ptr<data::Connection> ProbeConnection;
extern std::shared_ptr<data::Connection> MainConnection;
extern std::shared_ptr<data::Recordset> TeacherCornerRecordset;  // current row = current account
extern std::shared_ptr<data::Recordset> AdministratorRecordset;

// ---- Practice state (inch ruler practice) ----------------------------------
extern QString CurrentRulerName;
extern QString StudentFirstName;
extern QString StudentLastName;
extern bool TestRunning;
extern int TargetMeasurementIndex;     // -1: no target open
extern QString DrawnMeasurementText;
extern QString TargetMeasurementText;
extern QString AnswerMeasurementText;
extern bool SecondTry;
extern int WrongAnswerStage;
extern bool AdminVerified;

// ---- English test chooser and predefined tests (inch ruler practice) -------
extern bool EnglishTestSettingsForAll;
extern QString TestNumber;             // "100".."107", "" when none
extern int TestQuestionNumber;
extern int TestMinutesElapsed;
extern bool PredefinedTestActive;
extern bool TestChooserAccepted;
extern bool TestChooserCancelled;

// ---- Tallies: one pair per instrument window that asks questions -----------
// Raised only by the window's own answer checks (RecordAnswer, 32-bit, held at
// the limit); back to 0 whenever the window shows "0" in its tally labels
// (RestartTally: activation, "&End", the end of a test's time limit).
enum class TallyWindow {
  EnglishLevel1, EnglishLevel2, EnglishLevel3, EnglishLevel4,
  ThirtySecond, SixtyFourth,
  MetricLevel1, MetricLevel2, MetricLevel3,
  Architect1_8, Architect1_4, Architect1_2, Architect1, Architect3_8,
  Architect3_4, Architect1_1_2, Architect3, Architect3_32, Architect3_16,
  Count
};
struct TallyPair {
  int TallyCorrect = 0;
  int TallyWrong = 0;
};
extern std::array<TallyPair, static_cast<int>(TallyWindow::Count)> Tallies;
inline TallyPair& tally(TallyWindow w) { return Tallies[static_cast<int>(w)]; }

// Every global back to the value it has when the process starts (tests use it
// between cases; Main sets its own start values on top).
void ResetGlobals();

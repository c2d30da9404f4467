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
// The account CurrentLogin was made current from: its ID, and the login it
// was made current as (MakeLoginCurrent, core/current_account.h). The ID
// counts only while CurrentLogin is still that login; 0 when none is known.
extern long long LoginAccountId;
extern QString LoginAccountLogin;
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
// Shared by every instrument window that asks questions; each line says who
// writes the value and what puts it back.

// Ruler name of the instrument window activated last ("English Ruler - Level4"
// for the home window); set by each window on activation, never cleared.
// Stored in the Ruler column of every answer row.
extern QString CurrentRulerName;
// Names stored with an answer: First_Name of the login's account ("administrator"
// when empty), Last_Name ("" when empty). Set by the answer record, the student
// login and the report launcher; never cleared.
extern QString StudentFirstName;
extern QString StudentLastName;
// A practice run or predefined test runs on an English ruler window. True: the
// start of a run or test, RandomThirtySecondFraction; false: program start,
// "&End", "E&xit", closing a window, the loads of the English windows, the
// activation of the fine-rule windows, the end of a test's time limit.
extern bool TestRunning;
// Index of the target graduation in the window's line array (from 0 on the
// English and metric windows, from 1 on the fine rules); -1: no target open.
// Written by the target generators and the test loader; -1 after a correct
// practice answer, the end of a test, closing a window, each View item; 0 at
// program start.
extern int TargetMeasurementIndex;
// Text of the target just drawn (generators and test loader); never cleared.
extern QString DrawnMeasurementText;
// Text of the current practice target, shown again for a retry. Written by the
// generators (not the test loader); "" on activation of an English window, on
// closing a window and at each View item.
extern QString TargetMeasurementText;
// Text the next answer row stores: every caption of the window's question label
// except "That is Incorrect, Try Again!" and "That is Correct!"; never cleared.
extern QString AnswerMeasurementText;
// The first wrong answer got its retry. True: the retry step; false: a correct
// practice answer, showing the correct graduation, "&End", the time limit.
extern bool SecondTry;
// Next step of the wrong-answer timer: 0 offer the retry, 1 show the correct
// graduation. 1: the retry step; 0: showing the correct graduation, a correct
// practice answer, "&Next", activation of an English window.
extern int WrongAnswerStage;
// The administrator password was given at a Test button or Print Student Report
// while the login is "administrator". False at start and whenever a window's
// login label changes to a login other than "administrator".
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
// the limit); 0 at program start (Main) and whenever the window shows "0" in
// its tally labels (RestartTally: activation, "&End", the end of a test's time
// limit).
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

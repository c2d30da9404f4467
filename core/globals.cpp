#include "globals.h"

#include "hosting/control_host.h"

QString CurrentLogin;
long long LoginAccountId = 0;
QString LoginAccountLogin;
bool StudentBodyChanged = false;
bool AddingRecord = false;
QString InstallDrive;
QString LocalDatabasePath;
QString NewConnectionString;
QString StoredConnectionString;
QString LocalConnectionString;
QString InputDialogText;
int TestTimeLimitMinutes = 0;

double RegRoot = 0;
QString RegKeyPath;
QString RegValueName;
long RegReadRoot = 0;
QString RegReadKeyPath;
QString RegReadValueName;

std::shared_ptr<data::Connection> ProbeConnection;
std::shared_ptr<data::Connection> MainConnection;
std::shared_ptr<data::Recordset> TeacherCornerRecordset;
std::shared_ptr<data::Recordset> AdministratorRecordset;

QString CurrentRulerName;
QString StudentFirstName;
QString StudentLastName;
bool TestRunning = false;
int TargetMeasurementIndex = 0;
QString DrawnMeasurementText;
QString TargetMeasurementText;
QString AnswerMeasurementText;
bool SecondTry = false;
int WrongAnswerStage = 0;
bool AdminVerified = false;

bool EnglishTestSettingsForAll = false;
QString TestNumber;
int TestQuestionNumber = 0;
int TestMinutesElapsed = 0;
bool PredefinedTestActive = false;
bool TestChooserAccepted = false;
bool TestChooserCancelled = false;

std::array<TallyPair, static_cast<int>(TallyWindow::Count)> Tallies{};

void ResetGlobals() {
  CurrentLogin.clear();
  LoginAccountId = 0;
  LoginAccountLogin.clear();
  StudentBodyChanged = AddingRecord = false;
  InstallDrive.clear();
  LocalDatabasePath.clear();
  NewConnectionString.clear();
  StoredConnectionString.clear();
  LocalConnectionString.clear();
  InputDialogText.clear();
  TestTimeLimitMinutes = 0;
  RegRoot = 0;
  RegKeyPath.clear();
  RegValueName.clear();
  RegReadRoot = 0;
  RegReadKeyPath.clear();
  RegReadValueName.clear();
  ProbeConnection.reset();
  MainConnection.reset();
  TeacherCornerRecordset.reset();
  AdministratorRecordset.reset();
  CurrentRulerName.clear();
  StudentFirstName.clear();
  StudentLastName.clear();
  TestRunning = false;
  TargetMeasurementIndex = 0;
  DrawnMeasurementText.clear();
  TargetMeasurementText.clear();
  AnswerMeasurementText.clear();
  SecondTry = false;
  WrongAnswerStage = 0;
  AdminVerified = false;
  EnglishTestSettingsForAll = false;
  TestNumber.clear();
  TestQuestionNumber = 0;
  TestMinutesElapsed = 0;
  PredefinedTestActive = false;
  TestChooserAccepted = false;
  TestChooserCancelled = false;
  Tallies.fill(TallyPair{});
  // A new run tells again about a control class it cannot create.
  hosting::ControlHost::forgetReported();
}

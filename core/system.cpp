#include "core/system.h"

#include "core/account_names.h"
#include "core/current_account.h"
#include "core/database_messages.h"
#include "core/frm_splash_measure.h"
#include "core/globals.h"
#include "core/ignoring_errors.h"
#include "data/connection.h"
#include "data/convert.h"
#include "data/install.h"
#include "data/logins.h"
#include "data/recordset.h"
#include "machine/paths.h"
#include "machine/registry.h"
#include "ui/desktop.h"
#include "ui/forms.h"
#include "ui/geometry.h"

#include <QFile>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

constexpr int kRegistryBufferSize = 2048;
constexpr int kGradientBands = 40;

const QString kTeacherCornerQuery = QStringLiteral("Select * From TeacherCorner");

QString blankRegistryValue() { return QString(kRegistryBufferSize - 1, QLatin1Char(' ')); }

machine::RegRoot toRegRoot(std::uint32_t handle) { return static_cast<machine::RegRoot>(handle); }

// One attempt to open a database as the program's.
struct DatabaseOpen {
  std::shared_ptr<data::Connection> connection;  // open when the database is sound
  bool sound = false;
  bool opened = false;  // the file opened (and then proved unsound)
  bool busy = false;    // another connection held it past the busy timeout
  data::ErrorKind kind = data::ErrorKind::Sql;
  QString why;
};

DatabaseOpen openOnce(const QString& connectionString) {
  DatabaseOpen r;
  r.connection = std::make_shared<data::Connection>();
  try {
    r.connection->Open(connectionString, data::OpenMode::ReadWrite);
    r.opened = true;
    r.why = CheckTavorinDatabase(*r.connection, true);
    r.sound = r.why.isEmpty();
  } catch (const data::Error& e) {
    r.kind = e.kind();
    r.busy = e.kind() == data::ErrorKind::Busy;
    r.why = messages::PlainReason(e);
  } catch (const std::exception& e) {
    r.why = messages::PlainReason(e);
  }
  if (!r.sound) r.connection->Close();
  if (r.busy) r.opened = false;
  return r;
}

const QString kBusyText = QStringLiteral(
    "The Tavorin database is busy: another computer is writing to it. Click Retry to try again, or Cancel to close "
    "Tavorin.");

// Opens the database; while another computer holds it, waits the busy timeout
// once more, then asks whether to try again. `ended` when the person chose to
// close the program instead.
DatabaseOpen openWaitingWhileBusy(const QString& connectionString, bool& ended) {
  ended = false;
  for (;;) {
    DatabaseOpen r = openOnce(connectionString);
    if (r.busy) r = openOnce(connectionString);
    if (!r.busy) return r;
    std::fprintf(stderr, "Tavorin: %s\n", qPrintable(r.why));
    const desktop::Answer a = desktop::services().messageBox(kBusyText, desktop::Buttons::RetryCancel,
                                                             desktop::Icon::Exclamation, QStringLiteral(" Tavorin"));
    if (a != desktop::Answer::Retry) {
      ended = true;
      return r;
    }
  }
}

// The local database did not open, or is no sound Tavorin database: say which
// file and why, and end cleanly.
void reportNoDatabase(const DatabaseOpen& local) {
  const QString file = machine::hostPath(LocalDatabasePath);
  QString text;
  if (local.kind == data::ErrorKind::ReadOnly && !local.opened)
    text = QStringLiteral("The database located on this computer is read-only:\n%1\n\nTavorin stores every answer "
                          "in it, so it must be allowed to change the file. Ask the person who looks after this "
                          "computer to allow changes to it.")
               .arg(file);
  else
    text = (local.opened ? QStringLiteral("The database located on this computer cannot be used:\n%1")
                         : QStringLiteral("The database located on this computer could not be opened:\n%1"))
               .arg(file);
  if (!local.why.isEmpty() && local.kind != data::ErrorKind::ReadOnly) text += QStringLiteral("\n\n") + local.why;
  text += QStringLiteral("\n\nTavorin will now close.");
  desktop::services().messageBox(text, desktop::Buttons::OK, desktop::Icon::Critical, QStringLiteral(" Tavorin"));
}

void writeDefaultGradeScale(data::Recordset& rs) {
  if (rs.State() == 0 || rs.EOF() || rs.BOF()) return;
  if (!rs.Fields(43).isNull()) return;
  static constexpr int kScale[] = {100, 90, 89, 80, 79, 70, 69, 60, 59, 0};
  rs.setField(18, 1);
  for (int i = 0; i < 10; ++i) rs.setField(43 + i, kScale[i]);
  rs.Update();
}

}  // namespace

// ---- Registry -----------------------------------------------------------------

bool RegWriteString(double root, const QString& keyPath, const QString& valueName, const QString& value) {
  // The root arrives as a signed number (-2147483646 for HKEY_LOCAL_MACHINE).
  const auto handle = static_cast<std::uint32_t>(static_cast<std::int64_t>(root));
  machine::RegistryStore store;
  return store.write(toRegRoot(handle), keyPath, valueName, value);
}

QString RegReadString(long root, const QString& keyPath, const QString& valueName) {
  machine::RegistryStore store;
  const std::optional<QString> v = store.read(toRegRoot(static_cast<std::uint32_t>(root)), keyPath, valueName);
  // What does not fit the program's buffer reads as if nothing were stored.
  if (!v || v->size() >= kRegistryBufferSize) return blankRegistryValue();
  return *v;
}

QString ReadConnectionSetting() {
  RegReadRoot = kRegReadLocalMachine;
  RegReadKeyPath = QString::fromLatin1(kRegistryKeyPath);
  RegReadValueName = QString::fromLatin1(kConnectionStringValue);
  return RegReadString(RegReadRoot, RegReadKeyPath, RegReadValueName);
}

bool WriteConnectionSetting(const QString& value) {
  RegRoot = kRegWriteLocalMachine;
  RegKeyPath = QString::fromLatin1(kRegistryKeyPath);
  RegValueName = QString::fromLatin1(kConnectionStringValue);
  return RegWriteString(RegRoot, RegKeyPath, RegValueName, value);
}

// ---- Connection strings ---------------------------------------------------------

QString StoredFormConnectionString(const QString& databasePath) {
  // A path with a ';' is quoted, so the whole path is read back.
  return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + data::ConnectionInfo::quoteValue(databasePath) +
         QStringLiteral(";Persist Security Info=False");
}

QString DatabasePasswordClause() {
  return QStringLiteral(";Jet OLEDB:Database Password=") + QString::fromLatin1(setup::DatabasePassword);
}

// ---- The database check -------------------------------------------------------------

QString CheckTavorinDatabase(data::Connection& c, bool emptyAccountTableAccepted) {
  constexpr int kAccountColumns = 53;
  constexpr int kLogin = 3;
  try {
    // Every row, so a damaged page anywhere in the account table shows now
    // rather than in the first window that reads it.
    data::QueryResult accounts;
    try {
      accounts = c.Query(QStringLiteral("Select * From TeacherCorner Order By ID"));
    } catch (const data::Error& e) {
      if (e.kind() == data::ErrorKind::Busy) throw;
      return QStringLiteral("Its account table cannot be read. ") + messages::PlainReason(e);
    }
    try {
      (void)c.Query(QStringLiteral("Select * From StudentData Where 0 = 1"));
    } catch (const data::Error& e) {
      if (e.kind() == data::ErrorKind::Busy) throw;
      return QStringLiteral("Its answer table cannot be read. ") + messages::PlainReason(e);
    }
    if (static_cast<int>(accounts.columns.size()) != kAccountColumns)
      return QStringLiteral("Its account table does not have the layout Tavorin needs.");
    if (accounts.rows.empty() && emptyAccountTableAccepted) return QString();
    if (accounts.rows.empty() || accounts.rows[0][kLogin].isNull() ||
        accounts.rows[0][kLogin].toText().compare(QStringLiteral("administrator"), Qt::CaseInsensitive) != 0)
      return QStringLiteral("Its first account is not the administrator's.");
    return QString();
  } catch (const data::Error& e) {
    if (e.kind() == data::ErrorKind::Busy) throw;
    return messages::PlainReason(e);
  } catch (const std::exception& e) {
    return messages::PlainReason(e);
  }
}

// ---- Main -------------------------------------------------------------------------

bool Main() {
  desktop::Desktop& desk = desktop::services();

  // 1-2. Start values.
  CurrentLogin = QStringLiteral("administrator");
  TestRunning = StudentBodyChanged = AddingRecord = false;
  TestChooserCancelled = TestChooserAccepted = PredefinedTestActive = false;
  Tallies.fill(TallyPair{});
  TestMinutesElapsed = 0;

  // 3. The random source, seeded from the clock (twice, as the program always did).
  desk.randomize(desk.timer());
  desk.randomize(desk.timer());

  // 4-6. The splash, loaded hidden, with the user's name.
  InstallDrive = QStringLiteral("C:\\");
  frmSplashMeasure* splash = nullptr;
  ignoringErrors([&] { splash = &forms::get<frmSplashMeasure>(); });
  ignoringErrors([&] {
    if (splash) splash->lblSystemUserName.setCaption(data::ProperCase(desk.userName()));
  });

  // 7-8. The registry value, on the first start after installation only.
  LocalDatabasePath = InstallDrive + QStringLiteral("Program Files\\Tavorin\\Data\\Tavorin.mdb");
  ignoringErrors([&] {
    const QString marker = setup::FirstStartPath(machine::installRoot());
    if (!QFile::exists(marker)) return;
    NewConnectionString = StoredFormConnectionString(LocalDatabasePath);
    // The mark stays until the value is stored, so a failed write is retried next start.
    if (WriteConnectionSetting(NewConnectionString)) QFile::remove(marker);
  });

  // 9. Both connection strings.
  StoredConnectionString = ReadConnectionSetting() + DatabasePasswordClause();
  LocalConnectionString = StoredFormConnectionString(LocalDatabasePath) + DatabasePasswordClause();

  // 10. The stored database, else the local one. The probe that opened is kept
  // as the main connection: one keyed open instead of two. A database that
  // opens but is no sound Tavorin database counts as one that does not open.
  // A busy one is neither: the person decides, and nothing switches silently.
  bool ended = false;
  DatabaseOpen stored = openWaitingWhileBusy(StoredConnectionString, ended);
  ProbeConnection = stored.connection;
  if (ended) {
    ExitProgram();
    return false;
  }
  if (stored.sound) {
    MainConnection = ProbeConnection;
  } else {
    // When the stored database is the local file itself, there is no other
    // database to fall back on: the local file's own problem is told.
    DatabaseOpen local = stored;
    if (!data::ConnectionInfo::sameFile(StoredConnectionString, LocalConnectionString)) {
      desk.messageBox(
          QStringLiteral("The network database could not be found, the database located on this computer will be used!"),
          desktop::Buttons::OK, desktop::Icon::Information, QStringLiteral(" Network Database Error"));
      local = openWaitingWhileBusy(LocalConnectionString, ended);
      if (ended) {
        ExitProgram();
        return false;
      }
    }
    if (!local.sound) {
      reportNoDatabase(local);
      ExitProgram();
      return false;
    }
    MainConnection = local.connection;
  }

  // 11-12. The shared account recordset on the administrator row; the default grade scale.
  ignoringErrors([&] {
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(kTeacherCornerQuery, MainConnection);
  });
  ignoringErrors([&] {
    if (TeacherCornerRecordset) writeDefaultGradeScale(*TeacherCornerRecordset);
  });
  ignoringErrors([&] {
    // A failed save leaves no half-written scale pending on the shared row.
    if (TeacherCornerRecordset && TeacherCornerRecordset->editMode() != data::EditMode::None)
      TeacherCornerRecordset->CancelUpdate();
  });

  // 13. The splash with its timer running.
  ignoringErrors([&] {
    if (!forms::isLoaded<frmSplashMeasure>()) return;
    frmSplashMeasure& s = forms::get<frmSplashMeasure>();
    s.Show();
    s.Timer1.setEnabled(true);
  });
  return true;
}

// ---- ExitProgram --------------------------------------------------------------------

void ExitProgram() {
  // The home window's close handler calls this again while the windows go.
  // Once the windows have started to go, the program is ending: nothing to redo.
  if (forms::shuttingDown()) return;
  TeacherCornerRecordset = std::make_shared<data::Recordset>();
  AdministratorRecordset = std::make_shared<data::Recordset>();
  if (MainConnection && MainConnection->State() != 0) MainConnection->Close();
  TeacherCornerRecordset.reset();
  MainConnection.reset();
  ProbeConnection.reset();
  forms::unloadAll();
}

// ---- ShowStudentReport ----------------------------------------------------------------

namespace {
std::function<void(const QString&)>& reportAccountChanged() {
  static std::function<void(const QString&)> road;
  return road;
}
}  // namespace

const std::function<void(const QString&)>& StudentReportAccountChanged() { return reportAccountChanged(); }

void ShowStudentReport(const QString& login, std::function<void(const QString& outcome)> accountChanged) {
  if (!TeacherCornerRecordset)
    throw data::Error(data::ErrorKind::Closed, QStringLiteral("The account table is not open."));
  // The names as stored now: another computer may have changed them since the
  // accounts were read. The current row stands in when the account is not stored.
  std::optional<std::vector<data::Value>> account;
  if (MainConnection && MainConnection->State() != 0) account = CurrentAccountNow(*MainConnection);
  const AccountNames names = account ? NamesAsStored(account->at(1), account->at(2))
                                     : NamesAsStored(TeacherCornerRecordset->Fields(1), TeacherCornerRecordset->Fields(2));
  StudentFirstName = names.first;
  StudentLastName = names.last;
  CurrentLogin = login;
  Form* reports = forms::get(QStringLiteral("frmReports"));
  if (!reports) return;
  // In force while the dialog is up, also when it ends by an exception.
  struct Road {
    std::function<void(const QString&)> before;
    explicit Road(std::function<void(const QString&)> road) : before(std::move(reportAccountChanged())) {
      reportAccountChanged() = std::move(road);
    }
    ~Road() { reportAccountChanged() = std::move(before); }
  } road(std::move(accountChanged));
  reports->ShowModal();
}

void CloseReportsOfOtherAccounts(const QString& login) {
  Form* report = forms::find(QStringLiteral("StudentReport"));
  if (!report) return;
  const QVariant shown = report->property(kReportLoginProperty);
  if (shown.isValid() && data::SameStoredLogin(shown.toString(), login)) return;
  report->Unload();
}

// ---- LoadTestTimeLimit ----------------------------------------------------------------

void LoadTestTimeLimit() {
  constexpr int kTestNumber = 6;
  constexpr int kDefaultLimit = 15;
  if (!MainConnection || MainConnection->State() == 0)
    throw data::Error(data::ErrorKind::Closed, QStringLiteral("The database is not open."));
  AdministratorRecordset = std::make_shared<data::Recordset>();
  AdministratorRecordset->Open(QStringLiteral("Select * From TeacherCorner Where System_Login = ?"), MainConnection,
                               {QStringLiteral("Administrator")});
  AdministratorRecordset->MoveFirst();
  const data::Value id = AdministratorRecordset->Fields(0);
  const data::Value stored = AdministratorRecordset->Fields(kTestNumber);
  AdministratorRecordset->Close();

  int minutes = 0;
  try {
    minutes = data::CInt(stored);
  } catch (const data::Error&) {
    minutes = 0;
  }
  if (minutes >= 1) {
    TestTimeLimitMinutes = minutes;
    return;
  }
  // An unusable limit is replaced by the usual one, in memory even when the
  // row cannot be saved, and in the row only over the value read: a limit
  // another computer has set since stays.
  TestTimeLimitMinutes = kDefaultLimit;
  try {
    MainConnection->Execute(QStringLiteral("Update TeacherCorner Set Test_Number = ? Where ID = ? And Test_Number Is ?"),
                            {QString::number(kDefaultLimit), id, stored});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Tavorin: the usual test time limit was not saved: %s\n", qPrintable(messages::PlainReason(e)));
  }
}

// ---- PaintGradient --------------------------------------------------------------------

std::vector<GradientBand> GradientBands(double widthTwips, double heightTwips, int red, int green, int blue) {
  // std::nearbyint rounds a half to the even neighbour under the default rounding mode.
  const int h = static_cast<int>(std::nearbyint(heightTwips / kGradientBands));
  const int w = static_cast<int>(std::nearbyint(widthTwips));
  std::vector<GradientBand> bands;
  bands.reserve(kGradientBands);
  int y1 = 0;
  for (int k = 0; k < kGradientBands; ++k) {
    bands.push_back(GradientBand{QRect(0, y1, w, h), red, green, blue});
    red = std::max(red - 4, 0);
    green = std::max(green - 4, 0);
    blue = std::max(blue - 4, 0);
    y1 += h;
  }
  return bands;
}

void PaintGradient(QWidget& target, QPainter& painter, int red, int green, int blue) {
  const double tpp = geometry::twipsPerPixel();
  const QSize outer = target.frameGeometry().size();
  painter.save();
  painter.setPen(Qt::NoPen);
  for (const GradientBand& b : GradientBands(outer.width() * tpp, outer.height() * tpp, red, green, blue)) {
    const int top = geometry::toPixels(b.twips.top());
    const int bottom = geometry::toPixels(b.twips.top() + b.twips.height());
    painter.fillRect(QRect(0, top, geometry::toPixels(b.twips.width()), bottom - top),
                     QColor(b.red, b.green, b.blue));
  }
  painter.restore();
}

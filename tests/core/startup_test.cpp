// Main against a temporary install root: the first start, the database
// choice with its fallback, the default grade scale, the failure to open any
// database, and ExitProgram.
#include "core_fixture.h"

#include "core/admin_password.h"
#include "core/frm_splash_measure.h"
#include "no_busy_wait.h"

#include <functional>

using data::Value;

namespace {
const QString kLocalStored = QStringLiteral(
    "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Program Files\\Tavorin\\Data\\Tavorin.mdb;Persist Security "
    "Info=False");
}

TEST_F(CoreTest, FirstStartStoresTheLocalStringOpensTheLocalDatabaseAndShowsTheSplash) {
  install();
  ASSERT_TRUE(QFile::exists(markerPath()));
  // Leftovers of an earlier run that Main must put back to their start values.
  TestRunning = PredefinedTestActive = TestChooserAccepted = true;
  tally(TallyWindow::Architect3_16).TallyWrong = 4;
  TestMinutesElapsed = 9;
  desk.setUserName(QStringLiteral("jOHN smith"));

  ASSERT_TRUE(Main());

  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
  EXPECT_EQ(storedValue().value_or(QString()), kLocalStored);  // without the password clause
  EXPECT_FALSE(QFile::exists(markerPath()));
  EXPECT_EQ(StoredConnectionString, kLocalStored + QStringLiteral(";Jet OLEDB:Database Password=lum3859027fenk"));
  EXPECT_EQ(LocalConnectionString, StoredConnectionString);
  ASSERT_TRUE(MainConnection);
  EXPECT_EQ(MainConnection->State(), 1);
  EXPECT_EQ(QFileInfo(MainConnection->FilePath()).canonicalFilePath(), QFileInfo(databasePath()).canonicalFilePath());
  ASSERT_TRUE(TeacherCornerRecordset);
  EXPECT_EQ(TeacherCornerRecordset->Fields(3).toText(), QStringLiteral("administrator"));

  EXPECT_EQ(CurrentLogin, QStringLiteral("administrator"));
  EXPECT_FALSE(TestRunning || PredefinedTestActive || TestChooserAccepted);
  EXPECT_EQ(tally(TallyWindow::Architect3_16).TallyWrong, 0);
  EXPECT_EQ(TestMinutesElapsed, 0);
  EXPECT_EQ(InstallDrive, QStringLiteral("C:\\"));
  EXPECT_EQ(desk.seeds().size(), 2u);

  auto& splash = forms::get<frmSplashMeasure>();
  EXPECT_TRUE(splash.isVisible());
  EXPECT_TRUE(splash.Timer1.Enabled());
  EXPECT_EQ(clock.dueIn(splash.Timer1), 3000);
  EXPECT_EQ(splash.lblSystemUserName.Caption(), QStringLiteral("John Smith"));
  EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmEnglishRulerLevel4")));
}

TEST_F(CoreTest, AnEmptyUserNameLeavesTheSplashLabelEmpty) {
  install();
  desk.setUserName(QString());
  ASSERT_TRUE(Main());
  EXPECT_EQ(forms::get<frmSplashMeasure>().lblSystemUserName.Caption(), QString());
}

// Later starts never write the registry; whatever the value holds that does not
// open leads to the message and the local database.
TEST_F(CoreTest, AStoredValueThatDoesNotOpenGivesTheMessageAndTheLocalDatabase) {
  struct Case {
    const char* what;
    std::optional<QString> value;  // nothing: the value is removed
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"empty", QString()},
      {"blank", QStringLiteral("     ")},
      {"missing file",
       QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Share\\Gone.mdb;Persist Security Info=False")},
  };
  startedOnce();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.value) storeValue(*c.value);
    else ASSERT_TRUE(machine::RegistryStore().removeValue(machine::RegRoot::LocalMachine,
                                                          QStringLiteral("Software\\Tavorin"),
                                                          QStringLiteral("Connection String")));
    desk.expectMessage(desktop::Answer::OK, kNetworkMessage);

    ASSERT_TRUE(Main());

    desk.verifyDone();
    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kNetworkMessage);
    EXPECT_EQ(messages[0].title, QStringLiteral(" Network Database Error"));
    EXPECT_EQ(messages[0].icon, desktop::Icon::Information);
    EXPECT_EQ(messages[0].buttons, desktop::Buttons::OK);
    EXPECT_EQ(storedValue(), c.value);  // not rewritten
    ASSERT_TRUE(MainConnection);
    EXPECT_EQ(MainConnection->State(), 1);
    EXPECT_EQ(QFileInfo(MainConnection->FilePath()).canonicalFilePath(),
              QFileInfo(databasePath()).canonicalFilePath());
    EXPECT_EQ(TeacherCornerRecordset->Fields(3).toText(), QStringLiteral("administrator"));
    // The stored string stays what the registry said, for the windows that use it later.
    EXPECT_TRUE(StoredConnectionString.endsWith(QStringLiteral(";Jet OLEDB:Database Password=lum3859027fenk")));
    EXPECT_TRUE(forms::get<frmSplashMeasure>().isVisible());

    newProcess();
  }
}

TEST_F(CoreTest, AStoredValueNamingAnotherDatabaseOpensItWithoutAMessage) {
  startedOnce();
  const QString other = machine::hostPath(QStringLiteral("C:\\Share\\Network.mdb"));
  QDir().mkpath(QFileInfo(other).absolutePath());
  ASSERT_TRUE(QFile::copy(databasePath(), other));
  QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
  const QString value = QStringLiteral(
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Share\\Network.mdb;Persist Security Info=False");
  storeValue(value);

  ASSERT_TRUE(Main());

  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
  EXPECT_EQ(QFileInfo(MainConnection->FilePath()).canonicalFilePath(), QFileInfo(other).canonicalFilePath());
  EXPECT_EQ(storedValue().value_or(QString()), value);
  // The grade scale went into the database in use, not the local one.
  EXPECT_EQ(openFile(other)->Query(QStringLiteral("Select Grade_A_High From TeacherCorner Where ID = 1")).rows[0][0],
            Value(100));
}

TEST_F(CoreTest, AFailedRegistryWriteOnTheFirstStartKeepsTheMarkForTheNextStart) {
  install();
  // A folder where the registry file should be: nothing can be written there.
  ASSERT_TRUE(QDir().mkpath(machine::registryFile()));
  desk.expectMessage(desktop::Answer::OK, kNetworkMessage);

  ASSERT_TRUE(Main());

  desk.verifyDone();
  EXPECT_TRUE(QFile::exists(markerPath()));
  EXPECT_EQ(MainConnection->State(), 1);
}

TEST_F(CoreTest, TheDefaultGradeScaleIsWrittenOnlyWhenColumn43IsNull) {
  install();
  {
    auto c = openFile(databasePath());
    c->Execute(QStringLiteral("Update TeacherCorner Set Grade_A_High = Null, Level3_Decimals = 0 Where ID = 1"));
  }
  ASSERT_TRUE(Main());
  {
    auto row = openFile(databasePath())->Query(QStringLiteral("Select * From TeacherCorner Where ID = 1")).rows.at(0);
    EXPECT_EQ(row[18], Value(true));
    const int scale[] = {100, 90, 89, 80, 79, 70, 69, 60, 59, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(row[43 + i], Value(scale[i])) << "column " << 43 + i;
  }
  EXPECT_EQ(TeacherCornerRecordset->editMode(), data::EditMode::None);

  // A scale whose first bound is 0 is a scale: nothing is written, Nulls stay.
  newProcess();
  {
    auto c = openFile(databasePath());
    c->Execute(QStringLiteral("Update TeacherCorner Set Grade_A_High = 0, Grade_A_Low = Null, Level3_Decimals = 0 "
                              "Where ID = 1"));
  }
  ASSERT_TRUE(Main());
  auto row = openFile(databasePath())->Query(QStringLiteral("Select * From TeacherCorner Where ID = 1")).rows.at(0);
  EXPECT_EQ(row[43], Value(0));
  EXPECT_TRUE(row[44].isNull());
  EXPECT_EQ(row[18], Value(false));
}

TEST_F(CoreTest, AnEmptyAccountTableGetsNoGradeScaleAndTheSplashStillShows) {
  install();
  openFile(databasePath())->Execute(QStringLiteral("Delete From TeacherCorner"));
  ASSERT_TRUE(Main());
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
  ASSERT_TRUE(TeacherCornerRecordset);
  EXPECT_TRUE(TeacherCornerRecordset->EOF() && TeacherCornerRecordset->BOF());
  EXPECT_TRUE(openFile(databasePath())->Query(QStringLiteral("Select * From TeacherCorner")).rows.empty());
  EXPECT_TRUE(forms::get<frmSplashMeasure>().isVisible());
}

TEST_F(CoreTest, WhenNoDatabaseOpensThePersonIsToldWhichFileAndTheProgramEnds) {
  // Nothing installed: neither the stored nor the local database exists.
  desk.expectMessage(desktop::Answer::OK, kNetworkMessage);
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("could not be opened"));

  EXPECT_FALSE(Main());

  desk.verifyDone();
  const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(messages[1].text.contains(databasePath())) << messages[1].text.toStdString();
  EXPECT_EQ(messages[1].icon, desktop::Icon::Critical);
  EXPECT_TRUE(forms::loaded().empty());
  EXPECT_EQ(programEnded, 1);
  EXPECT_FALSE(MainConnection);
  EXPECT_FALSE(TeacherCornerRecordset);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

// ---- A database that opens but is not sound -----------------------------------------

namespace {

// Spoils bytes in the middle of the account table's first page, as a disk or a
// half-copied file would: the file still opens with its key.
void damageAccountPage(const QString& path) {
  qint64 offset = 0;
  {
    data::Connection c;
    c.OpenFile(path, QString::fromLatin1(setup::DatabasePassword));
    const qint64 page = c.Query(QStringLiteral("Pragma page_size")).rows.at(0).at(0).toInt64();
    const qint64 root =
        c.Query(QStringLiteral("Select rootpage From sqlite_master Where name = 'TeacherCorner'")).rows.at(0).at(0).toInt64();
    ASSERT_GT(root, 1);
    offset = (root - 1) * page + page / 2;
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(offset));
  ASSERT_EQ(f.write(QByteArray(16, '\xA5')), 16);
}

}  // namespace

// A stored database that opens with the key but cannot serve counts as one that
// does not open: the network message, then the local database, on whose
// administrator row the Test gate's password is read.
TEST_F(CoreTest, AStoredDatabaseThatOpensButIsNotSoundGivesTheMessageAndTheLocalDatabase) {
  struct Case {
    const char* what;
    std::function<void(const QString& path)> make;
  };
  const Case cases[] = {
      {"a keyed file without the tables",
       [](const QString& path) {
         data::CreateDatabase(path, QString::fromLatin1(setup::DatabasePassword),
                              QStringLiteral("Create Table Notes (Line Text);"));
       }},
      {"a first account that is not the administrator's",
       [this](const QString& path) {
         ASSERT_TRUE(QFile::copy(databasePath(), path));
         openFile(path)->Execute(QStringLiteral("Update TeacherCorner Set System_Login = 'someone' Where ID = 1"));
       }},
      {"a damaged account table",
       [this](const QString& path) {
         ASSERT_TRUE(QFile::copy(databasePath(), path));
         damageAccountPage(path);
       }},
  };
  startedOnce();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString other = machine::hostPath(QStringLiteral("C:\\Share\\Network.mdb"));
    QFile::remove(other);
    QDir().mkpath(QFileInfo(other).absolutePath());
    c.make(other);
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    const QString value = QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Share\\Network.mdb;Persist Security Info=False");
    storeValue(value);
    desk.expectMessage(desktop::Answer::OK, kNetworkMessage);

    ASSERT_TRUE(Main());

    desk.verifyDone();
    EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u);
    EXPECT_EQ(storedValue().value_or(QString()), value);  // not rewritten
    ASSERT_TRUE(MainConnection && MainConnection->State() == 1);
    EXPECT_EQ(QFileInfo(MainConnection->FilePath()).canonicalFilePath(),
              QFileInfo(databasePath()).canonicalFilePath());
    ASSERT_TRUE(TeacherCornerRecordset && TeacherCornerRecordset->State() == 1);
    EXPECT_EQ(TeacherCornerRecordset->Fields(3).toText(), QStringLiteral("administrator"));
    EXPECT_EQ(CurrentAccountPassword().value.value_or(QStringLiteral("?")), QStringLiteral("tarsk"));
    EXPECT_TRUE(forms::get<frmSplashMeasure>().isVisible());
    newProcess();
  }
}

// The local database damaged where the accounts are: told which file and why,
// and the program ends as when no database opens.
// The stored database is the local file itself, so the network message would
// be wrong: the local file's own problem is the one message.
TEST_F(CoreTest, ADamagedLocalDatabaseIsReportedAndTheProgramEnds) {
  startedOnce();
  damageAccountPage(databasePath());
  desk.expectMessage(desktop::Answer::OK, QStringLiteral("cannot be used"));

  EXPECT_FALSE(Main());

  desk.verifyDone();
  const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(databasePath())) << messages[0].text.toStdString();
  EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Its account table cannot be read. The database file cannot be "
                                                      "read.")))
      << "names the account table's problem in plain words: " << messages[0].text.toStdString();
  EXPECT_FALSE(messages[0].text.contains(QStringLiteral("Select"))) << "no statement";
  EXPECT_EQ(messages[0].icon, desktop::Icon::Critical);
  EXPECT_TRUE(forms::loaded().empty());
  EXPECT_EQ(programEnded, 1);
  EXPECT_FALSE(MainConnection);
  EXPECT_FALSE(TeacherCornerRecordset);
}

// ---- The stored database is the local file ----------------------------------------

// Whatever keeps the local file from serving, when it is also the stored
// database, is told once as what it is: never first as a network database
// that could not be found.
TEST_F(CoreTest, AnUnusableLocalDatabaseThatIsTheStoredOneIsToldAsSuch) {
  struct Case {
    const char* what;
    std::function<void(const QString& path)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"read-only", [](const QString& path) { QFile::setPermissions(path, QFile::ReadOwner); }, "is read-only"},
      {"missing", [](const QString& path) { QFile::remove(path); }, "could not be opened"},
      {"not a database",
       [](const QString& path) {
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write("not a database at all");
       },
       "could not be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startedOnce();
    c.spoil(databasePath());
    desk.expectMessage(desktop::Answer::OK, QString::fromUtf8(c.message));

    EXPECT_FALSE(Main());

    desk.verifyDone();
    const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(databasePath())) << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].icon, desktop::Icon::Critical);
    EXPECT_TRUE(forms::loaded().empty());
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(databasePath());
    QFile::remove(machine::registryFile());
    newProcess();
  }
}

// A read-only network database keeps the network message and the local one.
TEST_F(CoreTest, AReadOnlyNetworkDatabaseGivesTheMessageAndTheLocalDatabase) {
  startedOnce();
  const QString other = machine::hostPath(QStringLiteral("C:\\Share\\Network.mdb"));
  QDir().mkpath(QFileInfo(other).absolutePath());
  ASSERT_TRUE(QFile::copy(databasePath(), other));
  QFile::setPermissions(other, QFile::ReadOwner);
  storeValue(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Share\\Network.mdb;Persist Security "
                            "Info=False"));
  desk.expectMessage(desktop::Answer::OK, kNetworkMessage);

  ASSERT_TRUE(Main());

  desk.verifyDone();
  EXPECT_EQ(QFileInfo(MainConnection->FilePath()).canonicalFilePath(), QFileInfo(databasePath()).canonicalFilePath());
}

// ---- A busy shared database --------------------------------------------------------

namespace {

class BusyStart : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    startedOnce();
    network_ = machine::hostPath(QStringLiteral("C:\\Share\\Network.mdb"));
    QDir().mkpath(QFileInfo(network_).absolutePath());
    ASSERT_TRUE(QFile::copy(databasePath(), network_));
    QFile::setPermissions(network_, QFile::ReadOwner | QFile::WriteOwner);
    storeValue(QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Share\\Network.mdb;Persist Security Info=False"));
    // Another computer saving its changes: nobody else can read the file meanwhile.
    other_ = openFile(network_);
    other_->Execute(QStringLiteral("Begin Exclusive"));
  }
  void TearDown() override {
    other_.reset();
    CoreTest::TearDown();
  }

  NoBusyWait noWait_;
  QString network_;
  std::shared_ptr<data::Connection> other_;
};

const QString kBusy = QStringLiteral("busy: another computer is writing to it");

}  // namespace

// Busy is not missing: the person is asked, and Cancel ends the program
// without a word about a missing database and without the local file.
TEST_F(BusyStart, ABusySharedDatabaseIsAskedAboutAndCancelEndsTheProgram) {
  desk.expectMessage(desktop::Answer::Retry, kBusy);
  desk.expectMessage(desktop::Answer::Cancel, kBusy);

  EXPECT_FALSE(Main());

  desk.verifyDone();
  const auto messages = desk.calls(ScriptedDesktop::Kind::Message);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].buttons, desktop::Buttons::RetryCancel);
  EXPECT_EQ(messages[0].title, QStringLiteral(" Tavorin"));
  EXPECT_TRUE(forms::loaded().empty());
  EXPECT_EQ(programEnded, 1);
  EXPECT_FALSE(MainConnection);
}

// Retry once the other computer has finished opens the shared database.
TEST_F(BusyStart, RetryOnceTheOtherComputerHasFinishedOpensTheSharedDatabase) {
  desk.expectMessage(desktop::Answer::Retry, kBusy, [this] { other_->Execute(QStringLiteral("Rollback")); });

  ASSERT_TRUE(Main());

  desk.verifyDone();
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).size(), 1u);
  ASSERT_TRUE(MainConnection && MainConnection->State() == 1);
  EXPECT_EQ(QFileInfo(MainConnection->FilePath()).canonicalFilePath(), QFileInfo(network_).canonicalFilePath());
  EXPECT_TRUE(forms::get<frmSplashMeasure>().isVisible());
}

// ---- ExitProgram ----------------------------------------------------------------

TEST_F(CoreTest, ExitProgramRunsOnceShowsNothingAndEndsWithNoWindowLeft) {
  install();
  ASSERT_TRUE(Main());
  clock.advance(3000);  // the splash hands over to the home window
  ASSERT_TRUE(forms::isLoaded(QStringLiteral("frmEnglishRulerLevel4")));
  forms::get(QStringLiteral("frmEnglishRulerLevel1"))->Show();
  auto connection = MainConnection;
  const int shownBefore = HomeStandIn::shown;

  // As the home window's Exit button would.
  ExitProgram();

  EXPECT_EQ(HomeStandIn::exitCalls, 1);  // its close handler called ExitProgram again: harmless
  EXPECT_EQ(HomeStandIn::shown, shownBefore);  // the ruler's close handler showed nothing
  EXPECT_TRUE(forms::loaded().empty());
  EXPECT_EQ(programEnded, 1);
  EXPECT_EQ(connection->State(), 0);
  EXPECT_FALSE(MainConnection);
  EXPECT_FALSE(TeacherCornerRecordset);
  ASSERT_TRUE(AdministratorRecordset);
  EXPECT_EQ(AdministratorRecordset->State(), 0);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();

  // A later call, from whatever still runs, changes nothing.
  ExitProgram();
  EXPECT_EQ(programEnded, 1);
}

TEST_F(CoreTest, ExitProgramWithTheConnectionAlreadyClosedStillUnloadsEveryWindow) {
  install();
  ASSERT_TRUE(Main());
  MainConnection->Close();
  forms::get(QStringLiteral("frmEnglishRulerLevel4"))->Show();
  ExitProgram();
  EXPECT_TRUE(forms::loaded().empty());
  EXPECT_EQ(programEnded, 1);
}

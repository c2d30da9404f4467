// The network database dialog: the stored location, choosing another
// database, the restart question, the registry write and the shutdown
// 3000 ms later, and the next start on the chosen database. Files that are
// no Tavorin database and a registry that cannot be written are refused.
#include "core/frm_locate_database.h"
#include "corewin_fixture.h"
#include "data/install.h"
#include "machine/paths.h"

#include "ui/accessible.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace corewin;
using desktop::Answer;

namespace {

const QString kKey = QStringLiteral("Software\\Tavorin");
const QString kValue = QStringLiteral("Connection String");
const QString kLocal = QStringLiteral("C:\\Program Files\\Tavorin\\Data\\Tavorin.mdb");
const QString kShared = QStringLiteral("C:\\School Share\\Tavorin Net.mdb");

QString storedForm(const QString& path) {
  return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path +
         QStringLiteral(";Persist Security Info=False");
}

class LocateDatabaseTest : public CoreWindowTest {
 protected:
  void SetUp() override {
    CoreWindowTest::SetUp();
    storeValue(storedForm(kLocal));
    // A second copy of the database on the "network share", with a row of its own.
    const QString shared = machine::hostPath(kShared);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(shared).absolutePath()));
    ASSERT_TRUE(QFile::copy(setup::TemplateDatabase(), shared));
    QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner);
  }

  std::optional<QString> storedValue() const {
    return machine::RegistryStore().read(machine::RegRoot::LocalMachine, kKey, kValue);
  }
  void storeValue(const QString& v) {
    ASSERT_TRUE(machine::RegistryStore().write(machine::RegRoot::LocalMachine, kKey, kValue, v));
  }

  frmLocateDatabase& openDialog() {
    auto& dlg = forms::get<frmLocateDatabase>();
    dlg.Show();
    return dlg;
  }
};

}  // namespace

TEST_F(LocateDatabaseTest, YesStoresTheNewDatabaseEndsTheProgramAndTheNextStartUsesIt) {
  forms::get(kEnglish4)->Show();  // the home window, always loaded while the program runs
  forms::get(kTeacherCorner)->Show();
  auto& dlg = openDialog();
  EXPECT_EQ(dlg.lblData.Caption(), storedForm(kLocal));
  saveScreenshot(dlg, QStringLiteral("locate_database"));

  desk.expectOpenFile(kShared);
  desk.expectMessage(Answer::Yes, QStringLiteral("restart"));
  QTest::mouseClick(&dlg.cmdBrowse, Qt::LeftButton);
  desk.verifyDone();
  const auto question = desk.calls(ScriptedDesktop::Kind::Message);
  ASSERT_EQ(question.size(), 1u);
  EXPECT_EQ(question[0].buttons, desktop::Buttons::YesNo);
  EXPECT_EQ(question[0].title, " Tavorin - Network Database");

  // Stored at once, without the password, with the path exactly as chosen.
  EXPECT_EQ(storedValue(), storedForm(kShared));
  EXPECT_EQ(NewConnectionString, storedForm(kShared));
  EXPECT_EQ(dlg.lblData.Caption(), storedForm(kShared));

  clock.advance(2999);
  EXPECT_TRUE(forms::isLoaded<frmLocateDatabase>());
  EXPECT_EQ(programEnded, 0);
  clock.advance(1);
  EXPECT_EQ(StandIn<kTeacherCorner>::unloads, 1);
  EXPECT_TRUE(forms::loaded().empty());
  EXPECT_EQ(programEnded, 1);

  // The next start opens the chosen database, without the network message.
  forms::resetForTests();
  forms::setLastFormHandler([] {});
  desk.clearCalls();
  ASSERT_TRUE(Main());
  ASSERT_TRUE(MainConnection);
  EXPECT_EQ(QFileInfo(MainConnection->FilePath()).canonicalFilePath(),
            QFileInfo(machine::hostPath(kShared)).canonicalFilePath());
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
}

TEST_F(LocateDatabaseTest, NoKeepsTheStoredDatabaseAndTheProgramRunning) {
  auto& dlg = openDialog();
  desk.expectOpenFile(kShared);
  desk.expectMessage(Answer::No, QStringLiteral("restart"));
  QTest::mouseClick(&dlg.cmdBrowse, Qt::LeftButton);
  desk.verifyDone();
  EXPECT_EQ(storedValue(), storedForm(kLocal));
  // Nothing was stored, so the location in force is what the dialog shows.
  EXPECT_EQ(dlg.lblData.Caption(), storedForm(kLocal));
  clock.advance(10000);
  EXPECT_TRUE(forms::isLoaded<frmLocateDatabase>());
  EXPECT_EQ(programEnded, 0);

  // Exit and File > Exit unload the dialog and store nothing.
  QTest::mouseClick(&dlg.cmdExit, Qt::LeftButton);
  EXPECT_FALSE(forms::isLoaded<frmLocateDatabase>());
  openDialog().mnuFileExit.Click();
  EXPECT_FALSE(forms::isLoaded<frmLocateDatabase>());
  EXPECT_EQ(storedValue(), storedForm(kLocal));
}

// A ';' in the chosen path does not cut it short: the path is stored whole and
// the next start opens that very file.
TEST_F(LocateDatabaseTest, APathHoldingASemicolonIsStoredAndReadWhole) {
  const QString chosen = QStringLiteral("C:\\School Share\\Class 7;B\\Tavorin.mdb");
  const QString file = machine::hostPath(chosen);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
  ASSERT_TRUE(QFile::copy(setup::TemplateDatabase(), file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  auto& dlg = openDialog();
  desk.expectOpenFile(chosen);
  desk.expectMessage(Answer::Yes, QStringLiteral("restart"));
  QTest::mouseClick(&dlg.cmdBrowse, Qt::LeftButton);
  desk.verifyDone();
  ASSERT_TRUE(storedValue());
  EXPECT_EQ(data::ConnectionInfo::parse(*storedValue()).dataSource, chosen);
  clock.advance(3000);

  forms::resetForTests();
  forms::setLastFormHandler([] {});
  desk.clearCalls();
  ASSERT_TRUE(Main());
  EXPECT_TRUE(desk.calls(ScriptedDesktop::Kind::Message).empty());
  ASSERT_TRUE(MainConnection);
  EXPECT_EQ(QFileInfo(MainConnection->FilePath()).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
}

TEST_F(LocateDatabaseTest, CancellingTheFileDialogSaysNoDatabaseWasSelected) {
  auto& dlg = openDialog();
  desk.expectOpenFile(QString());
  desk.expectMessage(Answer::OK, QStringLiteral("No database was selected! "));
  QTest::mouseClick(&dlg.cmdBrowse, Qt::LeftButton);
  desk.verifyDone();
  const auto calls = desk.calls(ScriptedDesktop::Kind::Message);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "No database was selected! ");
  EXPECT_EQ(calls[0].title, " Tavorin - Network Database Find");
  EXPECT_EQ(calls[0].icon, desktop::Icon::Information);
  const auto dialogs = desk.calls(ScriptedDesktop::Kind::OpenFile);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].target, "MS Access .MDB files|*.MDB");
  EXPECT_EQ(storedValue(), storedForm(kLocal));
}

TEST_F(LocateDatabaseTest, AFileThatIsNoTavorinDatabaseIsRefusedBeforeTheRestartQuestion) {
  const QString root = machine::installRoot();
  QFile text(root + QStringLiteral("/notes.mdb"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("a letter to the parents, not a database\n");
  text.close();
  data::CreateDatabase(root + QStringLiteral("/otherkey.mdb"), QStringLiteral("another-key"),
                       QStringLiteral("CREATE TABLE TeacherCorner (ID INTEGER PRIMARY KEY);"));
  data::CreateDatabase(root + QStringLiteral("/othertables.mdb"), QString::fromLatin1(setup::DatabasePassword),
                       QStringLiteral("CREATE TABLE Inventory (ID INTEGER PRIMARY KEY, Item TEXT);"));

  const QString files[] = {QStringLiteral("C:\\notes.mdb"), QStringLiteral("C:\\Nowhere\\gone.mdb"),
                           QStringLiteral("C:\\otherkey.mdb"), QStringLiteral("C:\\othertables.mdb")};
  auto& dlg = openDialog();
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    desk.clearCalls();
    desk.expectOpenFile(file);
    desk.expectMessage(Answer::OK, QStringLiteral("cannot be used as the Tavorin database"));
    QTest::mouseClick(&dlg.cmdBrowse, Qt::LeftButton);
    desk.verifyDone();
    const auto calls = desk.calls(ScriptedDesktop::Kind::Message);
    ASSERT_EQ(calls.size(), 1u) << "no restart question";
    EXPECT_TRUE(calls[0].text.contains(file));
    EXPECT_EQ(calls[0].title, " Tavorin - Network Database Find");
    EXPECT_EQ(storedValue(), storedForm(kLocal));
    EXPECT_TRUE(NewConnectionString.isEmpty());
    EXPECT_EQ(dlg.lblData.Caption(), storedForm(kLocal));
  }
  clock.advance(10000);
  EXPECT_EQ(programEnded, 0);
}

TEST_F(LocateDatabaseTest, ARegistryThatCannotBeWrittenIsReportedAndTheProgramKeepsRunning) {
  // The setting store's file is in the way: a folder stands where it belongs.
  const QString store = machine::registryFile();
  ASSERT_TRUE(QFile::remove(store));
  ASSERT_TRUE(QDir().mkpath(store));
  ASSERT_FALSE(machine::RegistryStore().write(machine::RegRoot::LocalMachine, kKey, kValue, QStringLiteral("x")));

  auto& dlg = openDialog();
  desk.expectOpenFile(kShared);
  desk.expectMessage(Answer::Yes, QStringLiteral("restart"));
  desk.expectMessage(Answer::OK, QStringLiteral("could not be stored"));
  QTest::mouseClick(&dlg.cmdBrowse, Qt::LeftButton);
  desk.verifyDone();
  EXPECT_EQ(desk.calls(ScriptedDesktop::Kind::Message).back().icon, desktop::Icon::Critical);
  clock.advance(10000);
  EXPECT_TRUE(forms::isLoaded<frmLocateDatabase>());
  EXPECT_EQ(programEnded, 0);
}

TEST_F(LocateDatabaseTest, OpeningFallsBackToTheLocalDatabaseWhenTheStoredOneDoesNotOpenOrIsNotSound) {
  struct Case {
    std::optional<QString> stored;  // nothing: no value at all
    QString shown;
    bool falls_back;
  };
  const QString missing = storedForm(QStringLiteral("C:\\Gone\\Tavorin.mdb"));
  // A keyed file that opens but holds no Tavorin tables.
  const QString withoutTables = QStringLiteral("C:\\School Share\\Notes.mdb");
  data::CreateDatabase(machine::hostPath(withoutTables), QString::fromLatin1(setup::DatabasePassword),
                       QStringLiteral("Create Table Notes (Line Text);"));
  const Case cases[] = {
      {storedForm(kShared), storedForm(kShared), false},
      {missing, missing, true},
      {storedForm(withoutTables), storedForm(withoutTables), true},
      {std::nullopt, QString(2047, QLatin1Char(' ')), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.trimmed().toStdString());
    machine::RegistryStore().removeValue(machine::RegRoot::LocalMachine, kKey, kValue);
    if (c.stored) storeValue(*c.stored);
    StoredConnectionString.clear();
    auto& dlg = openDialog();
    EXPECT_EQ(dlg.lblData.Caption(), c.shown);
    EXPECT_TRUE(LocalConnectionString.startsWith(storedForm(kLocal)));
    EXPECT_EQ(StoredConnectionString == LocalConnectionString, c.falls_back);
    if (!c.falls_back) {
      EXPECT_TRUE(StoredConnectionString.startsWith(*c.stored));
    }
    dlg.Unload();
  }
  EXPECT_TRUE(desk.calls().empty());
}

// A screen reader meets the window as a dialog, so it reads the window's texts
// when it opens: "Database Location:" and the location shown, not only the
// title and Browse.
TEST_F(LocateDatabaseTest, ItReadsAsADialogWithTheLocationItShows) {
  ui::installAccessibleControls();
  auto& dlg = openDialog();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&dlg);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->role(), QAccessible::Dialog);
  ASSERT_TRUE(dlg.lblData.Caption().contains(kLocal));
  // The location is read with its label, the chosen one while the restart
  // is asked about, the stored one again after No; its text is the location.
  QAccessibleInterface* location = QAccessible::queryAccessibleInterface(&dlg.lblData);
  ASSERT_TRUE(location);
  EXPECT_EQ(location->role(), QAccessible::StaticText);
  auto read = [&] { return std::pair(location->text(QAccessible::Name), location->textInterface()->text(0, -1)); };
  const std::pair stored(QStringLiteral("Database Location: ") + storedForm(kLocal), storedForm(kLocal));
  EXPECT_EQ(read(), stored);
  std::pair<QString, QString> whileAsked;
  desk.expectOpenFile(kShared);
  desk.expectMessage(Answer::No, QStringLiteral("restart"), [&] { whileAsked = read(); });
  QTest::mouseClick(&dlg.cmdBrowse, Qt::LeftButton);
  desk.verifyDone();
  EXPECT_EQ(whileAsked, std::pair(QStringLiteral("Database Location: ") + storedForm(kShared), storedForm(kShared)));
  EXPECT_EQ(read(), stored);
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(&dlg.Label1);
  EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("Database Location:"));
  for (Label* text : {&dlg.Label1, &dlg.lblData})
    EXPECT_GE(window->indexOfChild(QAccessible::queryAccessibleInterface(text)), 0);
}

// Installing into an install root, by the library call and by the tool.
#include "file_mode.h"
#include "temp_root.h"

#include "data/connection.h"
#include "data/install.h"
#include "data/recordset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

QString adminLogin(const QString& root) {
  auto c = std::make_shared<data::Connection>();
  c->OpenFile(setup::DatabasePath(root), QString::fromLatin1(setup::DatabasePassword));
  data::Recordset rs;
  rs.Open(QStringLiteral("Select * From TeacherCorner"), c);
  return rs.Fields(3).toText();
}

}  // namespace

TEST(DataInstall, FreshRootGetsDatabaseFoldersAndFirstStartMark) {
  TempRoot root;
  const setup::InstallReport r = setup::Install(root.path());
  ASSERT_TRUE(r.ok) << r.messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(r.databaseCopied);
  EXPECT_EQ(setup::DatabasePath(root.path()), root.path() + QStringLiteral("/Program Files/Tavorin/Data/Tavorin.mdb"));
  EXPECT_EQ(adminLogin(root.path()), QStringLiteral("administrator"));
  EXPECT_TRUE(QFileInfo(root.path() + QStringLiteral("/Program Files/Tavorin/Documents/Predefined Tests")).isDir());
  EXPECT_TRUE(QFileInfo::exists(root.path() + QStringLiteral("/Program Files/Tavorin/FirstStart")));
  EXPECT_FALSE(QFileInfo::exists(setup::DatabasePath(root.path()) + QStringLiteral(".part")));
}

// The database holds the accounts' passwords and opens with the key the
// program carries: another account on the computer can neither read it nor
// list its folder. What was there before the install keeps its permissions,
// and the database the program then writes (with its journal) stays its
// owner's.
TEST(DataInstall, TheInstalledDatabaseAndItsFolderAreTheirOwnersAlone) {
  const ScopedUmask noMask(0);  // nothing taken away by the umask: the install sets what it means
  {
    SCOPED_TRACE("a fresh root");
    TempRoot root;
    ASSERT_TRUE(setup::Install(root.path()).ok);
    const QString db = setup::DatabasePath(root.path());
    EXPECT_EQ(modeOf(db), FileMode{0600});
    EXPECT_EQ(modeOf(QFileInfo(db).absolutePath()), FileMode{0700});
    // The program writing to it (a journal comes and goes beside it) leaves it as it was.
    data::Connection c;
    c.OpenFile(db, QString::fromLatin1(setup::DatabasePassword));
    c.Execute(QStringLiteral("Insert Into TeacherCorner (System_Login) Values (?)"), {QStringLiteral("kim")});
    c.Close();
    EXPECT_EQ(modeOf(db), FileMode{0600});
    for (const QFileInfo& f : QDir(QFileInfo(db).absolutePath()).entryInfoList(QDir::Files | QDir::Hidden))
      EXPECT_EQ(modeOf(f.filePath()) & 0077, FileMode{}) << f.fileName().toStdString();
  }
  {
    SCOPED_TRACE("a Data folder shared by a class before the install");
    TempRoot root;
    const QString dataDir = QFileInfo(setup::DatabasePath(root.path())).absolutePath();
    ASSERT_TRUE(QDir().mkpath(dataDir));
    ASSERT_EQ(::chmod(QFile::encodeName(dataDir).constData(), 02770), 0);
    ASSERT_TRUE(setup::Install(root.path()).ok);
    EXPECT_EQ(modeOf(dataDir), FileMode{02770});
    EXPECT_EQ(modeOf(setup::DatabasePath(root.path())), FileMode{0600});
  }
  {
    SCOPED_TRACE("a database there already");
    TempRoot root;
    ASSERT_TRUE(setup::Install(root.path()).ok);
    const QString db = setup::DatabasePath(root.path());
    ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), 0660), 0);
    ASSERT_TRUE(setup::Install(root.path()).ok);
    EXPECT_EQ(modeOf(db), FileMode{0660});
  }
}

// Another account that could write to the program's folders could put a
// database of its own in the program's way. Every folder the install makes,
// the install root among them, and its first-start mark are writable by
// their owner alone, whatever the umask; a stricter umask keeps them
// stricter still. Folders there before the install keep their permissions.
TEST(DataInstall, NoOtherAccountCanWriteToWhatTheInstallMakesWhateverTheUmask) {
  struct Case {
    mode_t umask;
    FileMode folder, file;
  };
  for (const Case& c : {Case{0, {0755}, {0644}}, Case{0002, {0755}, {0644}}, Case{0027, {0750}, {0640}},
                        Case{0077, {0700}, {0600}}}) {
    SCOPED_TRACE("umask 0" + QString::number(c.umask, 8).toStdString());
    const ScopedUmask mask(c.umask);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("root"));
    ASSERT_TRUE(setup::Install(root).ok);
    const QString program = root + QStringLiteral("/Program Files/Tavorin");
    for (const QString& folder : {root, root + QStringLiteral("/Program Files"), program,
                                  program + QStringLiteral("/Documents"), setup::PredefinedTestsPath(root)}) {
      SCOPED_TRACE(folder.toStdString());
      EXPECT_EQ(modeOf(folder), c.folder);
    }
    EXPECT_EQ(modeOf(setup::FirstStartPath(root)), c.file);
    EXPECT_EQ(modeOf(program + QStringLiteral("/Data")), FileMode{0700});
    EXPECT_EQ(modeOf(setup::DatabasePath(root)), FileMode{0600});
  }
  {
    SCOPED_TRACE("folders made open on purpose before the install");
    const ScopedUmask noMask(0);
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("Program Files/Tavorin"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 0775), 0);
    ASSERT_TRUE(setup::Install(dir.path()).ok);
    EXPECT_EQ(modeOf(program), FileMode{0775});
    EXPECT_EQ(modeOf(program + QStringLiteral("/Documents")), FileMode{0755});
  }
}

TEST(DataInstall, NeverOverwritesAnExistingDatabase) {
  TempRoot root;
  ASSERT_TRUE(setup::Install(root.path()).ok);
  {
    data::Connection c;
    c.OpenFile(setup::DatabasePath(root.path()), QString::fromLatin1(setup::DatabasePassword));
    c.Execute(QStringLiteral("Insert Into TeacherCorner (System_Login) Values (?)"), {QStringLiteral("kept")});
  }
  QFile::remove(setup::FirstStartPath(root.path()));  // the program has started once
  const setup::InstallReport r = setup::Install(root.path());
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.databaseCopied);
  EXPECT_TRUE(r.messages.join(QLatin1Char(' ')).contains(QStringLiteral("kept"))) << r.messages.join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(QFileInfo::exists(setup::FirstStartPath(root.path())));
  data::Connection c;
  c.OpenFile(setup::DatabasePath(root.path()), QString::fromLatin1(setup::DatabasePassword));
  EXPECT_EQ(c.Query(QStringLiteral("Select count(*) From TeacherCorner")).rows[0][0], data::Value(2));
}

TEST(DataInstall, UnusableTemplateFailsAndLeavesNoDatabase) {
  TempRoot root;
  QTemporaryDir dir;
  const QString junk = dir.path() + QStringLiteral("/junk.mdb");
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
  }
  for (const QString& tmpl : {dir.path() + QStringLiteral("/missing.mdb"), junk}) {
    const setup::InstallReport r = setup::Install(root.path(), tmpl);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.messages.join(QLatin1Char(' ')).contains(tmpl)) << r.messages.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(setup::DatabasePath(root.path())));
    EXPECT_FALSE(QFileInfo::exists(setup::FirstStartPath(root.path())));
  }
}

TEST(DataInstall, SetupToolInstallsOnceAndSaysSoAfterwards) {
  QTemporaryDir dir;
  const QString root = dir.path() + QStringLiteral("/a root with blanks");
  auto run = [&](QString* out) {
    QProcess p;
    p.start(QStringLiteral(TAVORIN_SETUP_TOOL), {QStringLiteral("--root"), root});
    EXPECT_TRUE(p.waitForFinished(60000));
    *out = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode();
  };
  QString out;
  EXPECT_EQ(run(&out), 0) << out.toStdString();
  EXPECT_EQ(adminLogin(root), QStringLiteral("administrator"));
  EXPECT_TRUE(QFileInfo::exists(setup::FirstStartPath(root)));
  EXPECT_EQ(run(&out), 0);
  EXPECT_TRUE(out.contains(QStringLiteral("already exists"))) << out.toStdString();

  QProcess bad;
  bad.start(QStringLiteral(TAVORIN_SETUP_TOOL), {QStringLiteral("--frobnicate")});
  EXPECT_TRUE(bad.waitForFinished(60000));
  EXPECT_NE(bad.exitCode(), 0);
}

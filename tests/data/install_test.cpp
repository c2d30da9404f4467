// Installing into an install root, by the library call and by the tool.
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

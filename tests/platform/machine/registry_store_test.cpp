// The machine's setting store: round trips, missing values, damaged and
// unwritable files.
#include "file_mode.h"
#include "machine/paths.h"
#include "machine/registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

using machine::RegistryStore;
using machine::RegRoot;

namespace {
const QString kKey = QStringLiteral("Software\\Tavorin");
const QString kValue = QStringLiteral("Connection String");
}  // namespace

TEST(RegistryStore, RoundTripsTextsExactly) {
  QTemporaryDir dir;
  RegistryStore reg(dir.filePath("Windows/Registry.ini"));
  const QStringList texts = {
      QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Program Files\\Tavorin\\Data\\Tavorin.mdb;Persist Security Info=False"),
      QString(), QStringLiteral("  blanks kept  "), QStringLiteral("quote \" and = and [brackets]"),
      QStringLiteral("O'Brien Åsa Ünal"), QStringLiteral("two\nlines")};
  for (const QString& t : texts) {
    ASSERT_TRUE(reg.write(RegRoot::LocalMachine, kKey, kValue, t));
    auto back = RegistryStore(reg.filePath()).read(RegRoot::LocalMachine, kKey, kValue);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, t);
  }
}

TEST(RegistryStore, KeysAndNamesIgnoreCaseAndRootsAreApart) {
  QTemporaryDir dir;
  RegistryStore reg(dir.filePath("r.ini"));
  ASSERT_TRUE(reg.write(RegRoot::LocalMachine, kKey, kValue, "a"));
  EXPECT_EQ(reg.read(RegRoot::LocalMachine, "SOFTWARE\\tavorin", "connection string").value_or("?"), "a");
  EXPECT_FALSE(reg.read(RegRoot::CurrentUser, kKey, kValue).has_value());
  ASSERT_TRUE(reg.write(RegRoot::LocalMachine, kKey, "Other", "b"));
  EXPECT_EQ(reg.read(RegRoot::LocalMachine, kKey, kValue).value_or("?"), "a");
}

TEST(RegistryStore, MissingFileKeyOrValueReadsAsNothing) {
  QTemporaryDir dir;
  RegistryStore reg(dir.filePath("none.ini"));
  EXPECT_FALSE(reg.read(RegRoot::LocalMachine, kKey, kValue).has_value());
  ASSERT_TRUE(reg.write(RegRoot::LocalMachine, kKey, "Other", "x"));
  EXPECT_FALSE(reg.read(RegRoot::LocalMachine, kKey, kValue).has_value());
  EXPECT_FALSE(reg.read(RegRoot::LocalMachine, "Software\\Elsewhere", kValue).has_value());
}

TEST(RegistryStore, GarbledFileKeepsWhatIsReadable) {
  QTemporaryDir dir;
  const QString path = dir.filePath("r.ini");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\x01\x02 garbage without key\n[HKEY_LOCAL_MACHINE\\Software\\Tavorin]\n\"Broken=\"no closing\n"
          "\"Connection String\"=\"ok\"\nnot a line\n[unterminated\n");
  f.close();
  RegistryStore reg(path);
  EXPECT_EQ(reg.read(RegRoot::LocalMachine, kKey, kValue).value_or("?"), "ok");
  EXPECT_FALSE(reg.read(RegRoot::LocalMachine, kKey, "Broken").has_value());
}

namespace {
// A write on a disk that takes no more than a few bytes: works for root too,
// unlike file permissions.
bool writeOnAFullDisk(RegistryStore& reg, const QString& text) {
  struct rlimit old {};
  EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  tiny.rlim_cur = 16;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const bool written = reg.write(RegRoot::LocalMachine, kKey, kValue, text);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  return written;
}
}  // namespace

TEST(RegistryStore, FailedWriteLeavesStoredValueAndReportsIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath("r.ini");
  RegistryStore reg(path);
  EXPECT_FALSE(writeOnAFullDisk(reg, "lost"));
  EXPECT_FALSE(QFile::exists(path)) << "no file before the write, none after it";
  ASSERT_TRUE(reg.write(RegRoot::LocalMachine, kKey, kValue, "kept"));
  EXPECT_FALSE(writeOnAFullDisk(reg, "lost"));
  EXPECT_EQ(reg.read(RegRoot::LocalMachine, kKey, kValue).value_or("?"), "kept");
}

TEST(RegistryStore, UnwritableLocationReportsFailure) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The store's folder would have to be where a plain file stands.
  RegistryStore reg(dir.filePath("blocker/Registry.ini"));
  EXPECT_FALSE(reg.write(RegRoot::LocalMachine, kKey, kValue, "x"));
  EXPECT_FALSE(reg.read(RegRoot::LocalMachine, kKey, kValue).has_value());
}

// The store's file says where the program's database is: another account
// that could write it, or its folder, could point the program at a database
// of its own. A write that makes the file (and its folders) makes them
// writable by their owner alone, whatever the umask; a stricter umask keeps
// them stricter. A file and folder there already keep their permissions.
TEST(RegistryStore, AFileAndFolderItMakesNoOtherAccountCanWriteToWhateverTheUmask) {
  struct Case {
    mode_t umask;
    FileMode folder, file;
  };
  for (const Case& c : {Case{0, {0755}, {0644}}, Case{0027, {0750}, {0640}}, Case{0077, {0700}, {0600}}}) {
    SCOPED_TRACE("umask 0" + QString::number(c.umask, 8).toStdString());
    const ScopedUmask mask(c.umask);
    QTemporaryDir dir;
    const QString windows = dir.filePath(QStringLiteral("root/Windows"));
    RegistryStore reg(windows + QStringLiteral("/Registry.ini"));
    ASSERT_TRUE(reg.write(RegRoot::LocalMachine, kKey, kValue, "a"));
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("root"))), c.folder);
    EXPECT_EQ(modeOf(windows), c.folder);
    EXPECT_EQ(modeOf(reg.filePath()), c.file);
    ASSERT_TRUE(reg.write(RegRoot::LocalMachine, kKey, kValue, "b"));
    EXPECT_EQ(modeOf(reg.filePath()), c.file) << "a later write keeps them";
    EXPECT_EQ(reg.read(RegRoot::LocalMachine, kKey, kValue).value_or("?"), "b");
  }
  {
    SCOPED_TRACE("a file shared on purpose before");
    const ScopedUmask noMask(0);
    QTemporaryDir dir;
    RegistryStore reg(dir.filePath(QStringLiteral("Registry.ini")));
    ASSERT_TRUE(reg.write(RegRoot::LocalMachine, kKey, kValue, "a"));
    ASSERT_TRUE(QFile::setPermissions(reg.filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                          QFile::WriteGroup));
    ASSERT_TRUE(reg.write(RegRoot::LocalMachine, kKey, kValue, "b"));
    EXPECT_EQ(modeOf(reg.filePath()), FileMode{0660});
  }
}

TEST(RegistryStore, RemoveValueAndKeyTakeExactlyThat) {
  QTemporaryDir dir;
  RegistryStore reg(dir.filePath("r.ini"));
  ASSERT_TRUE(reg.write(RegRoot::ClassesRoot, "NavletProject.HyperLink\\CLSID", "", "{id}"));
  ASSERT_TRUE(reg.write(RegRoot::ClassesRoot, "NavletProject.HyperLink", "", "HyperLink"));
  ASSERT_TRUE(reg.write(RegRoot::ClassesRoot, "NavletProject.Other", "", "keep"));
  ASSERT_TRUE(reg.removeKey(RegRoot::ClassesRoot, "NavletProject.HyperLink"));
  EXPECT_FALSE(reg.keyExists(RegRoot::ClassesRoot, "NavletProject.HyperLink"));
  EXPECT_FALSE(reg.keyExists(RegRoot::ClassesRoot, "NavletProject.HyperLink\\CLSID"));
  EXPECT_TRUE(reg.keyExists(RegRoot::ClassesRoot, "NavletProject.Other"));
  ASSERT_TRUE(reg.removeValue(RegRoot::ClassesRoot, "NavletProject.Other", ""));
  EXPECT_FALSE(reg.read(RegRoot::ClassesRoot, "NavletProject.Other", "").has_value());
  EXPECT_TRUE(reg.removeKey(RegRoot::ClassesRoot, "Absent"));
}

namespace {

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void putBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

// A settings file edited by hand and shared with another program: comments,
// foreign entries, lines that do not parse, odd spacing, CRLF line ends, bytes
// that are not UTF-8, and no line end at the very end.
TEST(RegistryStore, WritesChangeOnlyTheirOwnLine) {
  QTemporaryDir dir;
  const QString path = dir.filePath("r.ini");
  const QByteArray head =
      "; edited by hand\r\n"
      "stray line before any key\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Other Program]\r\n"
      "Setting = unquoted, theirs\r\n"
      "\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Tavorin]\r\n"
      "  \"Connection String\"=\"old\"   \r\n"
      "\"Broken=\"no closing\r\n"
      "\xff\xfe not utf-8\r\n";
  const QByteArray tail =
      "\r\n"
      "[HKEY_CURRENT_USER\\Software\\Other Program]\r\n"
      "\"Window\"=\"10,10\"";
  putBytes(path, head + tail);
  RegistryStore reg(path);

  struct Case {
    const char* what;
    RegRoot root;
    QString key, name, text;
    QByteArray expected;
  };
  const Case cases[] = {
      {"a stored value: its line only, indent and name kept", RegRoot::LocalMachine, "software\\TAVORIN",
       "connection string", "new",
       QByteArray(head).replace("  \"Connection String\"=\"old\"   \r\n", "  \"Connection String\"=\"new\"\r\n") + tail},
      {"a new value: after the key's last line", RegRoot::LocalMachine, kKey, "Added", "x",
       QByteArray(head).replace("  \"Connection String\"=\"old\"   \r\n", "  \"Connection String\"=\"new\"\r\n") +
           "\"Added\"=\"x\"\r\n" + tail},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(reg.write(c.root, c.key, c.name, c.text)) << c.what;
    EXPECT_EQ(fileBytes(path), c.expected) << c.what;
    EXPECT_EQ(reg.read(c.root, c.key, c.name).value_or("?"), c.text) << c.what;
  }

  // A new key goes at the end; the last line gets its line end first.
  const QByteArray before = fileBytes(path);
  ASSERT_TRUE(reg.write(RegRoot::ClassesRoot, "NavletProject.HyperLink", "", "HyperLink"));
  EXPECT_EQ(fileBytes(path),
            before + "\r\n\r\n[HKEY_CLASSES_ROOT\\NavletProject.HyperLink]\r\n\"\"=\"HyperLink\"\r\n");

  // Removing takes the key's own lines and nothing else.
  ASSERT_TRUE(reg.removeKey(RegRoot::ClassesRoot, "NavletProject.HyperLink"));
  ASSERT_TRUE(reg.removeValue(RegRoot::LocalMachine, kKey, "Added"));
  EXPECT_EQ(fileBytes(path), QByteArray(before).replace("\"Added\"=\"x\"\r\n", "") + "\r\n\r\n");
  EXPECT_EQ(reg.read(RegRoot::CurrentUser, "Software\\Other Program", "Window").value_or("?"), "10,10");
}

TEST(MachinePaths, ProgramPathsLandUnderTheInstallRoot) {
  QTemporaryDir dir;
  qputenv("TAVORIN_ROOT", dir.path().toLocal8Bit());
  EXPECT_EQ(machine::installRoot(), dir.path());
  EXPECT_EQ(machine::hostPath("C:\\Program Files\\Tavorin\\Data\\Tavorin.mdb"),
            dir.path() + "/Program Files/Tavorin/Data/Tavorin.mdb");
  EXPECT_EQ(machine::hostPath(dir.path() + "/x.mdb"), dir.path() + "/x.mdb");
  EXPECT_EQ(machine::registryFile(), dir.path() + "/Windows/Registry.ini");
  qunsetenv("TAVORIN_ROOT");
}

#include "data/install.h"

#include "data/connection.h"
#include "machine/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace setup {

namespace {

QString programFolder(const QString& root) { return QDir::cleanPath(root) + QStringLiteral("/Program Files/Tavorin"); }

// The database holds every account's password and opens with the key the
// program carries: only the account that installed it may read it (0600),
// in a folder only that account may list or write (0700).
constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Copies `from` into a new file `to` that is its owner's from its creation
// (no other account can open it, not even while it is being written).
bool copyOwnerOnly(const QString& from, const QString& to) {
  QFile in(from);
  QFile out(to);
  if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile))
    return false;
  for (;;) {
    const QByteArray chunk = in.read(1 << 16);
    if (chunk.isEmpty()) break;
    if (out.write(chunk) != chunk.size()) return false;
  }
  if (in.error() != QFileDevice::NoError || !out.flush()) return false;
  out.close();
  return out.error() == QFileDevice::NoError && QFile::setPermissions(to, kOwnerOnlyFile);
}

}  // namespace

QString DatabasePath(const QString& root) { return programFolder(root) + QStringLiteral("/Data/Tavorin.mdb"); }
QString PredefinedTestsPath(const QString& root) {
  return programFolder(root) + QStringLiteral("/Documents/Predefined Tests");
}
QString FirstStartPath(const QString& root) { return programFolder(root) + QStringLiteral("/FirstStart"); }

QString TemplateDatabase() {
  const QString env = qEnvironmentVariable("TAVORIN_TEMPLATE_DB");
  if (!env.isEmpty()) return env;
  if (QCoreApplication::instance()) {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/Tavorin.mdb");
    if (QFileInfo::exists(beside)) return beside;
  }
#ifdef TAVORIN_TEMPLATE_DB
  return QStringLiteral(TAVORIN_TEMPLATE_DB);
#else
  return QString();
#endif
}

InstallReport Install(const QString& root, const QString& templatePath) {
  InstallReport r;
  auto fail = [&](const QString& why) {
    r.messages << why;
    r.ok = false;
    return r;
  };
  if (root.trimmed().isEmpty()) return fail(QStringLiteral("No install root was given."));
  const QString db = DatabasePath(root);
  const QString dataDir = QFileInfo(db).absolutePath();
  // A Data folder made here is its owner's alone; one that was there already
  // keeps the permissions it was given (a class may share it on purpose). The
  // folders above it that are made here, as every folder and file the install
  // makes, no other account can write to, whatever the umask: another account
  // could otherwise put a database of its own in the program's way.
  const bool newDataDir = !QFileInfo::exists(dataDir);
  if (!machine::makeFolders(dataDir, 0700) || (newDataDir && !QFile::setPermissions(dataDir, kOwnerOnlyFolder)))
    return fail(QStringLiteral("The folder \"%1\" could not be created.").arg(dataDir));

  if (QFileInfo::exists(db)) {
    r.messages << QStringLiteral("A database already exists at \"%1\"; it was kept as it is.").arg(db);
  } else {
    // Copy only a template that opens with the database password.
    try {
      data::Connection probe;
      probe.OpenFile(templatePath, QString::fromLatin1(DatabasePassword), data::OpenMode::ReadOnly);
    } catch (const data::Error& e) {
      return fail(QStringLiteral("The template database cannot be used: %1").arg(e.message()));
    }
    const QString part = db + QStringLiteral(".part");
    QFile::remove(part);
    if (!copyOwnerOnly(templatePath, part)) {
      QFile::remove(part);
      return fail(QStringLiteral("The template database \"%1\" could not be copied to \"%2\".").arg(templatePath, db));
    }
    if (!QFile::rename(part, db)) {
      QFile::remove(part);
      return fail(QStringLiteral("The database \"%1\" could not be created.").arg(db));
    }
    r.databaseCopied = true;
    r.messages << QStringLiteral("Installed the database \"%1\".").arg(db);
  }

  const QString tests = PredefinedTestsPath(root);
  if (!machine::makeFolders(tests)) return fail(QStringLiteral("The folder \"%1\" could not be created.").arg(tests));

  if (r.databaseCopied) {
    const QString mark = FirstStartPath(root);
    if (!machine::makeFile(mark))
      return fail(QStringLiteral("The first-start mark \"%1\" could not be written.").arg(mark));
    r.messages << QStringLiteral("The next start of Tavorin is its first start.");
  }
  r.ok = true;
  return r;
}

}  // namespace setup

#include "data/install.h"

#include "data/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace setup {

namespace {
QString programFolder(const QString& root) { return QDir::cleanPath(root) + QStringLiteral("/Program Files/Tavorin"); }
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
  if (!QDir().mkpath(dataDir)) return fail(QStringLiteral("The folder \"%1\" could not be created.").arg(dataDir));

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
    if (!QFile::copy(templatePath, part))
      return fail(QStringLiteral("The template database \"%1\" could not be copied to \"%2\".").arg(templatePath, db));
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!QFile::rename(part, db)) {
      QFile::remove(part);
      return fail(QStringLiteral("The database \"%1\" could not be created.").arg(db));
    }
    r.databaseCopied = true;
    r.messages << QStringLiteral("Installed the database \"%1\".").arg(db);
  }

  const QString tests = PredefinedTestsPath(root);
  if (!QDir().mkpath(tests)) return fail(QStringLiteral("The folder \"%1\" could not be created.").arg(tests));

  if (r.databaseCopied) {
    QFile mark(FirstStartPath(root));
    if (!mark.open(QIODevice::WriteOnly))
      return fail(QStringLiteral("The first-start mark \"%1\" could not be written.").arg(mark.fileName()));
    r.messages << QStringLiteral("The next start of Tavorin is its first start.");
  }
  r.ok = true;
  return r;
}

}  // namespace setup

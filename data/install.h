#pragma once
// Installing Tavorin into an install root: the database from the template
// built with the program, the documents folder and the first-start mark.
#include <QString>
#include <QStringList>

namespace setup {

// The database password: the template is keyed with it and the program opens
// every database with it.
inline constexpr char DatabasePassword[] = "lum3859027fenk";

// Below the install root.
QString DatabasePath(const QString& root);        // <root>/Program Files/Tavorin/Data/Tavorin.mdb
QString PredefinedTestsPath(const QString& root);  // <root>/Program Files/Tavorin/Documents/Predefined Tests
QString FirstStartPath(const QString& root);       // <root>/Program Files/Tavorin/FirstStart

// The template database built with the program: $TAVORIN_TEMPLATE_DB when
// set, else Tavorin.mdb next to the running program, else the build's own.
QString TemplateDatabase();

struct InstallReport {
  bool ok = false;
  bool databaseCopied = false;  // false when a database was there already (it is kept)
  QStringList messages;         // what was done, or why it failed
};

// Copies the template into the root unless a database is there already (an
// existing database is never overwritten), creates the predefined-tests
// folder and, when the database was copied, marks the first start. The
// database it copies can be read and written by its owner only (0600), and so
// can the Data folder when the install makes it (0700); every other folder it
// makes (0755) and the mark (0644), less the umask, no other account can
// write to, whatever the umask. What was there already keeps its permissions.
InstallReport Install(const QString& root, const QString& templatePath = TemplateDatabase());

}  // namespace setup

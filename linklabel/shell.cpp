#include "linklabel/shell.h"

#include "machine/paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace navlet {

namespace {

// "C:\..." names a place on the program's own drive, the install root.
bool hasDrive(const QString& s) {
  return s.size() >= 2 && s[1] == QLatin1Char(':') && s[0].isLetter() && s[0].unicode() < 128;
}

QString onThisMachine(const QString& path) { return hasDrive(path) ? machine::hostPath(path) : path; }

}  // namespace

int ShellOpen(const QString& target, qint64, const QString& startupDirectory, int) {
  const QString text = target.trimmed();
  if (text.isEmpty()) return kShellFileNotFound;
  QUrl url(text, QUrl::StrictMode);
  // A one-letter scheme is a drive letter, not a scheme.
  const bool hasScheme = url.isValid() && url.scheme().size() > 1;
  if (!hasScheme) {
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
      url = QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode);
    } else {
      const QDir base(startupDirectory.isEmpty() ? QDir::currentPath() : onThisMachine(startupDirectory));
      url = QUrl::fromLocalFile(QFileInfo(base, onThisMachine(text)).absoluteFilePath());
    }
  }
  if (!url.isValid()) return kShellFileNotFound;
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return kShellFileNotFound;
  return QDesktopServices::openUrl(url) ? kShellOk : kShellNoAssociation;
}

}  // namespace navlet

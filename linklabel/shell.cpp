#include "linklabel/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace navlet {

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
      const QDir base(startupDirectory.isEmpty() ? QDir::currentPath() : startupDirectory);
      url = QUrl::fromLocalFile(QFileInfo(base, text).absoluteFilePath());
    }
  }
  if (!url.isValid()) return kShellFileNotFound;
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return kShellFileNotFound;
  return QDesktopServices::openUrl(url) ? kShellOk : kShellNoAssociation;
}

}  // namespace navlet

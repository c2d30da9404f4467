#pragma once
// A filled copy of the template database, kept in /tmp between benchmark runs.
#include "data/connection.h"
#include "data/install.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace bench {

inline QString connectionString(const QString& path) {
  return QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2")
      .arg(path, QString::fromLatin1(setup::DatabasePassword));
}

// /tmp/<folder>/<name>: a copy of the template that `fill` filled, built once
// and built again only when the template is newer.
inline QString filledDatabase(const QString& folder, const QString& name,
                              const std::function<void(data::Connection&)>& fill) {
  const QString dir = QDir::tempPath() + QLatin1Char('/') + folder;
  QDir().mkpath(dir);
  const QString path = dir + QLatin1Char('/') + name;
  const QString tmpl = setup::TemplateDatabase();
  if (QFileInfo(path).lastModified() >= QFileInfo(tmpl).lastModified()) return path;
  const QString part = path + QStringLiteral(".part");
  QFile::remove(path);
  QFile::remove(part);
  if (!QFile::copy(tmpl, part) || !QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner)) {
    std::fprintf(stderr, "cannot copy the template %s\n", qPrintable(tmpl));
    std::exit(1);
  }
  {
    data::Connection c;
    c.Open(connectionString(part));
    fill(c);
  }
  QFile::rename(part, path);
  return path;
}

}  // namespace bench

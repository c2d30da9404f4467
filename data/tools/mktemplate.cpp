// tavorin-mktemplate SCHEMA.sql OUTPUT.mdb
// Builds the template database from the schema script, keyed with the
// database password. An existing OUTPUT is replaced.
#include "data/connection.h"
#include "data/install.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tavorin-mktemplate SCHEMA.sql OUTPUT.mdb\n");
    return 2;
  }
  const QString schemaPath = QString::fromLocal8Bit(argv[1]);
  const QString out = QString::fromLocal8Bit(argv[2]);
  QFile schema(schemaPath);
  if (!schema.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "tavorin-mktemplate: cannot read %s\n", argv[1]);
    return 1;
  }
  const QString sql = QString::fromUtf8(schema.readAll());
  const QString part = out + QStringLiteral(".part");
  QFile::remove(part);
  try {
    data::CreateDatabase(part, QString::fromLatin1(setup::DatabasePassword), sql);
  } catch (const data::Error& e) {
    std::fprintf(stderr, "tavorin-mktemplate: %s\n", qPrintable(e.message()));
    return 1;
  }
  QFile::remove(out);
  if (!QFile::rename(part, out)) {
    std::fprintf(stderr, "tavorin-mktemplate: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

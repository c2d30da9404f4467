// tavorin-setup [--root DIR]
// Installs Tavorin into the install root (default: the machine's install root):
// the database from the template (an existing one is kept), the predefined-tests
// folder, and the mark that makes the next start the first one.
#include "data/install.h"
#include "machine/paths.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString root = machine::installRoot();
  const QStringList args = QCoreApplication::arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--root") && i + 1 < args.size()) {
      root = args[++i];
    } else if (args[i].startsWith(QLatin1String("--root="))) {
      root = args[i].mid(7);
    } else {
      std::fprintf(stderr, "usage: tavorin-setup [--root DIR]\n");
      return 2;
    }
  }
  const setup::InstallReport r = setup::Install(root);
  for (const QString& m : r.messages) std::fprintf(r.ok ? stdout : stderr, "%s\n", qPrintable(m));
  return r.ok ? 0 : 1;
}

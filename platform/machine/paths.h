#pragma once
// The machine the program believes it runs on: its drive "C:\" is a folder,
// the install root, and every path the program writes keeps its shape below it.
#include <QString>

namespace machine {

// TAVORIN_ROOT when set, else ~/.local/share/tavorin. Read on every call so a
// test can point each case at a root of its own.
QString installRoot();

// "C:\Program Files\Tavorin\Data\Tavorin.mdb" -> "<root>/Program Files/Tavorin/Data/Tavorin.mdb".
// A path without a drive letter is taken relative to the root as well;
// a path that already starts with the root, or is another absolute host path, is kept.
QString hostPath(const QString& programPath);

// The registry store's file: <root>/Windows/Registry.ini
QString registryFile();

}  // namespace machine

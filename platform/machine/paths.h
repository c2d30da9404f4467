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

// Makes the folder `path` and every missing folder above it. What it makes is
// never writable by another account, whatever the umask: `path` gets `mode`,
// the folders above it 0755, each less the umask, from their creation on.
// Folders there already keep their permissions. False when `path` is not a
// folder afterwards.
bool makeFolders(const QString& path, unsigned mode = 0755);

// Creates the empty file `path` when there is none, with `mode` less the
// umask from its creation on (never writable by another account at the
// default); a file there already is left as it is. False when there is no
// file at `path` afterwards.
bool makeFile(const QString& path, unsigned mode = 0644);

}  // namespace machine

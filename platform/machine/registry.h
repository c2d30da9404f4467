#pragma once
// The machine's setting store, standing in for the system registry: root key,
// key path and value name address one text value. It lives in one INI-like
// text file. A write changes only the line of the value it writes (or adds
// one) and keeps every other line byte for byte, lines it cannot parse
// included; the file is replaced whole or not at all, so a failed write
// leaves the values stored before intact.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace machine {

enum class RegRoot : std::uint32_t {
  ClassesRoot = 0x80000000u,
  CurrentUser = 0x80000001u,
  LocalMachine = 0x80000002u,
};

class RegistryStore {
 public:
  // Uses registryFile() when no path is given.
  explicit RegistryStore(QString filePath = QString());

  const QString& filePath() const { return path_; }

  // The stored text, or nothing when the file, key or value is missing or the
  // file cannot be read. Key paths compare without case, like the system's.
  std::optional<QString> read(RegRoot root, const QString& keyPath, const QString& valueName) const;

  // Creates the key when needed and sets the value. False when the file cannot
  // be written; the file is then left as it was (none stays when there was
  // none). The file names the database the program opens: when a write makes
  // it, it and the folders made for it are never writable by another account,
  // whatever the umask (makeFile, makeFolders); a file there already keeps its
  // permissions.
  bool write(RegRoot root, const QString& keyPath, const QString& valueName, const QString& text);

  // Removes one value / a whole key with its values and subkeys. False on a
  // write failure; removing something absent succeeds.
  bool removeValue(RegRoot root, const QString& keyPath, const QString& valueName);
  bool removeKey(RegRoot root, const QString& keyPath);

  bool keyExists(RegRoot root, const QString& keyPath) const;

 private:
  QString path_;
};

}  // namespace machine

#pragma once
// Permission bits of files and folders for tests that compare them: a
// failure prints them in octal ("0644"), as chmod takes them.
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <ios>
#include <ostream>
#include <sys/stat.h>
#include <sys/types.h>

struct FileMode {
  mode_t bits = 0;
  bool operator==(const FileMode&) const = default;
  // The bits of `mask` alone: modeOf(p) & 0022 is what others may write.
  FileMode operator&(mode_t mask) const { return {static_cast<mode_t>(bits & mask)}; }
};

inline void PrintTo(FileMode m, std::ostream* os) {
  const std::ios_base::fmtflags flags = os->flags();
  *os << '0' << std::oct << m.bits;
  os->flags(flags);
}

// The permission bits of a file or folder, as stat gives them.
inline FileMode modeOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << "no file or folder at " << path.toStdString();
  return {static_cast<mode_t>(st.st_mode & 07777)};
}

// The process's umask set to `mask` while the object lives.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t old_;
};

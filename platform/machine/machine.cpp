#include "paths.h"
#include "registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace machine {

QString installRoot() {
  const QByteArray env = qgetenv("TAVORIN_ROOT");
  if (!env.isEmpty()) return QDir::cleanPath(QString::fromLocal8Bit(env));
  return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share/tavorin"));
}

QString hostPath(const QString& programPath) {
  QString p = programPath;
  const QString root = installRoot();
  if (p.startsWith(root)) return p;
  if (p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter()) {
    p = p.mid(2);
  } else if (p.startsWith(QLatin1Char('/'))) {
    return QDir::cleanPath(p);  // already a path of this machine
  }
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  while (p.startsWith(QLatin1Char('/'))) p.remove(0, 1);
  return root + QLatin1Char('/') + p;
}

QString registryFile() { return installRoot() + QStringLiteral("/Windows/Registry.ini"); }

bool makeFolders(const QString& path, unsigned mode) {
  const QString folder = QDir::cleanPath(QDir(path).absolutePath());
  if (QFileInfo(folder).isDir()) return true;
  const QString above = QFileInfo(folder).path();
  if (above != folder && !makeFolders(above)) return false;
  // mkdir takes the umask away from `mode`: the folder is never more open than that.
  if (::mkdir(QFile::encodeName(folder).constData(), static_cast<mode_t>(mode)) == 0) return true;
  return errno == EEXIST && QFileInfo(folder).isDir();
}

bool makeFile(const QString& path, unsigned mode) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        static_cast<mode_t>(mode));
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  return errno == EEXIST && QFileInfo(path).isFile();
}

namespace {

QString rootName(RegRoot r) {
  switch (r) {
    case RegRoot::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegRoot::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case RegRoot::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
  }
  return QStringLiteral("HKEY_UNKNOWN");
}

QString normalKey(RegRoot root, const QString& keyPath) {
  QString k = keyPath;
  k.replace(QLatin1Char('/'), QLatin1Char('\\'));
  while (k.startsWith(QLatin1Char('\\'))) k.remove(0, 1);
  while (k.endsWith(QLatin1Char('\\'))) k.chop(1);
  return k.isEmpty() ? rootName(root) : rootName(root) + QLatin1Char('\\') + k;
}

QString escape(const QString& s) {
  QString out;
  out.reserve(s.size() + 2);
  for (QChar c : s) {
    if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
    else if (c == QLatin1Char('"')) out += QStringLiteral("\\\"");
    else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
    else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
    else out += c;
  }
  return out;
}

// Reads a quoted, escaped text starting at line[pos] == '"'. Returns false on a
// malformed text; pos then points past the closing quote.
bool unquote(const QString& line, int& pos, QString& out) {
  if (pos >= line.size() || line[pos] != QLatin1Char('"')) return false;
  ++pos;
  out.clear();
  while (pos < line.size()) {
    QChar c = line[pos++];
    if (c == QLatin1Char('"')) return true;
    if (c == QLatin1Char('\\')) {
      if (pos >= line.size()) return false;
      QChar e = line[pos++];
      if (e == QLatin1Char('n')) out += QLatin1Char('\n');
      else if (e == QLatin1Char('r')) out += QLatin1Char('\r');
      else out += e;
    } else {
      out += c;
    }
  }
  return false;
}

// The file as lines, each kept as the bytes it was read as (its line end
// included), so a write changes only the line of the value it writes and
// every other line (comments, hand edits, entries of other programs, lines
// that do not parse) stays byte for byte.
struct Line {
  enum class Kind { Other, Section, Value };
  QByteArray raw;
  Kind kind = Kind::Other;
  QString section;      // Section: the key path as written; Value: the id of its section
  QString name, value;  // Value
};

Line makeLine(QByteArray raw, Line::Kind kind = Line::Kind::Other, QString section = {}, QString name = {},
              QString value = {}) {
  Line l;
  l.raw = std::move(raw);
  l.kind = kind;
  l.section = std::move(section);
  l.name = std::move(name);
  l.value = std::move(value);
  return l;
}

struct Document {
  std::vector<Line> lines;
  QByteArray eol = "\n";  // the line end the file uses, for lines we add
};

QString sectionId(const QString& full) { return full.toLower(); }

// Splits the bytes into lines and parses each the way the program always did:
// "[key path]" starts a key, "name"="value" (quoted, escaped) inside a key is
// a value; anything else is a line of someone else's.
Document parse(const QByteArray& bytes) {
  Document d;
  qsizetype start = 0;
  QString current;  // id of the key the lines belong to; empty before the first
  bool inKey = false;
  bool eolSeen = false;
  while (start < bytes.size()) {
    qsizetype nl = bytes.indexOf('\n', start);
    const qsizetype end = nl < 0 ? bytes.size() : nl + 1;
    Line l;
    l.raw = bytes.mid(start, end - start);
    start = end;
    if (!eolSeen && nl >= 0) {
      eolSeen = true;
      if (l.raw.endsWith("\r\n")) d.eol = "\r\n";
    }
    QByteArray body = l.raw;
    while (body.endsWith('\n') || body.endsWith('\r')) body.chop(1);
    if (d.lines.empty() && body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
    const QString t = QString::fromUtf8(body).trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';'))) {
    } else if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
      l.kind = Line::Kind::Section;
      l.section = t.mid(1, t.size() - 2);
      current = sectionId(l.section);
      inKey = true;
    } else if (inKey) {
      int pos = 0;
      QString name, value;
      if (unquote(t, pos, name) && pos < t.size() && t[pos] == QLatin1Char('=') && unquote(t, ++pos, value)) {
        l.kind = Line::Kind::Value;
        l.section = current;
        l.name = name;
        l.value = value;
      }
    }
    d.lines.push_back(std::move(l));
  }
  return d;
}

// Loads the file; a missing file is an empty document. False when the file
// exists but cannot be read.
bool load(const QString& path, Document& d) {
  d = Document{};
  QFile f(path);
  if (!f.exists()) return true;
  if (!f.open(QIODevice::ReadOnly)) return false;
  d = parse(f.readAll());
  return true;
}

Document load(const QString& path) {
  Document d;
  load(path, d);
  return d;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The line that holds the value: the last one, as a later line overrides an earlier.
const Line* findValue(const Document& d, const QString& id, const QString& name) {
  const Line* found = nullptr;
  for (const Line& l : d.lines)
    if (l.kind == Line::Kind::Value && l.section == id && sameName(l.name, name)) found = &l;
  return found;
}

QByteArray valueLine(const QString& name, const QString& value, const QByteArray& eol) {
  return (QLatin1Char('"') + escape(name) + QStringLiteral("\"=\"") + escape(value) + QLatin1Char('"')).toUtf8() + eol;
}

bool hasEol(const QByteArray& raw) { return raw.endsWith('\n'); }

bool save(const QString& path, const Document& d) {
  QByteArray bytes;
  for (const Line& l : d.lines) bytes += l.raw;

  // A new file is made empty first, as makeFile makes it: the full file then
  // takes its permissions, as it takes those of a file there already. When
  // the write fails, the empty file goes again.
  const bool existed = QFileInfo::exists(path);
  if (!makeFolders(QFileInfo(path).absolutePath()) || !makeFile(path)) return false;
  QSaveFile f(path);
  // Every byte must reach the disk before the new file replaces the old one.
  if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush() && f.commit()) return true;
  f.cancelWriting();
  if (!existed) QFile::remove(path);
  return false;
}

}  // namespace

RegistryStore::RegistryStore(QString filePath) : path_(filePath.isEmpty() ? registryFile() : std::move(filePath)) {}

std::optional<QString> RegistryStore::read(RegRoot root, const QString& keyPath, const QString& valueName) const {
  const Document d = load(path_);
  const Line* l = findValue(d, sectionId(normalKey(root, keyPath)), valueName);
  if (!l) return std::nullopt;
  return l->value;
}

bool RegistryStore::keyExists(RegRoot root, const QString& keyPath) const {
  const QString id = sectionId(normalKey(root, keyPath));
  const Document d = load(path_);
  return std::any_of(d.lines.begin(), d.lines.end(),
                     [&](const Line& l) { return l.kind == Line::Kind::Section && sectionId(l.section) == id; });
}

bool RegistryStore::write(RegRoot root, const QString& keyPath, const QString& valueName, const QString& text) {
  Document d;
  if (!load(path_, d)) return false;  // never overwrite what we could not read
  const QString full = normalKey(root, keyPath);
  const QString id = sectionId(full);

  // A stored value: only its line changes, its name keeps its spelling.
  if (const Line* found = findValue(d, id, valueName)) {
    Line& l = const_cast<Line&>(*found);
    const QByteArray eol = l.raw.endsWith("\r\n") ? QByteArray("\r\n") : hasEol(l.raw) ? QByteArray("\n") : QByteArray();
    QByteArray indent;
    for (char c : l.raw) {
      if (c != ' ' && c != '\t') break;
      indent += c;
    }
    l.raw = indent + valueLine(l.name, text, eol);
    return save(path_, d);
  }

  // A new value: at the end of the key's last block, after its last line that is not blank.
  int block = -1;
  for (int i = 0; i < static_cast<int>(d.lines.size()); ++i)
    if (d.lines[i].kind == Line::Kind::Section && sectionId(d.lines[i].section) == id) block = i;
  std::vector<Line> added;
  int at = static_cast<int>(d.lines.size());
  if (block >= 0) {
    at = block + 1;
    for (int i = block + 1; i < static_cast<int>(d.lines.size()) && d.lines[i].kind != Line::Kind::Section; ++i)
      if (!d.lines[i].raw.trimmed().isEmpty()) at = i + 1;
  } else {
    if (d.lines.empty()) added.push_back(makeLine("; Tavorin machine settings" + d.eol));
    added.push_back(makeLine(d.eol));
    added.push_back(makeLine("[" + full.toUtf8() + "]" + d.eol, Line::Kind::Section, full));
  }
  added.push_back(makeLine(valueLine(valueName, text, d.eol), Line::Kind::Value, id, valueName, text));
  // The line the new ones follow ends its line first.
  if (at > 0 && !hasEol(d.lines[at - 1].raw)) d.lines[at - 1].raw += d.eol;
  d.lines.insert(d.lines.begin() + at, added.begin(), added.end());
  return save(path_, d);
}

bool RegistryStore::removeValue(RegRoot root, const QString& keyPath, const QString& valueName) {
  Document d;
  if (!load(path_, d)) return false;
  const QString id = sectionId(normalKey(root, keyPath));
  const auto removed = std::erase_if(d.lines, [&](const Line& l) {
    return l.kind == Line::Kind::Value && l.section == id && sameName(l.name, valueName);
  });
  return removed == 0 ? true : save(path_, d);
}

bool RegistryStore::removeKey(RegRoot root, const QString& keyPath) {
  Document d;
  if (!load(path_, d)) return false;
  const QString id = sectionId(normalKey(root, keyPath));
  const QString prefix = id + QLatin1Char('\\');
  auto gone = [&](const QString& sid) { return sid == id || sid.startsWith(prefix); };
  // The key's headers and values go; lines of someone else's among them stay.
  const auto removed = std::erase_if(d.lines, [&](const Line& l) {
    if (l.kind == Line::Kind::Section) return gone(sectionId(l.section));
    return l.kind == Line::Kind::Value && gone(l.section);
  });
  return removed == 0 ? true : save(path_, d);
}

}  // namespace machine

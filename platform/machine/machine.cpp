#include "paths.h"
#include "registry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <map>
#include <vector>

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

struct Key {
  QString name;                                 // as first written
  std::vector<std::pair<QString, QString>> values;  // in order of creation
};

// Keys by lower-case full path; insertion order kept through `order`.
struct Hive {
  std::map<QString, Key> keys;
  std::vector<QString> order;

  Key& key(const QString& full) {
    const QString id = full.toLower();
    auto it = keys.find(id);
    if (it == keys.end()) {
      order.push_back(id);
      it = keys.emplace(id, Key{full, {}}).first;
    }
    return it->second;
  }
  const Key* find(const QString& full) const {
    auto it = keys.find(full.toLower());
    return it == keys.end() ? nullptr : &it->second;
  }
};

// Loads the file; an unreadable or missing file is an empty hive. Lines that do
// not parse are skipped, so a damaged file still yields what is readable.
Hive load(const QString& path, bool* readable = nullptr) {
  Hive h;
  QFile f(path);
  if (readable) *readable = true;
  if (!f.exists()) return h;
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    if (readable) *readable = false;
    return h;
  }
  QTextStream in(&f);
  in.setEncoding(QStringConverter::Utf8);
  Key* current = nullptr;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';'))) continue;
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
      current = &h.key(t.mid(1, t.size() - 2));
      continue;
    }
    if (!current) continue;
    int pos = 0;
    QString name, value;
    if (!unquote(t, pos, name)) continue;
    if (pos >= t.size() || t[pos] != QLatin1Char('=')) continue;
    ++pos;
    if (!unquote(t, pos, value)) continue;
    bool replaced = false;
    for (auto& [n, v] : current->values)
      if (n.compare(name, Qt::CaseInsensitive) == 0) { v = value; replaced = true; }
    if (!replaced) current->values.emplace_back(name, value);
  }
  return h;
}

bool save(const QString& path, const Hive& h) {
  QString text;
  QTextStream out(&text);
  out << "; Tavorin machine settings\n";
  for (const QString& id : h.order) {
    auto it = h.keys.find(id);
    if (it == h.keys.end()) continue;
    out << "\n[" << it->second.name << "]\n";
    for (const auto& [n, v] : it->second.values) out << '"' << escape(n) << "\"=\"" << escape(v) << "\"\n";
  }
  out.flush();
  const QByteArray bytes = text.toUtf8();

  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // Every byte must reach the disk before the new file replaces the old one.
  if (f.write(bytes) != bytes.size() || !f.flush()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

}  // namespace

RegistryStore::RegistryStore(QString filePath) : path_(filePath.isEmpty() ? registryFile() : std::move(filePath)) {}

std::optional<QString> RegistryStore::read(RegRoot root, const QString& keyPath, const QString& valueName) const {
  const Hive h = load(path_);
  const Key* k = h.find(normalKey(root, keyPath));
  if (!k) return std::nullopt;
  for (const auto& [n, v] : k->values)
    if (n.compare(valueName, Qt::CaseInsensitive) == 0) return v;
  return std::nullopt;
}

bool RegistryStore::keyExists(RegRoot root, const QString& keyPath) const {
  return load(path_).find(normalKey(root, keyPath)) != nullptr;
}

bool RegistryStore::write(RegRoot root, const QString& keyPath, const QString& valueName, const QString& text) {
  bool readable = true;
  Hive h = load(path_, &readable);
  if (!readable) return false;  // never overwrite what we could not read
  Key& k = h.key(normalKey(root, keyPath));
  for (auto& [n, v] : k.values)
    if (n.compare(valueName, Qt::CaseInsensitive) == 0) {
      v = text;
      return save(path_, h);
    }
  k.values.emplace_back(valueName, text);
  return save(path_, h);
}

bool RegistryStore::removeValue(RegRoot root, const QString& keyPath, const QString& valueName) {
  bool readable = true;
  Hive h = load(path_, &readable);
  if (!readable) return false;
  auto it = h.keys.find(normalKey(root, keyPath).toLower());
  if (it == h.keys.end()) return true;
  auto& vals = it->second.values;
  const auto before = vals.size();
  std::erase_if(vals, [&](const auto& p) { return p.first.compare(valueName, Qt::CaseInsensitive) == 0; });
  return vals.size() == before ? true : save(path_, h);
}

bool RegistryStore::removeKey(RegRoot root, const QString& keyPath) {
  bool readable = true;
  Hive h = load(path_, &readable);
  if (!readable) return false;
  const QString id = normalKey(root, keyPath).toLower();
  const QString prefix = id + QLatin1Char('\\');
  bool changed = false;
  for (auto it = h.keys.begin(); it != h.keys.end();) {
    if (it->first == id || it->first.startsWith(prefix)) {
      it = h.keys.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  if (!changed) return true;
  std::erase_if(h.order, [&](const QString& o) { return !h.keys.count(o); });
  return save(path_, h);
}

}  // namespace machine

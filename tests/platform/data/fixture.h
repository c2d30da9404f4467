#pragma once
// A small keyed database in a temporary folder, made for the data layer's own
// tests (the program's schema is tested with the template in tests/data), and
// a helper that tells which error a call throws.
#include "data/connection.h"
#include "data/error.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class SmallDb {
 public:
  static constexpr const char* Key = "s3cret-key";

  SmallDb() {
    data::CreateDatabase(path(), QString::fromLatin1(Key), QStringLiteral(R"(
      CREATE TABLE Account (
        ID INTEGER PRIMARY KEY AUTOINCREMENT,
        Name TEXT COLLATE NOCASE,
        Login TEXT COLLATE NOCASE UNIQUE,
        Score INTEGER DEFAULT 0,
        Active BOOLEAN NOT NULL DEFAULT 0,
        Seen DATE,
        Anything);
      INSERT INTO Account (Name, Login, Score, Active) VALUES ('Admin', 'administrator', 5, 1);
      INSERT INTO Account (Name, Login, Score) VALUES ('Ann', 'ann', 1);
      INSERT INTO Account (Name, Login, Score) VALUES ('Bob', 'bob_1', NULL);
      INSERT INTO Account (Name, Login, Score) VALUES ('Bobby', 'bobx1', 3);
    )"));
  }

  QString path() const { return dir_.path() + QStringLiteral("/Small.mdb"); }
  QString connectionString() const {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False;"
                          "Jet OLEDB:Database Password=%2")
        .arg(path(), QString::fromLatin1(Key));
  }
  std::shared_ptr<data::Connection> open() const {
    auto c = std::make_shared<data::Connection>();
    c->Open(connectionString());
    return c;
  }

 private:
  QTemporaryDir dir_;
};

// The kind of data::Error a call throws, or none.
inline std::optional<data::ErrorKind> errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const data::Error& e) {
    return e.kind();
  }
  return std::nullopt;
}

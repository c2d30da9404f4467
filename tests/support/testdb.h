#pragma once
// A temporary install root holding a fresh copy of the template database and
// a connection open on it, with helpers to fill it fast. Header-only; a test
// that uses it links tavorin_data (which also makes sure the template exists).
//
//   TestDb db;                       // TAVORIN_ROOT points at its own root
//   db.addAccounts(3);               // "student1".."student3"
//   db.addAnswers(100, "student1");
//   data::Recordset rs; rs.Open("Select * From TeacherCorner", db.connection());
#include "temp_root.h"

#include "data/connection.h"
#include "data/install.h"
#include "data/recordset.h"
#include "data/sample_rows.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// One answer row as stored; a Null column reads "<null>", TDate as an ISO date.
struct AnswerRow {
  QString first, last, login, correct, wrong, ruler, test, date;
};

class TestDb {
 public:
  // The program's own form of the local connection string (the database path
  // as the program writes it, mapped below the install root).
  static QString localConnectionString() {
    return QStringLiteral(
               "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Program Files\\Tavorin\\Data\\Tavorin.mdb;"
               "Persist Security Info=False;Jet OLEDB:Database Password=") +
           QString::fromLatin1(setup::DatabasePassword);
  }

  // open: also open a connection on the copy (off for tests of opening itself).
  explicit TestDb(bool open = true) {
    const QString tmpl = setup::TemplateDatabase();
    const QString db = databasePath();
    QDir().mkpath(QFileInfo(db).absolutePath());
    QDir().mkpath(setup::PredefinedTestsPath(root_.path()));
    if (!QFile::copy(tmpl, db))
      throw std::runtime_error("TestDb: cannot copy the template database " + tmpl.toStdString());
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    if (open) connection();
  }

  QString root() const { return root_.path(); }
  QString databasePath() const { return setup::DatabasePath(root_.path()); }

  // The connection on the copy, opened on first use.
  std::shared_ptr<data::Connection> connection() {
    if (!conn_) {
      conn_ = std::make_shared<data::Connection>();
      conn_->Open(localConnectionString());
    }
    return conn_;
  }

  // Adds n student accounts "<prefix>1".."<prefix>n" (names "First<i>" "Last<i>",
  // the default student password, Test_Number "N/A"), in one transaction.
  void addAccounts(int n, const QString& prefix = QStringLiteral("student")) {
    setup::AddSampleAccounts(*connection(), n, prefix);
  }

  // Every answer row, in the order they were stored.
  std::vector<AnswerRow> answers() {
    std::vector<AnswerRow> out;
    const data::QueryResult r = connection()->Query(QStringLiteral(
        "Select First_Name, Last_Name, System_Login, Correct_Measurement, Wrong_Measurement, Ruler, Test_Number, "
        "TDate From StudentData Order By ID"));
    for (const auto& row : r.rows) {
      AnswerRow a;
      QString* fields[] = {&a.first, &a.last, &a.login, &a.correct, &a.wrong, &a.ruler, &a.test};
      for (std::size_t i = 0; i < 7; ++i) *fields[i] = row[i].isNull() ? QStringLiteral("<null>") : row[i].toText();
      a.date = row[7].toDate().toString(Qt::ISODate);
      out.push_back(a);
    }
    return out;
  }

  // Correct and Wrong of an account; -1, -1 when there is none.
  std::pair<qint64, qint64> counters(const QString& login) {
    const data::QueryResult r = connection()->Query(
        QStringLiteral("Select Correct, Wrong From TeacherCorner Where System_Login = ?"), {login});
    if (r.rows.empty()) return {-1, -1};
    return {r.rows[0][0].toInt64(), r.rows[0][1].toInt64()};
  }

  // Adds n answer rows of one login, every third one wrong, in one transaction.
  void addAnswers(int n, const QString& login, const QDate& date = QDate(2026, 12, 11),
                  const QString& ruler = QStringLiteral("English Ruler - Level4")) {
    setup::AddSampleAnswers(*connection(), n, {login}, date, 0, ruler);
  }

 private:
  TempRoot root_;
  std::shared_ptr<data::Connection> conn_;
};

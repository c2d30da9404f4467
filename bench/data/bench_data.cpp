// The data layer's hot paths on databases of the program's shape:
//   - opening the keyed database (what start-up and every report window do),
//   - opening a recordset over TeacherCorner holding 1,000 accounts,
//   - one answer: a StudentData row and the counter raised, in one transaction,
//     with 10,000 and with 1,000,000 answers already stored.
// Fixtures are copies of the template filled in one transaction each; the big
// ones are kept in /tmp between runs, keyed by their size.
#include "data/connection.h"
#include "data/install.h"
#include "data/recordset.h"
#include "data/sample_rows.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace {

const QString kKey = QString::fromLatin1(setup::DatabasePassword);

// A copy of the template with `accounts` student accounts and `answers` answer
// rows spread over them; built once and kept in /tmp.
QString fixture(int accounts, int answers) {
  const QString dir = QDir::tempPath() + QStringLiteral("/tavorin-bench");
  QDir().mkpath(dir);
  const QString path = dir + QStringLiteral("/a%1-s%2.mdb").arg(accounts).arg(answers);
  const QString tmpl = setup::TemplateDatabase();
  if (QFileInfo::exists(path) && QFileInfo(path).lastModified() >= QFileInfo(tmpl).lastModified()) return path;
  QFile::remove(path);
  const QString part = path + QStringLiteral(".part");
  QFile::remove(part);
  if (!QFile::copy(tmpl, part)) {
    std::fprintf(stderr, "bench_data: cannot copy the template %s\n", qPrintable(tmpl));
    std::exit(1);
  }
  QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);
  {
    data::Connection c;
    c.OpenFile(part, kKey);
    setup::AddSampleAccounts(c, accounts);
    QStringList logins;
    for (int i = 1; i <= accounts; ++i) logins << QStringLiteral("student%1").arg(i);
    if (logins.isEmpty()) logins << QStringLiteral("administrator");
    setup::AddSampleAnswers(c, answers, logins, QDate(2026, 1, 5), 2000);
  }
  QFile::rename(part, path);
  return path;
}

void BM_KeyedOpen(benchmark::State& state) {
  const QString path = fixture(0, 0);
  for (auto _ : state) {
    data::Connection c;
    c.OpenFile(path, kKey);
    benchmark::DoNotOptimize(c.State());
  }
}
BENCHMARK(BM_KeyedOpen)->Unit(benchmark::kMillisecond);

void BM_AccountRecordset(benchmark::State& state) {
  auto c = std::make_shared<data::Connection>();
  c->OpenFile(fixture(1000, 0), kKey);
  for (auto _ : state) {
    data::Recordset rs;
    rs.Open(QStringLiteral("Select * From TeacherCorner"), c);
    benchmark::DoNotOptimize(rs.RecordCount());
  }
}
BENCHMARK(BM_AccountRecordset)->Unit(benchmark::kMillisecond);

void BM_AnswerTransaction(benchmark::State& state) {
  const int answers = static_cast<int>(state.range(0));
  // work on a copy so the cached fixture keeps its size
  const QString path = QDir::tempPath() + QStringLiteral("/tavorin-bench/work-%1.mdb").arg(answers);
  QFile::remove(path);
  QFile::copy(fixture(100, answers), path);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  data::Connection c;
  c.OpenFile(path, kKey);
  const QDate today = QDate::currentDate();
  int n = 0;
  for (auto _ : state) {
    const QString login = QStringLiteral("student%1").arg(n++ % 100 + 1);
    data::Transaction t(c);
    c.Execute(QStringLiteral("Insert Into StudentData (First_Name, Last_Name, System_Login, Correct_Measurement, "
                             "Ruler, TDate) Values (?, ?, ?, ?, ?, ?)"),
              {QStringLiteral("First"), QStringLiteral("Last"), login, QStringLiteral("2 3/4 "),
               QStringLiteral("English Ruler - Level4"), today});
    c.Execute(QStringLiteral("Update TeacherCorner Set Correct = Correct + 1 Where System_Login = ?"), {login});
    t.commit();
  }
  c.Close();
  QFile::remove(path);
}
BENCHMARK(BM_AnswerTransaction)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

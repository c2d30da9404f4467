// The answer check end to end, as a window's Check button runs it: names from
// the login's account, the StudentData row and the account's counter in one
// transaction, the window's tally shown. The database holds 1,000 accounts and
// 10,000 or 1,000,000 answers; the check must not slow down as answers pile up.
// The filled databases are kept in /tmp between runs (they take a while to fill);
// every run works on its own copy.
#include "../bench_db.h"
#include "../bench_main.h"
#include "core/globals.h"
#include "data/connection.h"
#include "data/install.h"
#include "data/recordset.h"
#include "data/sample_rows.h"
#include "rulers/practice/answer_record.h"
#include "scripted_desktop.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

constexpr int kAccounts = 1000;

// The template with kAccounts students and `answers` answers spread over them,
// 2,000 a day; built once per template.
QString filledDatabase(int answers) {
  return bench::filledDatabase(QStringLiteral("tavorin-bench-answer"),
                               QStringLiteral("accounts%1-answers%2.mdb").arg(kAccounts).arg(answers),
                               [answers](data::Connection& c) {
                                 setup::AddSampleAccounts(c, kAccounts);
                                 QStringList logins;
                                 for (int i = 1; i <= kAccounts; ++i) logins << QStringLiteral("student%1").arg(i);
                                 setup::AddSampleAnswers(c, answers, logins, QDate(2026, 1, 5), 2000);
                               });
}

void BM_AnswerCheck(benchmark::State& state) {
  const int answers = static_cast<int>(state.range(0));
  const QString work = QDir::tempPath() + QStringLiteral("/tavorin-bench-answer/work-%1.mdb").arg(answers);
  QFile::remove(work);
  QFile::copy(filledDatabase(answers), work);
  QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);

  ScriptedDesktop desk;  // fails on any message: a check that stores nothing
  ResetGlobals();
  MainConnection = std::make_shared<data::Connection>();
  MainConnection->Open(bench::connectionString(work));
  TeacherCornerRecordset = std::make_shared<data::Recordset>();
  TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
  CurrentRulerName = QStringLiteral("English Ruler - Level4");
  AnswerMeasurementText = QStringLiteral("2 3/4 ");
  QString shown;
  const auto showTally = [&shown](int, const QString& caption) { shown = caption; };

  int n = 0;
  for (auto _ : state) {
    // the student login moves the account row; rows 2.. are the students
    state.PauseTiming();
    TeacherCornerRecordset->setAbsolutePosition(n % kAccounts + 2);
    CurrentLogin = TeacherCornerRecordset->Fields(3).toText();
    const bool correct = n++ % 3 != 2;
    state.ResumeTiming();
    if (!RecordAnswer(correct, TallyWindow::EnglishLevel4, showTally)) {
      state.SkipWithError("the answer was not recorded");
      break;
    }
  }
  benchmark::DoNotOptimize(shown);
  ResetGlobals();
  QFile::remove(work);
}
BENCHMARK(BM_AnswerCheck)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run<QCoreApplication>(argc, argv); }

// The student report on a database of 1,000 accounts and 1,000,000 answers,
// interleaved over 10 logins (100,000 each, 2,000 answers a day):
//   - View in the report dialog until the report's first page is painted,
//   - painting page 3,000 of the report,
//   - writing the whole report (3,847 pages) as a PDF file,
//   - reading the 100,000 rows as Value snapshots and through the forward reader.
// The filled database is kept in /tmp between runs (it takes a while to fill).
#include "../bench_db.h"
#include "../bench_main.h"
#include "core/globals.h"
#include "data/connection.h"
#include "data/sample_rows.h"
#include "scripted_desktop.h"
#include "teacher/data_environment.h"
#include "teacher/frm_reports.h"
#include "teacher/register_forms.h"
#include "teacher/teacher_globals.h"
#include "teacher/student_report.h"
#include "ui/forms.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>


namespace {

constexpr int kAccounts = 1000;
constexpr int kAnswers = 1000000;
constexpr int kLogins = 10;
const QDate kFirstDay(2026, 1, 5);

QString filledDatabase() {
  return bench::filledDatabase(
      QStringLiteral("tavorin-bench-report"), QStringLiteral("accounts%1-answers%2.mdb").arg(kAccounts).arg(kAnswers),
      [](data::Connection& c) {
        setup::AddSampleAccounts(c, kAccounts);
        c.Execute(QStringLiteral(
            "Update TeacherCorner Set Grade_A_High = 100, Grade_A_Low = 90, Grade_B_High = 89, Grade_B_Low = 80, "
            "Grade_C_High = 79, Grade_C_Low = 70, Grade_D_High = 69, Grade_D_Low = 60, Grade_F_High = 59, "
            "Grade_F_Low = 0 Where ID = 1"));
        QStringList logins;
        for (int i = 1; i <= kLogins; ++i) logins << QStringLiteral("student%1").arg(i);
        setup::AddSampleAnswers(c, kAnswers, logins, kFirstDay, 2000);
      });
}

// The program's state around the report: the database open, the teacher's
// windows registered, student3 as the report's login.
struct Program {
  Program() {
    forms::resetForTests();
    ResetGlobals();
    ResetTeacherGlobals();
    RegisterTeacherForms();
    forms::setLastFormHandler([] {});
    desk.setNow(QDateTime(kFirstDay, QTime(9, 0)));
    MainConnection = std::make_shared<data::Connection>();
    MainConnection->Open(bench::connectionString(filledDatabase()));
    CurrentLogin = QStringLiteral("Student3");
  }
  ~Program() {
    forms::resetForTests();
    ResetGlobals();
    ResetDataEnvironment();
  }
  // View over every day with all rulers; the report window is left open.
  StudentReport& view() {
    frmReports& f = forms::get<frmReports>();
    f.cboRulerType.setListIndex(f.cboRulerType.findText(QStringLiteral("All Ruler Types")));
    f.dtpEnd.setValue(kFirstDay.addDays(kAnswers / 2000));
    f.cmdView_Click();
    return forms::get<StudentReport>();
  }
  ScriptedDesktop desk;
};

QImage paintPage(const report::Report& r, int page) {
  QImage image(816, 1056, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.scale(1.0 / 15, 1.0 / 15);
  r.paintPage(p, page);
  return image;
}

void BM_ViewToFirstPage(benchmark::State& state) {
  Program program;
  for (auto _ : state) {
    StudentReport& shown = program.view();
    const QImage page = paintPage(shown.report, shown.viewer.page());
    benchmark::DoNotOptimize(page.constBits());
    state.PauseTiming();
    if (shown.report.rowCount() != kAnswers / kLogins) state.SkipWithError("the report does not hold the login's rows");
    shown.Unload();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ViewToFirstPage)->Unit(benchmark::kMillisecond);

void BM_PaintPage3000(benchmark::State& state) {
  Program program;
  StudentReport& shown = program.view();
  for (auto _ : state) {
    const QImage page = paintPage(shown.report, 2999);
    benchmark::DoNotOptimize(page.constBits());
  }
  state.counters["pages"] = shown.report.pageCount();
}
BENCHMARK(BM_PaintPage3000)->Unit(benchmark::kMillisecond);

void BM_WholePdf(benchmark::State& state) {
  Program program;
  StudentReport& shown = program.view();
  const QString path = QDir::tempPath() + QStringLiteral("/tavorin-bench-report/report.pdf");
  for (auto _ : state) {
    if (!report::writePdf(shown.report, path, QStringLiteral("Tavorin - Student Report")))
      state.SkipWithError("the PDF was not written");
  }
  state.counters["pages"] = shown.report.pageCount();
  state.counters["MB"] = QFileInfo(path).size() / 1e6;
  QFile::remove(path);
}
BENCHMARK(BM_WholePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

const QString kRowsQuery = QStringLiteral(
    "SELECT Correct_Measurement, Wrong_Measurement, Ruler, Test_Number, TDate FROM StudentData "
    "Where System_Login = ? And TDate Between ? and ? Order By TDate, Ruler, ID");

void BM_RowsAsSnapshot(benchmark::State& state) {
  data::Connection c;
  c.Open(bench::connectionString(filledDatabase()));
  for (auto _ : state) {
    const data::QueryResult r =
        c.Query(kRowsQuery, {QStringLiteral("student3"), kFirstDay, kFirstDay.addDays(kAnswers / 2000)});
    benchmark::DoNotOptimize(r.rows.size());
  }
}
BENCHMARK(BM_RowsAsSnapshot)->Unit(benchmark::kMillisecond);

void BM_RowsThroughReader(benchmark::State& state) {
  data::Connection c;
  c.Open(bench::connectionString(filledDatabase()));
  for (auto _ : state) {
    StudentDataRows rows;
    rows.load(c, kRowsQuery, {QStringLiteral("student3"), kFirstDay, kFirstDay.addDays(kAnswers / 2000)});
    benchmark::DoNotOptimize(rows.rowCount());
  }
}
BENCHMARK(BM_RowsThroughReader)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

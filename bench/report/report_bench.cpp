// The student report on a database of 1,000 accounts and 1,000,000 answers,
// interleaved over 10 logins (100,000 each, 2,000 answers a day), every
// answer's text its own:
//   - the one aggregate that counted the report's rows when they were opened
//     before (the yardstick for the rest), and the one that counts no more
//     than the right and wrong answers,
//   - View in the report dialog until the report's first page is painted,
//     with the memory the process gained by it, and the first View on a
//     freshly opened connection,
//   - reading a page's rows (the first, the middle, page 3,000, the last),
//     as the report reads them and, beside it, as it read them before (by
//     login, with an offset from the nearer end), and a page read after
//     another login's answer was written (the rows counted again),
//   - painting a page, its rows read anew,
//   - writing the whole report (3,847 pages) as a PDF file, and printing it
//     to a PDF file as Print… prints it, straight and on a print server's
//     road (recorded first),
//   - opening the rows: the grouped count View runs.
// The filled database is kept in /tmp between runs (it takes a while to fill).
#include "../bench_db.h"
#include "../bench_main.h"
#include "core/globals.h"
#include "data/connection.h"
#include "data/sample_rows.h"
#include "data/value.h"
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
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <unistd.h>


namespace {

constexpr int kAccounts = 1000;
constexpr int kAnswers = 1000000;
constexpr int kLogins = 10;
const QDate kFirstDay(2026, 1, 5);

const char* const kRulers[] = {"English Ruler - Level1", "32nd Scale Ruler", "Metric Ruler - Level2",
                               "Architect Scale - 3/4 Inch", "64th Scale Ruler"};

QString filledDatabase() {
  return bench::filledDatabase(
      QStringLiteral("tavorin-bench-report"),
      QStringLiteral("accounts%1-answers%2-distinct.mdb").arg(kAccounts).arg(kAnswers), [](data::Connection& c) {
        setup::AddSampleAccounts(c, kAccounts);
        c.Execute(QStringLiteral(
            "Update TeacherCorner Set Grade_A_High = 100, Grade_A_Low = 90, Grade_B_High = 89, Grade_B_Low = 80, "
            "Grade_C_High = 79, Grade_C_Low = 70, Grade_D_High = 69, Grade_D_Low = 60, Grade_F_High = 59, "
            "Grade_F_Low = 0 Where ID = 1"));
        // Every answer's text differs from every other one's.
        data::Transaction t(c);
        for (int i = 0; i < kAnswers; ++i) {
          const QString text = QStringLiteral("%1 %2/64 (%3)").arg(i / 640).arg(i % 64).arg(i);
          const bool wrong = i % 3 == 2;
          c.Execute(QStringLiteral("Insert Into StudentData (First_Name, Last_Name, System_Login, "
                                   "Correct_Measurement, Wrong_Measurement, Ruler, TDate) Values (?, ?, ?, ?, ?, ?, ?)"),
                    {QStringLiteral("First"), QStringLiteral("Last"), QStringLiteral("student%1").arg(i % kLogins + 1),
                     wrong ? data::Value() : data::Value(text), wrong ? data::Value(text) : data::Value(),
                     QString::fromLatin1(kRulers[(i / 7) % 5]), kFirstDay.addDays(i / 2000)});
        }
        t.commit();
      });
}

// Resident memory of the process, in MB.
double residentMB() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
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
  double before = residentMB(), grown = 0;
  for (auto _ : state) {
    StudentReport& shown = program.view();
    const QImage page = paintPage(shown.report, shown.viewer.page());
    benchmark::DoNotOptimize(page.constBits());
    state.PauseTiming();
    if (shown.report.rowCount() != kAnswers / kLogins) state.SkipWithError("the report does not hold the login's rows");
    grown = std::max(grown, residentMB() - before);
    shown.Unload();
    state.ResumeTiming();
  }
  state.counters["rows"] = kAnswers / kLogins;
  state.counters["MB_gained"] = grown;
}
BENCHMARK(BM_ViewToFirstPage)->Unit(benchmark::kMillisecond);

// The first View of a program run: the connection just opened, none of the
// index's pages decrypted yet (the file itself in the system's cache).
void BM_FirstViewOnAFreshConnection(benchmark::State& state) {
  Program program;
  for (auto _ : state) {
    state.PauseTiming();
    MainConnection = std::make_shared<data::Connection>();
    MainConnection->Open(bench::connectionString(filledDatabase()));
    state.ResumeTiming();
    StudentReport& shown = program.view();
    const QImage page = paintPage(shown.report, shown.viewer.page());
    benchmark::DoNotOptimize(page.constBits());
    state.PauseTiming();
    shown.Unload();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstViewOnAFreshConnection)->Unit(benchmark::kMillisecond);

// Painting one page with its rows read for it: the page before it is read
// (untimed) between two paintings, so no painting finds its rows kept.
void BM_PaintPage(benchmark::State& state) {
  Program program;
  StudentReport& shown = program.view();
  const int pages = shown.report.pageCount();
  const int page = state.range(0) < 0 ? pages - 1 : static_cast<int>(state.range(0));
  const report::RowSource* rows = shown.report.rows();
  const double before = residentMB();
  for (auto _ : state) {
    state.PauseTiming();
    const auto [first, end] = shown.report.rowsOfPage(page == 0 ? 1 : page - 1);
    rows->fetch(first, end);
    state.ResumeTiming();
    const QImage image = paintPage(shown.report, page);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["page"] = page + 1;
  state.counters["pages"] = pages;
  state.counters["MB_gained"] = residentMB() - before;
}
BENCHMARK(BM_PaintPage)->Arg(0)->Arg(1923)->Arg(2999)->Arg(-1)->Unit(benchmark::kMillisecond);

void BM_WholePdf(benchmark::State& state) {
  Program program;
  StudentReport& shown = program.view();
  const QString path = QDir::tempPath() + QStringLiteral("/tavorin-bench-report/report.pdf");
  const double before = residentMB();
  for (auto _ : state) {
    if (!report::writePdf(shown.report, path, QStringLiteral("Tavorin - Student Report")))
      state.SkipWithError("the PDF was not written");
  }
  state.counters["pages"] = shown.report.pageCount();
  state.counters["MB"] = QFileInfo(path).size() / 1e6;
  state.counters["MB_gained"] = residentMB() - before;
  QFile::remove(path);
}
BENCHMARK(BM_WholePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole report printed to a PDF file as Print… prints it: every page
// painted once, its rows read, straight into the file. MB_gained: the
// resident memory the print gained at its peak.
void BM_WholePrintToFile(benchmark::State& state) {
  Program program;
  StudentReport& shown = program.view();
  const QString path = QDir::tempPath() + QStringLiteral("/tavorin-bench-report/printed.pdf");
  QDir().mkpath(QFileInfo(path).absolutePath());
  const double before = residentMB();
  double peak = before;
  for (auto _ : state) {
    program.desk.expectPrintDocumentToFile(path);
    if (report::print(shown.report, QStringLiteral("Tavorin - Student Report")) != desktop::PrintResult::Printed)
      state.SkipWithError("the report was not printed");
    peak = std::max(peak, residentMB());
  }
  state.counters["pages"] = shown.report.pageCount();
  state.counters["MB"] = QFileInfo(path).size() / 1e6;
  state.counters["MB_gained"] = peak - before;
  QFile::remove(path);
}
BENCHMARK(BM_WholePrintToFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same pages on the road a print server's queue takes, here to a PDF
// file: every page recorded (its rows read) before anything goes to the
// printer, then the recordings played to it. MB_gained: what the
// recordings kept meanwhile, at the peak.
void BM_WholePrintRecordedFirst(benchmark::State& state) {
  Program program;
  StudentReport& shown = program.view();
  const report::Report& pages = shown.report;
  const QString path = QDir::tempPath() + QStringLiteral("/tavorin-bench-report/recorded.pdf");
  QDir().mkpath(QFileInfo(path).absolutePath());
  const double before = residentMB();
  double peak = before;
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setFullPage(true);
    const auto printed = desktop::printPagesRecordedFirst(
        printer, 1, pages.pageCount(), [&](QPainter& painter, int page) { return pages.paintPage(painter, page); },
        program.desk);
    if (printed != desktop::PrintResult::Printed) state.SkipWithError("the report was not printed");
    peak = std::max(peak, residentMB());
  }
  state.counters["pages"] = pages.pageCount();
  state.counters["MB"] = QFileInfo(path).size() / 1e6;
  state.counters["MB_gained"] = peak - before;
  QFile::remove(path);
}
BENCHMARK(BM_WholePrintRecordedFirst)->Unit(benchmark::kMillisecond)->Iterations(3);

StudentDataSelection student3() {
  StudentDataSelection selection;
  selection.AccountID = 1 + 3;  // the administrator first, then student1, student2, student3
  selection.StartDate = kFirstDay;
  selection.EndDate = kFirstDay.addDays(kAnswers / 2000);
  return selection;
}

std::shared_ptr<data::Connection> openDatabase() {
  auto c = std::make_shared<data::Connection>();
  c->Open(bench::connectionString(filledDatabase()));
  c->Execute(QStringLiteral("PRAGMA cache_size = -32768"));  // as the report's reads have it
  return c;
}

// The yardstick: the one aggregate that counted the report's rows (and each
// column's values) when they were opened before, over the login's answers in
// the range in the report's order.
void BM_CountingAggregate(benchmark::State& state) {
  const auto c = openDatabase();
  const StudentDataSelection s = student3();
  for (auto _ : state) {
    const data::QueryResult r = c->Query(
        QStringLiteral("Select Count(*), Count(Correct_Measurement), Count(Wrong_Measurement), Count(Ruler), "
                       "Count(Test_Number), Count(TDate) From (SELECT Correct_Measurement, Wrong_Measurement, Ruler, "
                       "Test_Number, TDate FROM StudentData Where System_Login = ? And TDate Between ? and ? "
                       "Order By TDate, Ruler, ID)"),
        {QStringLiteral("student3"), s.StartDate, s.EndDate});
    benchmark::DoNotOptimize(r.rows.at(0).at(0).toInt64());
  }
}
BENCHMARK(BM_CountingAggregate)->Unit(benchmark::kMillisecond);

// The least any report counts: the right and the wrong answers alone.
void BM_TotalsAggregate(benchmark::State& state) {
  const auto c = openDatabase();
  const StudentDataSelection s = student3();
  for (auto _ : state) {
    const data::QueryResult r = c->Query(
        QStringLiteral("Select Count(Correct_Measurement), Count(Wrong_Measurement) From StudentData "
                       "Where System_Login = ? And TDate Between ? and ?"),
        {QStringLiteral("student3"), s.StartDate, s.EndDate});
    benchmark::DoNotOptimize(r.rows.at(0).at(0).toInt64());
  }
}
BENCHMARK(BM_TotalsAggregate)->Unit(benchmark::kMillisecond);

void BM_OpenRows(benchmark::State& state) {
  const auto c = openDatabase();
  for (auto _ : state) {
    StudentDataRows rows;
    rows.load(c, student3());
    benchmark::DoNotOptimize(rows.rowCount());
  }
}
BENCHMARK(BM_OpenRows)->Unit(benchmark::kMillisecond);

// The 26 rows of a page (20 on the first) as the report reads them: from the
// start of the page's date and ruler, within the answers counted.
void BM_PageRead(benchmark::State& state) {
  const auto c = openDatabase();
  StudentDataRows rows;
  rows.load(c, student3());
  const int page = state.range(0) < 0 ? 3846 : static_cast<int>(state.range(0));
  const int first = page == 0 ? 0 : 20 + (page - 1) * 26, end = std::min(rows.rowCount(), first + (page == 0 ? 20 : 26));
  for (auto _ : state) {
    state.PauseTiming();
    rows.fetch(page == 0 ? 20 : 0, page == 0 ? 46 : 20);  // another page kept
    state.ResumeTiming();
    if (rows.fetch(first, end) != report::RowsRead::Read) state.SkipWithError("the page was not read");
  }
  state.counters["page"] = page + 1;
}
BENCHMARK(BM_PageRead)->Arg(0)->Arg(1923)->Arg(2999)->Arg(-1)->Unit(benchmark::kMillisecond);

// The same rows as the report read them before: by the login, with a limit
// and an offset from the start, or backwards from the end for the rows past
// the middle. Kept for comparison.
void BM_PageReadByOffset(benchmark::State& state) {
  const auto c = openDatabase();
  const StudentDataSelection s = student3();
  const int total = kAnswers / kLogins;
  const int page = state.range(0) < 0 ? 3846 : static_cast<int>(state.range(0));
  const int first = page == 0 ? 0 : 20 + (page - 1) * 26, end = std::min(total, first + (page == 0 ? 20 : 26));
  const QString sql = QStringLiteral(
      "SELECT Correct_Measurement, Wrong_Measurement, Ruler, Test_Number, TDate FROM StudentData "
      "Where System_Login = ? And TDate Between ? and ? Order By TDate%1, Ruler%1, ID%1 Limit ? Offset ?");
  const bool backwards = first > total - end;
  for (auto _ : state) {
    data::RowReader reader(*c, sql.arg(backwards ? QStringLiteral(" Desc") : QString()),
                           {QStringLiteral("student3"), s.StartDate, s.EndDate, end - first,
                            backwards ? total - end : first});
    int n = 0;
    while (reader.next()) n += static_cast<int>(reader.text(0).size() + reader.text(4).size()) > 0;
    if (n != end - first) state.SkipWithError("the page was not read");
  }
  state.counters["page"] = page + 1;
}
BENCHMARK(BM_PageReadByOffset)->Arg(0)->Arg(1923)->Arg(2999)->Arg(-1)->Unit(benchmark::kMillisecond);

// A page read after another login's answer was written (and taken away
// again) on another connection, untimed: the rows are counted again within
// the answers counted, then read.
void BM_PageReadAfterAWrite(benchmark::State& state) {
  const auto c = openDatabase();
  data::Connection other;
  other.Open(bench::connectionString(filledDatabase()));
  StudentDataRows rows;
  rows.load(c, student3());
  for (auto _ : state) {
    state.PauseTiming();
    rows.fetch(0, 20);
    other.Execute(QStringLiteral("Insert Into StudentData (System_Login, Correct_Measurement, Ruler, TDate) "
                                 "Values ('student4', '1/2', '32nd Scale Ruler', ?)"),
                  {kFirstDay});
    other.Execute(QStringLiteral("Delete From StudentData Where ID = ?"), {other.LastInsertId()});
    state.ResumeTiming();
    if (rows.fetch(1923 * 26, 1924 * 26) != report::RowsRead::Read) state.SkipWithError("the page was not read");
  }
}
BENCHMARK(BM_PageReadAfterAWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

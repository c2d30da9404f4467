// The delete window and the student list at 1,000 accounts and 1,000,000
// stored answers: deleting one student who has 100,000 answers, deleting the
// student body (each on a fresh copy of the database), and opening the list
// and its requery. Run with
//   build/bench/teacher/accounts_bench
#include "bench/bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QStringList>

#include "core/globals.h"
#include "data/recordset.h"
#include "data/sample_rows.h"
#include "scripted_desktop.h"
#include "teacher/frm_delete.h"
#include "teacher/frm_student_body.h"
#include "teacher/register_forms.h"
#include "testdb.h"
#include "ui/forms.h"

#include <memory>

namespace {

// The database of the benchmarks, built once and copied back before each run.
class BigDb {
 public:
  BigDb() {
    data::Connection& c = *db.connection();
    db.addAccounts(999);  // with the administrator, 1,000 accounts
    setup::AddSampleAnswers(c, 100000, {QStringLiteral("student1")});
    QStringList others;
    for (int i = 2; i <= 999; ++i) others << QStringLiteral("student%1").arg(i);
    setup::AddSampleAnswers(c, 900000, others);
    c.Close();
    QFile::remove(saved());
    QFile::copy(db.databasePath(), saved());
  }
  // A fresh copy open as MainConnection, the shared recordset on `login`'s row.
  void fresh(const QString& login) {
    forms::resetForTests();
    TeacherCornerRecordset.reset();
    MainConnection.reset();
    QFile::remove(db.databasePath());
    QFile::copy(saved(), db.databasePath());
    MainConnection = std::make_shared<data::Connection>();
    MainConnection->Open(TestDb::localConnectionString());
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
    TeacherCornerRecordset->FindExact(QStringLiteral("System_Login"), login);
  }
  QString saved() const { return db.databasePath() + QStringLiteral(".bench"); }
  TestDb db{false};
};

BigDb& big() {
  static BigDb b;
  return b;
}

void deleteOption(benchmark::State& state, int option, const QString& login) {
  RegisterTeacherForms();
  forms::setLastFormHandler([] {});
  for (auto _ : state) {
    state.PauseTiming();
    big().fresh(login);
    frmDelete& w = forms::get<frmDelete>();
    w.optDeleteFields[option].setValue(true);
    ScriptedDesktop desk;
    desk.expectMessage(desktop::Answer::OK, QStringLiteral("Operation Successfull"));
    state.ResumeTiming();
    w.cmdOK_Click();
  }
  forms::resetForTests();
  TeacherCornerRecordset.reset();
  MainConnection.reset();
}

void deleteSelectedStudent(benchmark::State& state) {
  deleteOption(state, frmDelete::DeleteSelectedStudent, QStringLiteral("student1"));
  state.SetLabel("one student with 100,000 answers");
}
BENCHMARK(deleteSelectedStudent)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

void deleteStudentBody(benchmark::State& state) {
  deleteOption(state, frmDelete::DeleteStudentBody, QStringLiteral("administrator"));
  state.SetLabel("999 students, 1,000,000 answers");
}
BENCHMARK(deleteStudentBody)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

void studentListOpens(benchmark::State& state) {
  RegisterTeacherForms();
  forms::setLastFormHandler([] {});
  big().fresh(QStringLiteral("administrator"));
  for (auto _ : state) {
    frmStudentBody& w = forms::get<frmStudentBody>();
    benchmark::DoNotOptimize(w.DataGrid1.model()->rowCount());
    state.PauseTiming();
    w.Unload();
    forms::resetForTests();
    state.ResumeTiming();
  }
  state.SetLabel("1,000 accounts");
}
BENCHMARK(studentListOpens)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void studentListRequery(benchmark::State& state) {
  RegisterTeacherForms();
  forms::setLastFormHandler([] {});
  big().fresh(QStringLiteral("administrator"));
  frmStudentBody& w = forms::get<frmStudentBody>();
  for (auto _ : state) w.Timer1_Timer();
  state.SetLabel("1,000 accounts");
  forms::resetForTests();
}
BENCHMARK(studentListRequery)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

// The delete window and the student list at 1,000 accounts and 1,000,000
// stored answers: deleting one student who has 100,000 answers, deleting the
// student body (each on a fresh copy of the database), and opening the list
// and its requery. And the two scans of every login at 1,000 accounts: a new
// login checked against the stored ones, and the search for a typed login.
// Run with
//   build/bench/teacher/accounts_bench
#include "bench/bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QStringList>

#include "core/globals.h"
#include "data/logins.h"
#include "data/recordset.h"
#include "data/sample_rows.h"
#include "scripted_desktop.h"
#include "teacher/frm_delete.h"
#include "teacher/frm_student_body.h"
#include "teacher/register_forms.h"
#include "testdb.h"
#include "ui/forms.h"

#include <map>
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

// 1,000 accounts and no answers: the login scans read the account table only.
// `prefix` gives the logins: "student1".. or, with letters beyond ASCII, "élève1"..
TestDb& accountsOnly(const QString& prefix = QStringLiteral("student")) {
  static std::map<QString, std::unique_ptr<TestDb>> dbs;
  std::unique_ptr<TestDb>& db = dbs[prefix];
  if (!db) {
    db = std::make_unique<TestDb>(false);
    db->addAccounts(999, prefix);
  }
  return *db;
}

void newLoginChecked(benchmark::State& state) {
  data::Connection& c = *accountsOnly().connection();
  for (auto _ : state) benchmark::DoNotOptimize(data::ExistingLogin(c, QStringLiteral("Newstudent")));
  state.SetLabel("a free login against 1,000 accounts");
}
BENCHMARK(newLoginChecked)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void newLoginCheckedAccented(benchmark::State& state) {
  data::Connection& c = *accountsOnly(QString::fromUtf8("\u00E9l\u00E8ve")).connection();
  for (auto _ : state) benchmark::DoNotOptimize(data::ExistingLogin(c, QString::fromUtf8("\u00C9L\u00C8VE1000")));
  state.SetLabel("the same, every login with accented letters");
}
BENCHMARK(newLoginCheckedAccented)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void typedLoginFound(benchmark::State& state) {
  data::Recordset rs;
  rs.Open(QStringLiteral("Select * From TeacherCorner"), accountsOnly().connection());
  for (auto _ : state) {
    rs.MoveFirst();
    benchmark::DoNotOptimize(rs.FindExact(QStringLiteral("System_Login"), QStringLiteral("STUDENT999")));
  }
  state.SetLabel("the last of 1,000 accounts, typed in capitals");
}
BENCHMARK(typedLoginFound)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

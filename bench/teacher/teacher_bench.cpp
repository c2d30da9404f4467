// One ">" step of the Teacher Corner as the teacher sees it: the move, the
// record shown again, the row read again and graded (the scale read from the
// administrator row), and the grade saved when it changed, at 1,000 accounts.
// Run with
//   build/bench/teacher/teacher_bench
#include "bench/bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/globals.h"
#include "data/recordset.h"
#include "teacher/frm_teacher_corner.h"
#include "teacher/register_forms.h"
#include "testdb.h"
#include "ui/forms.h"

#include <memory>

namespace {

constexpr int kRepetitions = 9;

// The Teacher Corner at 1,000 accounts, the first row shown.
struct Corner {
  TestDb db;
  frmTeacherCorner* tc = nullptr;
  Corner() {
    db.addAccounts(999);  // with the administrator, 1,000 accounts
    db.connection()->Execute(QStringLiteral(
        "Update TeacherCorner Set Correct = ID % 7, Wrong = ID % 3 + 1, Grade_A_High = 100, Grade_A_Low = 90, "
        "Grade_B_High = 89, Grade_B_Low = 80, Grade_C_High = 79, Grade_C_Low = 70, Grade_D_High = 69, "
        "Grade_D_Low = 60, Grade_F_High = 59, Grade_F_Low = 0"));
    forms::setLastFormHandler([] {});
    RegisterTeacherForms();
    CurrentLogin = QStringLiteral("administrator");
    MainConnection = db.connection();
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
    tc = &forms::get<frmTeacherCorner>();
    tc->Show();
  }
  ~Corner() {
    forms::resetForTests();
    TeacherCornerRecordset.reset();
    MainConnection.reset();
  }
  // ">", back to the first row (untimed) after the last.
  void next(benchmark::State& state) {
    if (TeacherCornerRecordset->AbsolutePosition() == TeacherCornerRecordset->RecordCount()) {
      state.PauseTiming();
      tc->cmdDataFields_Click(0);
      state.ResumeTiming();
    }
    tc->cmdDataFields_Click(2);
    benchmark::DoNotOptimize(tc->lblGrade.Caption());
  }
};

// Browsing accounts whose grades are up to date: the row read again, graded,
// nothing written.
void nextAccount(benchmark::State& state) {
  Corner corner;
  corner.tc->AccountGrader->GradeEveryAccount();  // every grade stored as the counters give it
  for (auto _ : state) corner.next(state);
  state.SetLabel("move, refresh, read again, grade; nothing written");
}
BENCHMARK(nextAccount)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Each account's counters changed by another computer just before ">": the
// new grade is written.
void nextAccountNewGrade(benchmark::State& state) {
  Corner corner;
  data::Connection other;
  other.Open(TestDb::localConnectionString());
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int position = TeacherCornerRecordset->AbsolutePosition();
    const int nextId = position == TeacherCornerRecordset->RecordCount() ? 2 : position + 1;
    other.Execute(QStringLiteral("Update TeacherCorner Set Correct = ?, Wrong = 1 Where ID = ?"),
                  {++step % 9 + 1, nextId});
    state.ResumeTiming();
    corner.next(state);
  }
  state.SetLabel("move, refresh, read again, grade, save");
}
BENCHMARK(nextAccountNewGrade)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

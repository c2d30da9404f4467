// One ">" step of the Teacher Corner as the teacher sees it: the move, the
// record shown again, the row graded (the scale read from the administrator
// row) and the grade saved, at 1,000 accounts. Run with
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

void nextAccount(benchmark::State& state) {
  TestDb db;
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
  frmTeacherCorner& tc = forms::get<frmTeacherCorner>();
  tc.Show();
  for (auto _ : state) {
    if (TeacherCornerRecordset->AbsolutePosition() == TeacherCornerRecordset->RecordCount()) {
      state.PauseTiming();
      tc.cmdDataFields_Click(0);
      state.ResumeTiming();
    }
    tc.cmdDataFields_Click(2);
    benchmark::DoNotOptimize(tc.lblGrade.Caption());
  }
  state.SetLabel("move, refresh, grade, save");
  forms::resetForTests();
  TeacherCornerRecordset.reset();
  MainConnection.reset();
}
BENCHMARK(nextAccount)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

// Grading against a database of 1,000 student accounts, offscreen, with the
// Teacher Corner loaded so its two labels are written as in the program:
//  - one account graded: the scale read, the row's grade and percentage saved;
//  - every account graded first row to last in one transaction, as the
//    Student Body command does before it opens the list.
#include "bench/bench_main.h"
#include "core/globals.h"
#include "data/connection.h"
#include "data/install.h"
#include "data/recordset.h"
#include "data/sample_rows.h"
#include "scripted_desktop.h"
#include "teacher/cls_function.h"
#include "teacher/teacher_globals.h"
#include "teacher/frm_teacher_corner.h"
#include "ui/forms.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kAccounts = 1000;

// A fresh copy of the template with kAccounts students, each with answers
// (1..50 right, 0..29 wrong), the default grade scale, and the shared
// connection and account recordset open on it.
class GradingDatabase {
 public:
  GradingDatabase() {
    path_ = dir_.path() + QStringLiteral("/Tavorin.mdb");
    if (!QFile::copy(setup::TemplateDatabase(), path_) ||
        !QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner)) {
      std::fprintf(stderr, "grading_bench: cannot copy the template database\n");
      std::exit(1);
    }
    ResetGlobals();
    ResetTeacherGlobals();
    MainConnection = std::make_shared<data::Connection>();
    MainConnection->Open(QStringLiteral("Data Source=%1;Jet OLEDB:Database Password=%2")
                             .arg(path_, QString::fromLatin1(setup::DatabasePassword)));
    setup::AddSampleAccounts(*MainConnection, kAccounts);
    MainConnection->Execute(QStringLiteral(
        "Update TeacherCorner Set Correct = 1 + ID % 50, Wrong = ID % 30 Where ID > 1"));
    MainConnection->Execute(QStringLiteral(
        "Update TeacherCorner Set Level3_Decimals = 1, Grade_A_High = 100, Grade_A_Low = 90, Grade_B_High = 89, "
        "Grade_B_Low = 80, Grade_C_High = 79, Grade_C_Low = 70, Grade_D_High = 69, Grade_D_Low = 60, "
        "Grade_F_High = 59, Grade_F_Low = 0 Where ID = 1"));
    TeacherCornerRecordset = std::make_shared<data::Recordset>();
    TeacherCornerRecordset->Open(QStringLiteral("Select * From TeacherCorner"), MainConnection);
    forms::get<frmTeacherCorner>();
  }
  ~GradingDatabase() {
    forms::resetForTests();
    ResetTeacherGlobals();
    ResetGlobals();
  }

 private:
  QTemporaryDir dir_;
  QString path_;
};

void BM_TeacherCornerGrade(benchmark::State& state) {
  ScriptedDesktop desk;  // any message fails the run: nothing may go wrong
  GradingDatabase db;
  clsFunction grader;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TeacherCornerRecordset->setAbsolutePosition(n++ % kAccounts + 2);  // the ">" button's move
    state.ResumeTiming();
    grader.TeacherCornerGrade();
  }
  if (TeacherCornerRecordset->Fields(9).toText().isEmpty()) state.SkipWithError("no grade was written");
}
BENCHMARK(BM_TeacherCornerGrade)->Unit(benchmark::kMillisecond);

void BM_GradeEveryAccount(benchmark::State& state) {
  ScriptedDesktop desk;
  GradingDatabase db;
  clsFunction grader;
  for (auto _ : state) {
    if (!grader.GradeEveryAccount()) {
      state.SkipWithError("the pass did not save");
      break;
    }
  }
  state.counters["accounts"] = kAccounts;
}
BENCHMARK(BM_GradeEveryAccount)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

// Start-up: Main from no window to the splash shown with its timer running,
// on an installed root whose first start is done (the usual start: registry
// read, one keyed open of the stored database, the account recordset, the
// splash built and shown). Runs offscreen; each round tears the windows and
// the connection down untimed.
#include "bench/bench_main.h"
#include "core/globals.h"
#include "core/register_forms.h"
#include "core/system.h"
#include "data/install.h"
#include "ui/forms.h"
#include "ui/scheduler.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void BM_MainToSplash(benchmark::State& state) {
  QTemporaryDir root;
  qputenv("TAVORIN_ROOT", root.path().toLocal8Bit());
  if (!setup::Install(root.path()).ok) {
    state.SkipWithError("install failed");
    return;
  }
  VirtualScheduler clock;
  RegisterCoreForms();
  forms::setLastFormHandler([] {});
  // The first start writes the registry value; every round after is a later start.
  if (!Main()) {
    state.SkipWithError("Main failed");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    forms::resetForTests();
    forms::setLastFormHandler([] {});
    ResetGlobals();
    state.ResumeTiming();
    const bool ok = Main();
    benchmark::DoNotOptimize(ok);
  }
  forms::resetForTests();
  ResetGlobals();
}
BENCHMARK(BM_MainToSplash)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

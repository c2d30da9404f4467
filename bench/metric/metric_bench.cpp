// The metre-stick window (level 3 of the metric rulers): loading it, which
// builds its 1000 graduations, and swapping between its 0-15 cm and 85-100 cm
// stretches with the repaint that follows. Run with
//   build/bench/metric/metric_bench
// Each case is repeated and reported as mean, median and spread.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "bench/bench_main.h"
#include "rulers/metric/metric_ruler_window.h"
#include "ui/forms.h"
#include "ui/geometry.h"

namespace {

constexpr int kRepetitions = 9;

// Created and loaded (its Form_Load run), then unloaded and destroyed.
void loadLevel3(benchmark::State& state) {
  geometry::setTwipsPerPixel(15);
  forms::setLastFormHandler([] {});
  for (auto _ : state) {
    frmMetricRulerLevel3& w = forms::get<frmMetricRulerLevel3>();
    benchmark::DoNotOptimize(&w);
    state.PauseTiming();
    forms::unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(loadLevel3)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// "1 m" shows 85-100 cm, "2 cm" 0-15 cm again: each swap hides one stretch's
// 150 graduations, numbers, body and captions, shows the other's, and the
// window repaints what changed.
void swapStretches(benchmark::State& state) {
  geometry::setTwipsPerPixel(15);
  forms::setLastFormHandler([] {});
  frmMetricRulerLevel3& w = forms::get<frmMetricRulerLevel3>();
  w.picRuler.resize(w.picRuler.sizeHint());
  QImage image(w.picRuler.size(), QImage::Format_ARGB32_Premultiplied);
  w.picRuler.render(&image);
  bool upper = false;
  for (auto _ : state) {
    upper = !upper;
    w.optMeasurement_Click(upper ? 999 : 19);
    const QRegion dirty = w.picRuler.pendingRepaint();
    w.picRuler.render(&image, dirty.boundingRect().topLeft(), dirty);
    benchmark::DoNotOptimize(image.constBits());
  }
  forms::unload(w);
}
BENCHMARK(swapStretches)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

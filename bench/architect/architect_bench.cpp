// One press of an inch marker button on the 1 inch scale (48 inch lines) and
// the 3 inch scale (96): the index, the marker and span line placed, the whole
// inch side recoloured, the graduation label and the reading written, then
// the part of the scale the press dirtied painted. Run with
//   build/bench/architect/architect_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "bench/bench_main.h"
#include "core/globals.h"
#include "rulers/architect/architect.h"
#include "rulers/architect/architect_scale_window.h"
#include "rulers/architect/register_forms.h"
#include "ui/forms.h"
#include "ui/geometry.h"

namespace {

constexpr int kRepetitions = 9;

void pressInchMarker(benchmark::State& state) {
  geometry::setTwipsPerPixel(15);
  RegisterArchitectForms();
  const int position = static_cast<int>(state.range(0));
  auto& w = *static_cast<ArchitectScaleWindow*>(forms::get(QString::fromLatin1(architect::kScaleWindows[position])));
  canvas::InstrumentCanvas& c = w.picScale;
  QImage image(c.size(), QImage::Format_ARGB32_Premultiplied);
  c.render(&image);
  // From the middle of the foot, one step on and one back, in turn.
  const int middle = w.row().inchCount / 2;
  w.setInchIndex(middle);
  w.PlaceInchMarker(middle);
  bool on = true;
  for (auto _ : state) {
    if (on) w.cmdNextInchGraduation_Click(0);
    else w.cmdPreviousInchGraduation_Click(0);
    on = !on;
    const QRegion dirty = c.pendingRepaint();
    c.render(&image, dirty.boundingRect().topLeft(), dirty);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel(w.row().rulerName.toStdString() + ", " + std::to_string(w.row().inchCount) + " inch lines");
  forms::resetForTests();
}
// View menu positions: 3 is the 1 inch scale, 7 the 3 inch scale.
BENCHMARK(pressInchMarker)->Arg(3)->Arg(7)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

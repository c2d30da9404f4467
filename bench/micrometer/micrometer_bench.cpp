// One tick of the micrometer as a person sees it: the pictures and lines
// move, the readouts change, the thimble face turns, and what changed is
// repainted. Run with
//   build/bench/micrometer/micrometer_bench
// At the fastest speed a tick comes every 25 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QRegion>

#include "bench/bench_main.h"
#include "micrometer/frm_micrometer.h"
#include "micrometer/micrometer.h"
#include "ui/forms.h"
#include "ui/geometry.h"

namespace {

constexpr int kRepetitions = 9;

// One tick with its end tests, to and fro over the whole travel.
void tickToAndFro(frmMicrometer& w, bool& closing) {
  if (closing && w.imgTurn().left() == kClosedEndLeft) closing = false;
  if (!closing && w.imgTurn().left() == kOpenEndLeft) closing = true;
  if (closing) w.cmdPreviousTick_Click();
  else w.cmdNextTick_Click();
}

void tickAndRepaint(benchmark::State& state) {
  geometry::setTwipsPerPixel(15);
  forms::setLastFormHandler([] {});
  frmMicrometer& w = forms::get<frmMicrometer>();
  w.Show();
  QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
  w.render(&image);
  bool closing = true;
  for (auto _ : state) {
    tickToAndFro(w, closing);
    QRegion dirty = w.picMicrometer.pendingRepaint().translated(w.picMicrometer.pos());
    for (const Label* l : {&w.lblCylinder, &w.lblRatchetTotal, &w.lblMeasurementTotal}) dirty += l->geometry();
    w.render(&image, dirty.boundingRect().topLeft(), dirty);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel("tick with readouts, face and partial repaint");
  forms::resetForTests();
}
BENCHMARK(tickAndRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The same tick without painting: the model changes alone.
void tickOnly(benchmark::State& state) {
  forms::setLastFormHandler([] {});
  frmMicrometer& w = forms::get<frmMicrometer>();
  w.Show();
  bool closing = true;
  for (auto _ : state) tickToAndFro(w, closing);
  forms::resetForTests();
}
BENCHMARK(tickOnly)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

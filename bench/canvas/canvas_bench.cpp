// Painting the metre stick, the largest drawing of the program (1000
// graduation lines), and a marker step on the 64th-inch rule, offscreen into
// an image. Run with
//   build/bench/canvas/canvas_bench
// Each case is repeated and reported as mean, median and spread.
#include "../bench_main.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include "rulers/inch/fine_rule_window.h"

#include "canvas/instrument_canvas.h"
#include "canvas/ruler_layout.h"
#include "ui/geometry.h"

namespace {

constexpr int kRepetitions = 9;

// The metre stick as the window shows it, or with every line drawn, 4 pixels
// apart on a body long enough to hold them.
canvas::RulerLayout metreStick(bool allVisible) {
  canvas::RulerLayout l = canvas::metreStickLayout();
  if (allVisible) {
    l.runs = {{0, 999, -1, 120, 60, 1230, l.runs.front().heights, true}};
    l.rects.front().width = 60 * 1001;
  }
  l.texts = canvas::numberRun("lblMetricNum", 0, 15, 1, 1, 600, 600, 1470, 180, 195, 0x404040);
  return l;
}

void paintMetreStick(benchmark::State& state) {
  const bool allVisible = state.range(0) != 0;
  geometry::setTwipsPerPixel(15);
  canvas::InstrumentCanvas c;
  metreStick(allVisible).build(c);
  c.line("MetricLine", 149).setColor(255);
  c.resize(c.sizeHint());
  QImage image(c.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    c.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel(allVisible ? "1000 lines drawn" : "window 1 (150 of 1000 lines)");
}
BENCHMARK(paintMetreStick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// One pointer step: two lines recoloured, then only what they dirtied repainted.
void stepPointerAndRepaint(benchmark::State& state) {
  geometry::setTwipsPerPixel(15);
  canvas::InstrumentCanvas c;
  metreStick(false).build(c);
  c.resize(c.sizeHint());
  QImage image(c.size(), QImage::Format_ARGB32_Premultiplied);
  c.render(&image);
  int pointer = 0;
  c.line("MetricLine", pointer).setColor(255);
  for (auto _ : state) {
    c.line("MetricLine", pointer).setColor(0);
    pointer = pointer == 149 ? 0 : pointer + 1;
    c.line("MetricLine", pointer).setColor(255);
    const QRegion dirty = c.pendingRepaint();
    c.render(&image, dirty.boundingRect().topLeft(), dirty);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(stepPointerAndRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// One ">" on the 64th-inch rule as the window does it: the scan of its 128
// lines for the red one, the two recoloured, the marker and the span moved,
// the readout written, then only what that dirtied repainted.
void stepSixtyFourthRule(benchmark::State& state) {
  geometry::setTwipsPerPixel(15);
  frmEngineeringRuler w;
  canvas::InstrumentCanvas& c = w.picRuler;
  QImage image(c.size(), QImage::Format_ARGB32_Premultiplied);
  c.render(&image);
  w.optFields_Click(0);
  for (auto _ : state) {
    if (w.markedGraduation() == 128) w.optFields_Click(0);
    else w.cmdNext_Click();
    const QRegion dirty = c.pendingRepaint();
    c.render(&image, dirty.boundingRect().topLeft(), dirty);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(stepSixtyFourthRule)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::run(argc, argv); }

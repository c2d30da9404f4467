#pragma once
// The main() of a benchmark program that makes windows or paints: a Qt
// application (offscreen unless a platform is chosen), then Google Benchmark
// over the program's command line.
//   int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
#include <benchmark/benchmark.h>

#include <QApplication>

inline int RunWidgetBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#pragma once
// main() of a benchmark program: the Qt application it needs (QApplication for
// painting and windows, offscreen unless a platform is set; QCoreApplication
// otherwise), then every benchmark the command line selects.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include <type_traits>

namespace bench {

template <class App = QApplication>
int run(int argc, char** argv) {
  if (std::is_same_v<App, QApplication> && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  App app(argc, argv);
  if constexpr (std::is_same_v<App, QApplication>) QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

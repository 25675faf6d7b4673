// The main of the benchmark programs that draw with Qt: the benchmarks run
// inside a GUI application on the off-screen platform.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "platform/memory.h"

int main(int argc, char** argv) {
  KeepFreedMemoryReturnable();  // as the editor's main does
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

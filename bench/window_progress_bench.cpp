// What one busy poll costs the window: the progress bar's Step, and a whole
// byte that waits K polls (Reset, K steps, Clear). The bar lives in a real
// window on the offscreen platform, so a push to it paints.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProgressBar>

#include <cstdint>
#include <cstdlib>

#include "app/window_progress.h"

namespace {

void BM_Step(benchmark::State& state) {
  QProgressBar bar;
  bar.resize(209, 18);
  bar.show();
  kaldor::WindowProgress progress(bar);
  progress.Reset(0xFFFF);
  for (auto _ : state) {
    progress.Step();
    if (progress.position() >= 0xFFFF) {
      progress.Reset(0xFFFF);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Step);

// One byte of the link: the bar is reset, stepped once per busy poll and cleared.
void BM_ByteWithPolls(benchmark::State& state) {
  QProgressBar bar;
  bar.resize(209, 18);
  bar.show();
  kaldor::WindowProgress progress(bar);
  const auto polls = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) {
    progress.Reset(2000);
    for (std::uint32_t i = 0; i < polls; ++i) {
      progress.Step();
    }
    progress.Clear();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(polls == 0 ? 1 : polls));
}
BENCHMARK(BM_ByteWithPolls)->Arg(0)->Arg(1)->Arg(1999);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}

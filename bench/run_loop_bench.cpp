// Posting and running one million main-loop tasks.
#include <benchmark/benchmark.h>

#include "platform/base/run_loop.h"

namespace {

constexpr int kTasks = 1000000;

void BM_PostAndRunOneMillionTasks(benchmark::State& state) {
  base::RunLoop& loop = base::RunLoop::main();
  loop.bindToCurrentThread();
  long long sum = 0;
  for (auto _ : state) {
    // Each task adds its own index to sum, captured by reference, so one iteration adds 0 + 1 + …
    // + 999999 = 499,999,500,000, well inside long long.
    for (int i = 0; i < kTasks; ++i) loop.post([&sum, i] { sum += i; });
    // Every posted task should run in this one drain, so its count must equal kTasks.
    size_t ran = loop.runPending();
    if (ran != static_cast<size_t>(kTasks)) state.SkipWithError("not every task ran");
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_PostAndRunOneMillionTasks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

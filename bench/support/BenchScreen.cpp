// The benchmarks' headless screen. Benchmark thread only.
#include "bench/support/BenchScreen.h"

namespace MakoBench {

BenchScreen::BenchScreen(benchmark::State& state) {
    if (!gl.ok()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    gl.startRenderer(renderer);
}

}  // namespace MakoBench

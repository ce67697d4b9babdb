// The benchmarks' screen: a 960 x 540 headless GL target with a renderer started the way the game
// starts it. Benchmark thread only.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/support/SpriteField.h"
#include "engine/render/Renderer.h"
#include "tests/support/HeadlessGl.h"

namespace MakoBench {

// Skips the benchmark (with a message) when no GL context can be made; check ok() first.
class BenchScreen {
  public:
    explicit BenchScreen(benchmark::State& state);
    bool ok() const { return gl.ok(); }

    MakoTest::HeadlessGl gl{kScreenWidth, kScreenHeight};
    Mako::Renderer renderer;
};

}  // namespace MakoBench

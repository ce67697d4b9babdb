// Quads per second through the sprite batch renderer on Mesa: one texture, and a texture change
// every N quads. Each frame ends with glFinish, so the driver's raster is counted.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/BenchScreen.h"
#include "bench/support/SpriteField.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestTexture.h"

namespace {

using MakoBench::kScreenHeight;
using MakoBench::kScreenWidth;

constexpr int kQuadsPerFrame = 10000;
constexpr float kQuadSize = 8.0f;

// Small quads spread over the screen, so that the raster stays a minor part of the frame.
std::vector<Mako::Rect> quadPlaces(int count) {
    std::vector<Mako::Rect> places;
    const int perRow = static_cast<int>(kScreenWidth / kQuadSize);
    for (int i = 0; i < count; ++i) {
        places.push_back(Mako::Rect{(i % perRow) * kQuadSize,
                                    static_cast<float>((i / perRow) % (kScreenHeight / 8)) * 8.0f,
                                    kQuadSize, kQuadSize});
    }
    return places;
}

void drawFrames(benchmark::State& state, int changeEvery) {
    MakoBench::BenchScreen screen(state);
    if (!screen.ok()) {
        return;
    }
    Mako::Renderer& renderer = screen.renderer;
    MakoTest::TestTexture first(16, 16, MakoTest::Pixel{200, 100, 50, 255});
    MakoTest::TestTexture second(16, 16, MakoTest::Pixel{50, 100, 200, 255});
    const std::vector<Mako::Rect> places = quadPlaces(kQuadsPerFrame);
    const Mako::Rect whole{0, 0, 16, 16};
    for (auto _ : state) {
        renderer.clear(0, 0, 0);
        for (int i = 0; i < kQuadsPerFrame; ++i) {
            const Mako::Rect& p = places[static_cast<std::size_t>(i)];
            const Mako::QuadCorners corners = {p.x,       p.y,        p.right(), p.y,
                                               p.right(), p.bottom(), p.x,       p.bottom()};
            const bool useSecond = changeEvery > 0 && (i / changeEvery) % 2 == 1;
            renderer.drawTexturedQuad(useSecond ? second.image : first.image, whole, corners);
        }
        renderer.flush();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kQuadsPerFrame);
    state.counters["drawCallsPerFrame"] =
        benchmark::Counter(static_cast<double>(renderer.counters().drawCalls) /
                           static_cast<double>(state.iterations()));
}

void BM_QuadsOneTexture(benchmark::State& state) {
    drawFrames(state, 0);
}
BENCHMARK(BM_QuadsOneTexture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QuadsTextureChangeEvery(benchmark::State& state) {
    drawFrames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_QuadsTextureChangeEvery)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

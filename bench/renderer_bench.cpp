// Quads per second through the sprite batch renderer on Mesa: one texture, and a texture change
// every N quads. Each frame ends with glFinish, so the driver's raster is counted. Then the first
// frame of a new context, with and without the renderer's warm-up.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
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

// The first frame a new GL context draws: 300 sprites of a 64x64 picture filtered linearly, as the
// loading overlay draws them. Cold, the driver compiles the frame's pipeline in it; warm, the
// renderer's warm-up compiled it beforehand ("warm_up_ms", outside the measured frame).
void firstFrame(benchmark::State& state, bool warm) {
    using Clock = std::chrono::steady_clock;
    {
        // The process's first reset warms up by itself: have it happen outside the measurement.
        MakoBench::BenchScreen first(state);
    }
    double warmUpMs = 0.0;
    for (auto _ : state) {
        MakoBench::BenchScreen screen(state);
        if (!screen.ok()) {
            return;
        }
        MakoTest::TestTexture picture(64, 64, MakoTest::Pixel{200, 100, 50, 255});
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(picture.image.texture));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glBindTexture(GL_TEXTURE_2D, 0);
        Mako::Renderer& renderer = screen.renderer;
        glFinish();
        if (warm) {
            const Clock::time_point start = Clock::now();
            renderer.warmUp();
            glFinish();
            warmUpMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        const Clock::time_point start = Clock::now();
        renderer.clear(0, 0, 0);
        for (int i = 0; i < 300; ++i) {
            const float x = static_cast<float>((i * 37) % 900);
            const float y = static_cast<float>((i * 53) % 480);
            const Mako::QuadCorners corners = {x, y, x + 64, y, x + 64, y + 64, x, y + 64};
            renderer.drawTexturedQuad(picture.image, Mako::Rect{0, 0, 64, 64}, corners);
        }
        renderer.flush();
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    if (warm) {
        state.counters["warm_up_ms"] = warmUpMs / static_cast<double>(state.iterations());
    }
}

void BM_FirstFrameCold(benchmark::State& state) {
    firstFrame(state, false);
}
BENCHMARK(BM_FirstFrameCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FirstFrameWarm(benchmark::State& state) {
    firstFrame(state, true);
}
BENCHMARK(BM_FirstFrameWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The same workload through our scene nodes and renderer and through SDL2's SDL_Renderer (its
// opengl and opengles2 backends), on the same Mesa in one run: 1,000 to 50,000 moving 32 x 32
// alpha-blended sprites into 960 x 540. Every frame ends with a 1-pixel read-back, so the
// driver's raster is counted. SDL runs on its offscreen video driver (no X server).
// Set MAKO_BENCH_SNAPSHOTS to a folder to get each backend's last frame as a PNG.
#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchScreen.h"
#include "bench/support/SpriteField.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestTexture.h"

namespace {

using MakoBench::kBallSize;
using MakoBench::kScreenHeight;
using MakoBench::kScreenWidth;
using MakoBench::SpriteField;

constexpr std::uint32_t kSeed = 12345;

void saveSnapshot(const std::string& name, MakoTest::TestImage image) {
    const char* folder = std::getenv("MAKO_BENCH_SNAPSHOTS");
    if (folder != nullptr) {
        MakoTest::writePng(image, std::string(folder) + "/" + name + ".png");
    }
}

void reportFrames(benchmark::State& state, int sprites) {
    state.SetItemsProcessed(state.iterations() * sprites);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Mako(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    MakoBench::BenchScreen screen(state);
    if (!screen.ok()) {
        return;
    }
    Mako::Renderer& renderer = screen.renderer;
    MakoTest::TestTexture ball(kBallSize, kBallSize, MakoBench::ballPixels(true));
    Mako::Sprite root;
    std::vector<Mako::Sprite*> nodes;
    for (int i = 0; i < count; ++i) {
        auto* node = new Mako::Sprite;
        node->setTexture(&ball.image);
        root.addChild(node);
        nodes.push_back(node);
    }
    SpriteField field(count, kSeed);
    std::uint8_t pixel[4];
    for (auto _ : state) {
        field.step();
        for (int i = 0; i < count; ++i) {
            nodes[static_cast<std::size_t>(i)]->x = field.sprites()[static_cast<std::size_t>(i)].x;
            nodes[static_cast<std::size_t>(i)]->y = field.sprites()[static_cast<std::size_t>(i)].y;
        }
        renderer.clear(0, 0, 0);
        root.render(renderer);
        renderer.flush();
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    reportFrames(state, count);
    saveSnapshot("mako-" + std::to_string(count), screen.gl.readPixels());
}

// One hidden SDL window and renderer of the named backend, torn down with the benchmark.
struct SdlTarget {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;

    explicit SdlTarget(const char* driver) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        // Naming a driver turns SDL's command batching off unless asked for.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        window = SDL_CreateWindow("bench", 0, 0, kScreenWidth, kScreenHeight,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (window == nullptr) {
            return;
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer == nullptr) {
            return;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != driver) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
            return;
        }
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                    kBallSize, kBallSize);
        const std::vector<std::uint8_t> pixels = MakoBench::ballPixels(true);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kBallSize * 4);
        // The same premultiplied blend as the engine's: ONE, ONE_MINUS_SRC_ALPHA.
        const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        if (SDL_SetTextureBlendMode(texture, premultiplied) != 0) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    ~SdlTarget() {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return texture != nullptr; }

    MakoTest::TestImage readFrame() const {
        MakoTest::TestImage image;
        image.width = kScreenWidth;
        image.height = kScreenHeight;
        image.rgba.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(),
                             kScreenWidth * 4);
        return image;
    }
};

void BM_Sdl(benchmark::State& state, const char* driver) {
    const int count = static_cast<int>(state.range(0));
    SdlTarget target(driver);
    if (!target.ok()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SpriteField field(count, kSeed);
    const SDL_Rect corner{0, 0, 1, 1};
    std::uint32_t pixel = 0;
    for (auto _ : state) {
        field.step();
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        for (const SpriteField::Sprite& s : field.sprites()) {
            const SDL_FRect place{s.x, s.y, static_cast<float>(kBallSize),
                                  static_cast<float>(kBallSize)};
            SDL_RenderCopyF(target.renderer, target.texture, nullptr, &place);
        }
        // Reading a pixel flushes SDL's command queue and waits for the raster.
        SDL_RenderReadPixels(target.renderer, &corner, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    }
    reportFrames(state, count);
    saveSnapshot(std::string("sdl-") + driver + "-" + std::to_string(count), target.readFrame());
}

// Registered side by side for each sprite count, so that the three are measured close in time.
const bool registered = [] {
    for (int count : {1000, 5000, 10000, 20000, 50000}) {
        benchmark::RegisterBenchmark("Mako", BM_Mako)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (const char* driver : {"opengl", "opengles2"}) {
            benchmark::RegisterBenchmark((std::string("SdlRenderer_") + driver).c_str(), BM_Sdl,
                                         driver)
                ->Arg(count)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return true;
}();

}  // namespace

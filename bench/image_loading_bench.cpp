// Loading a city-sized group of 24 images of 1024x1024 through the image loader thread while the
// main thread keeps polling and drawing 60 Hz frames, as behind the loading overlay: the group's
// load time (the benchmark's time) and the longest main-thread frame while it loads (the goal: none
// over 16 ms). Run from a release build.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/support/BenchScreen.h"
#include "engine/app/App.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Pvrtc.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Sprite.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/UploadPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kImages = 24;
constexpr int kSide = 1024;
constexpr int kSprites = 300;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);

// Smooth shapes with a little grain, so the PNG compresses like drawn art rather than like noise
// or a flat colour.
MakoTest::Bytes artPng(int side) {
    MakoTest::Bytes rgba(static_cast<std::size_t>(side) * side * 4);
    unsigned seed = 12345;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = static_cast<int>((seed >> 16) & 7);
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            p[0] = static_cast<unsigned char>((x / 4 + grain) & 255);
            p[1] = static_cast<unsigned char>((y / 4 + grain) & 255);
            p[2] = static_cast<unsigned char>(((x + y) / 8) & 255);
            p[3] = ((x / 64 + y / 64) % 3 == 0) ? 128 : 255;
        }
    }
    return MakoTest::encodePng(side, side, rgba);
}

std::string_view asText(const MakoTest::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A bundle with a "boot" group (the loading screen's picture) and a "city" group of 24 images,
// written into `dir`; returns its resource root.
std::string makeBundle(const MakoTest::TempDir& dir) {
    const MakoTest::Bytes big = artPng(kSide);
    std::string list = R"({"items": [{"group": "boot", "files": ["overlay.png"]})";
    for (int i = 0; i < kImages; ++i) {
        const std::string name = "city_" + std::to_string(100 + i) + ".png";
        dir.write("default/" + name, asText(big));
        list += R"(, {"group": "city", "files": [")" + name + R"("]})";
    }
    list += "]}";
    dir.write("default/overlay.png", asText(artPng(64)));
    dir.write("default/resources.json", list);
    return dir.path() + "/";
}

struct Frames {
    int count = 0;
    double longestMs = 0.0;
    int over16Ms = 0;
};

// One game frame: the resource poll, then the overlay's sprites drawn and finished.
double frame(Mako::Renderer& renderer, Mako::Sprite& scene) {
    const Clock::time_point start = Clock::now();
    Mako::Resources::update();
    renderer.clear(0, 0, 0);
    scene.render(renderer);
    renderer.flush();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Frames at 60 Hz until no group loads, or `count` frames when given.
Frames runFrames(Mako::Renderer& renderer, Mako::Sprite& scene, int count = -1) {
    Frames frames;
    Clock::time_point next = Clock::now();
    while (count < 0 ? Mako::Resources::isLoading() : frames.count < count) {
        const double ms = frame(renderer, scene);
        ++frames.count;
        frames.longestMs = std::max(frames.longestMs, ms);
        frames.over16Ms += ms > 16.0 ? 1 : 0;
        next += kFramePeriod;
        std::this_thread::sleep_until(next);
    }
    return frames;
}

std::unique_ptr<Mako::Sprite> overlayScene(Mako::Image* image) {
    auto root = std::make_unique<Mako::Sprite>();
    for (int i = 0; i < kSprites; ++i) {
        auto* sprite = new Mako::Sprite();
        sprite->setTexture(image);
        sprite->x = static_cast<float>((i * 37) % 900);
        sprite->y = static_cast<float>((i * 53) % 480);
        root->addChild(sprite);
    }
    return root;
}

void BM_LoadCityGroupWhileDrawing(benchmark::State& state) {
    MakoBench::BenchScreen screen(state);
    if (!screen.ok()) {
        return;
    }
    const MakoTest::TempDir dir;
    const std::string root = makeBundle(dir);
    MakoTest::UploadPlatform platform(screen.gl, root);
    Mako::setPlatform(&platform);
    Mako::App::setResourcePath(root);
    Mako::Renderer& renderer = screen.renderer;

    Frames all;
    Frames idle;
    for (auto _ : state) {
        Mako::Resources::reset();
        Mako::Resources::loadConfig("resources.json");
        Mako::Resources::loadGroup("boot");
        Mako::Sprite empty;
        runFrames(renderer, empty);
        // Built once its picture has loaded: a node reads the image's size.
        std::unique_ptr<Mako::Sprite> scene = overlayScene(Mako::Resources::getImage("overlay"));

        const Clock::time_point start = Clock::now();
        Mako::Resources::loadGroup("city");
        const Frames frames = runFrames(renderer, *scene);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        all.count += frames.count;
        all.longestMs = std::max(all.longestMs, frames.longestMs);
        all.over16Ms += frames.over16Ms;
        // The same number of frames with nothing loading, to tell the loader's cost from the
        // machine's own jitter.
        const Frames quiet = runFrames(renderer, *scene, frames.count);
        idle.longestMs = std::max(idle.longestMs, quiet.longestMs);
        idle.over16Ms += quiet.over16Ms;
    }
    state.counters["longest_frame_ms"] = all.longestMs;
    state.counters["frames_over_16ms"] = all.over16Ms;
    state.counters["frames"] = all.count;
    state.counters["idle_longest_frame_ms"] = idle.longestMs;
    state.counters["idle_frames_over_16ms"] = idle.over16Ms;
    Mako::Resources::reset();
    Mako::setPlatform(nullptr);
}

// The loader thread's share of one image: decoding a 1024x1024 PNG to premultiplied RGBA.
void BM_DecodePng1024(benchmark::State& state) {
    const MakoTest::Bytes png = artPng(kSide);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Mako::decodePng(png));
    }
}
BENCHMARK(BM_DecodePng1024)->Unit(benchmark::kMillisecond);

// A ".pvr" sheet where the GL has no PVRTC: the software decode of its 2048x2048 payload.
void BM_DecodePvrtc2048(benchmark::State& state) {
    std::vector<std::uint8_t> payload(Mako::kPvrDataSize);
    for (std::size_t i = 0; i < payload.size(); ++i) {
        payload[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Mako::decodePvrtc2bpp(payload, Mako::kPvrSide, Mako::kPvrSide));
    }
}
BENCHMARK(BM_DecodePvrtc2048)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_LoadCityGroupWhileDrawing)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

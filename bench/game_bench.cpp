// The whole game, headless in its desktop shell (960 x 540 points on Mesa's llvmpipe, at one pixel
// a point or --scale=N), played by the scripted player in each city. Per frame of a run: the
// update's time, the drawing's time (to the last pixel: glFinish), the same frame's draw calls
// replayed straight through GL from copies of the renderer's arrays (the floor under the engine's
// drawing), the heap allocations of the update and of the drawing; the frame's overdraw (the
// pixels its quads cover over the pixels of the view) and the CPU time of every thread of the
// process for the update and for the drawing, the drawing's against the driver's floor: one
// opaque quad over the whole view. Per city: the longest frame while its group loads and its
// stage is built. Once: start-up to the title's menu and to the first frame of a run.
//
//   game_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true [--scale=2]
//
// The game is one per process and stays between the benchmarks: they run in their order, from
// the title (StartUp first).
#include <GLES/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/GameHarness.h"
#include "bench/support/GamePilot.h"
#include "bench/support/ProcessMeter.h"
#include "bench/support/QuadCoverage.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/front/App.h"
#include "game/front/Main.h"
#include "game/front/ingame/Game.h"
#include "game/front/screens/Intro.h"
#include "game/world/progress/PlayerStats.h"
#include "platform/desktop/DesktopShell.h"
#include "tests/support/TempDir.h"

namespace {

std::atomic<std::int64_t> allocations{0};

}  // namespace

// Every allocation through operator new is counted (the aligned forms are left as they are).
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);

    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

using Clock = std::chrono::steady_clock;
using MakoBench::GameHarness;
using MakoBench::GamePilot;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double cpuMillisecondsSince(double startSeconds) {
    return (MakoBench::processCpuSeconds() - startSeconds) * 1e3;
}

// Pixels per point of the view, from --scale=N.
int viewScale = 1;

// The process's one game, launched by the first benchmark.
struct Session {
    MakoTest::TempDir store;
    std::unique_ptr<GameHarness> harness;
    std::unique_ptr<GamePilot> pilot;
    double toTitleMs = 0.0;
    bool ok = false;
};

Session& session() {
    static Session s;
    return s;
}

// The frame's draw calls, copied as the renderer hands them to GL, then drawn again by bare ES 1.1
// calls in the same state changes: what any renderer of these quads must at least spend.
class RawReplay final : public Mako::IDrawCallRecorder {
  public:
    RawReplay() {
        // A frame of the game holds a few thousand quads: the copies never grow in a run.
        vertices_.reserve(1 << 20);
        texCoords_.reserve(1 << 20);
        colors_.reserve(1 << 21);
        calls_.reserve(4096);
    }

    // A new frame, in a view of `width` x `height` points.
    void begin(float width, float height) {
        vertices_.clear();
        texCoords_.clear();
        colors_.clear();
        calls_.clear();
        width_ = width;
        height_ = height;
        covered_ = 0.0;
        coveredBlended_ = 0.0;
    }

    void onDrawCall(const Mako::DrawCall& call) override {
        const std::size_t n = static_cast<std::size_t>(call.quadCount) * Mako::kVerticesPerQuad;
        const double covered =
            MakoBench::coveredArea(call.vertices, call.quadCount, width_, height_);
        covered_ += covered;
        coveredBlended_ += call.blended ? covered : 0.0;
        calls_.push_back({vertices_.size() / 2, call.quadCount, call.texture, call.textured,
                          call.colored, call.blended});
        vertices_.insert(vertices_.end(), call.vertices, call.vertices + n * 2);
        texCoords_.insert(texCoords_.end(), call.texCoords, call.texCoords + n * 2);
        colors_.insert(colors_.end(), call.colors, call.colors + n * 4);
    }

    // Each call's arrays copied into one batch storage, pointed at once, as the renderer keeps
    // its own; then the call's state change and its draw.
    // The renderer keeps the GL state it set (its arrays, the colour array, the bound texture,
    // blending)
    // and does not set it again: all of it is put back after, or the engine's next frame would
    // draw from the replay's arrays.
    void draw() {
        const EngineState engine = EngineState::save();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glVertexPointer(2, GL_FLOAT, 0, batchVertices_.data());
        glTexCoordPointer(2, GL_FLOAT, 0, batchTexCoords_.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, batchColors_.data());
        int bound = -1;
        // Unknown at the start: the engine's last call left them either way.
        std::optional<bool> colored;
        std::optional<bool> blended;
        for (const Call& call : calls_) {
            const std::size_t n = static_cast<std::size_t>(call.quads) * Mako::kVerticesPerQuad;
            std::memcpy(batchVertices_.data(), vertices_.data() + call.first * 2,
                        n * 2 * sizeof(float));
            std::memcpy(batchTexCoords_.data(), texCoords_.data() + call.first * 2,
                        n * 2 * sizeof(float));
            std::memcpy(batchColors_.data(), colors_.data() + call.first * 4, n * 4);
            // The colour array and its modulation only for the calls the renderer drew with them.
            if (call.colored != colored) {
                colored = call.colored;
                (call.colored ? glEnableClientState : glDisableClientState)(GL_COLOR_ARRAY);
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE,
                          call.colored ? GL_MODULATE : GL_REPLACE);
            }
            if (call.blended != blended) {
                blended = call.blended;
                (call.blended ? glEnable : glDisable)(GL_BLEND);
            }
            if (!call.textured) {
                glDisable(GL_TEXTURE_2D);
            } else if (call.texture != bound) {
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(call.texture));
                bound = call.texture;
            }
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(n));
            if (!call.textured) {
                glEnable(GL_TEXTURE_2D);
            }
        }
        engine.restore();
    }

    // The floor under any drawing of a whole picture: the view cleared and covered once by an
    // opaque quad of one of the frame's textures, without blending or colours.
    void drawFloor() {
        const EngineState engine = EngineState::save();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const float vertices[12] = {0.0f,   0.0f, width_, 0.0f,    0.0f,   height_,
                                    width_, 0.0f, 0.0f,   height_, width_, height_};
        const float texCoords[12] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f,
                                     1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
        glVertexPointer(2, GL_FLOAT, 0, vertices);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
        glDisableClientState(GL_COLOR_ARRAY);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        for (const Call& call : calls_) {
            if (call.textured) {
                glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(call.texture));
                break;
            }
        }
        glDisable(GL_BLEND);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        engine.restore();
    }

    int drawCalls() const { return static_cast<int>(calls_.size()); }
    // The view's area the frame's quads covered, in views: all of them, and those blended.
    double overdraw() const { return covered_ / (static_cast<double>(width_) * height_); }
    double blendedOverdraw() const {
        return coveredBlended_ / (static_cast<double>(width_) * height_);
    }

  private:
    struct EngineState {
        void* arrays[3] = {};
        GLboolean colorArray = GL_TRUE;
        GLint envMode = GL_MODULATE;
        GLint texture = 0;
        GLboolean blend = GL_TRUE;

        static EngineState save() {
            EngineState state;
            glGetPointerv(GL_VERTEX_ARRAY_POINTER, &state.arrays[0]);
            glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &state.arrays[1]);
            glGetPointerv(GL_COLOR_ARRAY_POINTER, &state.arrays[2]);
            state.colorArray = glIsEnabled(GL_COLOR_ARRAY);
            glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &state.envMode);
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.texture);
            state.blend = glIsEnabled(GL_BLEND);
            return state;
        }
        void restore() const {
            glVertexPointer(2, GL_FLOAT, 0, arrays[0]);
            glTexCoordPointer(2, GL_FLOAT, 0, arrays[1]);
            glColorPointer(4, GL_UNSIGNED_BYTE, 0, arrays[2]);
            (colorArray == GL_TRUE ? glEnableClientState : glDisableClientState)(GL_COLOR_ARRAY);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
            (blend == GL_TRUE ? glEnable : glDisable)(GL_BLEND);
        }
    };

    struct Call {
        std::size_t first;
        int quads;
        int texture;
        bool textured;
        bool colored;
        bool blended;
    };
    std::vector<float> vertices_;
    std::vector<float> texCoords_;
    std::vector<std::uint8_t> colors_;
    std::vector<Call> calls_;
    float width_ = 0.0f;
    float height_ = 0.0f;
    double covered_ = 0.0;
    double coveredBlended_ = 0.0;
    std::vector<float> batchVertices_ =
        std::vector<float>(Mako::kMaxQuadsPerBatch * Mako::kVerticesPerQuad * 2);
    std::vector<float> batchTexCoords_ =
        std::vector<float>(Mako::kMaxQuadsPerBatch * Mako::kVerticesPerQuad * 2);
    std::vector<std::uint8_t> batchColors_ =
        std::vector<std::uint8_t>(Mako::kMaxQuadsPerBatch * Mako::kVerticesPerQuad * 4);
};

// The picture drawn so far, read back.
std::vector<std::uint8_t> framePixels() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(viewport[2]) * viewport[3] * 4);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return pixels;
}

// Start-up: the game launched, its bundle loaded, until the title's menu acts; then through the
// city selection to the first frame of a run in Rio de Janeiro (with the longest frame from the
// title's play button on), and back to the title.
void BM_StartUp(benchmark::State& state) {
    Session& s = session();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        MakoBench::GameHarnessOptions options;
        options.storeFolder = s.store.path();
        options.scale = viewScale;
        s.harness = std::make_unique<GameHarness>(options);
        s.pilot = std::make_unique<GamePilot>(*s.harness);
        if (!s.pilot->toTitle()) {
            state.SkipWithError(s.pilot->problem().c_str());
            return;
        }
        s.toTitleMs = millisecondsSince(start);
        Runa::PlayerStats::setUnlockLevel(3);
        // The city's first load in the process: its files read and its stage built cold.
        double longest = 0.0;
        s.pilot->afterFrame = [&] { longest = std::max(longest, s.harness->lastFrameMs()); };
        const bool started = s.pilot->startRun(0);
        s.pilot->afterFrame = nullptr;
        if (!started) {
            state.SkipWithError(s.pilot->problem().c_str());
            return;
        }
        const double toRunMs = millisecondsSince(start);
        state.SetIterationTime(toRunMs / 1000.0);
        state.counters["to_title_ms"] = s.toTitleMs;
        state.counters["to_first_run_frame_ms"] = toRunMs;
        state.counters["frames_to_first_run_frame"] = s.harness->framesDrawn();
        state.counters["first_load_longest_frame_ms"] = longest;
    }
    s.ok = s.pilot->exitToTitle();
}
// Once: the game is one per process.
BENCHMARK(BM_StartUp)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Leaves a run in progress for the title, as the player would through the pause screen.
bool backToTitle(Session& s) {
    return s.pilot->titleReady() || s.pilot->exitToTitle();
}

// From the title's play button to the first frame of a run in the city: every frame's own time
// (the shell's wait for the loader threads left out), the longest one and how many there were.
void BM_CityLoad(benchmark::State& state) {
    Session& s = session();
    if (!s.ok || !backToTitle(s)) {
        state.SkipWithError("the game is not at its title");
        return;
    }
    const int city = static_cast<int>(state.range(0));
    GamePilot& pilot = *s.pilot;
    for (auto _ : state) {
        double longest = 0.0;
        double total = 0.0;
        int frames = 0;
        int longestAt = 0;
        pilot.afterFrame = [&] {
            const double ms = s.harness->lastFrameMs();
            if (ms > longest) {
                longestAt = frames + 1;
            }
            longest = std::max(longest, ms);
            total += ms;
            ++frames;
        };
        const bool started = pilot.startRun(city);
        pilot.afterFrame = nullptr;
        if (!started) {
            state.SkipWithError(pilot.problem().c_str());
            return;
        }
        state.SetIterationTime(longest / 1000.0);
        state.counters["longest_frame_ms"] = longest;
        state.counters["frames"] = frames;
        // Counted from the first frame after the title's play button: the city's group completes
        // and its run starts in the last frames.
        state.counters["longest_frame_at"] = longestAt;
        state.counters["frames_total_ms"] = total;
    }
}

// One frame of a run each iteration, drawn here: the update, then the frame drawn by the engine,
// by the raw replay of its calls and as the driver's floor, in turns (which goes first rotates),
// each to its last pixel. A game over is restarted as the player would.
void BM_RunFrame(benchmark::State& state) {
    Session& s = session();
    if (!s.ok) {
        state.SkipWithError("the game did not start");
        return;
    }
    GamePilot& pilot = *s.pilot;
    GameHarness& harness = *s.harness;
    Main& game = harness.game();
    Mako::Renderer& renderer = *game.renderer();
    static RawReplay replay;
    double update = 0.0;
    double engine = 0.0;
    double raw = 0.0;
    // CPU time of every thread of the process, the driver's rasterizers included.
    double updateCpu = 0.0;
    double engineCpu = 0.0;
    double floorCpu = 0.0;
    double overdraw = 0.0;
    double blendedOverdraw = 0.0;
    std::int64_t updateAllocs = 0;
    std::int64_t drawAllocs = 0;
    std::int64_t quads = 0;
    std::int64_t calls = 0;
    std::int64_t frames = 0;
    bool samePicture = false;
    for (auto _ : state) {
        pilot.givePlayTaps();
        harness.beginOwnFrame();
        std::int64_t before = allocations.load();
        Clock::time_point start = Clock::now();
        const double startCpu = MakoBench::processCpuSeconds();
        game.update();
        update += millisecondsSince(start);
        updateCpu += cpuMillisecondsSince(startCpu);
        updateAllocs += allocations.load() - before;

        // The frame's calls, copied: untimed.
        replay.begin(static_cast<float>(renderer.width()), static_cast<float>(renderer.height()));
        renderer.setDrawCallRecorder(&replay);
        const std::int64_t quadsBefore = renderer.counters().quads;
        game.render();
        glFinish();
        renderer.setDrawCallRecorder(nullptr);
        quads += renderer.counters().quads - quadsBefore;
        calls += replay.drawCalls();
        overdraw += replay.overdraw();
        blendedOverdraw += replay.blendedOverdraw();

        const auto drawEngine = [&] {
            const std::int64_t drawBefore = allocations.load();
            const Clock::time_point t = Clock::now();
            const double cpu = MakoBench::processCpuSeconds();
            game.render();
            glFinish();
            engine += millisecondsSince(t);
            engineCpu += cpuMillisecondsSince(cpu);
            drawAllocs += allocations.load() - drawBefore;
        };
        const auto drawRaw = [&] {
            const Clock::time_point t = Clock::now();
            replay.draw();
            glFinish();
            raw += millisecondsSince(t);
        };
        const auto drawFloor = [&] {
            const double cpu = MakoBench::processCpuSeconds();
            replay.drawFloor();
            glFinish();
            floorCpu += cpuMillisecondsSince(cpu);
        };
        if (frames == 0) {
            // The replay is a floor only if it draws the same picture.
            drawEngine();
            const std::vector<std::uint8_t> byEngine = framePixels();
            drawRaw();
            samePicture = framePixels() == byEngine;
            drawFloor();
        } else if (frames % 3 == 0) {
            drawEngine();
            drawRaw();
            drawFloor();
        } else if (frames % 3 == 1) {
            drawRaw();
            drawFloor();
            drawEngine();
        } else {
            drawFloor();
            drawEngine();
            drawRaw();
        }
        harness.endOwnFrame();
        ++frames;
    }
    const auto perFrame = [&](double total) { return total / static_cast<double>(frames); };
    state.counters["replay_same_picture"] = samePicture ? 1 : 0;
    state.counters["update_ms"] = perFrame(update);
    state.counters["draw_ms"] = perFrame(engine);
    state.counters["raw_replay_ms"] = perFrame(raw);
    state.counters["draw_vs_raw"] = raw > 0.0 ? engine / raw : 0.0;
    state.counters["overdraw"] = perFrame(overdraw);
    state.counters["blended_overdraw"] = perFrame(blendedOverdraw);
    state.counters["update_cpu_ms"] = perFrame(updateCpu);
    state.counters["draw_cpu_ms"] = perFrame(engineCpu);
    state.counters["floor_cpu_ms"] = perFrame(floorCpu);
    state.counters["draw_cpu_vs_floor"] = floorCpu > 0.0 ? engineCpu / floorCpu : 0.0;
    state.counters["update_allocs"] = perFrame(static_cast<double>(updateAllocs));
    state.counters["draw_allocs"] = perFrame(static_cast<double>(drawAllocs));
    state.counters["quads"] = perFrame(static_cast<double>(quads));
    state.counters["draw_calls"] = perFrame(static_cast<double>(calls));
    state.counters["game_overs"] = pilot.gameOvers();
}

}  // namespace

int main(int argc, char** argv) {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Each city loaded, then a minute of its runs.
    for (int city = 0; city < 4; ++city) {
        benchmark::RegisterBenchmark("CityLoad", BM_CityLoad)
            ->Arg(city)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        // MAKO_BENCH_ITERATIONS=N plays N frames instead.
        MakoBench::iterationsFromEnvironment(benchmark::RegisterBenchmark("RunFrame", BM_RunFrame)
                                                 ->Arg(city)
                                                 ->Iterations(3600)
                                                 ->Unit(benchmark::kMillisecond));
    }
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::sscanf(argv[i], "--scale=%d", &viewScale) != 1 || viewScale < 1 || viewScale > 4) {
            std::fprintf(stderr, "%s: unknown argument %s (--scale=N, 1 to 4, pixels a point)\n",
                         argv[0], argv[i]);
            return 1;
        }
    }
    // The game's log goes to the file MAKO_BENCH_LOG names (nowhere without it); the results to
    // the console.
    std::fflush(stdout);
    const int console = dup(STDOUT_FILENO);
    const char* logFile = std::getenv("MAKO_BENCH_LOG");
    const int log =
        open(logFile != nullptr ? logFile : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(log, STDOUT_FILENO);
    std::ofstream results("/dev/fd/" + std::to_string(console));
    benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&results);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    results.flush();
    std::fflush(stdout);
    std::_Exit(0);
}

// The same workload through our scene nodes and renderer, through a raw replay of the renderer's
// arrays with bare ES 1.1 calls (the floor our own code adds to), and through SDL2's SDL_Renderer
// (its opengl and opengles2 backends), on the same Mesa in one run: 1,000 to 50,000 moving
// 32 x 32 alpha-blended sprites into 960 x 540. Every frame ends with a 1-pixel read-back, so the
// driver's raster is counted. SDL runs on its offscreen video driver (no X server). At the end
// the run prints our speed against the faster SDL backend and our cost against the replay.
//
//   sdl_compare_bench --benchmark_filter=/10000 --benchmark_repetitions=9 \
//       --benchmark_enable_random_interleaving=true
//
// Set MAKO_BENCH_SNAPSHOTS to a folder to get each way's last frame as a PNG.
#include <GLES/gl.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchRatios.h"
#include "bench/support/BenchScreen.h"
#include "bench/support/ProcessMeter.h"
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
constexpr int kCounts[] = {1000, 5000, 10000, 20000, 50000};

void saveSnapshot(const std::string& name, MakoTest::TestImage image) {
    const char* folder = std::getenv("MAKO_BENCH_SNAPSHOTS");
    if (folder != nullptr) {
        MakoTest::writePng(image, std::string(folder) + "/" + name + ".png");
    }
}

// Runs `frame` once unmeasured (the driver compiles its pipeline at the first draw), then once per
// iteration, and reports frames per second and the process's allocations and CPU time per frame.
template <typename Frame>
void runFrames(benchmark::State& state, int sprites, Frame frame) {
    frame();
    const MakoBench::ProcessMeter meter;
    for (auto _ : state) {
        frame();
    }
    state.SetItemsProcessed(state.iterations() * sprites);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    meter.report(state);
}

// One node per sprite under a root, as a game screen holds them.
struct SpriteScene {
    Mako::Sprite root;
    std::vector<Mako::Sprite*> nodes;

    SpriteScene(Mako::Image& image, int count) {
        for (int i = 0; i < count; ++i) {
            auto* node = new Mako::Sprite;
            node->setTexture(&image);
            root.addChild(node);
            nodes.push_back(node);
        }
    }
    void place(const SpriteField& field) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            nodes[i]->x = field.sprites()[i].x;
            nodes[i]->y = field.sprites()[i].y;
        }
    }
    void draw(Mako::Renderer& renderer) {
        renderer.clear(0, 0, 0);
        root.render(renderer);
        renderer.flush();
    }
};

void BM_Mako(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    MakoBench::BenchScreen screen(state);
    if (!screen.ok()) {
        return;
    }
    // Sampled as SDL samples by default: the nearest texel, clamped to the edge.
    MakoTest::TestTexture ball(kBallSize, kBallSize, MakoBench::ballPixels(true));
    SpriteScene scene(ball.image, count);
    SpriteField field(count, kSeed);
    std::uint8_t pixel[4];
    runFrames(state, count, [&] {
        field.step();
        scene.place(field);
        scene.draw(screen.renderer);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    });
    saveSnapshot("mako-" + std::to_string(count), screen.gl.readPixels());
}

// The renderer's first draw call of a frame, kept.
struct FirstCall : Mako::IDrawCallRecorder {
    int quads = -1;
    bool colored = true;
    std::vector<float> vertices;
    std::vector<float> texCoords;
    std::vector<std::uint8_t> colors;

    void onDrawCall(const Mako::DrawCall& call) override {
        if (quads >= 0) {
            return;
        }
        const int n = call.quadCount * Mako::kVerticesPerQuad;
        quads = call.quadCount;
        colored = call.colored;
        vertices.assign(call.vertices, call.vertices + n * 2);
        texCoords.assign(call.texCoords, call.texCoords + n * 2);
        colors.assign(call.colors, call.colors + n * 4);
    }
};

// The floor under our renderer: the arrays it would hand GL, written straight from the sprites'
// places in its layout (vertex order TL, TR, BL, TR, BL, BR; whole-texture coordinates; white),
// drawn in the same 1,024-quad batches with the same GL state (the colour array and modulation
// only when the renderer's batches use them), by bare ES 1.1 calls. Texture coordinates and
// colours never change, so only the positions are written each frame.
class RawReplay {
  public:
    static constexpr int kFloatsPerQuad = Mako::kVerticesPerQuad * 2;

    RawReplay()
        : positions_(Mako::kMaxQuadsPerBatch * kFloatsPerQuad),
          texCoords_(Mako::kMaxQuadsPerBatch * kFloatsPerQuad),
          colors_(Mako::kMaxQuadsPerBatch * Mako::kVerticesPerQuad * 4, 255) {
        const float uv[kFloatsPerQuad] = {0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1};
        for (int q = 0; q < Mako::kMaxQuadsPerBatch; ++q) {
            std::memcpy(&texCoords_[static_cast<std::size_t>(q) * kFloatsPerQuad], uv, sizeof uv);
        }
    }

    // The renderer's state for the call it was matched with, pointed at the replay's arrays.
    void bind(const Mako::Image& image) {
        glVertexPointer(2, GL_FLOAT, 0, positions_.data());
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords_.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors_.data());
        if (colored_) {
            glEnableClientState(GL_COLOR_ARRAY);
        } else {
            glDisableClientState(GL_COLOR_ARRAY);
        }
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, colored_ ? GL_MODULATE : GL_REPLACE);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(image.texture));
    }

    // Writes the positions of sprites [first, first + count) and returns count.
    int fill(const std::vector<SpriteField::Sprite>& sprites, std::size_t first, int count) {
        constexpr auto size = static_cast<float>(kBallSize);
        float* out = positions_.data();
        for (int q = 0; q < count; ++q, out += kFloatsPerQuad) {
            const SpriteField::Sprite& s = sprites[first + static_cast<std::size_t>(q)];
            const float l = s.x;
            const float t = s.y;
            const float r = s.x + size;
            const float b = s.y + size;
            const float quad[kFloatsPerQuad] = {l, t, r, t, l, b, r, t, l, b, r, b};
            std::memcpy(out, quad, sizeof quad);
        }
        return count;
    }

    void drawFrame(const std::vector<SpriteField::Sprite>& sprites) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const int total = static_cast<int>(sprites.size());
        for (int first = 0; first < total; first += Mako::kMaxQuadsPerBatch) {
            const int n = fill(sprites, static_cast<std::size_t>(first),
                               std::min(Mako::kMaxQuadsPerBatch, total - first));
            glDrawArrays(GL_TRIANGLES, 0, n * Mako::kVerticesPerQuad);
        }
    }

    // Whether the first batch of a frame holds exactly what the renderer hands GL for it; takes
    // the call's use of the colour array for bind.
    bool matches(const FirstCall& call, const std::vector<SpriteField::Sprite>& sprites) {
        colored_ = call.colored;
        const int n = fill(sprites, 0, std::min<int>(Mako::kMaxQuadsPerBatch, sprites.size()));
        const std::size_t floats = static_cast<std::size_t>(n) * kFloatsPerQuad;
        return call.quads == n &&
               std::equal(call.vertices.begin(), call.vertices.end(), positions_.begin(),
                          positions_.begin() + floats) &&
               std::equal(call.texCoords.begin(), call.texCoords.end(), texCoords_.begin(),
                          texCoords_.begin() + floats) &&
               std::equal(call.colors.begin(), call.colors.end(), colors_.begin(),
                          colors_.begin() + floats * 2);
    }

  private:
    std::vector<float> positions_;
    std::vector<float> texCoords_;
    std::vector<std::uint8_t> colors_;
    bool colored_ = true;
};

void BM_RawReplay(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    MakoBench::BenchScreen screen(state);
    if (!screen.ok()) {
        return;
    }
    // Sampled as SDL samples by default: the nearest texel, clamped to the edge.
    MakoTest::TestTexture ball(kBallSize, kBallSize, MakoBench::ballPixels(true));
    SpriteField field(count, kSeed);
    RawReplay replay;
    {
        // The replay is only a floor while it draws what the renderer draws.
        SpriteScene scene(ball.image, count);
        FirstCall call;
        screen.renderer.setDrawCallRecorder(&call);
        scene.place(field);
        scene.draw(screen.renderer);
        screen.renderer.setDrawCallRecorder(nullptr);
        if (!replay.matches(call, field.sprites())) {
            state.SkipWithError("the replay's arrays differ from the renderer's");
            return;
        }
    }
    replay.bind(ball.image);
    std::uint8_t pixel[4];
    runFrames(state, count, [&] {
        field.step();
        replay.drawFrame(field.sprites());
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    });
    saveSnapshot("replay-" + std::to_string(count), screen.gl.readPixels());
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
        // No depth or stencil buffer, as neither the game's window nor our headless target has:
        // Mesa takes slower paths for a target with one.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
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
        // SDL's default, named so that both sides sample alike whatever the hints say.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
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
    runFrames(state, count, [&] {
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
    });
    saveSnapshot(std::string("sdl-") + driver + "-" + std::to_string(count), target.readFrame());
}

benchmark::internal::Benchmark* frames(benchmark::internal::Benchmark* b, int count) {
    return MakoBench::iterationsFromEnvironment(
        b->Arg(count)->Unit(benchmark::kMillisecond)->UseRealTime());
}

// Registered side by side for each sprite count, so that the four are measured close in time.
const bool registered = [] {
    for (int count : kCounts) {
        const std::string n = "/" + std::to_string(count);
        frames(benchmark::RegisterBenchmark("Mako", BM_Mako), count);
        frames(benchmark::RegisterBenchmark("RawReplay", BM_RawReplay), count);
        std::vector<std::string> sdl;
        for (const char* driver : {"opengl", "opengles2"}) {
            const std::string name = std::string("SdlRenderer_") + driver;
            frames(benchmark::RegisterBenchmark(name.c_str(), BM_Sdl, driver), count);
            sdl.push_back(name + n);
        }
        MakoBench::compareSpeed("Mako" + n, sdl);
        MakoBench::compareCost("Mako" + n, "RawReplay" + n);
        MakoBench::compareSpeed("RawReplay" + n, sdl);
    }
    return true;
}();

}  // namespace

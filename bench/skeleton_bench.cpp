// The cost of 200 skeleton movies of 10 slots each, the load of a busy game screen: posing and
// advancing alone, and posing plus drawing through the renderer on Mesa (glFinish per frame).
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchScreen.h"
#include "bench/support/SpriteField.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/SkeletonFiles.h"
#include "tests/support/SpriteSheetText.h"
#include "tests/support/TestTexture.h"

namespace {

constexpr int kMovies = 200;
constexpr int kSlots = 10;
constexpr int kColumns = 20;

// Ten slots in a ring, each looping over three eased key frames that move, scale, turn and fade
// it, with the three easings the game's art uses most.
std::string ringSkeleton() {
    using MakoTest::KeySpec;
    std::vector<std::string> slots;
    std::vector<std::string> timelines;
    for (int i = 0; i < kSlots; ++i) {
        const std::string slot = "part" + std::to_string(i);
        const float x = static_cast<float>((i % 5) * 6 - 12);
        const float y = static_cast<float>((i / 5) * 10 - 5);
        slots.push_back(slot);
        timelines.push_back(MakoTest::timeline(
            slot, {MakoTest::keyFrame(KeySpec{20, x, y, 1.0f, 0, 1, 100}),
                   MakoTest::keyFrame(KeySpec{20, x + 4, y - 6, 1.2f, 30, -1, 60}),
                   MakoTest::keyFrame(KeySpec{20, x, y, 0.9f, 350, 2, 100})}));
    }
    return MakoTest::skeleton(slots, {MakoTest::animation("idle", 60, timelines)});
}

// 200 movies on a grid over the screen, each started at a different frame. Members are destroyed
// in reverse order: the movies (which take their roots out of the scene) before the scene.
class MovieCrowd {
  public:
    // Every slot shows the whole picture at 16 x 16.
    explicit MovieCrowd(Mako::Image& picture) : pictures_(slotFrames(picture), picture) {
        data_.load(ringSkeleton(), "crowd");
        for (int m = 0; m < kMovies; ++m) {
            auto movie = std::make_unique<Mako::SkeletonMovie>();
            movie->setData(&data_);
            movie->root->x = static_cast<float>(24 + (m % kColumns) * 48);
            movie->root->y = static_cast<float>(27 + (m / kColumns) * 54);
            scene_.addChild(movie->root);
            movie->play("idle");
            for (int f = 0; f < m % 60; ++f) {
                movie->update();
            }
            movies_.push_back(std::move(movie));
        }
    }

    void update() {
        for (auto& movie : movies_) {
            movie->update();
        }
    }
    Mako::Sprite& scene() { return scene_; }

  private:
    static std::vector<MakoTest::SheetFrame> slotFrames(const Mako::Image& picture) {
        std::vector<MakoTest::SheetFrame> frames;
        const auto w = static_cast<float>(picture.width);
        const auto h = static_cast<float>(picture.height);
        for (int i = 0; i < kSlots; ++i) {
            frames.push_back(
                {"part" + std::to_string(i) + ".png", {0, 0, w, h}, {0, 0, 16, 16}, 16, 16});
        }
        return frames;
    }

    MakoTest::RegisteredSheet pictures_;
    Mako::SkeletonData data_;
    Mako::Sprite scene_;
    std::vector<std::unique_ptr<Mako::SkeletonMovie>> movies_;
};

void BM_Skeleton200x10Update(benchmark::State& state) {
    // An image that never loads: slots take its texture as usual, and no GL context is needed.
    Mako::Image picture;
    picture.width = picture.height = MakoBench::kBallSize;
    MovieCrowd crowd(picture);
    for (auto _ : state) {
        crowd.update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMovies * kSlots);
}
BENCHMARK(BM_Skeleton200x10Update)->Unit(benchmark::kMicrosecond);

// Draws the crowd each frame, posing and advancing it first when asked.
void drawCrowd(benchmark::State& state, bool updateEachFrame) {
    MakoBench::BenchScreen screen(state);
    if (!screen.ok()) {
        return;
    }
    Mako::Renderer& renderer = screen.renderer;
    MakoTest::TestTexture ball(MakoBench::kBallSize, MakoBench::kBallSize,
                               MakoBench::ballPixels(true));
    MovieCrowd crowd(ball.image);
    crowd.update();
    for (auto _ : state) {
        if (updateEachFrame) {
            crowd.update();
        }
        renderer.clear(0, 0, 0);
        crowd.scene().render(renderer);
        renderer.flush();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kMovies * kSlots);
}

void BM_Skeleton200x10UpdateAndDraw(benchmark::State& state) {
    drawCrowd(state, true);
}
BENCHMARK(BM_Skeleton200x10UpdateAndDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Skeleton200x10Draw(benchmark::State& state) {
    drawCrowd(state, false);
}
BENCHMARK(BM_Skeleton200x10Draw)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

// The cost of a full party, the leader and forty fans, running along a street with their effects
// (dust, the leader's item effect, "plus" effects, the jumps every member repeats): the frame's
// update alone, and the update drawn through the renderer on Mesa (glFinish per frame), in a
// plain run and in the helicopter special (confetti, the helicopter). Each reports the heap
// allocations of a steady frame, counted over the whole process (ProcessMeter): the update should
// make none.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchScreen.h"
#include "bench/support/ProcessMeter.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SpriteFrame.h"
#include "game/world/cast/Hero.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/PlayerStats.h"
#include "tests/support/RunningParty.h"
#include "tests/support/SkeletonFiles.h"
#include "tests/support/SpriteSheetText.h"
#include "tests/support/TestTexture.h"

namespace {

constexpr int kFans = 40;
constexpr float kSpacing = 18.0f;
constexpr int kWarmUpFrames = 240;

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The effects' pictures: the dust, the five confetti and one star every effect movie shows.
const std::vector<std::string> kEffectPictures = {
    "dust.png",        "confetti001.png", "confetti002.png", "confetti003.png",
    "confetti004.png", "confetti005.png", "fxstar.png"};

// An effect movie of the star turning and fading over `frames` frames.
std::string effectMovie(const std::vector<std::string>& animations, int frames) {
    using MakoTest::KeySpec;
    std::vector<std::string> list;
    for (const std::string& name : animations) {
        list.push_back(MakoTest::animation(
            name, frames,
            {MakoTest::timeline(
                "fxstar", {MakoTest::keyFrame(KeySpec{frames / 2, 0, 0, 1.0f, 0, 1, 100}),
                           MakoTest::keyFrame(KeySpec{frames / 2, 0, -8, 1.4f, 90, -1, 40})})}));
    }
    return MakoTest::skeleton({"fxstar"}, list);
}

// The leader's drawn skeleton and sheet for all ten characters, and small effect movies; the
// catalogue is filled as the game fills it, with the characters' speeds and loop modes.
class CastArt {
  public:
    explicit CastArt(const std::string& dataRoot)
        : effects_(MakoTest::slotPictures(kEffectPictures, 16.0f), effectTexture_.image) {
        const std::string png = readFile(dataRoot + "default/sheets/characters.png");
        const auto decoded =
            Mako::decodePng({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
        if (decoded) {
            characters_ = std::make_unique<MakoTest::TestTexture>(decoded->width, decoded->height,
                                                                  decoded->rgba);
            Mako::readSpriteSheet(readFile(dataRoot + "default/sheets/characters.json"),
                                  &characters_->image);
        }
        namespace Catalog = Runa::SkeletonMovieCatalog;
        Catalog::clear();
        const std::string leader =
            readFile(dataRoot + "default/skeleton/character01_skeleton.json");
        for (int i = 1; i <= 10; ++i) {
            Mako::SkeletonData* data = Catalog::add("character" + std::to_string(i), leader);
            for (const char* name :
                 {"idle", "running", "ascending", "descending", "doublejump", "gliding"}) {
                data->setAnimationParams(name, 2.0f / 3.0f, Mako::kLoop);
            }
            data->setAnimationParams("bottle", 1.0f / 3.0f, Mako::kLoop);
        }
        Catalog::add("transformation", effectMovie({"idle", "explode"}, 16));
        Catalog::add("specialfx", effectMovie({"plus", "minus"}, 30));
        Catalog::add("itemEffect", effectMovie({"invincible"}, 24));
        Catalog::add("helicopter", effectMovie({"idle"}, 12));
        for (const char* name : {"transformation", "specialfx"}) {
            for (const char* animation : {"idle", "explode", "plus", "minus"}) {
                Catalog::get(name)->setAnimationParams(animation, 1.0f, Mako::kPlayOnce);
            }
        }
    }
    ~CastArt() { Runa::SkeletonMovieCatalog::clear(); }

  private:
    MakoTest::TestTexture effectTexture_{128, 16, MakoTest::Pixel{255, 230, 120, 255}};
    // Read first: it empties the frame registry before reading its sheet.
    MakoTest::RegisteredSheet effects_;
    std::unique_ptr<MakoTest::TestTexture> characters_;
};

// The party in a steady run: touches every second (each member repeats them), a "plus" over a
// member every third of a second, the camera on the front runner.
class PartyRun {
  public:
    explicit PartyRun(Runa::SpecialKind special) {
        Runa::PlayerStats::setTutorialDone();
        // The invincibility item: its effect turns above the front runner.
        Runa::PlayerStats::setEquippedItem(4);
        Runa::runSpeed = 10.0f;
        std::vector<int> fans;
        for (int i = 0; i < kFans; ++i) {
            fans.push_back(1 + i % 10);
        }
        run_ = std::make_unique<MakoTest::RunningParty>(fans, kSpacing, MakoBench::kScreenWidth,
                                                        MakoBench::kScreenHeight, 760.0f);
        if (special != Runa::SpecialKind::None) {
            run_->party().startSpecial(special);
        }
        for (int i = 0; i < kWarmUpFrames; ++i) {
            frame();
        }
    }
    ~PartyRun() {
        run_.reset();
        Runa::PlayerStats::clear();
    }

    void frame() {
        Runa::HeroParty& party = run_->party();
        if (frame_ % 60 == 0) {
            party.press();
        } else if (frame_ % 60 == 8) {
            party.release();
        }
        if (frame_ % 20 == 0) {
            const std::vector<Runa::Hero*>& members = party.members();
            members[static_cast<std::size_t>(frame_ / 20) % members.size()]->showEffect("plus");
        }
        run_->frame();
        ++frame_;
    }

    Mako::Sprite& scene() { return run_->root(); }
    std::size_t members() { return run_->party().members().size(); }

  private:
    std::unique_ptr<MakoTest::RunningParty> run_;
    int frame_ = 0;
};

Runa::SpecialKind specialOf(const benchmark::State& state) {
    return static_cast<Runa::SpecialKind>(state.range(0));
}

double perFrame(const benchmark::State& state, std::int64_t count) {
    return static_cast<double>(count) / static_cast<double>(state.iterations());
}

void BM_PartyUpdate(benchmark::State& state) {
    // The screen only holds the textures: nothing is drawn.
    MakoBench::BenchScreen screen(state);
    if (!screen.ok()) {
        return;
    }
    const CastArt art(MAKO_SOURCE_DIR "/data/");
    PartyRun run(specialOf(state));
    if (run.members() != kFans + 1) {
        state.SkipWithError("the party lost members while warming up");
        return;
    }
    const std::int64_t before = MakoBench::allocationCount();
    for (auto _ : state) {
        run.frame();
    }
    state.counters["allocs_per_frame"] = perFrame(state, MakoBench::allocationCount() - before);
}
BENCHMARK(BM_PartyUpdate)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_PartyUpdateAndDraw(benchmark::State& state) {
    MakoBench::BenchScreen screen(state);
    if (!screen.ok()) {
        return;
    }
    const CastArt art(MAKO_SOURCE_DIR "/data/");
    PartyRun run(specialOf(state));
    Mako::Renderer& renderer = screen.renderer;
    renderer.resetCounters();
    // Counted apart: the update, and the drawing. The drawing's allocations are Mesa's: llvmpipe
    // allocates inside some draw calls (a backtrace of each leads into swrast_dri.so under the
    // renderer's flush); the scene walk and the batches allocate nothing of their own.
    std::int64_t game = 0;
    std::int64_t driver = 0;
    for (auto _ : state) {
        const std::int64_t start = MakoBench::allocationCount();
        run.frame();
        const std::int64_t updated = MakoBench::allocationCount();
        renderer.clear(0, 0, 0);
        run.scene().render(renderer);
        renderer.flush();
        glFinish();
        game += updated - start;
        driver += MakoBench::allocationCount() - updated;
    }
    state.counters["update_allocs_per_frame"] = perFrame(state, game);
    state.counters["draw_allocs_per_frame"] = perFrame(state, driver);
    state.counters["draw_calls_per_frame"] = perFrame(state, renderer.counters().drawCalls);
    state.counters["quads_per_frame"] = perFrame(state, renderer.counters().quads);
}
BENCHMARK(BM_PartyUpdateAndDraw)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

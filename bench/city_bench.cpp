// A city at full speed with a full party: the stage of Rio de Janeiro built from the shipped
// bundle, the run speed at its top (17), the leader and forty fans, invincible, played by the
// scripted player over the city's own chunks. Reports the stage's update and its drawing per frame
// (Mesa, glFinish per frame) and the heap allocations of a steady frame, counted over the whole
// process (ProcessMeter): the update should make none but the growth of a list.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "bench/support/CityBundle.h"
#include "bench/support/ProcessMeter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "game/world/cast/Hero.h"
#include "game/world/cast/HeroParty.h"
#include "game/world/city/LevelTable.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/stage/RunStats.h"
#include "game/world/stage/Stage.h"
#include "tests/support/Autopilot.h"
#include "tests/support/StageDriver.h"

namespace {

constexpr int kRio = 1;
constexpr std::size_t kPartySize = 41;
constexpr float kTopSpeed = 17.0f;
constexpr int kWarmUpFrames = 600;
// The shop item that makes the party invincible, so that it stays whole while it runs.
constexpr int kInvincible = 4;

// The bundle as a player who opened Rio has it, the catalogue filled, the level table built.
class RioBundle {
  public:
    RioBundle() : bundle_("game_rio", 960, 540) {
        Runa::SkeletonMovieCatalog::clear();
        Runa::SkeletonMovieCatalog::registerAll();
        Runa::MissionManager::load();
        Runa::buildLevelTable();
    }
    ~RioBundle() {
        Runa::SkeletonMovieCatalog::clear();
        Runa::PlayerStats::clear();
    }
    bool ok() const { return bundle_.ok(); }
    MakoTest::HeadlessGl& gl() { return bundle_.gl(); }

  private:
    MakoBench::CityBundle bundle_;
};

// The run: started, the party filled to 41 at the leader, the speed at its top, warmed up.
class CityRun {
  public:
    CityRun() {
        Runa::PlayerStats::setTutorialDone();
        Runa::PlayerStats::setEquippedItem(kInvincible);
        driver_ = std::make_unique<MakoTest::StageDriver>(*Runa::findLevelDef(kRio), stats_);
        driver_->bottle = false;
        driver_->start();
        player_ = std::make_unique<MakoTest::Autopilot>(*driver_);
        player_->frames(60);
        fill();
        for (int i = 0; i < kWarmUpFrames; ++i) {
            refill();
            frame();
        }
    }
    ~CityRun() {
        player_.reset();
        driver_.reset();
        Runa::PlayerStats::clear();
    }

    // A fall into the water still loses a member: the party is made whole again between frames,
    // outside what is measured; the speed is held at the top.
    void refill() {
        Runa::runSpeed = kTopSpeed;
        if (stage().party().members().size() < kPartySize) {
            fill();
        }
    }
    void frame() { player_->frame(); }
    Runa::Stage& stage() { return driver_->stage(); }

  private:
    // One fan freed for each place short of a full party. The pool hands its forty heroes out in
    // turn, so a hero still running may come round again and join nobody new: never loop on it.
    void fill() {
        Runa::Stage& stage = driver_->stage();
        const std::size_t members = stage.party().members().size();
        for (std::size_t i = members; i < kPartySize && stage.running(); ++i) {
            if (Runa::currentHero() != nullptr) {
                stage.liberateNewHero(Runa::currentHero()->entity());
            }
        }
    }

    Runa::RunStats stats_;
    std::unique_ptr<MakoTest::StageDriver> driver_;
    std::unique_ptr<MakoTest::Autopilot> player_;
};

double perFrame(const benchmark::State& state, std::int64_t count) {
    return static_cast<double>(count) / static_cast<double>(state.iterations());
}

void BM_CityFrame(benchmark::State& state) {
    RioBundle bundle;
    if (!bundle.ok()) {
        state.SkipWithError("the bundle did not load");
        return;
    }
    CityRun run;
    if (!run.stage().running()) {
        state.SkipWithError("the run ended while warming up");
        return;
    }
    Mako::Renderer renderer;
    bundle.gl().startRenderer(renderer);
    using Clock = std::chrono::steady_clock;
    Clock::duration update{};
    Clock::duration draw{};
    std::int64_t updateAllocations = 0;
    std::int64_t drawAllocations = 0;
    std::int64_t members = 0;
    std::int64_t allocatingFrames = 0;
    for (auto _ : state) {
        run.refill();
        const std::int64_t before = MakoBench::allocationCount();
        const Clock::time_point start = Clock::now();
        run.frame();
        const Clock::time_point updated = Clock::now();
        const std::int64_t afterUpdate = MakoBench::allocationCount();
        renderer.clear(0, 0, 0);
        run.stage().root()->render(renderer);
        renderer.flush();
        glFinish();
        draw += Clock::now() - updated;
        update += updated - start;
        updateAllocations += afterUpdate - before;
        allocatingFrames += afterUpdate != before ? 1 : 0;
        drawAllocations += MakoBench::allocationCount() - afterUpdate;
        members += static_cast<std::int64_t>(run.stage().party().members().size());
    }
    const auto micros = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["update_us"] = micros(update);
    state.counters["draw_us"] = micros(draw);
    // Allocations come with events (a mission counted, a fan joining), not with steady frames.
    state.counters["update_allocs_per_frame"] = perFrame(state, updateAllocations);
    state.counters["update_allocating_frames"] = perFrame(state, allocatingFrames);
    state.counters["draw_allocs_per_frame"] = perFrame(state, drawAllocations);
    state.counters["members"] = perFrame(state, members);
    state.counters["draw_calls_per_frame"] = perFrame(state, renderer.counters().drawCalls);
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(1800);

}  // namespace

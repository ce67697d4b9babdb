// A long run in each city on its shipped level chunks, headless and undrawn: the scripted player
// plays three minutes of game time while the ground streams in and out, the city's special and
// the bottle glider start and end, and fans join and fall away; the stage's things and nodes must
// stay within bounds the whole time. Test thread only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Sprite.h"
#include "game/world/cast/Hero.h"
#include "game/world/cast/HeroParty.h"
#include "game/world/city/LevelTable.h"
#include "game/world/entity/Entity.h"
#include "game/world/level/StageChunk.h"
#include "game/world/stage/RunStats.h"
#include "game/world/stage/Stage.h"
#include "tests/support/Autopilot.h"
#include "tests/support/StageDriver.h"
#include "tests/support/StageWorld.h"

namespace city_runs_test {

namespace {

testing::Environment* const world = MakoTest::worldEnvironment();

constexpr int kFrames = 3 * 60 * 60;

// Every level file a city's row names, from the shipped bundle.
std::vector<MakoTest::TextFile> cityFiles(const Runa::LevelDef& def) {
    std::vector<MakoTest::TextFile> files;
    for (const auto* list :
         {&def.easy, &def.medium, &def.hard, &def.special, &def.can, &def.bottle}) {
        for (const std::string& name : *list) {
            std::ifstream in(std::string(MAKO_SOURCE_DIR) + "/data/default/levels/" + name +
                             ".json");
            std::ostringstream text;
            text << in.rdbuf();
            files.push_back({name + ".json", text.str()});
        }
    }
    return files;
}

std::size_t countNodes(const Mako::Sprite& node) {
    std::size_t count = 1;
    for (const Mako::Sprite* child : node.children()) {
        count += countNodes(*child);
    }
    return count;
}

// The nodes a hero hangs in the stage's layers.
std::size_t heroNodes(const Runa::Hero& hero) {
    return countNodes(*hero.entity()->sprite()) + countNodes(*hero.effectMovie()->root) +
           countNodes(*hero.itemEffectMovie()->root) + countNodes(*hero.dustEmitter()->root()) +
           countNodes(*hero.confettiEmitter()->root());
}

// The nodes of the `n` chunks of the city with the most.
std::size_t biggestChunksNodes(const Runa::Stage& stage, std::size_t n) {
    std::vector<std::size_t> sizes;
    for (Runa::ChunkRole role :
         {Runa::ChunkRole::Easy, Runa::ChunkRole::Medium, Runa::ChunkRole::Hard,
          Runa::ChunkRole::Special, Runa::ChunkRole::Can, Runa::ChunkRole::Bottle}) {
        for (const auto& chunk : stage.sequencer().pool(role).chunks) {
            std::size_t size = 0;
            for (std::size_t i = 0; i < chunk->entityCount(); ++i) {
                size += countNodes(*chunk->entity(i)->sprite());
            }
            sizes.push_back(size);
        }
    }
    std::sort(sizes.rbegin(), sizes.rend());
    std::size_t sum = 0;
    for (std::size_t i = 0; i < n && i < sizes.size(); ++i) {
        sum += sizes[i];
    }
    return sum;
}

// What the run went through.
struct Seen {
    int restarts = 0;
    int specialsEnded = 0;
    int partyShrank = 0;
    std::size_t mostMembers = 0;
    std::size_t mostActive = 0;
    std::size_t mostThings = 0;
    std::size_t mostNodes = 0;
};

class CityRun : public MakoTest::WorldTest, public testing::WithParamInterface<int> {};

TEST_P(CityRun, ThreeMinutesStreamTheGroundWithinBounds) {
    Runa::buildLevelTable();
    const Runa::LevelDef* def = Runa::findLevelDef(GetParam());
    ASSERT_NE(def, nullptr);
    Runa::RunStats stats;
    std::unique_ptr<MakoTest::StageDriver> driver;
    {
        const MakoTest::TextBundle bundle(cityFiles(*def));
        driver = std::make_unique<MakoTest::StageDriver>(*def, stats);
    }
    driver->seams = seams.get();
    Runa::Stage& stage = driver->stage();
    ASSERT_TRUE(stage.playable());
    driver->start();
    MakoTest::Autopilot player(*driver);

    // Only rain seeds are made during a run, and they go once caught or fallen.
    const std::size_t things = stage.entityCount();
    // The scene holds at most: the empty street of the start, every hero of the party's pool hung
    // in it (a hero that left stays hung, hidden, until the pool hands it out again), the two
    // biggest chunks placed, and a rain's seeds.
    const std::size_t nodeBound =
        stage.nodeCount() + Runa::HeroParty::kPoolSize * heroNodes(*stage.party().playerHero()) +
        biggestChunksNodes(stage, 2) + 300;
    Seen seen;
    std::size_t members = stage.party().members().size();
    // A special ends where the run leaves its chunks for the ordinary ground (the fair leaves
    // the party's own kind alone: its chunks are what it is).
    bool onSpecial = false;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (!stage.running()) {
            ++seen.restarts;
            driver->start();
        }
        player.frame();
        const Runa::StageChunk* current = stage.sequencer().current;
        const bool nowOnSpecial = current != nullptr && current->kind == 2;
        seen.specialsEnded += onSpecial && current != nullptr && !nowOnSpecial;
        onSpecial = nowOnSpecial;
        const std::size_t size = stage.party().members().size();
        seen.partyShrank += size < members;
        members = size;
        seen.mostMembers = std::max(seen.mostMembers, size);
        seen.mostActive = std::max(seen.mostActive, stage.sequencer().active().size());
        seen.mostThings = std::max(seen.mostThings, stage.entityCount());
        seen.mostNodes = std::max(seen.mostNodes, stage.nodeCount());
    }
    std::printf(
        "[CityRun] city %d: %d chunks placed in the last run, %d specials started (%d ended), "
        "%d restarts, party up to %zu (shrank %d times), placed chunks up to %zu, things %zu "
        "(at most %zu), nodes at most %zu of %zu\n",
        def->id, stage.sequencer().chunksPlaced(), driver->specialsStarted(), seen.specialsEnded,
        seen.restarts, seen.mostMembers, seen.partyShrank, seen.mostActive, things, seen.mostThings,
        seen.mostNodes, nodeBound);

    EXPECT_GE(driver->specialsStarted(), 1);
    EXPECT_GE(seen.specialsEnded, 1);
    EXPECT_GE(seen.mostMembers, 3u);
    EXPECT_GE(seen.partyShrank, 1);
    // The ground: a few chunks at a time, never piling up behind.
    EXPECT_LE(seen.mostActive, 5u);
    // A rain of three minutes drops a seed every third frame; those caught or fallen go.
    EXPECT_LE(seen.mostThings, things + 100);
    EXPECT_LE(seen.mostNodes, nodeBound);
}

std::string cityName(const testing::TestParamInfo<int>& city) {
    static const char* const kNames[] = {"", "rio", "sp", "brasilia", "manaus"};
    return kNames[city.param];
}

INSTANTIATE_TEST_SUITE_P(Shipped, CityRun, testing::Values(1, 2, 3, 4), cityName);

}  // namespace

}  // namespace city_runs_test

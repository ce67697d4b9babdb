// The stage's frame: things passed and hidden behind the party, chunks retired behind it (and what
// they carried counted as passed), the end of a special at the special chunks' end, the run speed
// and its cap, the camera and the backdrop's layers, the timed invincibility, and the rain's seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/world/cast/Hero.h"
#include "game/world/entity/Entity.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/stage/Stage.h"
#include "tests/support/Autopilot.h"
#include "tests/world/stage/StageTest.h"

namespace stage_update_test {

namespace {

using Runa::Entity;
using Runa::SpecialKind;
using Runa::StageChunk;
using RunaTest::kStreetY;

// Taken at namespace scope, so the call runs while the program starts, before any test.
testing::Environment* const world = MakoTest::worldEnvironment();

// City numbers as RunStats uses them: 1 is Rio and 4 is Manaus.
constexpr int kRio = 1;
constexpr int kManaus = 4;

// A thing that counts its steps.
class Counting : public Runa::IEntityBehavior {
  public:
    explicit Counting(int& steps) : steps_(steps) {}
    void update() override { ++steps_; }

  private:
    int& steps_;
};

class StageFrame : public RunaTest::StageTest {
  protected:
    // The party's front and rear as of the last frame.
    int front() { return party().windowRight(); }
    int rear() { return party().windowLeft(); }

    // Every chunk of every pool.
    std::vector<StageChunk*> allChunks() {
        std::vector<StageChunk*> chunks;
        for (Runa::ChunkRole role :
             {Runa::ChunkRole::Easy, Runa::ChunkRole::Medium, Runa::ChunkRole::Hard,
              Runa::ChunkRole::Special, Runa::ChunkRole::Can, Runa::ChunkRole::Bottle}) {
            for (const auto& chunk : stage().sequencer().pool(role).chunks) {
                chunks.push_back(chunk.get());
            }
        }
        return chunks;
    }

    bool isPlaced(const StageChunk* chunk) {
        const auto& active = stage().sequencer().active();
        return std::find(active.begin(), active.end(), chunk) != active.end();
    }
};

TEST_F(StageFrame, AThingBehindTheRearIsPassedOnceAndHiddenButDecorationsStay) {
    // A bucket hanging out of the party's way, and a lamp beside it.
    build(MakoTest::numberedCity(kRio, 5, 2, 2, 1, 1, 1),
          MakoTest::streetChunk(3000, kStreetY,
                                {{.tag = 12, .x = 600, .y = 100, .w = 30, .h = 30},
                                 {.tag = 0, .x = 600, .y = 100, .name = "lamp.png"}}));
    startOnStreet();
    Entity& bucket = *stage().sequencer().active().front()->entity(1);
    Entity& lamp = *stage().sequencer().active().front()->entity(2);
    bool seenPassed = false;
    for (int frame = 0; frame < 400; ++frame) {
        driver->frame();
        // The checks run once, in the first frame passed is set: by then the bucket's right edge
        // is behind the rear and both the entity and its sprite are hidden.
        if (bucket.passed && !seenPassed) {
            seenPassed = true;
            EXPECT_LT(bucket.box.right(), static_cast<float>(rear()));
            EXPECT_FALSE(bucket.shown());
            EXPECT_FALSE(bucket.sprite()->visible);
        }
        // Once the bucket is passed the lamp must stay visible: passing hides things, not
        // decorations.
        if (seenPassed) {
            EXPECT_TRUE(lamp.sprite()->visible);
        }
        if (!bucket.passed) {
            EXPECT_GE(bucket.box.right(), static_cast<float>(rear()));
        }
    }
    ASSERT_TRUE(seenPassed);
    // Over these 400 frames exactly one raise of "jump_containers" is expected.
    EXPECT_EQ(Runa::MissionManager::get("jump_containers")->count, 1);
}

TEST_F(StageFrame, AChunkLeavesInTheFirstFrameItLiesBehindAndTheNextIsStillStepped) {
    // Chunks only 300 wide retire often, and each carries one entity whose steps the test counts.
    build(MakoTest::numberedCity(kRio, 5, 2, 2, 1, 1, 1),
          MakoTest::streetChunk(300, kStreetY, {{.tag = 57, .x = 150, .y = 100}}));
    std::map<const StageChunk*, int> steps;
    for (StageChunk* chunk : allChunks()) {
        chunk->entity(1)->setBehavior(std::make_unique<Counting>(steps[chunk]));
    }
    startOnStreet();
    int retired = 0;
    int lastFront = front();
    for (int frame = 0; frame < 300; ++frame) {
        const std::vector<StageChunk*> before = stage().sequencer().active();
        std::map<const StageChunk*, int> stepsBefore = steps;
        driver->frame();
        for (std::size_t i = 0; i < before.size(); ++i) {
            const float right = before[i]->x + static_cast<float>(before[i]->width);
            // A chunk counts as behind when its right edge is more than 500 left of the party's
            // front after the frame.
            const bool behind = right < static_cast<float>(front() - 500);
            EXPECT_EQ(isPlaced(before[i]), !behind) << frame;
            // The last active chunk has no successor to check.
            if (!behind || i + 1 >= before.size()) {
                continue;
            }
            ++retired;
            // Its edge was not yet behind the previous frame's front, so the chunk left in the
            // first frame it lay behind.
            EXPECT_GE(right, static_cast<float>(lastFront - 500)) << "left a frame late";
            // Removing a chunk while stepping must not skip the next one: its entity steps exactly
            // once in that frame.
            EXPECT_EQ(steps[before[i + 1]], stepsBefore[before[i + 1]] + 1) << frame;
        }
        lastFront = front();
    }
    EXPECT_GT(retired, 3);
}

TEST_F(StageFrame, ThingsRetiredWithTheirChunkCountAsPassed) {
    // A bucket at the very end of its chunk: the chunk leaves before the rear gets past it.
    build(MakoTest::numberedCity(kRio, 5, 2, 2, 1, 1, 1),
          MakoTest::streetChunk(1000, kStreetY, {{.tag = 12, .x = 990, .y = 100}}));
    startOnStreet();
    StageChunk* first = stage().sequencer().active().front();
    Entity& bucket = *first->entity(1);
    int frames = 0;
    // The frame cap of 400 keeps the loop finite; the assertion after it checks the chunk really
    // left.
    while (isPlaced(first) && frames++ < 400) {
        EXPECT_FALSE(bucket.passed);
        driver->frame();
    }
    ASSERT_FALSE(isPlaced(first));
    EXPECT_GE(bucket.box.right(), static_cast<float>(rear()));
    EXPECT_TRUE(bucket.passed);
    EXPECT_EQ(Runa::MissionManager::get("jump_containers")->count, 1);
}

TEST_F(StageFrame, TheSpecialEndsWhereItsChunksEnd) {
    // Two special chunks in a row (the shop item 3): the kite flies over both.
    Runa::PlayerStats::setEquippedItem(3);
    build(MakoTest::numberedCity(kRio, 5, 2, 2, 2, 1, 1));
    startOnStreet();
    stage().startSpecial(0);
    const auto& active = stage().sequencer().active();
    // startSpecial appends the special chunks, so they are the last two active ones.
    const StageChunk* firstSpecial = active[active.size() - 2];
    const StageChunk* secondSpecial = active.back();
    // The chunk under the front each time it changes, and the special running then.
    std::vector<const StageChunk*> currents;
    std::vector<SpecialKind> kinds;
    for (int frame = 0; frame < 1200 && stage().running(); ++frame) {
        driver->frame();
        const StageChunk* current = stage().sequencer().current;
        if (currents.empty() || currents.back() != current) {
            currents.push_back(current);
            kinds.push_back(party().specialKind());
            // At each change of chunk the stats' specialKind must mirror the party's special.
            EXPECT_EQ(stats.specialKind, static_cast<int>(kinds.back()));
        }
        // The loop stops once one chunk beyond the second special has been recorded, which holds
        // the kind just after the special ends.
        if (currents.size() >= 2 && currents[currents.size() - 2] == secondSpecial) {
            break;
        }
    }
    ASSERT_GE(currents.size(), 3u);
    const std::size_t after = currents.size() - 1;
    EXPECT_EQ(currents[after - 2], firstSpecial);
    EXPECT_EQ(currents[after - 1], secondSpecial);
    for (std::size_t i = 0; i < after; ++i) {
        EXPECT_EQ(kinds[i], SpecialKind::Kite) << i;
    }
    EXPECT_EQ(kinds[after], SpecialKind::None);
}

TEST_F(StageFrame, TheRunSpeedRisesToItsCapButNotOnTheGlider) {
    struct Case {
        const char* label;
        bool glider;
        float speed;
        float want;
    };
    // Each frame adds 0.0005: 6.0 goes to 6.0005 and 16.9996 would reach 17.0001 but is held at
    // 17, 17.5 is pulled down to 17, and on the glider 26.9996 goes to 27.0001 with no cap at 17.
    const Case cases[] = {
        {"a run's start", false, 6.0f, 6.0005f},
        {"just below the cap", false, 16.9996f, 17.0f},
        {"above the cap", false, 17.5f, 17.0f},
        {"on the glider", true, 26.9996f, 27.0001f},
    };
    build(MakoTest::numberedCity(kRio, 5, 2, 2, 1, 1, 1));
    for (const Case& c : cases) {
        // Starting again for every case before setting runSpeed keeps the start from overwriting
        // the speed under test.
        startOnStreet();
        if (c.glider) {
            stage().startSpecial(1);
        }
        Runa::runSpeed = c.speed;
        driver->frame();
        EXPECT_FLOAT_EQ(Runa::runSpeed, c.want) << c.label;
    }
}

TEST_F(StageFrame, TheCameraEasesAfterTheLeaderWithinItsBoundsAndMovesTheLayers) {
    build(MakoTest::numberedCity(kRio, 5, 2, 2, 1, 1, 1));
    startOnStreet();
    struct Case {
        const char* label;
        bool kite;
        float y;
        float want;
    };
    // From 400 the camera moves only to 407.5 in one frame; 560 is held at 550, the lowest it
    // goes, and while the kite flies 340 is held at 350, the highest.
    const Case cases[] = {
        {"easing toward the street", false, 400.0f, 407.5f},
        {"held at the lowest", false, 560.0f, 550.0f},
        {"following the kite up, held at the highest", true, 340.0f, 350.0f},
    };
    for (const Case& c : cases) {
        if (c.kite) {
            stage().startSpecial(0);
        }
        stage().placeCamera(100.0f, c.y);
        driver->frame();
        const Mako::Rect& leader = Runa::currentHero()->entity()->box;
        const float target = leader.centerX() + 120.0f + Runa::runSpeed * 20.0f;
        // The x eases 5% of the way per frame toward the leader's centre plus 120 plus twenty
        // times the run speed; e.g. a target of 300 takes the camera from 100 to 110.
        EXPECT_FLOAT_EQ(stage().cameraX(), 100.0f - 0.05f * (100.0f - target)) << c.label;
        EXPECT_FLOAT_EQ(stage().cameraY(), c.want) << c.label;
        for (const Runa::ParallaxEntry& entry : stage().parallax()) {
            // Every backdrop layer moves against the camera by its own factor, and its y also sits
            // 200 higher.
            EXPECT_FLOAT_EQ(entry.node->x, -stage().cameraX() * entry.factorX) << c.label;
            EXPECT_FLOAT_EQ(entry.node->y, -200.0f - stage().cameraY() * entry.factorY) << c.label;
        }
    }
}

TEST_F(StageFrame, TheGliderShakesThePictureAndItsEndSettlesIt) {
    build(MakoTest::numberedCity(kRio, 5, 2, 2, 1, 1, 1));
    startOnStreet();
    stage().startSpecial(1);
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame) {
        driver->frame();
        const Mako::Sprite& anchor = *stage().anchorNode();
        // While the glider flies the anchor is shaken but never by more than 1 from (480, 540),
        // and at least one frame must move it.
        EXPECT_LE(std::abs(anchor.x - 480.0f), 1.0f);
        EXPECT_LE(std::abs(anchor.y - 540.0f), 1.0f);
        moved = moved || anchor.x != 480.0f;
    }
    EXPECT_TRUE(moved);
    party().endSpecial();
    driver->frame();
    // One frame after the special ends the anchor is back exactly at (480, 540).
    EXPECT_FLOAT_EQ(stage().anchorNode()->x, 480.0f);
    EXPECT_FLOAT_EQ(stage().anchorNode()->y, 540.0f);
}

TEST_F(StageFrame, TheInvincibilityEndsThirtySecondsAfterTheStageWasBuilt) {
    Runa::PlayerStats::setEquippedItem(4);
    build(MakoTest::numberedCity(kRio, 5, 2, 2, 1, 1, 1));
    // Item 4 makes the stage invincible as soon as it is built, before the run starts.
    EXPECT_TRUE(stage().invincible());
    driver->start();
    driver->frames(1799);
    EXPECT_TRUE(stage().invincible());
    EXPECT_EQ(Runa::PlayerStats::getEquippedItem(), 4);
    // The switch falls after 1799 and by 1802 frames, thirty seconds at sixty frames a second, and
    // it also unequips the item.
    driver->frames(3);
    EXPECT_FALSE(stage().invincible());
    EXPECT_EQ(Runa::PlayerStats::getEquippedItem(), 0);
}

TEST_F(StageFrame, RainSeedsFallEveryThirdFrameOnTheChunkUnderTheFront) {
    build(MakoTest::numberedCity(kManaus, 5, 2, 2, 1, 1, 1), MakoTest::streetChunk(1000, kStreetY),
          {{"special_0", MakoTest::streetChunk(20000, kStreetY)}});
    startOnStreet();
    stage().startSpecial(0);
    const std::size_t things = stage().entityCount();
    std::vector<std::size_t> seeds;
    for (int frame = 0; frame < 7; ++frame) {
        driver->frame();
        seeds.push_back(stage().entityCount() - things);
    }
    // One seed every third frame: the first in frame 3 and the second in frame 6.
    EXPECT_EQ(seeds, (std::vector<std::size_t>{0, 0, 1, 1, 1, 2, 2}));
    // A long rain: seeds that were caught or fell go, so the things stay few.
    std::size_t most = 0;
    int made = 0;
    for (int frame = 0; frame < 900; ++frame) {
        driver->frame();
        ASSERT_EQ(party().specialKind(), SpecialKind::Rain);
        // The counter cycles 1, 2, 0, so it reads zero once every three frames, 300 times in 900.
        made += stage().rainSeedCounter() == 0 ? 1 : 0;
        most = std::max(most, stage().entityCount() - things);
    }
    EXPECT_EQ(made, 300);
    // Seeds caught or fallen are removed, so no more than 40 exist at once, and some were caught
    // into the stats.
    EXPECT_LE(most, 40u);
    EXPECT_GT(stats.seeds, 0);
}

TEST_F(StageFrame, WithoutAChunkUnderTheFrontTheRainCountsButDropsNothing) {
    // Chunks shorter than the party's front is ahead of the start: the ground trails the front.
    build(MakoTest::numberedCity(kManaus, 5, 2, 2, 1, 1, 1), MakoTest::chunkText(10, {}));
    driver->start();
    stage().startSpecial(0);
    std::vector<int> counter;
    for (int frame = 0; frame < 6; ++frame) {
        driver->frame();
        ASSERT_EQ(stage().sequencer().current, nullptr);
        counter.push_back(stage().rainSeedCounter());
    }
    // The counter keeps cycling without a chunk, but no chunk receives rain seeds.
    EXPECT_EQ(counter, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    for (const StageChunk* chunk : allChunks()) {
        EXPECT_EQ(chunk->rainSeedCount(), 0u);
    }
}

TEST_F(StageFrame, TheScriptedPlayerJumpsConesAndGapsForALongRun) {
    // Street with a gap in the middle, a cone before and after it.
    const std::string chunk = MakoTest::chunkText(
        1600, {{.tag = 1, .x = 0, .y = kStreetY, .w = 700, .h = 100, .name = "street.png"},
               {.tag = 1, .x = 850, .y = kStreetY, .w = 750, .h = 100, .name = "street.png"},
               {.tag = 2, .x = 400, .y = kStreetY - 50, .w = 40, .h = 50},
               {.tag = 2, .x = 1200, .y = kStreetY - 50, .w = 40, .h = 50}});
    build(MakoTest::numberedCity(kRio, 5, 2, 2, 1, 1, 1), chunk);
    startOnStreet();
    MakoTest::Autopilot player(*driver);
    // 1800 frames with no game over, more than 20 presses and the hero past x 10000 mean the
    // autopilot cleared several 1600-wide chunks in a row.
    player.frames(1800);
    EXPECT_TRUE(stage().running());
    EXPECT_EQ(driver->gameOvers(), 0);
    EXPECT_GT(player.presses(), 20);
    EXPECT_EQ(party().playerHero()->state, Runa::HeroState::Running);
    EXPECT_GT(party().playerHero()->entity()->box.x, 10000.0f);
}

}  // namespace

}  // namespace stage_update_test

// The collectibles: the seed's grown box, its bob and the seed pull at its bounds, the rain seed's
// fall and end, and every pick-up's burst. No GL context; sounds on a loopback device.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonMovie.h"
#include "engine/core/FrameClock.h"
#include "engine/scene/Sprite.h"
#include "game/world/entity/Leader.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/props/BehaviorCan.h"
#include "game/world/props/BehaviorCoin.h"
#include "game/world/props/BehaviorCoinRain.h"
#include "tests/world/props/PropFixtures.h"

// Named apart: the tests of this folder compile as one unit.
namespace collectibles {
namespace {

using PropTest::animationOf;
using PropTest::frame;
using PropTest::makeProp;
using Runa::Entity;
using Runa::EntityEvent;

// Fixture for collectibles; tests may equip the pull item and set a leader, both global, so
// TearDown clears them.
class CollectibleTest : public PropTest::PropSuite {
  protected:
    void TearDown() override {
        Runa::PlayerStats::setEquippedItem(0);
        Runa::setLeaderEntity(nullptr);
    }

    // A rain seed as its chunk makes one: set up, given its behaviour, then its fall.
    static std::unique_ptr<Entity> rainSeed(float x, float y, float fall) {
        // Prop type 3 with a 50 by 50 box; the fall goes in afterwards as the vertical
        // acceleration.
        auto seed = std::make_unique<Entity>();
        seed->setup("coin", 3, x, y, 50, 50, 0, 0);
        seed->setBehavior(std::make_unique<Runa::BehaviorCoinRain>());
        seed->accelerationY = fall;
        return seed;
    }

    PropTest::PinnedClock clock;
};

// A seed's box grows 40 on every side, so it is collected from 40 units away, while its picture
// stays where the chunk placed it.
TEST_F(CollectibleTest, SeedIsCollectedFrom40UnitsAwayAndKeepsItsPictureWhereTheChunkPutIt) {
    // The pinned draw of 0.25 gives a phase of 0.25 times 6.283184, close to a quarter turn.
    PropTest::PinnedRandom random({0.25});
    auto seed = makeProp(3, "", {100, 200, 30, 30}, 5, 6, std::make_unique<Runa::BehaviorCoin>());
    auto* coin = static_cast<Runa::BehaviorCoin*>(seed->behavior());
    EXPECT_FLOAT_EQ(coin->phase(), 0.25f * 6.283184f);
    EXPECT_EQ(coin->movie()->data, Runa::SkeletonMovieCatalog::get("coin"));
    EXPECT_FLOAT_EQ(coin->movie()->root->x, 20.0f);
    EXPECT_FLOAT_EQ(coin->movie()->root->y, 20.0f);

    // Grown, and placed and reset as grown.
    for (int placement = 0; placement < 2; ++placement) {
        // Grown from {100, 200, 30, 30}: x 100 - 40 = 60, y 200 - 40 = 160, width and height 30 +
        // 80 = 110.
        EXPECT_FLOAT_EQ(seed->box.x, 60.0f);
        EXPECT_FLOAT_EQ(seed->box.y, 160.0f);
        EXPECT_FLOAT_EQ(seed->box.w, 110.0f);
        EXPECT_FLOAT_EQ(seed->box.h, 110.0f);
        EXPECT_FLOAT_EQ(seed->startX, 60.0f);
        EXPECT_FLOAT_EQ(seed->startY, 160.0f);
        seed->reset();
    }
    clock.set(1.5);
    frame(*seed);
    // The bob adds 5 sin(2t + 2 phase) to the grown box's resting y of 160; the phase counts
    // twice.
    const float bobbed = static_cast<float>(
        160.0 + 5.0 * std::sin(2.0 * Mako::frameTotalSeconds() + 2.0 * coin->phase()));
    EXPECT_FLOAT_EQ(seed->box.y, bobbed);
    // The sprite sits 40 right of and 40 below the grown box, which is the spot the chunk gave.
    EXPECT_FLOAT_EQ(seed->sprite()->x, 100.0f);
    EXPECT_FLOAT_EQ(seed->sprite()->y, bobbed + 40.0f);
    EXPECT_FLOAT_EQ(coin->phase(), 0.25f * 6.283184f) << "the phase is drawn once";
}

// One leader position relative to the seed, and the box move expected from a single step.
struct PullCase {
    const char* label;
    float dx;  // the leader's sprite position less the seed's
    float dy;
    bool collidable;
    float moveX;  // the seed's box move in one frame
    float moveY;
};

// Lets gtest print a case by its label.
void PrintTo(const PullCase& c, std::ostream* out) {
    *out << c.label;
}

class SeedPull : public CollectibleTest, public testing::WithParamInterface<PullCase> {};

// The pull moves the seed 12 units per step along the line through the leader, reaches 250 units
// (inclusive), and leaves a seed that is not collidable or sits on the leader's spot where it is.
TEST_P(SeedPull, MovesTwelveUnitsAFrameAlongTheLineThroughTheLeader) {
    const PullCase& c = GetParam();
    // The pull only applies with the pull item equipped.
    Runa::PlayerStats::setEquippedItem(Runa::BehaviorCoin::kPullItem);
    // Grown box starts at (960, 260).
    auto seed = makeProp(3, "", {1000, 300, 30, 30}, 0, 0, std::make_unique<Runa::BehaviorCoin>());
    // Off the bob's rest, so a bob would show.
    clock.set(0.7);
    // The sprite is synced to the box before the leader is placed relative to it.
    seed->syncSprite();
    Entity leader;
    leader.sprite()->x = seed->sprite()->x + c.dx;
    leader.sprite()->y = seed->sprite()->y + c.dy;
    Runa::setLeaderEntity(&leader);
    seed->collidable = c.collidable;

    // A single step, not a full frame, is checked.
    seed->step();
    // The leader-on-the-seed case has a zero-length line, which must not turn the box into NaN.
    ASSERT_TRUE(std::isfinite(seed->box.x) && std::isfinite(seed->box.y));
    EXPECT_NEAR(seed->box.x - 960.0f, c.moveX, 1e-4f);
    EXPECT_NEAR(seed->box.y - 260.0f, c.moveY, 1e-4f);
}

// 12 / sqrt(2) = 8.485281.
// clang-format off
INSTANTIATE_TEST_SUITE_P(AtItsBounds, SeedPull, testing::Values(
    PullCase{"AheadAtTheReach", -250, 0, true, -12, 0},
    PullCase{"AheadBeyondTheReachNeitherPulledNorBobbing", -251, 0, true, 0, 0},
    PullCase{"AheadAndBelowTheLeader", -100, -100, true, -8.485281f, -8.485281f},
    PullCase{"AheadAndAboveTheLeader", -100, 100, true, -8.485281f, 8.485281f},
    PullCase{"BehindMovesAway", 100, 0, true, -12, 0},
    PullCase{"StraightAboveMovesAwayUp", 0, 50, true, 0, -12},
    PullCase{"StraightBelowMovesAwayDown", 0, -50, true, 0, 12},
    PullCase{"OnTheLeadersSpotStays", 0, 0, true, 0, 0},
    PullCase{"AlreadyCollectedStays", -100, 0, false, 0, 0}),
    [](const testing::TestParamInfo<PullCase>& param) { return std::string(param.param.label); });
// clang-format on

TEST_F(CollectibleTest, WithoutALeaderThePullLeavesTheSeedWhereItIs) {
    // With the pull item equipped but no leader set, a frame leaves the grown box exactly where it
    // was.
    Runa::PlayerStats::setEquippedItem(Runa::BehaviorCoin::kPullItem);
    auto seed = makeProp(3, "", {1000, 300, 30, 30}, 0, 0, std::make_unique<Runa::BehaviorCoin>());
    clock.set(0.7);
    frame(*seed);
    EXPECT_FLOAT_EQ(seed->box.x, 960.0f);
    EXPECT_FLOAT_EQ(seed->box.y, 260.0f);
}

// Rain seed's picture root sits at (40, 40) inside its 50 by 50 box.
TEST_F(CollectibleTest, RainSeedFallsFasterAndFasterAndIsFinishedBelowTheWorld) {
    auto seed = rainSeed(500, -10, 0.75f);
    auto* rain = static_cast<Runa::BehaviorCoinRain*>(seed->behavior());
    EXPECT_FLOAT_EQ(rain->movie()->root->x, 40.0f);
    EXPECT_FLOAT_EQ(rain->movie()->root->y, 40.0f);
    // The position takes the previous frame's speed: after n frames y = -10 + 0.75 n (n - 1) / 2,
    // which first passes 900 at frame 50 (908.75).
    for (int n = 1; n <= 49; ++n) {
        frame(*seed);
        // ASSERT stops at the first wrong frame, so later frames don't pile up failures.
        ASSERT_FLOAT_EQ(seed->box.y, -10.0f + 0.75f * n * (n - 1) / 2.0f) << "frame " << n;
    }
    EXPECT_TRUE(seed->active);
    EXPECT_FALSE(rain->finished());
    frame(*seed);
    EXPECT_FLOAT_EQ(seed->box.y, 908.75f);
    // Crossing 900 deactivates and hides the seed, and marks it finished.
    EXPECT_FALSE(seed->active);
    EXPECT_FALSE(seed->sprite()->visible);
    EXPECT_TRUE(rain->finished()) << "its chunk may let it go";
}

TEST_F(CollectibleTest, CaughtRainSeedBurstsWhereItWasCaughtThenIsFinished) {
    auto seed = rainSeed(500, -10, 0.75f);
    auto* rain = static_cast<Runa::BehaviorCoinRain*>(seed->behavior());
    // After ten frames the seed is at y = -10 + 0.75 * 10 * 9 / 2 = 23.75.
    for (int n = 0; n < 10; ++n) {
        frame(*seed);
    }
    const Mako::Rect caughtAt = seed->box;
    Entity runner;
    // Collect switches the movie to "explode" and plays the collect sound right away.
    seed->sendEvent(EntityEvent::Collect, &runner);
    EXPECT_EQ(animationOf(rain->movie()), "explode");
    EXPECT_TRUE(sounds->played("collect_seed"));
    frame(*seed);
    // Once caught, the seed stops falling while it bursts.
    EXPECT_FLOAT_EQ(seed->box.y, caughtAt.y);
    EXPECT_FALSE(rain->finished()) << "still bursting";
    // Four more frames finish the burst; only then is the seed inactive and finished.
    for (int n = 0; n < 4; ++n) {
        frame(*seed);
    }
    EXPECT_FALSE(seed->active);
    EXPECT_TRUE(rain->finished());

    // Its chunk placed again: back at its creation point, hanging still, whole.
    seed->reset();
    frame(*seed);
    EXPECT_FLOAT_EQ(seed->box.x, 500.0f);
    EXPECT_FLOAT_EQ(seed->box.y, -10.0f);
    EXPECT_TRUE(seed->active);
    EXPECT_FALSE(rain->finished());
    EXPECT_EQ(animationOf(rain->movie()), "idle");
}

// Which collectible to build.
struct PickupCase {
    const char* label;
    int kind;  // 0 seed, 1 rain seed, 2 can
};

class Pickup : public CollectibleTest, public testing::WithParamInterface<PickupCase> {};

// Every collectible reacts only to Collect: one sound, no longer collidable, and gone after the
// three updates of "explode".
TEST_P(Pickup, BurstsWithTheCollectSoundOnceAndIsGoneWhenTheBurstEnds) {
    std::unique_ptr<Entity> thing;
    switch (GetParam().kind) {
        case 0:
            thing = makeProp(3, "", {0, 300, 30, 30}, 0, 0, std::make_unique<Runa::BehaviorCoin>());
            break;
        case 1:
            // A rain seed with zero fall stays put through its burst.
            thing = rainSeed(0, 0, 0.0f);
            break;
        default:
            // A can is prop type 10 with a 60 by 80 box.
            thing = makeProp(10, "", {0, 300, 60, 80}, 0, 0, std::make_unique<Runa::BehaviorCan>());
            break;
    }
    // All three behaviours are read through CollectibleBehavior's movie accessor.
    auto* pickup = static_cast<Runa::CollectibleBehavior*>(thing->behavior());
    Entity runner;
    // Only Collect counts.
    thing->sendEvent(EntityEvent::Struck, &runner);
    thing->sendEvent(EntityEvent::TentHit, &runner);
    EXPECT_TRUE(thing->collidable);
    EXPECT_FALSE(sounds->played("collect_seed"));

    thing->sendEvent(EntityEvent::Collect, &runner);
    EXPECT_EQ(animationOf(pickup->movie()), "explode");
    EXPECT_TRUE(sounds->played("collect_seed"));
    EXPECT_FALSE(thing->collidable) << "a second runner in the same frame collects nothing";
    // "explode" plays once at 4/3 of a frame per update: three updates.
    for (int n = 0; n < 2; ++n) {
        frame(*thing);
    }
    // After two updates "explode" is still playing; the third update ends it.
    EXPECT_TRUE(thing->active);
    frame(*thing);
    EXPECT_FALSE(thing->active);
    EXPECT_FALSE(thing->sprite()->visible);
}

INSTANTIATE_TEST_SUITE_P(EveryCollectible, Pickup,
                         testing::Values(PickupCase{"Seed", 0}, PickupCase{"RainSeed", 1},
                                         PickupCase{"Can", 2}),
                         [](const testing::TestParamInfo<PickupCase>& param) {
                             return std::string(param.param.label);
                         });

TEST_F(CollectibleTest, CanBobsOutOfStepWithItsOwnPhase) {
    // A draw of 0.5 gives the can a phase near half a turn.
    PropTest::PinnedRandom random({0.5});
    auto can = makeProp(10, "", {700, 300, 60, 80}, 0, 0, std::make_unique<Runa::BehaviorCan>());
    auto* behaviour = static_cast<Runa::BehaviorCan*>(can->behavior());
    EXPECT_FLOAT_EQ(behaviour->phase(), 0.5f * 6.283184f);
    EXPECT_FLOAT_EQ(behaviour->movie()->root->x, 40.0f);
    EXPECT_EQ(behaviour->movie()->data, Runa::SkeletonMovieCatalog::get("can"));
    clock.set(2.5);
    frame(*can);
    // The can bobs with the seed's formula but around its own un-grown y of 300, and x stays put.
    EXPECT_FLOAT_EQ(can->box.y, static_cast<float>(
                                    300.0 + 5.0 * std::sin(2.0 * 2.5 + 2.0 * behaviour->phase())));
    EXPECT_FLOAT_EQ(can->box.x, 700.0f);
}

}  // namespace
}  // namespace collectibles

// The street obstacles: each one's look, its reaction to a character running into it and what
// happens when that animation ends, the hydrant's soak and splash, and the booth's ring. No GL
// context; sounds on a loopback device.
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/Sprite.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/props/BehaviorCastle.h"
#include "game/world/props/BehaviorCone.h"
#include "game/world/props/BehaviorHydrant.h"
#include "game/world/props/BehaviorObstacle.h"
#include "tests/world/props/PropFixtures.h"

// Named apart: the tests of this folder compile as one unit.
namespace obstacles {
namespace {

using PropTest::animationOf;
using PropTest::frame;
using PropTest::makeProp;
using Runa::Entity;
using Runa::EntityEvent;
using Runa::EntityTag;

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

class ObstacleTest : public PropTest::PropSuite {
  protected:
    std::vector<std::pair<EntityEvent, Entity*>> heard;
};

std::unique_ptr<Runa::IEntityBehavior> behaviourFor(EntityTag tag) {
    switch (tag) {
        case EntityTag::Castle:
            return std::make_unique<Runa::BehaviorCastle>();
        case EntityTag::Cone:
            return std::make_unique<Runa::BehaviorCone>();
        case EntityTag::Hydrant:
            return std::make_unique<Runa::BehaviorHydrant>();
        default:
            return std::make_unique<Runa::BehaviorObstacle>();
    }
}

struct StruckCase {
    const char* label;
    EntityTag tag;
    const char* name;      // the chunk's name for it (the picture of the movie-less ones)
    const char* skeleton;  // "" for a plain picture
    float rootX;           // where the movie's root stands in the entity's sprite
    float rootY;
    const char* afterHit;  // the animation right after the hit
    const char* afterEnd;  // the animation once that has ended
    bool collidable;       // after the hit
    float gravity;         // acceleration y after the hit
    float vx;              // velocity after the hit
    float vy;
    bool goneAtEnd;  // deactivated when the animation ends
};

void PrintTo(const StruckCase& c, std::ostream* out) {
    *out << c.label;
}

// Every obstacle's box is (1000, 400, 80, 50) with the sprite offset (10, 6): the bottom centre
// of the box in the sprite is (50, 56).
// clang-format off
const StruckCase kStruck[] = {
    {"booth", EntityTag::TelephoneBooth, "", "telephonebooth", 20, 223, "broken", "broken", false, 0, 0, 0, false},
    {"bucket", EntityTag::Bucket, "", "bucket", 182, 129, "broken", "broken", false, 0.8f, 3, -8, false},
    {"parked bike", EntityTag::ParkingBike, "", "parkingBike", 137, 140, "broken", "broken", false, 0, 0, 0, false},
    {"bench", EntityTag::ParkBench, "", "parkbench", 167, 21, "broken", "broken", false, 0.8f, 16, -13, false},
    {"dumpster", EntityTag::Dumpster, "", "dumpster", 41, 90, "broken", "broken", false, 0, 0, 0, false},
    {"bush", EntityTag::Bush, "", "bush", 93, 120, "broken", "broken", false, 0, 0, 0, false},
    {"stump", EntityTag::Stump, "stump.png", "", kNone, kNone, "", "", false, 0.8f, 16, -13, false},
    {"boat", EntityTag::Boat, "boat.png", "", kNone, kNone, "", "", false, 0.8f, 16, -13, false},
    {"castle", EntityTag::Castle, "", "castle", 50, 56, "broken", "broken", false, 0, 0, 0, true},
    {"cone", EntityTag::Cone, "", "cone", 50, 56, "broken", "broken", false, 0.8f, 16, -13, false},
    {"hydrant", EntityTag::Hydrant, "", "hydrant", 50, 56, "broken", "broken_idle", true, 0, 0, 0, false},
};
// clang-format on

class ObstacleStruck : public ObstacleTest, public testing::WithParamInterface<StruckCase> {};

TEST_P(ObstacleStruck, ReactsToTheHitAndSettlesWhenItsAnimationEnds) {
    const StruckCase& c = GetParam();
    auto obstacle =
        makeProp(static_cast<int>(c.tag), c.name, {1000, 400, 80, 50}, 10, 6, behaviourFor(c.tag));
    auto* breakable = static_cast<Runa::BreakableBehavior*>(obstacle->behavior());
    Mako::SkeletonMovie* movie = breakable->movie();
    if (*c.skeleton == '\0') {
        EXPECT_EQ(movie, nullptr);
        // The plain picture is the frame named by the entity's name.
        EXPECT_FLOAT_EQ(obstacle->sprite()->frameBox.w, 30.0f);
    } else {
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(movie->data, Runa::SkeletonMovieCatalog::get(c.skeleton));
        EXPECT_EQ(movie->root->parent(), obstacle->sprite());
        EXPECT_FLOAT_EQ(movie->root->x, c.rootX);
        EXPECT_FLOAT_EQ(movie->root->y, c.rootY);
        EXPECT_EQ(animationOf(movie), "idle");
        EXPECT_TRUE(movie->playing);
    }
    frame(*obstacle);
    EXPECT_FLOAT_EQ(obstacle->box.x, 1000.0f) << "an obstacle stands until hit";

    Entity runner;
    obstacle->sendEvent(EntityEvent::Struck, &runner);
    EXPECT_EQ(animationOf(movie), c.afterHit);
    EXPECT_EQ(obstacle->collidable, c.collidable);
    EXPECT_FLOAT_EQ(obstacle->accelerationY, c.gravity);
    EXPECT_FLOAT_EQ(obstacle->velocityX, c.vx);
    EXPECT_FLOAT_EQ(obstacle->velocityY, c.vy);

    // The throw is the entity's own motion: one frame moves the box by the velocity.
    frame(*obstacle);
    EXPECT_FLOAT_EQ(obstacle->box.x, 1000.0f + c.vx);
    EXPECT_FLOAT_EQ(obstacle->box.y, 400.0f + c.vy);

    // "broken" plays once at 2/3 or 4/3 of a frame per update: it has ended within 8 frames.
    for (int i = 0; i < 8; ++i) {
        frame(*obstacle);
    }
    EXPECT_EQ(animationOf(movie), c.afterEnd);
    EXPECT_EQ(obstacle->active, !c.goneAtEnd);
    EXPECT_EQ(obstacle->sprite()->visible, !c.goneAtEnd);

    // The chunk placed again: standing, whole and still at its start.
    obstacle->reset();
    EXPECT_FLOAT_EQ(obstacle->box.x, 1000.0f);
    EXPECT_FLOAT_EQ(obstacle->box.y, 400.0f);
    EXPECT_TRUE(obstacle->collidable);
    EXPECT_TRUE(obstacle->active);
    EXPECT_FLOAT_EQ(obstacle->velocityX, 0.0f);
    if (movie != nullptr) {
        EXPECT_EQ(animationOf(movie), "idle");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryObstacle, ObstacleStruck, testing::ValuesIn(kStruck),
                         [](const testing::TestParamInfo<StruckCase>& param) {
                             std::string name = param.param.label;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(ObstacleTest, OnlyStruckReachesAnObstacle) {
    auto cone = makeProp(2, "", {0, 0, 40, 40}, 0, 0, std::make_unique<Runa::BehaviorCone>());
    Entity runner;
    for (EntityEvent other : {EntityEvent::Crash, EntityEvent::Collect, EntityEvent::TentHit,
                              EntityEvent::SpecialStart}) {
        cone->sendEvent(other, &runner);
    }
    EXPECT_TRUE(cone->collidable);
    EXPECT_EQ(animationOf(static_cast<Runa::BreakableBehavior*>(cone->behavior())->movie()),
              "idle");
}

TEST_F(ObstacleTest, HydrantSoaksTheFirstCharacterOnceThenSplashesEveryContact) {
    auto hydrant =
        makeProp(8, "", {0, 300, 40, 60}, 0, 0, std::make_unique<Runa::BehaviorHydrant>());
    Entity first;
    first.setBehavior(std::make_unique<PropTest::EventLog>(heard));
    Entity second;
    second.setBehavior(std::make_unique<PropTest::EventLog>(heard));

    hydrant->sendEvent(EntityEvent::Struck, &first);
    EXPECT_TRUE(sounds->played("sound_collision_hydrant"));
    sounds->hush();
    hydrant->sendEvent(EntityEvent::Struck, &second);
    hydrant->sendEvent(EntityEvent::Struck, &first);
    EXPECT_FALSE(sounds->played("sound_collision_hydrant")) << "the burst sounds once";

    using Heard = std::vector<std::pair<EntityEvent, Entity*>>;
    EXPECT_EQ(heard, (Heard{{EntityEvent::Soak, hydrant.get()},
                            {EntityEvent::Splash, hydrant.get()},
                            {EntityEvent::Splash, hydrant.get()}}));
    EXPECT_TRUE(hydrant->collidable);

    // Mended at the next placement: the next character is soaked again.
    hydrant->reset();
    heard.clear();
    hydrant->sendEvent(EntityEvent::Struck, &second);
    EXPECT_EQ(heard, (Heard{{EntityEvent::Soak, hydrant.get()}}));
    EXPECT_TRUE(sounds->played("sound_collision_hydrant"));
}

TEST_F(ObstacleTest, TheBoothRingsOncePerPlacementAndOnlyTheBoothRings) {
    auto booth =
        makeProp(11, "", {0, 0, 100, 220}, 0, 0, std::make_unique<Runa::BehaviorObstacle>());
    auto bucket =
        makeProp(12, "", {0, 0, 100, 100}, 0, 0, std::make_unique<Runa::BehaviorObstacle>());
    auto cone = makeProp(2, "", {0, 0, 40, 40}, 0, 0, std::make_unique<Runa::BehaviorCone>());
    // The street obstacles warn from 500 units ahead; castles, cones and hydrants never.
    EXPECT_FLOAT_EQ(booth->warningDistance, 500.0f);
    EXPECT_FLOAT_EQ(bucket->warningDistance, 500.0f);
    EXPECT_FLOAT_EQ(cone->warningDistance, 0.0f);

    bucket->warn();
    EXPECT_FALSE(sounds->played("sound_phone"));
    booth->warn();
    EXPECT_TRUE(sounds->played("sound_phone"));
    EXPECT_FALSE(sounds->looping("sound_phone"));
    sounds->hush();
    booth->warn();
    EXPECT_FALSE(sounds->played("sound_phone")) << "once per placement";

    booth->reset();
    booth->warn();
    EXPECT_TRUE(sounds->played("sound_phone")) << "placed again, it rings again";
}

}  // namespace
}  // namespace obstacles

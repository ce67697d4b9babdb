// The moving hazards: the birds' wavy flight with pinned draws, the kite's knock-away, the
// dolphin's leap on the frame clock, the skateboard's rumble and spin, the ball's bounce, and
// every hazard's warning. No GL context; sounds on a loopback device.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonMovie.h"
#include "engine/core/FrameClock.h"
#include "engine/scene/Sprite.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/props/BehaviorBall.h"
#include "game/world/props/BehaviorDolphin.h"
#include "game/world/props/BehaviorDove.h"
#include "game/world/props/BehaviorKite.h"
#include "game/world/props/BehaviorParrot.h"
#include "game/world/props/BehaviorSkate.h"
#include "tests/world/props/PropFixtures.h"

// Named apart: the tests of this folder compile as one unit.
namespace hazards {
namespace {

using PropTest::animationOf;
using PropTest::frame;
using PropTest::makeProp;
using Runa::Entity;
using Runa::EntityEvent;

// Fixture for moving hazards, with the clock pinned to whatever each test sets.
class HazardTest : public PropTest::PropSuite {
  protected:
    // The hazard's warning: posted once with its entity.
    void expectWarningPosted(Entity& hazard) {
        // The log records only posts made while it is alive, so it records exactly the one warn
        // call.
        PropTest::NotificationLog log;
        hazard.warn();
        ASSERT_EQ(log.posts.size(), 1u);
        EXPECT_EQ(log.posts[0].first, "showWarning");
        EXPECT_EQ(log.posts[0].second, &hazard);
    }

    PropTest::PinnedClock clock;
};

// Random draws for a bird and the phase and speed they yield: phase is 100 times the phase draw,
// speed is the speed draw minus 0.5 (for example, 0.125 gives -0.375).
struct BirdCase {
    const char* label;
    bool macaw;
    double phaseDraw;  // the random draws of the placement, in [0, 1)
    double speedDraw;
    float phase;  // what they make
    float speed;
};

void PrintTo(const BirdCase& c, std::ostream* out) {
    *out << c.label;
}

// Each case flies a dove or a macaw, made from its own pinned draws.
class BirdFlight : public HazardTest, public testing::WithParamInterface<BirdCase> {};

TEST_P(BirdFlight, FliesAtThePartyInAWavyLineUntilHit) {
    const BirdCase& c = GetParam();
    // The draws of init's own placement, then those of the chunk's placement.
    PropTest::PinnedRandom random({0.5, 0.5, c.phaseDraw, c.speedDraw});
    std::unique_ptr<Runa::IEntityBehavior> behaviour;
    if (c.macaw) {
        behaviour = std::make_unique<Runa::BehaviorParrot>();
    } else {
        behaviour = std::make_unique<Runa::BehaviorDove>();
    }
    // Macaw is prop type 22 and dove is type 9; each frame the bird moves left by 5 plus its drawn
    // speed, and it sways 10 around y 300.
    auto bird = makeProp(c.macaw ? 22 : 9, "", {2000, 300, 60, 40}, 5, 10, std::move(behaviour));
    // The parrot's phase, speed and movie are read through BehaviorDove's accessors.
    auto* flight = static_cast<Runa::BehaviorDove*>(bird->behavior());
    EXPECT_FLOAT_EQ(flight->phase(), c.phase);
    EXPECT_FLOAT_EQ(flight->speed(), c.speed);
    Mako::SkeletonMovie* movie = flight->movie();
    EXPECT_EQ(movie->data, Runa::SkeletonMovieCatalog::get(c.macaw ? "parrot" : "dove"));
    EXPECT_FLOAT_EQ(movie->root->x, 35.0f);
    EXPECT_FLOAT_EQ(movie->root->y, 50.0f);
    EXPECT_EQ(animationOf(movie), "idle");
    EXPECT_FLOAT_EQ(bird->warningDistance, 800.0f);

    float x = 2000.0f;
    // Each time gives y = 300 + 10 sin(5t + phase).
    for (double t : {2.0, 2.1, 2.25}) {
        clock.set(t);
        frame(*bird);
        x -= c.speed + 5.0f;
        const double sway = 10.0 * std::sin(Mako::frameTotalSeconds() * 5.0 + c.phase);
        EXPECT_FLOAT_EQ(bird->box.x, x) << "at " << t;
        EXPECT_FLOAT_EQ(bird->box.y, static_cast<float>(300.0 + sway)) << "at " << t;
    }

    const Mako::Rect hitAt = bird->box;
    // The bird is struck with its own entity as the other party.
    bird->sendEvent(EntityEvent::Struck, bird.get());
    EXPECT_FALSE(bird->collidable);
    EXPECT_EQ(animationOf(movie), "dead");
    clock.set(3.0);
    // After the hit, a frame moves the bird neither in x nor in y.
    frame(*bird);
    EXPECT_FLOAT_EQ(bird->box.x, hitAt.x) << "a hit bird drops where it was hit";
    EXPECT_FLOAT_EQ(bird->box.y, hitAt.y);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Birds, BirdFlight, testing::Values(
    BirdCase{"Dove", false, 0.25, 0.75, 25.0f, 0.25f},
    BirdCase{"DoveAtTheSlowestDraws", false, 0.0, 0.0, 0.0f, -0.5f},
    BirdCase{"Macaw", true, 0.5, 0.125, 50.0f, -0.375f}),
    [](const testing::TestParamInfo<BirdCase>& param) { return std::string(param.param.label); });
// clang-format on

TEST_F(HazardTest, EveryHazardWarnsFrom800UnitsAhead) {
    auto dove = makeProp(9, "", {0, 0, 60, 40}, 0, 0, std::make_unique<Runa::BehaviorDove>());
    auto kite = makeProp(13, "", {0, 0, 90, 110}, 0, 0, std::make_unique<Runa::BehaviorKite>());
    auto ball = makeProp(6, "", {0, 0, 50, 50}, 0, 0, std::make_unique<Runa::BehaviorBall>());
    // Dove, kite and ball share the 800-unit warning distance and the single "showWarning" post.
    for (Entity* hazard : {dove.get(), kite.get(), ball.get()}) {
        EXPECT_FLOAT_EQ(hazard->warningDistance, 800.0f);
        expectWarningPosted(*hazard);
    }
}

TEST_F(HazardTest, KiteDriftsUntilHitThenIsThrownUpAndAway) {
    auto kite =
        makeProp(13, "", {1500, 200, 90, 110}, 0, 0, std::make_unique<Runa::BehaviorKite>());
    auto* behaviour = static_cast<Runa::BehaviorKite*>(kite->behavior());
    EXPECT_FLOAT_EQ(behaviour->movie()->root->x, 45.0f);
    EXPECT_FLOAT_EQ(behaviour->movie()->root->y, 55.0f);
    // Two frames of drift at 4 per frame: 1500 to 1492.
    frame(*kite);
    frame(*kite);
    EXPECT_FLOAT_EQ(kite->box.x, 1492.0f);

    kite->sendEvent(EntityEvent::Struck, nullptr);
    EXPECT_FALSE(kite->collidable);
    EXPECT_EQ(animationOf(behaviour->movie()), "broken");
    // Thrown: (16, -13), falling back at 0.8 a frame per frame, no drift any more.
    frame(*kite);
    EXPECT_FLOAT_EQ(kite->box.x, 1508.0f);
    EXPECT_FLOAT_EQ(kite->box.y, 187.0f);
    frame(*kite);
    EXPECT_FLOAT_EQ(kite->box.x, 1524.0f);
    EXPECT_FLOAT_EQ(kite->box.y, 174.8f);

    // reset restores the start and "idle"; one frame of drift gives 1496.
    kite->reset();
    frame(*kite);
    EXPECT_FLOAT_EQ(kite->box.x, 1496.0f) << "still again, drifting from its start";
    EXPECT_FLOAT_EQ(kite->box.y, 200.0f);
    EXPECT_EQ(animationOf(behaviour->movie()), "idle");
}

// The dolphin's y follows 550 - 480|sin t| on the pinned clock: 550 at the bottom, 70 at t = pi/2,
// and each time it clears the line at 400 it splashes once.
TEST_F(HazardTest, DolphinLeapsBetween150BelowAnd330AboveItsLineAndSplashesOncePerLeap) {
    auto dolphin =
        makeProp(21, "", {3000, 400, 100, 60}, 10, 20, std::make_unique<Runa::BehaviorDolphin>());
    auto* behaviour = static_cast<Runa::BehaviorDolphin*>(dolphin->behavior());
    Mako::SkeletonMovie* splash = behaviour->movie();
    Mako::Sprite* body = behaviour->body();
    EXPECT_FLOAT_EQ(splash->root->x, 60.0f);
    EXPECT_FLOAT_EQ(body->x, 60.0f);
    EXPECT_FLOAT_EQ(body->y, 50.0f);
    EXPECT_FLOAT_EQ(body->frameBox.x, -40.0f) << "the body turns about its centre";
    // The body is the last child, so it draws over the splash.
    EXPECT_EQ(dolphin->sprite()->children().back(), body) << "drawn over the splash";
    EXPECT_FALSE(splash->playing) << "the splash waits for the first leap";

    // Two leaps of the frame clock, a twentieth of a second a frame.
    float lowest = 400.0f;
    float highest = 400.0f;
    int splashes = 0;
    bool wasPlaying = false;
    float turnAtTop = 0.0f;
    // Frames 0 to 126 at 0.05 s cover t from 0 to 6.3, a little over 2 pi, which is two leaps.
    for (int i = 0; i <= 126; ++i) {
        clock.set(i * 0.05);
        frame(*dolphin);
        const float y = dolphin->box.y;
        lowest = std::max(lowest, y);
        highest = std::min(highest, y);
        // The splash root offsets the entity's movement, so the splash stays at y 400 in world
        // terms.
        EXPECT_FLOAT_EQ(splash->root->y, 400.0f - y) << "the splash stays on the start line";
        if (y > 400.0f) {
            EXPECT_EQ(body->rotation, 0.0f) << "upright in the water";
        }
        if (i == 31) {  // the top of the first leap
            turnAtTop = body->rotation;
        }
        // A splash is counted when playing turns on, not on every frame it plays.
        splashes += splash->playing && !wasPlaying ? 1 : 0;
        wasPlaying = splash->playing;
    }
    EXPECT_FLOAT_EQ(lowest, 550.0f);
    EXPECT_NEAR(highest, 70.0f, 0.2f);
    EXPECT_EQ(splashes, 2);
    // Turning 0.02 a frame since it left the water (where |sin T| passed 150 / 480).
    const int framesOut = 31 - static_cast<int>(std::asin(150.0 / 480.0) / 0.05);
    EXPECT_NEAR(turnAtTop, 0.02f * framesOut, 1e-4f);

    expectWarningPosted(*dolphin);
    // The leaps played the jump sound.
    EXPECT_TRUE(sounds->played("sound_dolphin_jump"));

    dolphin->sendEvent(EntityEvent::Struck, nullptr);
    EXPECT_FALSE(dolphin->collidable);
    clock.set(1.0);
    frame(*dolphin);
    // At t = 1, y = 550 - 480 sin 1; the hit stops collisions but not the leap.
    EXPECT_FLOAT_EQ(dolphin->box.y, static_cast<float>(-std::sin(1.0f) * 480.0f + 550.0f))
        << "a hit dolphin goes on leaping";
}

TEST_F(HazardTest, SkateRumblesOnItsWarningAndSpinsOnceHit) {
    auto skate = makeProp(7, "", {900, 480, 40, 20}, 0, 0, std::make_unique<Runa::BehaviorSkate>());
    EXPECT_FLOAT_EQ(skate->sprite()->frameBox.w, 40.0f) << "the board's picture";
    EXPECT_FLOAT_EQ(skate->warningDistance, 800.0f);
    expectWarningPosted(*skate);
    EXPECT_TRUE(sounds->played("sound_skate"));
    // The warning starts the rumble once, not looped.
    EXPECT_FALSE(sounds->looping("sound_skate"));
    // The board rolls 5 per frame on its own.
    frame(*skate);
    EXPECT_FLOAT_EQ(skate->box.x, 895.0f);
    EXPECT_EQ(skate->sprite()->rotation, 0.0f);

    // The collision rules send the board its own entity and throw it themselves.
    skate->sendEvent(EntityEvent::Struck, skate.get());
    EXPECT_FALSE(sounds->played("sound_skate")) << "the hit stops the rumble";
    skate->collidable = false;
    // Three frames of spin at 0.1 each give 0.3, with no rolling.
    for (int i = 0; i < 3; ++i) {
        frame(*skate);
    }
    EXPECT_FLOAT_EQ(skate->box.x, 895.0f) << "no more rolling of its own";
    EXPECT_NEAR(skate->sprite()->rotation, 0.3f, 1e-6f);

    // reset restores the rotation and the start position.
    skate->reset();
    EXPECT_EQ(skate->sprite()->rotation, 0.0f);
    EXPECT_FLOAT_EQ(skate->box.x, 900.0f);
}

// The ball moves 4 left per frame and its height follows 300|sin(0.025 f)|, so it lands near pi /
// 0.025 and peaks at frame 63.
TEST_F(HazardTest, BallBouncesThreeHundredHighAndLandsEveryPiOverAFortiethFrames) {
    auto ball = makeProp(6, "", {800, 500, 50, 50}, 0, 0, std::make_unique<Runa::BehaviorBall>());
    std::vector<float> height{0.0f};
    for (int f = 1; f <= 260; ++f) {
        frame(*ball);
        EXPECT_FLOAT_EQ(ball->box.x, 800.0f - 4.0f * f);
        height.push_back(500.0f - ball->box.y);
    }
    std::vector<int> landings;
    for (int f = 1; f < 260; ++f) {
        // A landing is a frame strictly lower than the one before and no higher than the one
        // after.
        if (height[f] < height[f - 1] && height[f] <= height[f + 1]) {
            landings.push_back(f);
        }
    }
    // pi / 0.025 = 125.66 frames.
    EXPECT_EQ(landings, (std::vector<int>{126, 251}));
    EXPECT_NEAR(height[63], 300.0f, 0.01f);

    // It hears nothing of a hit; once not collidable it is left to the entity's motion.
    const float phase = static_cast<Runa::BehaviorBall*>(ball->behavior())->phase();
    ball->sendEvent(EntityEvent::Struck, nullptr);
    // Struck leaves the ball collidable; only the test's own flag change stops its motion.
    EXPECT_TRUE(ball->collidable);
    ball->collidable = false;
    const Mako::Rect before = ball->box;
    frame(*ball);
    EXPECT_FLOAT_EQ(ball->box.x, before.x);
    EXPECT_FLOAT_EQ(ball->box.y, before.y);
    EXPECT_FLOAT_EQ(static_cast<Runa::BehaviorBall*>(ball->behavior())->phase(), phase);
}

}  // namespace
}  // namespace hazards

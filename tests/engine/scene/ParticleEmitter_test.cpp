// The particle emitter with its random draws pinned: emission intervals, the fade curve, the
// lifetime spread, the order of draws at a spawn, motion, the pool, and the mended edge cases.
#include "engine/scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/MathUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/support/SpriteSheetText.h"

namespace {

using Mako::ParticleEmitter;
using Mako::ParticleParams;
namespace MathUtils = Mako::MathUtils;

// Every random draw takes the next fraction of `fractions` (0.5 once they run out) and is
// counted. A fraction f makes randomRange(lo, hi) give lo + f * (hi - lo).
class ParticleEmitterTest : public ::testing::Test {
  protected:
    // Each test starts from the same pinned state: the clock always reads 1000, and every random
    // draw comes from `fractions`. The seeding callback ignores its seed, so only the queue
    // decides the values. The reseed counter is cleared as well.
    void SetUp() override {
        MathUtils::setTimeSource([] { return std::int64_t{1000}; });
        MathUtils::setGenerator([](std::uint32_t) {},
                                [this] {
                                    ++draws;
                                    double f = 0.5;
                                    if (!fractions.empty()) {
                                        f = fractions.front();
                                        fractions.pop_front();
                                    }
                                    // Turns the fraction into an integer in [0, 2^31). The default
                                    // 0.5 gives 1 << 30, the midpoint the pixel test also pins, so
                                    // an empty queue makes randomRange land in the middle of its
                                    // range.
                                    return static_cast<std::int32_t>(f * 2147483648.0);
                                });
        MathUtils::resetReseedCounter();
    }
    // Passing null puts the library's own clock and generator back, so no later test sees the
    // pinned draws.
    void TearDown() override {
        MathUtils::setTimeSource(nullptr);
        MathUtils::setGenerator(nullptr, nullptr);
        MathUtils::resetReseedCounter();
    }

    std::deque<double> fractions;
    int draws = 0;
};

// The updates (1-based) on which a particle was emitted.
std::vector<int> emissions(ParticleEmitter& emitter, int updates,
                           const std::function<void(int)>& beforeUpdate) {
    // An update counts as an emission when it moves nextParticle. The callers use a pool of 20 and
    // at most 7 updates, so the index never wraps back to its old value, and an emission can't be
    // missed that way.
    std::vector<int> emitted;
    for (int u = 1; u <= updates; ++u) {
        // Runs before the snapshot and the update, so a change to emitting or emitInterval already
        // applies to update u.
        beforeUpdate(u);
        const std::int32_t before = emitter.nextParticle();
        emitter.update();
        if (emitter.nextParticle() != before) {
            emitted.push_back(u);
        }
    }
    return emitted;
}

// An emission always comes on the first update, then every emitInterval updates. An interval of
// zero or less, or emitting turned off, gives none.
TEST_F(ParticleEmitterTest, EmitsOnTheFirstUpdateThenEveryIntervalUpdates) {
    struct Case {
        const char* what;
        std::int32_t interval;
        bool emitting;
        std::function<void(ParticleEmitter&, int)> beforeUpdate;
        std::vector<int> want;
    };
    auto none = [](ParticleEmitter&, int) {};
    const Case cases[] = {
        {"interval 1", 1, true, none, {1, 2, 3, 4, 5, 6, 7}},
        {"interval 2", 2, true, none, {1, 3, 5, 7}},
        {"interval 3", 3, true, none, {1, 4, 7}},
        {"interval 0", 0, true, none, {}},
        {"negative interval", -2, true, none, {}},
        {"emitting off", 2, false, none, {}},
        {"switched off after the first emission",
         2,
         true,
         [](ParticleEmitter& e, int u) { e.emitting = u < 3; },
         {1}},
        {"interval lowered below the counter",
         5,
         true,
         [](ParticleEmitter& e, int u) {
             // The interval drops to 2 on update 4, with the last emission on update 1. Update 4
             // still emits nothing, then emissions come on 5 and 7.
             if (u == 4) {
                 e.emitInterval = 2;
             }
         },
         {1, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleEmitter emitter(20);
        emitter.emitInterval = c.interval;
        emitter.emitting = c.emitting;
        EXPECT_EQ(emissions(emitter, 7, [&](int u) { c.beforeUpdate(emitter, u); }), c.want);
    }
}

// The alpha factor is alpha × a curve. The curve rises from startAlpha to 1 over the fade-in and
// falls to endAlpha over the fade-out, with fadeFraction × life ticks for each. With the defaults,
// life 100, each fade takes 10 ticks.
TEST_F(ParticleEmitterTest, AlphaFadesInAndOutOverTheLife) {
    struct Case {
        const char* what;
        std::function<void(ParticleParams&)> set;
        // (update, alpha factor after it)
        std::vector<std::pair<int, float>> want;
    };
    const Case cases[] = {
        {"defaults, life 100",
         [](ParticleParams&) {},
         {{1, 0.1f},
          {2, 0.2f},
          {9, 0.9f},
          {10, 1.0f},
          {50, 1.0f},
          {90, 1.0f},
          {91, 0.9f},
          {99, 0.1f},
          {100, 0.0f}}},
        {"start 0.5, end 0.2, alpha 0.5",
         [](ParticleParams& p) {
             // After update 1 the factor is 0.5 × (0.5 + 0.1 × 0.5) = 0.275. With 5 ticks left it
             // is 0.5 × (0.2 + 0.5 × 0.8) = 0.3, and at the end 0.5 × 0.2 = 0.1.
             p.startAlpha = 0.5f;
             p.endAlpha = 0.2f;
             p.alpha = 0.5f;
         },
         {{1, 0.275f}, {10, 0.5f}, {95, 0.3f}, {100, 0.1f}}},
        {"fades overlapping: the fade-out wins",
         [](ParticleParams& p) {
             // Here the fade is 6 ticks long. On update 5, fading in gives 5/6 and fading out,
             // with 5 ticks left, also gives 5/6. On update 9, fading in would give 9/6, so the
             // fade-out's 1/6 is the value used.
             p.life = 10;
             p.fadeFraction = 0.6f;
         },
         {{1, 1.0f / 6.0f}, {4, 4.0f / 6.0f}, {5, 5.0f / 6.0f}, {9, 1.0f / 6.0f}, {10, 0.0f}}},
        {"no fade",
         [](ParticleParams& p) {
             p.life = 10;
             p.fadeFraction = 0.0f;
         },
         {{1, 1.0f}, {5, 1.0f}, {10, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleEmitter emitter(1);
        c.set(emitter.params);
        emitter.burst(1);
        const Mako::Sprite& node = *emitter.particles()[0]->node;
        int update = 0;
        for (const auto& [at, alpha] : c.want) {
            while (update < at) {
                emitter.update();
                ++update;
            }
            // Checks both the 0–1 factor and the 0–255 channel, so the two must stay consistent.
            EXPECT_NEAR(node.color.getAlpha(), alpha, 1e-6) << "after update " << at;
            EXPECT_NEAR(node.color.a, alpha * 255.0f, 1e-4) << "after update " << at;
        }
    }
}

// The life becomes life + round(-half + f × 2 × half), where half = variance / 2. Rounding goes
// away from zero, and a result below one still lives exactly one tick.
TEST_F(ParticleEmitterTest, LivesItsLifeSpreadByHalfTheVarianceInWholeTicks) {
    struct Case {
        std::int32_t life, variance;
        double fraction;
        int updatesAlive;
    };
    const Case cases[] = {
        {200, 0, 0.9, 200},    {100, 11, 0.875, 104},  // half 5: -5 + 8.75 = 3.75, to 4
        {100, 8, 0.5625, 101},                         // half 4: 0.5, away from zero to 1
        {100, 8, 0.4375, 99},                          // -0.5 to -1
        {100, 9, 0.0, 96},                             // half 4 (integer division): -4
        {0, 0, 0.5, 1},                                // no life: one tick, not a division by zero
        {-5, 0, 0.5, 1},       {3, 20, 0.0, 1},        // the spread takes it below zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "life " << c.life << " variance " << c.variance << " draw " << c.fraction);
        ParticleEmitter emitter(1);
        emitter.params.life = c.life;
        emitter.params.lifeVariance = c.variance;
        fractions = {c.fraction};
        emitter.burst(1);
        const Mako::Particle& particle = *emitter.particles()[0];
        int updates = 0;
        // The cap of 1000 updates stops the loop if a particle never goes inactive. The finite
        // check catches a bad alpha computed from a zero or negative life.
        while (particle.active && updates < 1000) {
            emitter.update();
            ++updates;
            ASSERT_TRUE(std::isfinite(particle.node->color.a));
        }
        EXPECT_EQ(updates, c.updatesAlive);
        // A particle that has run out is hidden as well as made inactive.
        EXPECT_FALSE(particle.node->visible);
    }
}

TEST_F(ParticleEmitterTest, SpawnDrawsInAFixedOrderOnlyForWhatVaries) {
    // Even with no spread, a spawn always draws twice: once for the life and once for the scale.
    ParticleEmitter plain(1);
    plain.burst(1);
    // The life and the scale are drawn even without any spread.
    EXPECT_EQ(draws, 2);

    ParticleEmitter emitter(1);
    ParticleParams& p = emitter.params;
    p.lifeVariance = 8;
    p.accelerationX = 1, p.accelerationVarianceX = 2;
    p.accelerationY = 0, p.accelerationVarianceY = 1;
    p.velocityX = 3, p.velocityVarianceX = 1;
    p.velocityY = -3, p.velocityVarianceY = 2;
    p.spin = 0.25f, p.spinVariance = 0.25f;
    p.scaleMin = 3, p.scaleMax = 1;
    emitter.emitterX = 100, emitter.spreadWidth = 10;
    emitter.emitterY = 50, emitter.spreadHeight = 4;
    // life, acceleration x, y, velocity x, y, spin, scale, position x, y
    fractions = {0.5625, 0.75, 0.25, 0.5, 0.0, 0.75, 0.25, 0.75, 0.25};
    draws = 0;
    emitter.burst(1);
    EXPECT_EQ(draws, 9);
    const Mako::Particle& particle = *emitter.particles()[0];
    // The drawn values go into the particle's own copy of the params, and the countdown starts
    // from the drawn life.
    EXPECT_EQ(particle.params.life, 101);
    EXPECT_EQ(particle.remainingTicks, 101);
    EXPECT_FLOAT_EQ(particle.params.accelerationX, 2.0f);
    EXPECT_FLOAT_EQ(particle.params.accelerationY, -0.5f);
    EXPECT_FLOAT_EQ(particle.params.velocityX, 3.0f);
    EXPECT_FLOAT_EQ(particle.params.velocityY, -5.0f);
    EXPECT_FLOAT_EQ(particle.params.spin, 0.375f);
    EXPECT_FLOAT_EQ(particle.node->scaleX, 1.5f);
    EXPECT_FLOAT_EQ(particle.node->scaleY, 1.5f);
    EXPECT_FLOAT_EQ(particle.node->x, 102.5f);
    EXPECT_FLOAT_EQ(particle.node->y, 49.0f);
    // The emitter's own block is left as the owner set it.
    EXPECT_EQ(emitter.params.life, 100);
    EXPECT_FLOAT_EQ(emitter.params.velocityY, -3.0f);
}

// Each tick adds the velocity to the position first, then adds the acceleration to the velocity.
// Growth is added to both scales, and spin to the rotation.
TEST_F(ParticleEmitterTest, MovesGrowsAndTurnsOncePerTick) {
    ParticleEmitter emitter(2);
    ParticleParams& p = emitter.params;
    p.velocityX = 2, p.velocityY = 1;
    p.accelerationY = 0.5f;
    p.growth = 0.25f;
    p.spin = 0.125f;
    emitter.burst(1);
    // Changing params after a burst doesn't touch the particle already spawned, because it keeps
    // the values from its spawn. Only the second burst uses these.
    p.spin = 0;
    p.rotateToVelocity = true;
    p.velocityX = 1, p.velocityY = 0;
    p.accelerationY = 1;
    emitter.burst(1);
    const Mako::Sprite& spinning = *emitter.particles()[0]->node;
    const Mako::Sprite& aligned = *emitter.particles()[1]->node;

    emitter.update();
    EXPECT_FLOAT_EQ(spinning.x, 2.0f);
    EXPECT_FLOAT_EQ(spinning.y, 1.0f);
    EXPECT_FLOAT_EQ(spinning.scaleX, 1.25f);
    EXPECT_FLOAT_EQ(spinning.scaleY, 1.25f);
    EXPECT_FLOAT_EQ(spinning.rotation, 0.125f);
    // Follows the velocity before this tick's acceleration.
    EXPECT_FLOAT_EQ(aligned.rotation, 0.0f);

    emitter.update();
    EXPECT_FLOAT_EQ(spinning.x, 4.0f);
    // y goes 0 → 1 → 2.5, because the velocity became 1.5 after the first tick's acceleration.
    EXPECT_FLOAT_EQ(spinning.y, 2.5f);
    EXPECT_FLOAT_EQ(spinning.rotation, 0.25f);
    // On the second tick the velocity is (1, 1), because the first tick's acceleration was added
    // after the move, so the rotation is atan2(1, 1).
    EXPECT_FLOAT_EQ(aligned.rotation, std::atan2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(aligned.y, 1.0f);
}

TEST_F(ParticleEmitterTest, ABurstLargerThanThePoolRestartsTheOldestSlots) {
    ParticleEmitter emitter(3);
    // Three particles fill slots 0–2, and nextParticle wraps back to 0.
    emitter.burst(3);
    emitter.update();
    emitter.update();
    // The next two spawns reuse slots 0 and 1 and restart them at the full life, 100. Slot 2 keeps
    // its 98 ticks.
    emitter.burst(2);
    const auto& slots = emitter.particles();
    EXPECT_EQ(slots[0]->remainingTicks, 100);
    EXPECT_EQ(slots[1]->remainingTicks, 100);
    EXPECT_EQ(slots[2]->remainingTicks, 98);
    EXPECT_EQ(emitter.nextParticle(), 2);

    // hideAll deactivates and hides every slot but leaves nextParticle where it was, so the next
    // emitOne uses slot 2 and then wraps to 0.
    emitter.hideAll();
    for (const auto& particle : slots) {
        EXPECT_FALSE(particle->active);
        EXPECT_FALSE(particle->node->visible);
    }
    EXPECT_EQ(emitter.nextParticle(), 2);
    emitter.emitOne();
    EXPECT_TRUE(slots[2]->active);
    EXPECT_EQ(emitter.nextParticle(), 0);
}

TEST_F(ParticleEmitterTest, ShowsTheImagesInTurnCentred) {
    // A null texture is enough here, because only the node's rectangles are checked and nothing is
    // drawn.
    Mako::Image* sheet = nullptr;
    const std::vector<Mako::ParticleImage> images = {
        {sheet, {0, 0, 8, 8}, 16, 12},
        {sheet, {8, 0, 4, 4}, 10, 6},
    };
    ParticleEmitter emitter(5);
    emitter.setImages(images);
    // Slot i gets image i % 2. Its frame box is the image's width and height, centred on the
    // node's origin at (-w/2, -h/2).
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Mako::Sprite& node = *emitter.particles()[static_cast<std::size_t>(i)]->node;
        const Mako::ParticleImage& want = images[static_cast<std::size_t>(i % 2)];
        EXPECT_EQ(node.textureRect.x, want.textureRect.x);
        EXPECT_EQ(node.textureRect.w, want.textureRect.w);
        EXPECT_EQ(node.frameBox.w, want.width);
        EXPECT_EQ(node.frameBox.h, want.height);
        EXPECT_EQ(node.frameBox.x, -want.width / 2);
        EXPECT_EQ(node.frameBox.y, -want.height / 2);
    }

    // An empty list is refused and leaves the pictures as they were.
    emitter.setImages(std::vector<Mako::ParticleImage>{});
    EXPECT_EQ(emitter.particles()[1]->node->frameBox.w, 10.0f);
}

// The game names its particles' pictures by sprite frame ("confetti001.png" ...).
TEST_F(ParticleEmitterTest, ShowsSpriteFramesByNameInTurnCentred) {
    // confetti002 is trimmed: the stored part is 6×4 out of an 8×8 picture. It checks that
    // centring uses the whole picture's size rather than the stored part's size.
    const MakoTest::RegisteredSheet sheet(
        {
            {"confetti001.png", {0, 0, 8, 8}, {0, 0, 8, 8}, 8, 8},
            {"confetti002.png", {8, 0, 6, 4}, {1, 2, 6, 4}, 8, 8},
            {"confetti003.png", {16, 0, 2, 10}, {0, 0, 2, 10}, 2, 10},
        },
        64, 16);
    const std::vector<std::string> names = {"confetti001.png", "confetti002.png",
                                            "confetti003.png"};
    ParticleEmitter emitter(5);
    emitter.setImages(names);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Mako::Sprite& node = *emitter.particles()[i]->node;
        // As with the images, the names are handed out in turn: slot i gets frame i % 3.
        const Mako::SpriteFrame& want = *Mako::findFrame(names[i % 3]);
        EXPECT_EQ(node.texture, &sheet.image);
        EXPECT_EQ(node.textureRect.x, want.x);
        EXPECT_EQ(node.textureRect.h, want.h);
        // A trimmed frame (confetti002) is centred as its whole picture.
        EXPECT_EQ(node.frameBox.w, want.fullWidth);
        EXPECT_EQ(node.frameBox.h, want.fullHeight);
        EXPECT_EQ(node.frameBox.x, -want.fullWidth / 2);
        EXPECT_EQ(node.frameBox.y, -want.fullHeight / 2);
    }

    // One frame for all, found by part of its name.
    emitter.setImage("confetti002");
    for (const auto& particle : emitter.particles()) {
        EXPECT_EQ(particle->node->textureRect.x, 8.0f);
        // -4 is minus half of confetti002's full width of 8.
        EXPECT_EQ(particle->node->frameBox.x, -4.0f);
    }

    // An empty list is refused with one log line and leaves the pictures as they were.
    testing::internal::CaptureStdout();
    emitter.setImages(std::vector<std::string>{});
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("[ParticleEmitter] ", 0), 0u) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(emitter.particles()[4]->node->textureRect.x, 8.0f);
}

TEST_F(ParticleEmitterTest, AnEmptyPoolDoesNothingSafely) {
    // A pool of zero and a negative count both give an emitter with no slots. Every call below is
    // then a no-op and creates no child nodes.
    for (std::int32_t count : {0, -3}) {
        ParticleEmitter emitter(count);
        emitter.emitInterval = 1;
        emitter.setImages({{nullptr, {0, 0, 4, 4}, 4, 4}});
        emitter.update();
        emitter.burst(4);
        emitter.hideAll();
        EXPECT_EQ(emitter.particleCount(), 0);
        EXPECT_TRUE(emitter.root()->children().empty());
    }
}

TEST_F(ParticleEmitterTest, DeletingTheEmitterTakesItsRootOutOfTheOwnersTree) {
    Mako::Sprite owner;
    auto emitter = std::make_unique<ParticleEmitter>(4);
    owner.addChild(emitter->root());
    // The root has one child node per pool slot, four here.
    ASSERT_EQ(emitter->root()->children().size(), 4u);
    // Destroying the emitter removes its root from the owner, which otherwise would keep a child
    // that no longer belongs to any emitter.
    emitter.reset();
    EXPECT_TRUE(owner.children().empty());
}

}  // namespace

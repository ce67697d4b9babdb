// The hero's motion, frame by frame with the running gravity of 0.8: the jump against its closed
// form, followers repeating the leader's jump where it was made, the jump queue, the specials'
// steering, the helicopter's floor, dying and leaving, the fall rescue and the fan pull. No GL.
#include "game/world/cast/Hero.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/Sound.h"
#include "engine/scene/Sprite.h"
#include "game/world/progress/PlayerStats.h"
#include "tests/world/cast/CastWorld.h"

// Named apart: the tests of this folder compile as one unit.
namespace hero {
namespace {

using Runa::EntityEvent;
using Runa::Hero;
using Runa::HeroState;
using Runa::SpecialKind;
using RunaTest::CastTest;
using RunaTest::kGravity;
using RunaTest::kGroundY;
using RunaTest::TestRun;

// A case with a label prints as its label.
template <typename Case>
auto operator<<(std::ostream& out, const Case& c) -> decltype(c.label, out) {
    // As in the party tests, the decltype keeps this overload for types with a label member only.
    return out << c.label;
}

// The height a jump of speed v0 (< 0) climbs with our step (position, then speed): the speed
// stays negative for n = ceil(-v0 / g) steps, h = -(n v0 + g n (n - 1) / 2), reached after n.
struct Apex {
    int frames;
    double height;
};
// With v0 = -18 and g = 0.8: n = ceil(22.5) = 23 and h = -(23 x -18 + 0.8 x 23 x 22 / 2) = 414 -
// 202.4 = 211.6.
Apex apexOf(double v0) {
    const int n = static_cast<int>(std::ceil(-v0 / kGravity));
    return {n, -(n * v0 + kGravity * n * (n - 1) / 2.0)};
}

std::string animationOf(const Hero& hero) {
    const Mako::SkeletonAnimation* current = hero.characterMovie()->currentAnimation;
    // A hero with no current animation reads as the empty string.
    return current != nullptr ? current->name : "";
}

class HeroTest : public CastTest {};

class GroundJump : public HeroTest, public testing::WithParamInterface<float> {};

TEST_P(GroundJump, SpeedAndApexFollowTheClosedForm) {
    TestRun run;
    run.start();
    Hero& hero = *run.party.playerHero();
    hero.jumpOffset = GetParam();
    // The y of a hero standing on the street, 142 above kGroundY; it is both the start and the
    // expected landing height.
    const float standing = kGroundY - 142.0f;
    run.party.press();
    run.frame();
    // The first frame after the press sets -18 plus the hero's jumpOffset.
    const double v0 = -18.0 + GetParam();
    ASSERT_FLOAT_EQ(hero.entity()->velocityY, static_cast<float>(v0));
    EXPECT_FALSE(hero.grounded);

    float highest = standing;
    int highestFrame = 0;
    int frame = 0;
    // Frames are counted from the one after the jump, the way apexOf counts its n steps. The bound
    // of 200 ends the loop if the hero never lands.
    while (!hero.grounded && frame < 200) {
        run.frame();
        ++frame;
        if (hero.entity()->box.y < highest) {
            highest = hero.entity()->box.y;
            highestFrame = frame;
        }
    }
    // Offset -5 gives v0 = -23: n = ceil(28.75) = 29 and h = 667 - 324.8 = 342.2. Offset 3.5 gives
    // -14.5: n = ceil(18.125) = 19 and h = 275.5 - 136.8 = 138.7.
    const Apex apex = apexOf(v0);
    EXPECT_EQ(highestFrame, apex.frames);
    EXPECT_NEAR(standing - highest, apex.height, 1e-3);
    EXPECT_TRUE(hero.grounded);
    // The landing is exact: back at the standing height with no vertical speed left.
    EXPECT_FLOAT_EQ(hero.entity()->box.y, standing);
    EXPECT_EQ(hero.entity()->velocityY, 0.0f);
}

// The leader's own jump, a follower that jumps lowest and one that jumps highest.
INSTANTIATE_TEST_SUITE_P(JumpOffsets, GroundJump, testing::Values(0.0f, -5.0f, 3.5f));

TEST_F(HeroTest, FollowerJumpsWhereTheLeaderJumpedNotWhenItDid) {
    TestRun run;
    run.start();
    Hero& leader = *run.party.playerHero();
    run.stand(&leader, 200.0f);
    Hero& follower = *run.addFan(2, 0.0f);
    // The same acceleration and speed cap keep both heroes at one pace, and offset 0 gives the
    // follower the leader's -18 jump.
    follower.acceleration = leader.acceleration;
    follower.speedCapOffset = leader.speedCapOffset;
    follower.jumpOffset = 0.0f;
    run.frames(5);
    ASSERT_EQ(Runa::currentHero(), &leader);

    const float jumpedAt = leader.entity()->box.x;
    run.party.press();
    int leaderFrame = -1;
    int followerFrame = -1;
    float followerBefore = 0.0f;
    for (int frame = 1; frame <= 120 && followerFrame < 0; ++frame) {
        // The follower's x before the frame in which it leaves the ground.
        const float before = follower.entity()->box.x;
        run.frame();
        if (leaderFrame < 0 && !leader.grounded) {
            leaderFrame = frame;
        }
        if (!follower.grounded) {
            followerFrame = frame;
            followerBefore = before;
        }
    }
    EXPECT_EQ(leaderFrame, 1);
    ASSERT_GT(followerFrame, leaderFrame);
    // The follower takes off only on reaching the x where the leader took off, in a later frame
    // than the leader.
    EXPECT_GE(follower.entity()->box.x, jumpedAt);
    EXPECT_LT(followerBefore, jumpedAt);
    EXPECT_FLOAT_EQ(follower.entity()->velocityY, -18.0f);
}

struct QueueCase {
    const char* label;
    int item;
    int presses;
    std::vector<float> speeds;  // the vertical speed after each frame
    // Whether thirdJumped is set after each frame.
    std::vector<bool> thirdJumped;
};

class QueuedPresses : public HeroTest, public testing::WithParamInterface<QueueCase> {};

TEST_P(QueuedPresses, OneTouchAFrame) {
    const QueueCase& c = GetParam();
    Runa::PlayerStats::setEquippedItem(c.item);
    TestRun run;
    run.start();
    Hero& hero = *run.party.playerHero();
    for (int i = 0; i < c.presses; ++i) {
        run.party.press();
    }
    for (std::size_t frame = 0; frame < c.speeds.size(); ++frame) {
        run.frame();
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        EXPECT_FLOAT_EQ(hero.entity()->velocityY, c.speeds[frame]);
        // One queued press is used up each frame, so after frame k the queue holds presses - k.
        EXPECT_EQ(hero.jumpQueue().size(), c.presses - frame - 1);
        // The press used in the second frame is the double jump.
        EXPECT_EQ(hero.doubleJumped, frame >= 1);
        EXPECT_EQ(hero.thirdJumped, c.thirdJumped[frame]);
    }
}

// The double jump sets the speed to -14.4 rather than adding to it. Without item 2, the third
// frame is gravity only: -14.4 + 0.8 = -13.6. With item 2, the third press jumps back to -14.4.
INSTANTIATE_TEST_SUITE_P(
    Presses, QueuedPresses,
    testing::Values(QueueCase{"two presses: the jump, then the double jump one frame later",
                              0,
                              2,
                              {-18.0f, -14.4f},
                              {false, false}},
                    QueueCase{"a third press is used up without a jump",
                              0,
                              3,
                              {-18.0f, -14.4f, -14.4f + kGravity},
                              {false, false, false}},
                    QueueCase{"with the third jump bought, the third press jumps",
                              2,
                              3,
                              {-18.0f, -14.4f, -14.4f},
                              {false, false, true}}),
    RunaTest::labelName<QueueCase>);

TEST_F(HeroTest, WalkingOffAnEdgeKeepsTheGroundJump) {
    TestRun run;
    run.start();
    Hero& hero = *run.party.playerHero();
    // With no street the hero drops from the start, so after ten frames it is already below the
    // standing height.
    run.withStreet = false;
    run.frames(10);
    ASSERT_GT(hero.entity()->box.y, kGroundY - 142.0f);
    run.party.press();
    run.frame();
    // The press still gives the full -18, and it does not count as the double jump.
    EXPECT_FLOAT_EQ(hero.entity()->velocityY, -18.0f);
    EXPECT_FALSE(hero.doubleJumped);
}

struct ModeCase {
    SpecialKind mode;
    bool jumps;
};

class PressInSpecial : public HeroTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(PressInSpecial, IsUsedUpAndJumpsOnlyOnFoot) {
    TestRun run;
    run.start();
    Hero& hero = *run.party.playerHero();
    run.frames(3);
    hero.setMode(GetParam().mode);
    const float before = hero.entity()->velocityY;
    run.party.press();
    run.frame();
    // In every mode the press is taken off the queue and the hero is marked pressed.
    EXPECT_TRUE(hero.jumpQueue().empty());
    EXPECT_TRUE(hero.pressed);
    EXPECT_EQ(RunaTest::sound("player_jump").isPlaying(), GetParam().jumps);
    if (GetParam().jumps) {
        EXPECT_FLOAT_EQ(hero.entity()->velocityY, -18.0f);
    } else {
        // Without a jump the speed has not fallen by 1 or more in this frame; a jump would set it
        // to -18.
        EXPECT_GT(hero.entity()->velocityY, before - 1.0f);
    }
}

// Only Rain and no special let the press jump.
INSTANTIATE_TEST_SUITE_P(
    Modes, PressInSpecial,
    testing::Values(ModeCase{SpecialKind::Kite, false}, ModeCase{SpecialKind::Fair, false},
                    ModeCase{SpecialKind::Helicopter, false}, ModeCase{SpecialKind::Bottle, false},
                    ModeCase{SpecialKind::Rain, true}, ModeCase{SpecialKind::None, true}));

struct SteeringCase {
    SpecialKind mode;
    bool held;
    float startY;
    float settles;  // -1.8 - k: k = -6 while held, +6 once released
};

class Steering : public HeroTest, public testing::WithParamInterface<SteeringCase> {};

TEST_P(Steering, VerticalSpeedSettles) {
    const SteeringCase& c = GetParam();
    TestRun run(false);
    run.start();
    Hero& hero = *run.party.playerHero();
    // Held runs start high at 150 and settle downward; released runs start low at 800 or 780 and
    // settle upward.
    hero.entity()->box.y = c.startY;
    hero.setMode(c.mode);
    EXPECT_FLOAT_EQ(hero.entity()->accelerationY, -0.2f);
    run.party.press();
    if (!c.held) {
        run.party.release();
    }
    run.frames(80);
    EXPECT_EQ(hero.pressed, c.held);
    // After 80 frames the speed is within 0.01 of where it settles.
    EXPECT_NEAR(hero.entity()->velocityY, c.settles, 0.01);
    EXPECT_EQ(hero.state, HeroState::Running);
}

// Held: -1.8 + 6 = 4.2, downward. Released: -1.8 - 6 = -7.8, upward. The released helicopter's
// start of 780 lies above the 790 floor that the next test finds.
INSTANTIATE_TEST_SUITE_P(Specials, Steering,
                         testing::Values(SteeringCase{SpecialKind::Bottle, true, 150.0f, 4.2f},
                                         SteeringCase{SpecialKind::Bottle, false, 800.0f, -7.8f},
                                         SteeringCase{SpecialKind::Kite, true, 150.0f, 4.2f},
                                         SteeringCase{SpecialKind::Kite, false, 800.0f, -7.8f},
                                         SteeringCase{SpecialKind::Helicopter, true, 150.0f, 4.2f},
                                         SteeringCase{SpecialKind::Helicopter, false, 780.0f,
                                                      -7.8f}));

TEST_F(HeroTest, HelicopterKeepsEveryoneAboveItsFloor) {
    TestRun run(false);
    run.start();
    Hero& hero = *run.party.playerHero();
    hero.setMode(SpecialKind::Helicopter);
    // The press is held for all 300 frames, so the hero keeps sinking until it meets the floor.
    run.party.press();
    float lowest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        run.frame();
        lowest = std::max(lowest, hero.entity()->box.y);
    }
    // The floor holds the hero at exactly y 790, and the hero neither dies nor posts events.
    EXPECT_FLOAT_EQ(lowest, 790.0f);
    EXPECT_EQ(hero.state, HeroState::Running);
    EXPECT_TRUE(run.events.empty());
}

TEST_F(HeroTest, DiesThenLeavesInThatOrder) {
    TestRun run;
    run.start();
    Hero& hero = *run.party.playerHero();
    run.frames(3);
    Runa::Entity obstacle;
    hero.entity()->sendEvent(EntityEvent::Crash, &obstacle);
    EXPECT_EQ(run.events, std::vector<std::string>{"died"});
    EXPECT_EQ(hero.state, HeroState::Dying);
    EXPECT_FALSE(hero.entity()->collidable);
    // The crash throws the hero up at -10, plays the dead animation and shows the effect.
    EXPECT_FLOAT_EQ(hero.entity()->velocityY, -10.0f);
    EXPECT_EQ(animationOf(hero), "dead");
    EXPECT_TRUE(hero.effectMovie()->root->visible);

    // Not collidable: it drops through the street and out of the screen.
    int frames = 0;
    while (hero.state == HeroState::Dying && frames < 200) {
        run.frame();
        ++frames;
    }
    EXPECT_EQ(hero.state, HeroState::Gone);
    EXPECT_FALSE(hero.entity()->active);
    EXPECT_GT(hero.entity()->box.y, 850.0f);
    // "minus" again, where it fell.
    EXPECT_GT(hero.effectMovie()->root->y, 850.0f);
    // Dying, then leaving, then game over, because the player's hero was the only member.
    EXPECT_EQ(run.events, (std::vector<std::string>{"died", "left", "gameOver"}));
}

struct RescueCase {
    const char* label;
    int item;
    float cameraLag;
    bool dying;
    bool rescued;
};

class FallRescue : public HeroTest, public testing::WithParamInterface<RescueCase> {};

TEST_P(FallRescue, AtTheFallOutLine) {
    const RescueCase& c = GetParam();
    Runa::PlayerStats::setEquippedItem(c.item);
    TestRun run(false);
    run.start();
    Hero& hero = *run.party.playerHero();
    if (c.dying) {
        hero.die();
    }
    // A lag of 399 still allows the rescue, and 400 does not.
    hero.cameraLag = c.cameraLag;
    Runa::Entity& body = *hero.entity();
    // In the first frame's step, 849.5 + 0.5 lands exactly on 850.
    body.box.y = 849.5f;
    body.velocityY = 0.5f;
    // On the line itself nothing happens.
    run.frame();
    ASSERT_EQ(body.box.y, 850.0f);
    EXPECT_TRUE(body.active);
    // Past it.
    run.frame();
    if (c.rescued) {
        EXPECT_EQ(hero.state, HeroState::Running);
        // A rescue puts the hero back at y 200 with no vertical speed and plays the explode
        // animation. It posts nothing.
        EXPECT_EQ(body.box.y, 200.0f);
        EXPECT_EQ(body.velocityY, 0.0f);
        EXPECT_TRUE(hero.transformationMovie()->root->visible);
        EXPECT_EQ(hero.transformationMovie()->currentAnimation->name, "explode");
        EXPECT_TRUE(run.events.empty());
    } else {
        EXPECT_EQ(hero.state, HeroState::Gone);
        EXPECT_FALSE(body.active);
        EXPECT_NE(std::find(run.events.begin(), run.events.end(), "left"), run.events.end());
    }
}

// A rescue needs all three: item 5, a camera lag under 400 and a hero that is not dying.
INSTANTIATE_TEST_SUITE_P(
    Items, FallRescue,
    testing::Values(RescueCase{"item 5, 399 behind the camera: back in from above", 5, 399.0f,
                               false, true},
                    RescueCase{"item 5, 400 behind the camera: falls", 5, 400.0f, false, false},
                    RescueCase{"no item: falls", 0, 0.0f, false, false},
                    RescueCase{"item 5, dying: falls", 5, 0.0f, true, false}),
    RunaTest::labelName<RescueCase>);

TEST_F(HeroTest, SplashStopsTheRunAndItBuildsUpToTheCapAgain) {
    TestRun run;
    run.start();
    Hero& hero = *run.party.playerHero();
    // The cap is the run speed plus the hero's own speedCapOffset.
    const float cap = Runa::runSpeed + hero.speedCapOffset;
    float fastest = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        run.frame();
        fastest = std::max(fastest, hero.entity()->velocityX);
    }
    EXPECT_FLOAT_EQ(fastest, cap);

    Runa::Entity hydrant;
    const float falling = hero.entity()->velocityY;
    // A splash stops the horizontal run and takes 4 off the vertical speed, pushing the hero
    // upward.
    hero.entity()->sendEvent(EntityEvent::Splash, &hydrant);
    EXPECT_EQ(hero.entity()->velocityX, 0.0f);
    EXPECT_FLOAT_EQ(hero.entity()->velocityY, falling - 4.0f);
    EXPECT_FALSE(hero.grounded);
    run.frame();
    // One frame later the run builds again from 0, by one step of acceleration times runSpeed.
    EXPECT_FLOAT_EQ(hero.entity()->velocityX, hero.acceleration * Runa::runSpeed);
}

TEST_F(HeroTest, EventsThatAreNotForCharactersChangeNothing) {
    TestRun run;
    run.start();
    Hero& hero = *run.party.playerHero();
    Runa::Entity other;
    for (EntityEvent event : {EntityEvent::Struck, EntityEvent::Collect, EntityEvent::TentHit,
                              EntityEvent::SpecialStart}) {
        // None of these events changes the hero's state, grounding or the events posted.
        hero.entity()->sendEvent(event, &other);
    }
    hero.entity()->sendEvent(EntityEvent::ReachFan, &other);  // not a character: ignored
    EXPECT_EQ(hero.state, HeroState::Running);
    EXPECT_TRUE(hero.grounded);
    EXPECT_TRUE(run.events.empty());
}

TEST_F(HeroTest, ResetWaitsAgainButKeepsGroundModeAndLead) {
    TestRun run;
    run.start();
    Hero& hero = *run.party.playerHero();
    hero.setMode(SpecialKind::Kite);
    hero.grounded = true;
    run.party.press();
    // reset sets Waiting, empties the queue, zeroes the vertical acceleration and goes back to
    // idle.
    hero.entity()->reset();
    EXPECT_EQ(hero.state, HeroState::Waiting);
    EXPECT_TRUE(hero.jumpQueue().empty());
    EXPECT_EQ(hero.entity()->accelerationY, 0.0f);
    EXPECT_EQ(animationOf(hero), "idle");
    // The mode, the grounded flag and the lead all survive reset.
    EXPECT_EQ(hero.mode, SpecialKind::Kite);
    EXPECT_TRUE(hero.grounded);
    EXPECT_TRUE(hero.leader);
}

struct PullCase {
    const char* label;
    int item;
    float aheadX;  // the fan's sprite x less the leader's
    float belowY;  // the fan's sprite y less the leader's
    // Only a fan that is still collidable is pulled.
    bool collidable;
    // movedX and movedY are how far one step moves the fan.
    float movedX;
    float movedY;
};

class FanPull : public HeroTest, public testing::WithParamInterface<PullCase> {};

TEST_P(FanPull, WaitingFansFlyToTheLeader) {
    const PullCase& c = GetParam();
    Runa::PlayerStats::setEquippedItem(c.item);
    TestRun run;
    run.start();
    Runa::Entity& leader = *run.party.playerHero()->entity();
    leader.box.x = 500.0f;
    leader.box.y = 300.0f;
    // The PullCase offsets are between sprites, so each box is copied to its sprite before the
    // step.
    leader.syncSprite();
    // The fan is made outside the party and owned here, and only its single step below is
    // measured.
    std::unique_ptr<Runa::Entity> fan = Hero::create(3);
    Hero::of(fan.get())->randomizeFan();
    fan->box.x = 500.0f + c.aheadX;
    fan->box.y = 300.0f + c.belowY;
    fan->collidable = c.collidable;
    fan->syncSprite();
    fan->step();
    EXPECT_FALSE(std::isnan(fan->box.x) || std::isnan(fan->box.y));
    EXPECT_NEAR(fan->box.x - (500.0f + c.aheadX), c.movedX, 1e-4);
    EXPECT_NEAR(fan->box.y - (300.0f + c.belowY), c.movedY, 1e-4);
}

// Ahead and below by (30, 40) is 50 away, so the 12 splits into 12 x 30/50 = 7.2 and 12 x 40/50 =
// 9.6. 250 ahead is still in reach and 251 is not. Item 9 gives no pull where item 7 does.
INSTANTIATE_TEST_SUITE_P(
    Offsets, FanPull,
    testing::Values(
        PullCase{"ahead on the leader's line: 12 toward it", 7, 100.0f, 0.0f, true, -12.0f, 0.0f},
        PullCase{"250 ahead: still in reach", 7, 250.0f, 0.0f, true, -12.0f, 0.0f},
        PullCase{"251 ahead: out of reach", 7, 251.0f, 0.0f, true, 0.0f, 0.0f},
        PullCase{"ahead and below: 12 along the line to it", 7, 30.0f, 40.0f, true, -7.2f, -9.6f},
        PullCase{"behind the leader: pushed further back", 7, -100.0f, 0.0f, true, -12.0f, 0.0f},
        PullCase{"straight above the leader: up, away from it", 7, 0.0f, -50.0f, true, 0.0f,
                 -12.0f},
        PullCase{"straight below the leader: down, away from it", 7, 0.0f, 50.0f, true, 0.0f,
                 12.0f},
        PullCase{"on the leader: stays, never NaN", 7, 0.0f, 0.0f, true, 0.0f, 0.0f},
        PullCase{"no longer collidable: stays", 7, 100.0f, 0.0f, false, 0.0f, 0.0f},
        PullCase{"another item: stays", 9, 100.0f, 0.0f, true, 0.0f, 0.0f}),
    RunaTest::labelName<PullCase>);

}  // namespace
}  // namespace hero

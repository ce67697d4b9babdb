// What the cast's tests run on: the party's sounds on a loopback device, small skeletons for every
// movie a hero plays (registered through the game's own catalogue table), the two party missions,
// and a small stand-in for the stage that steps a party over a flat street and hears its heroes.
// Test thread only.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/NotificationCenter.h"
#include "game/world/cast/Hero.h"
#include "game/world/cast/HeroParty.h"
#include "game/world/entity/Entity.h"
#include "game/world/entity/IHeroListener.h"
#include "tests/support/LabelName.h"

namespace Mako {
class Sound;
}

namespace RunaTest {

// The street's top, well below the ceiling (y 100) and above the fall-out line (y 850).
inline constexpr float kGroundY = 600.0f;
// The gravity every running hero falls with.
inline constexpr float kGravity = 0.8f;

// Frames the catalogue's test movies last: the celebration's two halves, the effects.
inline constexpr int kCelebrationFrames = 8;
inline constexpr int kEffectFrames = 10;

// The sound registered under a name the game looks up ("sound_crowd_noise"); its play, loop,
// gain and pitch are what the game last asked of it.
Mako::Sound& sound(const std::string& name);

using MakoTest::labelName;

// Every test of the cast starts from here: sounds stopped, the tutorial done, no shop item, run
// speed 6 (a run's start), missions at 0, random draws repeatable, no front runner left over.
class CastTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// The stage's part for a party, as far as the heroes see it: a street under every member
// (landing as the collision rules land a falling hero on a platform), the hero events handled
// the way the stage handles them, and the run's notifications noted. A game over comes only from
// a running run. Events are noted in order: "died", "left", "joined", "gameOver" and the names
// of the notifications heard.
class TestRun : public Runa::IHeroListener, public Mako::INotificationListener {
  public:
    // withStreet false: nothing to land on (the heroes fly or fall).
    explicit TestRun(bool withStreet = true);
    virtual ~TestRun();
    TestRun(const TestRun&) = delete;
    TestRun& operator=(const TestRun&) = delete;

    // A run begins: the party starts, the player's hero hears this run and stands on the street.
    void start();
    // One frame (nothing while the tutorial holds the run): the party's update, then landings.
    void frame();
    void frames(int count);
    // A fan at (x, on the street), running and heard, as when a member reaches a waiting one.
    Runa::Hero* addFan(int character, float x);
    // The hero stands on the street at x.
    void stand(Runa::Hero* hero, float x);
    // The stage's restart: the run stops before the special ends, then the party resets.
    void restart();
    // The stage's game over.
    void gameOver();

    void onHeroLeft(Runa::Hero* hero) override;
    void onHeroDied(Runa::Hero* hero) override;
    void onHeroJoined(Runa::Hero* hero, Runa::Hero* fan) override;
    void onNotification(Mako::Notification notification) override;

    Runa::HeroParty party;
    Runa::Entity street;
    bool withStreet;
    bool running = false;
    // Between "pauseTutorial" and "resumeTutorial".
    bool paused = false;
    std::vector<std::string> events;
};

}  // namespace RunaTest

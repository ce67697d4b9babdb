// The party: the crowd's noise as members come and go, the choice of the front runner, the pool's
// ring, the specials' start and end (one at a time, the rain's runner leaving with the rain, no
// game over from a run being torn down), the screams, the per-run missions and the sounds that
// stop with the party. No GL.
#include "game/world/cast/HeroParty.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/math/MathUtils.h"
#include "game/world/entity/Leader.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "tests/world/cast/CastWorld.h"

// Named apart: the tests of this folder compile as one unit.
namespace hero_party {
namespace {

using Runa::Hero;
using Runa::HeroState;
using Runa::SpecialKind;
using RunaTest::CastTest;
using RunaTest::sound;
using RunaTest::TestRun;

// A case with a label prints as its label.
template <typename Case>
auto operator<<(std::ostream& out, const Case& c) -> decltype(c.label, out) {
    // The trailing decltype(c.label, out) keeps this overload only for types with a label member.
    // SpecialCase and ScreamCase have none, so gtest prints them its default way.
    return out << c.label;
}

// Reads the volume the sound system holds for the crowd loop, found by name. It can differ from
// the party's own crowdVolume(): after a start the cases expect 0.01 here against a level of 0,
// and 1.0 here against a level of 1.2.
float crowdChannelVolume() {
    return Mako::getSoundVolume(Mako::findSound("sound_crowd_noise"));
}

// What MissionManager::get returns is dereferenced with no check, so id must name a mission it
// knows.
int missionCount(const char* id) {
    return Runa::MissionManager::get(id)->count;
}

class HeroPartyTest : public CastTest {};

struct CrowdCase {
    const char* label;
    std::vector<const char*> steps;  // "start", "add" a fan, "remove" the last member
    // level is what the party reports as crowdVolume(), volume is what the channel is set to, and
    // playing is whether the loop still plays after the last step.
    float level;
    float volume;
    bool playing;
};

class CrowdNoise : public HeroPartyTest, public testing::WithParamInterface<CrowdCase> {};

TEST_P(CrowdNoise, FollowsThePartySize) {
    const CrowdCase& c = GetParam();
    TestRun run;
    // Each step is copied into a std::string so that == compares the text and not the addresses of
    // the literals.
    for (const std::string step : c.steps) {
        if (step == "start") {
            run.start();
        } else if (step == "add") {
            run.addFan(2, 50.0f);
        } else {
            // When only the player's hero is left, this removes the player's hero itself, as the
            // "never below 0" case does.
            run.party.remove(run.party.members().back());
        }
    }
    EXPECT_NEAR(run.party.crowdVolume(), c.level, 1e-5);
    EXPECT_NEAR(crowdChannelVolume(), c.volume, 1e-5);
    EXPECT_EQ(sound("sound_crowd_noise").isPlaying(), c.playing);
    // The crowd sound reports looping in every case, even where it has stopped playing.
    EXPECT_EQ(sound("sound_crowd_noise").isLooping(), true);
}

// The level moves in tenths: a fan adds 0.2 and a removal takes 0.1, never going under 0. Six fans
// give 1.2 while the channel is held at 1.0, and one removal from there gives 1.1 with the channel
// still at 1.0. A new start keeps the level (two fans, 0.4) and only sets the channel to 0.01. The
// next fan then gives 0.6 on both.
INSTANTIATE_TEST_SUITE_P(
    Steps, CrowdNoise,
    testing::Values(
        CrowdCase{"a run starts quietly", {"start"}, 0.0f, 0.01f, true},
        CrowdCase{"a fan raises the level two steps", {"start", "add"}, 0.2f, 0.2f, true},
        CrowdCase{"a member leaving lowers it one", {"start", "add", "remove"}, 0.1f, 0.1f, true},
        CrowdCase{"at 0 the crowd stops", {"start", "add", "remove", "remove"}, 0.0f, 0.0f, false},
        CrowdCase{"never below 0", {"start", "remove"}, 0.0f, 0.0f, false},
        CrowdCase{"stopped, a new fan only sets the volume",
                  {"start", "add", "remove", "remove", "add"},
                  0.2f,
                  0.2f,
                  false},
        CrowdCase{"the next run starts at 0.01 and its first fan from the level kept",
                  {"start", "add", "add", "start", "add"},
                  0.6f,
                  0.6f,
                  true},
        CrowdCase{"a big party: the sound stays at full volume",
                  {"start", "add", "add", "add", "add", "add", "add"},
                  1.2f,
                  1.0f,
                  true},
        CrowdCase{"and stays there as the party shrinks from it",
                  {"start", "add", "add", "add", "add", "add", "add", "remove"},
                  1.1f,
                  1.0f,
                  true}),
    RunaTest::labelName<CrowdCase>);

struct MemberSpec {
    float x;
    HeroState state;
    bool fallsOut;  // drops below the screen in this frame's step
};

struct LeaderCase {
    const char* label;
    std::vector<MemberSpec> members;  // the player's hero first, then fans in the order added
    int leads;                        // index into members
};

class LeaderChoice : public HeroPartyTest, public testing::WithParamInterface<LeaderCase> {};

TEST_P(LeaderChoice, AmongTheMembersStillRunning) {
    const LeaderCase& c = GetParam();
    TestRun run;
    run.start();
    // Index 0 is the player's hero, as MemberSpec lists it. The x set below replaces wherever
    // addFan put each fan.
    std::vector<Hero*> heroes = {run.party.playerHero()};
    for (std::size_t i = 1; i < c.members.size(); ++i) {
        heroes.push_back(run.addFan(2, 0.0f));
    }
    for (std::size_t i = 0; i < c.members.size(); ++i) {
        Runa::Entity& body = *heroes[i]->entity();
        body.box.x = c.members[i].x;
        heroes[i]->state = c.members[i].state;
        if (c.members[i].fallsOut) {
            // 849 + 20 = 869 carries this member past 850 in this frame's step, the fall-out line
            // the Hero tests use.
            body.box.y = 849.0f;
            body.velocityY = 20.0f;
        }
    }
    // One frame runs the choice. The falling member also needs this frame's step to cross the
    // line.
    run.frame();
    const Hero* expected = heroes[static_cast<std::size_t>(c.leads)];
    EXPECT_EQ(Runa::currentHero(), expected);
    EXPECT_EQ(Runa::leaderEntity(), expected->entity());
    for (const Hero* hero : heroes) {
        // Only the chosen hero carries the leader flag; every other member has it cleared.
        EXPECT_EQ(hero->leader, hero == expected);
    }
}

constexpr HeroState kRunning = HeroState::Running;
// An x must be above 0 to win the lead, and among equal x the member added later wins. When nobody
// qualifies, the player's hero that led at the start keeps the lead.
INSTANTIATE_TEST_SUITE_P(
    Members, LeaderChoice,
    testing::Values(
        LeaderCase{"the running member furthest right",
                   {{100, kRunning, false}, {300, kRunning, false}, {200, kRunning, false}},
                   1},
        LeaderCase{"a tie goes to the member added later",
                   {{300, kRunning, false}, {300, kRunning, false}},
                   1},
        LeaderCase{"a dying member never leads",
                   {{100, kRunning, false}, {300, HeroState::Dying, false}},
                   0},
        LeaderCase{"nobody right of 0: the front runner stays",
                   {{-50, kRunning, false}, {0, kRunning, false}},
                   0},
        LeaderCase{"a member falling out in its own step never leads",
                   {{100, kRunning, false}, {300, kRunning, true}},
                   0}),
    RunaTest::labelName<LeaderCase>);

TEST_F(HeroPartyTest, SaysSoOnStandardOutputWhenBuilt) {
    testing::internal::CaptureStdout();
    { const Runa::HeroParty party; }
    const std::string out = testing::internal::GetCapturedStdout();
    // Prefixing a newline lets the search match "party init " as a whole line even when it is the
    // very first output.
    EXPECT_NE(("\n" + out).find("\nparty init \n"), std::string::npos) << out;
}

TEST_F(HeroPartyTest, WindowFollowsTheFrontRunner) {
    TestRun run;
    run.start();
    run.party.playerHero()->entity()->box.x = 1234.75f;
    run.party.update();
    // The fraction of 1234.75 is dropped: 734 is 1234 - 500 and 1324 is 1234 + 90.
    EXPECT_EQ(run.party.windowLeft(), 734);
    EXPECT_EQ(run.party.windowRight(), 1324);
}

TEST_F(HeroPartyTest, TheFortyFirstFanIsTheFirstPooledHeroAgain) {
    TestRun run;
    run.start();
    Hero* first = nullptr;
    // kPoolSize fans plus the player's hero make the 41 members asserted below, so the pool holds
    // 40 heroes.
    for (int i = 0; i < Runa::HeroParty::kPoolSize; ++i) {
        Hero* fan = run.addFan(1 + i % 9, 10.0f * static_cast<float>(i));
        // Keeps the first fan handed out; later iterations leave it as it is.
        first = first != nullptr ? first : fan;
    }
    ASSERT_EQ(run.party.members().size(), 41u);
    // This is one fan more than the pool holds, so the first pooled hero is handed out again
    // instead of a new one.
    Hero* again = run.addFan(4, 900.0f);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again, run.party.pool().front());
    EXPECT_EQ(run.party.members().size(), 41u);
    EXPECT_EQ(run.party.members().back(), again);
    // The reused hero is moved to the back rather than listed twice, and it takes character 4 in
    // place of its old one.
    EXPECT_EQ(std::count(run.party.members().begin(), run.party.members().end(), again), 1);
    EXPECT_EQ(again->character, 4);
}

TEST_F(HeroPartyTest, AFanHandedOutAgainDuringASpecialMovesInIt) {
    TestRun run;
    run.start();
    run.party.startSpecial(SpecialKind::Kite);
    for (int i = 0; i < Runa::HeroParty::kPoolSize; ++i) {
        run.addFan(2, 0.0f);
    }
    // The kPoolSize fans before this call use up the pool's first round, so this fan is a reused
    // hero. It still picks up the running Kite: its mode, an acceleration of -0.2 and the gliding
    // animation.
    Hero& again = *run.party.addFan(3, 50.0f, 300.0f);
    EXPECT_EQ(again.mode, SpecialKind::Kite);
    EXPECT_FLOAT_EQ(again.entity()->accelerationY, -0.2f);
    EXPECT_EQ(again.characterMovie()->currentAnimation->name, "gliding");
}

struct SpecialCase {
    SpecialKind kind;
    const char* sound;
    // Added to the base run speed of 6 while the special runs.
    float speedGained;
};

class Specials : public HeroPartyTest, public testing::WithParamInterface<SpecialCase> {};

TEST_P(Specials, LoopTheirSoundAndMoveEveryone) {
    const SpecialCase& c = GetParam();
    TestRun run;
    run.start();
    Hero& fan = *run.addFan(2, -60.0f);
    run.party.startSpecial(c.kind);
    EXPECT_EQ(run.party.specialKind(), c.kind);
    EXPECT_TRUE(sound(c.sound).isPlaying());
    EXPECT_TRUE(sound(c.sound).isLooping());
    EXPECT_FLOAT_EQ(sound(c.sound).gain(), 1.0f);
    EXPECT_FLOAT_EQ(Runa::runSpeed, 6.0f + c.speedGained);
    EXPECT_EQ(fan.mode, c.kind);
    // A few frames run so that the special ends mid-run and not right after its start.
    run.frames(5);

    run.party.endSpecial();
    EXPECT_EQ(run.party.specialKind(), SpecialKind::None);
    EXPECT_FALSE(sound(c.sound).isPlaying());
    EXPECT_FLOAT_EQ(Runa::runSpeed, 6.0f);
    EXPECT_EQ(fan.mode, SpecialKind::None);
    // Once the special ends, the fan is back on kGravity.
    EXPECT_FLOAT_EQ(fan.entity()->accelerationY, RunaTest::kGravity);
}

// Only Bottle changes the run speed, from 6 to 16; the other four kinds leave it at 6.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Specials,
    testing::Values(SpecialCase{SpecialKind::Kite, "sound_kite", 0.0f},
                    SpecialCase{SpecialKind::Fair, "sound_special_fair", 0.0f},
                    SpecialCase{SpecialKind::Helicopter, "sound_special_helicopter", 0.0f},
                    SpecialCase{SpecialKind::Rain, "sound_special_rain", 0.0f},
                    SpecialCase{SpecialKind::Bottle, "sound_special_glider", 10.0f}));

TEST_F(HeroPartyTest, EndingNoSpecialDoesNothing) {
    TestRun run;
    run.start();
    Hero& player = *run.party.playerHero();
    // The mode is set on the hero alone, so the party has no special of its own running.
    player.setMode(SpecialKind::Kite);
    run.party.endSpecial();
    // endSpecial with no party special running leaves even a hero's own mode untouched.
    EXPECT_EQ(player.mode, SpecialKind::Kite);
}

TEST_F(HeroPartyTest, ASpecialStartedWhileOneRunsEndsTheFirst) {
    TestRun run;
    run.start();
    run.party.startSpecial(SpecialKind::Bottle);
    // Starting the same kind again ends the first one, so the 10 is added once: 16, not 26.
    run.party.startSpecial(SpecialKind::Bottle);
    EXPECT_FLOAT_EQ(Runa::runSpeed, 16.0f);
    run.party.startSpecial(SpecialKind::Kite);
    // A different kind ends the Bottle first. The speed goes back to 6 and the glider loop stops
    // before the kite loop plays.
    EXPECT_FLOAT_EQ(Runa::runSpeed, 6.0f);
    EXPECT_FALSE(sound("sound_special_glider").isPlaying());
    EXPECT_TRUE(sound("sound_kite").isPlaying());
    EXPECT_EQ(run.party.playerHero()->mode, SpecialKind::Kite);
    run.party.endSpecial();
    EXPECT_FLOAT_EQ(Runa::runSpeed, 6.0f);

    // 7 names no kind used above, and starting it leaves no special running.
    run.party.startSpecial(static_cast<SpecialKind>(7));
    EXPECT_EQ(run.party.specialKind(), SpecialKind::None);
}

TEST_F(HeroPartyTest, RainsRunnerLeadsAndLeavesWithTheRain) {
    TestRun run;
    run.start();
    run.party.startSpecial(SpecialKind::Rain);
    ASSERT_EQ(run.party.members().size(), 2u);
    // The rain adds exactly one member, after the player's hero.
    Hero& runner = *run.party.members().back();
    EXPECT_EQ(runner.character, 10);
    // The runner is character 10, is not marked counted, and already runs in Rain mode.
    EXPECT_FALSE(runner.counted);
    EXPECT_EQ(runner.mode, SpecialKind::Rain);
    // Placed ahead of the front runner, it leads from the next frame.
    run.frame();
    EXPECT_EQ(Runa::currentHero(), &runner);
    run.frames(10);
    EXPECT_EQ(Runa::currentHero(), &runner);

    run.party.endSpecial();
    EXPECT_EQ(runner.state, HeroState::Gone);
    // After the rain only the player's hero is left, and it leads again at once.
    EXPECT_EQ(run.party.members(), std::vector<Hero*>{run.party.playerHero()});
    EXPECT_EQ(Runa::currentHero(), run.party.playerHero());
}

struct RainEndCase {
    const char* label;
    bool crashed;  // the runner crashed and is falling when the rain ends
    bool fell;     // the runner has fallen out before the rain ends
    std::vector<std::string> events;
};

class RainsEnd : public HeroPartyTest, public testing::WithParamInterface<RainEndCase> {};

// The rain's end takes its own runner away, never whoever happens to lead by then.
TEST_P(RainsEnd, TakesOnlyItsRunnerAndThePlayersHeroRunsOn) {
    const RainEndCase& c = GetParam();
    TestRun run;
    run.start();
    run.party.startSpecial(SpecialKind::Rain);
    ASSERT_EQ(run.party.members().size(), 2u);
    Hero& runner = *run.party.members().back();
    // Ten frames give the runner the lead, so both cases start with the runner leading.
    run.frames(10);
    ASSERT_EQ(Runa::currentHero(), &runner);
    if (c.crashed) {
        runner.die();
        // The player's hero, running, leads again from the next frame.
        run.frame();
    }
    if (c.fell) {
        runner.fall();
    }
    ASSERT_EQ(Runa::currentHero(), run.party.playerHero());
    // Only what endSpecial itself posts is compared. The "died" from a crash and anything the fall
    // posted are cleared here.
    run.events.clear();

    run.party.endSpecial();
    EXPECT_EQ(run.events, c.events);
    EXPECT_EQ(runner.state, HeroState::Gone);
    EXPECT_EQ(run.party.members(), std::vector<Hero*>{run.party.playerHero()});
    EXPECT_EQ(run.party.playerHero()->state, HeroState::Running);
    EXPECT_EQ(Runa::currentHero(), run.party.playerHero());
}

// A runner that has already fallen out adds no event when the rain ends. One that crashed and is
// still falling adds a single "left". Neither posts a game over, because the player's hero still
// runs.
INSTANTIATE_TEST_SUITE_P(Runner, RainsEnd,
                         testing::Values(RainEndCase{"fallen out", false, true, {}},
                                         RainEndCase{"crashed and falling", true, false, {"left"}}),
                         RunaTest::labelName<RainEndCase>);

TEST_F(HeroPartyTest, RainEndingWithTheRunnerAloneEndsTheRunOnce) {
    TestRun run;
    run.start();
    run.party.startSpecial(SpecialKind::Rain);
    // The player's hero falls out, which leaves the rain's runner as the only member.
    run.party.playerHero()->fall();
    run.events.clear();
    // The run leaves the rain's chunks: the runner leaves, the party is empty, the game is over.
    // The game over ends the special again from inside its end, which does nothing.
    run.party.endSpecial();
    // "gameOver" is posted once, although the game over ends the special a second time.
    EXPECT_EQ(run.events, (std::vector<std::string>{"left", "gameOver"}));
    EXPECT_TRUE(run.party.members().empty());
}

TEST_F(HeroPartyTest, RestartingDuringTheRainIsNoGameOver) {
    TestRun run;
    run.start();
    run.party.startSpecial(SpecialKind::Rain);
    run.party.playerHero()->fall();
    run.events.clear();
    // The run stops before the special ends: the runner leaves, and no game over is posted.
    run.restart();
    // Only "left" is posted, with no "gameOver", even though the party is emptied.
    EXPECT_EQ(run.events, std::vector<std::string>{"left"});
    run.start();
    EXPECT_EQ(run.party.members(), std::vector<Hero*>{run.party.playerHero()});
    EXPECT_EQ(run.party.playerHero()->state, HeroState::Running);
}

TEST_F(HeroPartyTest, APlayersHeroThatFellStartsTheNextRunAfresh) {
    TestRun run;
    run.start();
    run.addFan(2, 100.0f);
    Hero& player = *run.party.playerHero();
    player.die();
    // The press is queued while the hero is dying and is still there once the hero is gone, as the
    // second assertion below checks.
    run.party.press();
    // Up to 100 frames are allowed for the dying hero to drop out; the assertion after the loop
    // fails if it never does.
    for (int frame = 0; frame < 100 && player.state != HeroState::Gone; ++frame) {
        run.frame();
    }
    ASSERT_EQ(player.state, HeroState::Gone);
    ASSERT_FALSE(player.jumpQueue().empty());

    // restart brings the same Hero back: its queue emptied, vertical speed 0, active and
    // collidable again, and Waiting for the next start.
    run.restart();
    EXPECT_TRUE(player.jumpQueue().empty());
    EXPECT_EQ(player.entity()->velocityY, 0.0f);
    EXPECT_TRUE(player.entity()->active);
    EXPECT_TRUE(player.entity()->collidable);
    EXPECT_EQ(player.state, HeroState::Waiting);
}

struct ScreamCase {
    int roll;
    int item;
    const char* scream;
    float pitch;
};

class Screams : public HeroPartyTest, public testing::WithParamInterface<ScreamCase> {};

TEST_P(Screams, EveryEightHundredAndFirstFrame) {
    const ScreamCase& c = GetParam();
    // The item is set before the run starts. Case 99 uses item 8, the only one here that doubles
    // the pitch.
    Runa::PlayerStats::setEquippedItem(c.item);
    TestRun run;
    run.start();
    // The roll is the integer part of random01 x 100.
    const auto draw = static_cast<std::int32_t>((c.roll + 0.5) / 100.0 * 2147483648.0);
    // The seeding function ignores its seed and every draw returns the same value, so both rounds
    // pick the same scream.
    Mako::MathUtils::setGenerator([](std::uint32_t) {}, [draw] { return draw; });
    for (int round = 0; round < 2; ++round) {
        // 800 quiet frames, then the 801st plays the scream. Stopping it at the end of the round
        // lets the second round count again from silence.
        run.frames(800);
        EXPECT_FALSE(sound(c.scream).isPlaying());
        run.frame();
        EXPECT_TRUE(sound(c.scream).isPlaying());
        EXPECT_FLOAT_EQ(sound(c.scream).pitch(), c.pitch);
        sound(c.scream).stop();
    }
}

// Rolls 0 to 29 pick the first scream, 30 to 59 the second and 60 to 99 the third. Item 8 plays
// the scream at pitch 2 instead of 1.
INSTANTIATE_TEST_SUITE_P(Rolls, Screams,
                         testing::Values(ScreamCase{0, 0, "crowd_scream_01", 1.0f},
                                         ScreamCase{29, 0, "crowd_scream_01", 1.0f},
                                         ScreamCase{30, 0, "crowd_scream_02", 1.0f},
                                         ScreamCase{59, 0, "crowd_scream_02", 1.0f},
                                         ScreamCase{60, 0, "crowd_scream_03", 1.0f},
                                         ScreamCase{99, 8, "crowd_scream_03", 2.0f}));

TEST_F(HeroPartyTest, PartyMissionsCountWithinOneRun) {
    TestRun run;
    run.start();
    run.addFan(3, 10.0f);
    run.addFan(2, 20.0f);
    EXPECT_EQ(missionCount("party_women_1"), 1);
    EXPECT_EQ(missionCount("party_men_1"), 1);
    run.restart();
    // restart clears both mission counts back to 0.
    EXPECT_EQ(missionCount("party_women_1"), 0);
    EXPECT_EQ(missionCount("party_men_1"), 0);

    run.start();
    for (int character : {3, 7, 8}) {
        run.addFan(character, 10.0f);
    }
    run.addFan(9, 20.0f);
    // stopSounds does not clear the counts as restart does: this run's four fans leave 3 and 0.
    run.party.stopSounds();
    EXPECT_EQ(missionCount("party_women_1"), 3);
    EXPECT_EQ(missionCount("party_men_1"), 0);
}

TEST_F(HeroPartyTest, EveryMemberPlacedIsCounted) {
    TestRun run;
    run.start();
    Hero& fan = *run.addFan(2, 10.0f);
    // The flag is cleared by hand so that place has to set it again.
    fan.counted = false;
    run.party.place(&fan, 30.0f, 300.0f);
    EXPECT_TRUE(fan.counted);
    // Placing a member already in the party keeps a single entry for it, at the back.
    EXPECT_EQ(run.party.members().back(), &fan);
    EXPECT_EQ(run.party.members().size(), 2u);
}

TEST_F(HeroPartyTest, TheCrowdAndTheSpecialStopWithTheParty) {
    {
        TestRun run;
        run.start();
        run.addFan(2, 10.0f);
        run.party.startSpecial(SpecialKind::Kite);
        ASSERT_TRUE(sound("sound_crowd_noise").isPlaying());
        ASSERT_TRUE(sound("sound_kite").isPlaying());
        EXPECT_NE(Runa::leaderEntity(), nullptr);
    }
    EXPECT_FALSE(sound("sound_crowd_noise").isPlaying());
    EXPECT_FALSE(sound("sound_kite").isPlaying());
    EXPECT_EQ(Runa::currentHero(), nullptr);
    EXPECT_EQ(Runa::leaderEntity(), nullptr);
}

TEST_F(HeroPartyTest, RandomFansAreOfTheFirstNineCharacters) {
    TestRun run;
    run.start();
    // Over thirty draws, every fan's character falls in 1 to 9, so the rain runner's character 10
    // never comes up.
    for (int i = 0; i < 30; ++i) {
        const Hero* fan = run.party.addRandomFan(10.0f, 300.0f);
        EXPECT_GE(fan->character, 1);
        EXPECT_LE(fan->character, 9);
    }
}

}  // namespace
}  // namespace hero_party

// The hero's look: each character's movie and sounds, the shop items' looks, the join
// celebration, the item effect on the front runner, dust and confetti, and the jump tutorial that
// holds the run, frame by frame. No GL.
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Sprite.h"
#include "game/world/cast/Hero.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/PlayerStats.h"
#include "tests/world/cast/CastWorld.h"

// Named apart: the tests of this folder compile as one unit.
namespace hero_look {
namespace {

using Runa::Hero;
using Runa::SpecialKind;
using RunaTest::CastTest;
using RunaTest::TestRun;

std::string playing(const Mako::SkeletonMovie& movie) {
    return movie.currentAnimation != nullptr && movie.playing ? movie.currentAnimation->name : "";
}

int activeParticles(const Mako::ParticleEmitter& emitter) {
    int count = 0;
    for (const auto& particle : emitter.particles()) {
        count += particle->active ? 1 : 0;
    }
    return count;
}

class HeroLookTest : public CastTest {};

struct CharacterCase {
    int index;
    int shown;  // the character that runs
    bool female;
    const char* celebration;
};

class Characters : public HeroLookTest, public testing::WithParamInterface<CharacterCase> {};

TEST_P(Characters, MovieSexAndCelebration) {
    const CharacterCase& c = GetParam();
    std::unique_ptr<Runa::Entity> entity = Hero::create(c.index);
    const Hero& hero = *Hero::of(entity.get());
    EXPECT_EQ(hero.character, c.shown);
    EXPECT_EQ(entity->character, c.shown);
    EXPECT_EQ(hero.female, c.female);
    EXPECT_EQ(hero.characterMovie()->data,
              Runa::SkeletonMovieCatalog::get("character" + std::to_string(c.shown)));
    EXPECT_EQ(playing(*hero.characterMovie()), "idle");

    std::unique_ptr<Runa::Entity> runner = Hero::create(c.index);
    Hero::of(runner.get())->join();
    EXPECT_TRUE(RunaTest::sound(c.celebration).isPlaying());
    EXPECT_FLOAT_EQ(RunaTest::sound(c.celebration).gain(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cast, Characters,
                         testing::Values(CharacterCase{1, 1, false, "man_celebrate_01"},
                                         CharacterCase{2, 2, false, "celebrate_english_man"},
                                         CharacterCase{3, 3, true, "celebrate_nederlands"},
                                         CharacterCase{4, 4, false, "celebrate_french_man"},
                                         CharacterCase{5, 5, false, "celebrate_argentine"},
                                         CharacterCase{6, 6, false, "celebrate_germany_man"},
                                         CharacterCase{7, 7, true, "celebrate_italian"},
                                         CharacterCase{8, 8, true, "celebrate_japanese"},
                                         CharacterCase{9, 9, false, "celebrate_spanish"},
                                         CharacterCase{10, 10, false, "man_celebrate_01"},
                                         // Bad indices run the leader's character.
                                         CharacterCase{0, 1, false, "man_celebrate_01"},
                                         CharacterCase{11, 1, false, "man_celebrate_01"}));

TEST_F(HeroLookTest, BlackSkinItemPicksTheSecondSkin) {
    Runa::PlayerStats::setEquippedItem(10);
    std::unique_ptr<Runa::Entity> entity = Hero::create(4);
    EXPECT_EQ(Hero::of(entity.get())->characterMovie()->data,
              Runa::SkeletonMovieCatalog::get("blackPower_character4"));
}

TEST_F(HeroLookTest, SmallItemHalvesTheHeroForGood) {
    Runa::PlayerStats::setEquippedItem(8);
    std::unique_ptr<Runa::Entity> entity = Hero::create(2);
    Hero& hero = *Hero::of(entity.get());
    hero.join();
    EXPECT_FLOAT_EQ(entity->sprite()->scaleX, 0.5f);
    EXPECT_FLOAT_EQ(hero.characterMovie()->root->y, 300.0f);
    EXPECT_FLOAT_EQ(entity->box.h, 150.0f);
    EXPECT_FLOAT_EQ(RunaTest::sound("celebrate_english_man").pitch(), 2.0f);
    EXPECT_FLOAT_EQ(hero.transformationMovie()->root->x, 50.0f);
    EXPECT_FLOAT_EQ(hero.transformationMovie()->root->y, 271.0f);

    // Set up again without the item: only the voice comes back.
    Runa::PlayerStats::setEquippedItem(0);
    hero.setCharacter(2);
    EXPECT_FLOAT_EQ(entity->sprite()->scaleX, 0.5f);
    EXPECT_FLOAT_EQ(hero.characterMovie()->root->y, 300.0f);
    EXPECT_FLOAT_EQ(entity->box.h, 150.0f);
    EXPECT_FLOAT_EQ(RunaTest::sound("celebrate_english_man").pitch(), 1.0f);
}

TEST_F(HeroLookTest, JoinCelebratesThenShowsPlus) {
    TestRun run;
    run.start();
    std::unique_ptr<Runa::Entity> waiting = Hero::create(5);
    waiting->box.x = 40.0f;
    run.party.playerHero()->entity()->sendEvent(Runa::EntityEvent::ReachFan, waiting.get());
    ASSERT_EQ(run.events, std::vector<std::string>{"joined"});
    const Hero& fan = *run.party.members().back();
    ASSERT_EQ(fan.character, 5);
    EXPECT_FALSE(fan.characterMovie()->root->visible);
    EXPECT_TRUE(fan.transformationMovie()->root->visible);
    EXPECT_FLOAT_EQ(fan.transformationMovie()->root->x, 20.0f);
    EXPECT_FLOAT_EQ(fan.transformationMovie()->root->y, 141.0f);
    EXPECT_EQ(playing(*fan.transformationMovie()), "idle");
    EXPECT_TRUE(RunaTest::sound("celebrate_argentine").isPlaying());

    // "idle" plays once at 4/3 speed; "plus" comes when it ends, not at the meeting.
    const int idleFrames = static_cast<int>(std::ceil(RunaTest::kCelebrationFrames / (4.0 / 3.0)));
    for (int frame = 1; frame < idleFrames; ++frame) {
        run.frame();
        ASSERT_FALSE(fan.effectMovie()->root->visible) << "frame " << frame;
    }
    run.frame();
    EXPECT_TRUE(fan.characterMovie()->root->visible);
    EXPECT_TRUE(fan.effectMovie()->root->visible);
    EXPECT_EQ(playing(*fan.effectMovie()), "plus");
    EXPECT_EQ(playing(*fan.transformationMovie()), "explode");
    run.frames(idleFrames);
    EXPECT_FALSE(fan.transformationMovie()->root->visible);
    run.frames(RunaTest::kEffectFrames);
    EXPECT_FALSE(fan.effectMovie()->root->visible);
}

TEST_F(HeroLookTest, WithoutTheCelebrationsPictureAJoiningFanShowsAtOnce) {
    std::unique_ptr<Runa::Entity> entity = Hero::create(7);
    Hero& fan = *Hero::of(entity.get());
    fan.transformationMovie()->setData(nullptr);
    fan.join();
    EXPECT_TRUE(fan.characterMovie()->root->visible);
    EXPECT_FALSE(fan.transformationMovie()->root->visible);
    EXPECT_EQ(playing(*fan.effectMovie()), "plus");
}

struct ItemEffectCase {
    int item;
    const char* effect;  // "" for none
};

class ItemEffect : public HeroLookTest, public testing::WithParamInterface<ItemEffectCase> {};

TEST_P(ItemEffect, ShowsAboveTheFrontRunnerOnly) {
    const ItemEffectCase& c = GetParam();
    const bool shows = *c.effect != '\0';
    Runa::PlayerStats::setEquippedItem(c.item);
    TestRun run;
    run.start();
    const Hero& player = *run.party.playerHero();
    EXPECT_EQ(player.itemEffectMovie()->root->visible, shows);
    EXPECT_EQ(playing(*player.itemEffectMovie()), c.effect);

    const Hero& fan = *run.addFan(2, 300.0f);
    EXPECT_FALSE(fan.itemEffectMovie()->root->visible);
    run.frame();
    ASSERT_EQ(Runa::currentHero(), &fan);
    EXPECT_FALSE(player.itemEffectMovie()->root->visible);
    EXPECT_EQ(fan.itemEffectMovie()->root->visible, shows);
    if (shows) {
        run.frame();
        const Runa::Entity& body = *fan.entity();
        // Placed during the update; the landing after it may move the box by a step.
        EXPECT_FLOAT_EQ(fan.itemEffectMovie()->root->x, body.box.x + body.box.w * 0.5f + 50.0f);
        EXPECT_NEAR(fan.itemEffectMovie()->root->y, body.box.y + 40.0f, 1.0f);
    }
    run.party.hideItemEffects();
    EXPECT_FALSE(fan.itemEffectMovie()->root->visible);
}

INSTANTIATE_TEST_SUITE_P(Items, ItemEffect,
                         testing::Values(ItemEffectCase{4, "invincible"},
                                         ItemEffectCase{7, "pullCharacters"},
                                         ItemEffectCase{9, "pullCoin"}, ItemEffectCase{3, ""}));

TEST_F(HeroLookTest, DustPuffsEverySixthFrameOnFoot) {
    TestRun run;
    run.start();
    const Hero& hero = *run.party.playerHero();
    const Mako::ParticleEmitter& dust = *hero.dustEmitter();
    run.frames(60);
    EXPECT_EQ(dust.nextParticle(), 10);
    // At the feet (placed during the update; the landing after it may move the box a step).
    EXPECT_NEAR(dust.emitterY, hero.entity()->box.y + hero.entity()->box.h, 1.0f);

    // In the air the count goes on but nothing is raised.
    run.party.press();
    run.frames(12);
    EXPECT_EQ(dust.nextParticle(), 10);

    run.party.playerHero()->die();
    EXPECT_EQ(activeParticles(dust), 0);
}

struct StopCase {
    const char* label;
    void (*stop)(TestRun& run, Hero& fan);
    int framesAfter;
};

std::ostream& operator<<(std::ostream& out, const StopCase& c) {
    return out << c.label;
}

class PuffsOfAStoppedFan : public HeroLookTest, public testing::WithParamInterface<StopCase> {};

// A fan's dust is never left standing in the air where the fan stopped running.
TEST_P(PuffsOfAStoppedFan, FadeOrGo) {
    const StopCase& c = GetParam();
    TestRun run;
    run.start();
    Hero& fan = *run.addFan(3, -100.0f);
    run.frames(20);
    ASSERT_GT(activeParticles(*fan.dustEmitter()), 0);
    c.stop(run, fan);
    run.frames(c.framesAfter);
    EXPECT_EQ(activeParticles(*fan.dustEmitter()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, PuffsOfAStoppedFan,
    testing::Values(StopCase{"the run restarts", [](TestRun& run, Hero&) { run.restart(); }, 0},
                    StopCase{"it falls into a gap",
                             [](TestRun& run, Hero& fan) {
                                 fan.entity()->box.y = 849.0f;
                                 fan.entity()->velocityY = 20.0f;
                                 run.frame();
                                 ASSERT_EQ(fan.state, Runa::HeroState::Gone);
                             },
                             0},
                    // A puff lives 30 frames.
                    StopCase{"it waits",
                             [](TestRun&, Hero& fan) { fan.state = Runa::HeroState::Waiting; },
                             30}),
    RunaTest::labelName<StopCase>);

TEST_F(HeroLookTest, HelicopterLeaderThrowsConfettiEveryFrame) {
    TestRun run(false);
    run.start();
    Hero& leader = *run.party.playerHero();
    Hero& fan = *run.addFan(3, -100.0f);
    run.party.startSpecial(SpecialKind::Helicopter);
    EXPECT_TRUE(leader.helicopterMovie()->root->visible);
    EXPECT_FALSE(leader.characterMovie()->root->visible);
    EXPECT_FALSE(fan.helicopterMovie()->root->visible);
    EXPECT_FALSE(fan.characterMovie()->root->visible);
    run.frames(7);
    EXPECT_EQ(leader.confettiEmitter()->nextParticle(), 7);
    EXPECT_EQ(fan.confettiEmitter()->nextParticle(), 0);
    EXPECT_EQ(leader.dustEmitter()->nextParticle(), 0);

    run.party.endSpecial();
    EXPECT_FALSE(leader.helicopterMovie()->root->visible);
    EXPECT_TRUE(fan.characterMovie()->root->visible);
}

// A leader that loses the lead during the helicopter throws no more confetti, and the pieces it
// threw fall and go as they would have, rather than hang in the air.
TEST_F(HeroLookTest, ConfettiOfALeaderThatLosesTheLeadGoes) {
    TestRun run(false);
    run.start();
    Hero& leader = *run.party.playerHero();
    Hero& fan = *run.addFan(3, -100.0f);
    run.party.startSpecial(SpecialKind::Helicopter);
    run.frames(7);
    ASSERT_GT(activeParticles(*leader.confettiEmitter()), 0);
    fan.entity()->box.x = leader.entity()->box.x + 200.0f;
    run.frame();
    ASSERT_TRUE(fan.leader);
    ASSERT_FALSE(leader.leader);
    // A piece lives 30 frames.
    run.frames(30);
    EXPECT_EQ(activeParticles(*leader.confettiEmitter()), 0);
}

// What the first hero of a new player shows as the tutorial runs: its hint (if any), and the
// run's notifications heard in the frame.
enum class Hint { None, First, Second };

Hint hintOf(const Hero& hero) {
    const Mako::Sprite* hint = hero.tutorialSprite();
    if (hint == nullptr) {
        return Hint::None;
    }
    EXPECT_EQ(hint->parent(), hero.entity()->sprite());
    return hint->y > 0.0f ? Hint::First : Hint::Second;
}

struct Moment {
    int frame;
    Hint hint;
    std::vector<std::string> heard;
};

TEST_F(HeroLookTest, TutorialTimelineFrameByFrame) {
    Runa::PlayerStats::clear();
    TestRun run;
    run.start();
    Hero& hero = *run.party.playerHero();
    ASSERT_TRUE(hero.tutorialActive);
    const std::size_t bodyChildren = hero.entity()->sprite()->children().size();

    // Frame 1 jumps; the first hint comes 20 frames later and holds the run; the press that
    // resumes it makes the double jump in frame 22; the second hint comes 10 frames later, stays
    // 150 and goes.
    const std::vector<Moment> timeline = {
        {1, Hint::None, {}},   {21, Hint::First, {"pauseTutorial"}},
        {22, Hint::First, {}}, {32, Hint::Second, {"resumeTutorial"}},
        {182, Hint::None, {}},
    };
    run.party.press();
    std::size_t next = 0;
    Hint shown = Hint::None;
    for (int frame = 1; frame <= 190; ++frame) {
        if (frame == 22) {
            // Held: frames go by without moving anything.
            const float y = hero.entity()->box.y;
            run.frames(30);
            EXPECT_EQ(hero.entity()->box.y, y);
            run.events.clear();
            run.party.press();
            EXPECT_EQ(run.events, std::vector<std::string>{"resumeTutorial"});
            EXPECT_FALSE(run.paused);
        }
        run.events.clear();
        run.frame();
        SCOPED_TRACE("frame " + std::to_string(frame));
        std::vector<std::string> heard;
        if (next < timeline.size() && timeline[next].frame == frame) {
            shown = timeline[next].hint;
            heard = timeline[next].heard;
            ++next;
        }
        EXPECT_EQ(hintOf(hero), shown);
        EXPECT_EQ(run.events, heard);
        // The hint replaced is deleted, not kept aside: one at most hangs on the body.
        EXPECT_EQ(hero.entity()->sprite()->children().size(),
                  bodyChildren + (shown == Hint::None ? 0 : 1));
        if (frame == 1) {
            EXPECT_FLOAT_EQ(hero.entity()->velocityY, -18.0f);
        } else if (frame == 22) {
            EXPECT_FLOAT_EQ(hero.entity()->velocityY, -14.4f);
        } else if (frame == 32) {
            EXPECT_FALSE(hero.tutorialActive);
            EXPECT_TRUE(Runa::PlayerStats::isTutorialDone());
            EXPECT_NE(Mako::KeyValueStore::load("player_stats").find("\"tutorial\":\t0"),
                      std::string::npos);
            EXPECT_FLOAT_EQ(hero.tutorialSprite()->scaleX, 0.7f);
            EXPECT_FLOAT_EQ(hero.tutorialSprite()->x, 280.0f);
            EXPECT_FLOAT_EQ(hero.tutorialSprite()->y, -120.0f);
        }
    }
    EXPECT_EQ(next, timeline.size());
}

TEST_F(HeroLookTest, FansOnTheTutorialMoveItOnToo) {
    Runa::PlayerStats::clear();
    TestRun run;
    run.start();
    Hero& player = *run.party.playerHero();
    Hero& fan = *run.addFan(6, 0.0f);
    EXPECT_TRUE(fan.tutorialActive);
    run.party.press();
    run.frames(21);
    // Both jumped together and both timers ran out together: the fan (stepped first) showed the
    // first hint, the player's hero the second, in the same frame.
    EXPECT_EQ(hintOf(fan), Hint::First);
    EXPECT_EQ(hintOf(player), Hint::Second);
    EXPECT_FALSE(run.paused);
    EXPECT_TRUE(Runa::PlayerStats::isTutorialDone());
}

}  // namespace
}  // namespace hero_look

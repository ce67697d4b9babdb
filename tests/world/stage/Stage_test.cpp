// A stage's life: its layers, starting and restarting runs, touches, the end of a run, fans joining
// and leaving, the specials of each city and the shop items the stage reads, and a city whose
// chunks cannot make a run.
#include "game/world/stage/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/Sprite.h"
#include "game/world/cast/Hero.h"
#include "game/world/entity/Entity.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/scenery/Scenario.h"
#include "game/world/scenery/SceneryRepeater.h"
#include "tests/world/stage/StageTest.h"

namespace stage_test {

namespace {

using Runa::Entity;
using Runa::Hero;
using Runa::SpecialKind;
using RunaTest::kStreetY;

testing::Environment* const world = MakoTest::worldEnvironment();

constexpr int kRio = 1;
constexpr int kSaoPaulo = 2;
constexpr int kBrasilia = 3;
constexpr int kManaus = 4;

Runa::LevelDef city(int id, int special = 2) {
    return MakoTest::numberedCity(id, 5, 2, 2, special, 1, 2);
}

// Notes the order in which things hear SpecialStart, by a number of each.
class Opening : public Runa::IEntityBehavior {
  public:
    Opening(std::vector<int>& heard, int id) : heard_(heard), id_(id) {}
    void onEvent(Runa::EntityEvent event, Entity*) override {
        if (event == Runa::EntityEvent::SpecialStart) {
            heard_.push_back(id_);
        }
    }

  private:
    std::vector<int>& heard_;
    int id_;
};

using StageLife = RunaTest::StageTest;

TEST_F(StageLife, TheWorldHangsAtTheBottomMiddleOfTheScreenInDrawingOrder) {
    build(city(kRio));
    const Runa::Stage& s = stage();
    ASSERT_EQ(s.root()->children().size(), 2u);
    EXPECT_EQ(s.root()->children()[0], s.skyNode());
    EXPECT_EQ(s.root()->children()[1], s.anchorNode());
    EXPECT_FLOAT_EQ(s.skyNode()->frameBox.w, 960.0f);
    EXPECT_FLOAT_EQ(s.skyNode()->frameBox.h, 540.0f);
    EXPECT_FLOAT_EQ(s.skyNode()->fillColor.r, 155.0f);
    EXPECT_FLOAT_EQ(s.skyNode()->fillColor.g, 230.0f);
    EXPECT_FLOAT_EQ(s.skyNode()->fillColor.b, 240.0f);
    EXPECT_FLOAT_EQ(s.anchorNode()->x, 480.0f);
    EXPECT_FLOAT_EQ(s.anchorNode()->y, 540.0f);
    EXPECT_EQ(s.worldNode()->parent(), s.anchorNode());
    // The backdrop behind the street, the street's layers, the backdrop's layers faster than the
    // street in front of it, the top layer, and the player's hero waiting directly under the
    // world until a run hangs it with the party.
    std::vector<Mako::Sprite*> order;
    std::vector<float> factors;
    auto backdrop = [&](bool inFront) {
        for (const auto& layer : s.scenario().layers()) {
            if ((layer->parallaxFactor > 1.0f) == inFront) {
                order.push_back(layer->root());
                factors.push_back(layer->parallaxFactor);
            }
        }
    };
    backdrop(false);
    const std::size_t behind = order.size();
    for (Mako::Sprite* layer :
         {s.backLayer(), s.platformLayer(), s.objectLayer(), s.characterLayer(), s.frontLayer()}) {
        order.push_back(layer);
        factors.push_back(1.0f);
    }
    backdrop(true);
    EXPECT_GT(order.size(), behind + 5) << "Rio's big trees pass in front of the street";
    order.push_back(s.topLayer());
    factors.push_back(1.0f);
    ASSERT_EQ(s.parallax().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(s.parallax()[i].node, order[i]) << i;
        EXPECT_FLOAT_EQ(s.parallax()[i].factorX, factors[i]) << i;
        EXPECT_FLOAT_EQ(s.parallax()[i].factorY, factors[i]) << i;
    }
    EXPECT_GT(behind, 0u);
    order.push_back(party().playerHero()->entity()->sprite());
    EXPECT_EQ(s.worldNode()->children(), order);
    EXPECT_EQ(stats.city, kRio);
    EXPECT_TRUE(s.playable());
    EXPECT_FALSE(s.running());
}

TEST_F(StageLife, APressBelowTheTopBandJumpsAndTouchesReachOnlyARunningStage) {
    build(city(kRio));
    Hero& player = *party().playerHero();
    driver->press();
    driver->frame();
    EXPECT_TRUE(player.jumpQueue().empty());

    startOnStreet();
    Mako::TouchList touches;
    touches.primary.y = 149.9f;
    stage().touchBegan(touches);
    EXPECT_TRUE(player.jumpQueue().empty());
    touches.primary.y = 150.0f;
    stage().touchBegan(touches);
    ASSERT_EQ(player.jumpQueue().size(), 1u);
    EXPECT_EQ(player.jumpQueue().front().kind, Runa::JumpInput::Press);
    stage().touchEnded(touches);
    EXPECT_EQ(player.jumpQueue().back().kind, Runa::JumpInput::Release);
    driver->frames(2);
    EXPECT_LT(player.entity()->velocityY, 0.0f);

    // Through the input list, as the game's frame hands touches on.
    driver->frames(60);
    ASSERT_TRUE(player.grounded);
    driver->press();
    driver->frame();
    EXPECT_LT(player.entity()->velocityY, 0.0f);
}

// A touch that begins while a screen covers the run (the pause screen, the special's cut-in) is
// that screen's to its end, even when the screen has gone by then (the resume button's press
// closes the pause screen before its release comes); one that began on the run is let go as ever.
TEST_F(StageLife, ATouchBegunOnAScreenOverTheRunIsThatScreensToItsEnd) {
    build(city(kRio));
    bool covered = false;
    stage().setTouchCover([&covered] { return covered; });
    startOnStreet();
    Hero& player = *party().playerHero();
    struct Case {
        const char* label;
        bool coveredAtPress;
        bool coveredAtRelease;
        std::vector<Runa::JumpInput> queued;
    };
    const Case cases[] = {
        {"on the screen", true, true, {}},
        {"the screen closed by the press", true, false, {}},
        {"on the run, let go on the screen",
         false,
         true,
         {Runa::JumpInput::Press, Runa::JumpInput::Release}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Mako::TouchList touches;
        touches.primary.y = 300.0f;
        covered = c.coveredAtPress;
        stage().touchBegan(touches);
        covered = c.coveredAtRelease;
        stage().touchEnded(touches);
        EXPECT_EQ(MakoTest::queuedTouches(player), c.queued);
        driver->frames(60);
        ASSERT_TRUE(player.grounded);
        ASSERT_TRUE(player.jumpQueue().empty());
    }
    // A screen's touch whose end never came is forgotten with its run.
    covered = true;
    stage().touchBegan({});
    covered = false;
    stage().start();
    stage().touchEnded({});
    EXPECT_EQ(player.jumpQueue().size(), 1u) << "the new run's release";
}

TEST_F(StageLife, LosingTheLastMemberEndsTheRunOnce) {
    // No street: the player's hero falls out of the world.
    build(city(kRio), MakoTest::chunkText(1000, {}));
    driver->start();
    driver->frames(200);
    EXPECT_EQ(driver->gameOvers(), 1);
    EXPECT_FALSE(stage().running());
    EXPECT_TRUE(party().members().empty());
    EXPECT_EQ(stats.partySize, 0);
    // Touches no longer reach the stage, and a stopped run cannot end again.
    driver->press();
    driver->frame();
    EXPECT_TRUE(party().playerHero()->jumpQueue().empty());
    stage().gameOver();
    EXPECT_EQ(driver->gameOvers(), 1);
    // A new run plays again.
    driver->start();
    EXPECT_TRUE(stage().running());
    EXPECT_EQ(party().members().size(), 1u);
}

TEST_F(StageLife, TheShopItemOneStartsTheRunWithSevenFansOfTheLeadersCharacter) {
    Runa::PlayerStats::setEquippedItem(1);
    build(city(kRio));
    driver->start();
    ASSERT_EQ(party().members().size(), 8u);
    EXPECT_EQ(stats.partySize, 8);
    EXPECT_EQ(stats.fansGained, 7);
    EXPECT_EQ(stats.fansByCharacter[1], 7);
    for (std::size_t i = 1; i < party().members().size(); ++i) {
        const Entity& fan = *party().members()[i]->entity();
        EXPECT_FLOAT_EQ(fan.box.x, 0.0f);
        EXPECT_FLOAT_EQ(fan.box.y, 0.0f);
        EXPECT_EQ(fan.sprite()->parent(), stage().characterLayer());
        EXPECT_EQ(party().members()[i]->effectMovie()->root->parent(), stage().topLayer());
        EXPECT_EQ(party().members()[i]->listener, &stage());
    }
}

TEST_F(StageLife, FansCountAsTheyCame) {
    build(city(kRio));
    startOnStreet();
    // Freed at a kiosk: the kiosk's entity has no character.
    Entity kiosk;
    kiosk.box = {300.0f, 400.0f, 50.0f, 50.0f};
    stage().liberateNewHero(&kiosk);
    EXPECT_EQ(stats.fansByCharacter[0], 1);
    Hero& freed = *party().members().back();
    EXPECT_FLOAT_EQ(freed.entity()->box.x, 300.0f);
    EXPECT_EQ(freed.itemEffectMovie()->root->parent(), stage().topLayer());

    // Reached in the street: a copy of the fan, of its character.
    std::unique_ptr<Entity> waiting = Hero::create(6);
    waiting->box.x = -100.0f;
    waiting->box.y = 458.0f;
    stage().onHeroJoined(party().playerHero(), Hero::of(waiting.get()));
    EXPECT_EQ(stats.fansByCharacter[6], 1);
    EXPECT_EQ(party().members().back()->character, 6);
    EXPECT_FLOAT_EQ(party().members().back()->entity()->box.x, -100.0f);
    // The member who reached it is drawn over it.
    EXPECT_EQ(stage().characterLayer()->children().back(),
              party().playerHero()->entity()->sprite());
    EXPECT_EQ(stats.partySize, 3);
    EXPECT_EQ(stats.fansGained, 2);
}

TEST_F(StageLife, TheRainsRunnerIsNeverCountedNorCountedOut) {
    build(city(kManaus));
    startOnStreet();
    stage().startSpecial(0);
    ASSERT_EQ(party().specialKind(), SpecialKind::Rain);
    EXPECT_EQ(stats.specialKind, 4);
    ASSERT_EQ(party().members().size(), 2u);
    const Hero& runner = *party().members().back();
    EXPECT_EQ(runner.character, 10);
    EXPECT_FALSE(runner.counted);
    EXPECT_TRUE(runner.leader);
    EXPECT_FLOAT_EQ(runner.entity()->box.x, party().playerHero()->entity()->box.centerX() + 100.0f);
    EXPECT_EQ(stats.partySize, 1);
    EXPECT_EQ(stats.fansGained, 0);
    // Running ahead, it leads from the next frame on; the rain's end takes it out.
    driver->frame();
    ASSERT_EQ(Runa::currentHero(), &runner);
    party().endSpecial();
    EXPECT_EQ(party().members().size(), 1u);
    EXPECT_EQ(stats.partySize, 1);
    EXPECT_EQ(driver->gameOvers(), 0);
}

// Past the fortieth fan the pool hands out heroes that may still run in the party: such a hero
// keeps its one place, and the party does not grow. The rain's runner, never counted, may take
// the hero of a counted member too.
TEST_F(StageLife, ThePartyCountIsTheMembersCountedAtEveryJoinAndLeave) {
    build(city(kManaus));
    startOnStreet();
    auto countedMembers = [this] {
        const std::vector<Hero*>& members = party().members();
        return static_cast<int>(std::count_if(members.begin(), members.end(),
                                              [](const Hero* m) { return m->counted; }));
    };
    int largest = 1;
    for (int join = 1; join <= 60; ++join) {
        SCOPED_TRACE(join);
        if (join == 45) {
            stage().startSpecial(0);
        } else if (join == 55) {
            party().endSpecial();
        }
        Entity kiosk;
        kiosk.box = {10.0f * static_cast<float>(join), 400.0f, 50.0f, 50.0f};
        stage().liberateNewHero(&kiosk);
        if (join % 3 == 0) {
            // The fan just freed falls out; the older ones run on and are handed out again.
            party().members().back()->fall();
        }
        ASSERT_EQ(stats.partySize, countedMembers());
        largest = std::max(largest, stats.partySize);
    }
    EXPECT_EQ(stats.fansGained, 60);
    EXPECT_EQ(stats.bestParty[kManaus], largest);
    EXPECT_EQ(stats.bestParty[kRio], 0);

    // Everyone leaves: the count reaches 0 as the run ends.
    while (!party().members().empty()) {
        party().members().back()->fall();
        ASSERT_EQ(stats.partySize, countedMembers());
    }
    EXPECT_EQ(stats.partySize, 0);
    EXPECT_EQ(driver->gameOvers(), 1);
}

TEST_F(StageLife, EndingTheRainWhileRestartingOrLeavingIsNoGameOver) {
    for (bool leave : {false, true}) {
        build(city(kManaus));
        MakoTest::PostedNotifications posts;
        startOnStreet();
        stage().startSpecial(0);
        driver->frames(5);
        // The player's hero has fallen; only the rain's runner is left.
        party().playerHero()->fall();
        ASSERT_EQ(party().members().size(), 1u);
        ASSERT_TRUE(stage().running());
        if (leave) {
            driver.reset();
        } else {
            driver->start();
            EXPECT_TRUE(stage().running());
            EXPECT_EQ(party().members().size(), 1u);
        }
        EXPECT_EQ(posts.count("gameOver"), 0) << leave;
    }
}

TEST_F(StageLife, WhenTheFrontRunnerLeavesTheFirstMemberLeads) {
    build(city(kRio));
    startOnStreet();
    std::unique_ptr<Entity> waiting = Hero::create(3);
    waiting->box.x = -200.0f;
    waiting->box.y = 458.0f;
    stage().onHeroJoined(party().playerHero(), Hero::of(waiting.get()));
    Hero* fan = party().members().back();
    fan->makeFollower();
    ASSERT_EQ(Runa::currentHero(), party().playerHero());
    party().playerHero()->fall();
    EXPECT_EQ(Runa::currentHero(), fan);
    EXPECT_TRUE(fan->leader);
    EXPECT_FLOAT_EQ(fan->acceleration, 0.06f);
    EXPECT_EQ(driver->gameOvers(), 0);
    EXPECT_EQ(stats.partySize, 1);
}

TEST_F(StageLife, EachCityStartsItsOwnSpecialAndTheGliderAnywhere) {
    struct Case {
        int city;
        int bottle;
        SpecialKind kind;
    };
    const Case cases[] = {
        {kRio, 0, SpecialKind::Kite},
        {kSaoPaulo, 0, SpecialKind::None},
        {kBrasilia, 0, SpecialKind::Helicopter},
        {kManaus, 0, SpecialKind::Rain},
        {kSaoPaulo, 1, SpecialKind::Bottle},
    };
    for (const Case& c : cases) {
        Runa::MissionManager::resetAll();
        build(city(c.city));
        startOnStreet();
        const float speed = Runa::runSpeed;
        const std::size_t placed = stage().sequencer().active().size();
        stage().startSpecial(c.bottle);
        EXPECT_EQ(party().specialKind(), c.kind) << c.city;
        EXPECT_EQ(stats.specialKind, static_cast<int>(c.kind)) << c.city;
        ASSERT_EQ(stage().sequencer().active().size(), placed + 1) << c.city;
        const Runa::StageChunk& special = *stage().sequencer().active().back();
        EXPECT_EQ(special.kind, 2);
        EXPECT_EQ(special.name.rfind(c.bottle == 1 ? "bottle_" : "special_", 0), 0u);
        EXPECT_EQ(Runa::MissionManager::get("special_rocket")->count, c.bottle) << c.city;
        EXPECT_FLOAT_EQ(Runa::runSpeed, speed + (c.bottle == 1 ? 10.0f : 0.0f)) << c.city;
    }
}

TEST_F(StageLife, TheFairOpensEveryPlacedChunkNewestFirst) {
    build(city(kSaoPaulo), MakoTest::streetChunk(400, kStreetY, {{.tag = 57}}));
    std::vector<int> heard;
    std::map<const Runa::StageChunk*, int> numbers;
    int next = 0;
    for (Runa::ChunkRole role :
         {Runa::ChunkRole::Easy, Runa::ChunkRole::Medium, Runa::ChunkRole::Hard,
          Runa::ChunkRole::Special, Runa::ChunkRole::Can, Runa::ChunkRole::Bottle}) {
        for (const auto& chunk : stage().sequencer().pool(role).chunks) {
            numbers[chunk.get()] = next;
            chunk->entity(1)->setBehavior(std::make_unique<Opening>(heard, next++));
        }
    }
    startOnStreet();
    stage().startSpecial(0);
    std::vector<int> want;
    const auto& placed = stage().sequencer().active();
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        want.push_back(numbers[*it]);
    }
    EXPECT_GE(want.size(), 3u);
    EXPECT_EQ(heard, want);
}

TEST_F(StageLife, TheShopItemThreeLaysTwoSpecialChunksOrOneWithoutAHole) {
    Runa::PlayerStats::setEquippedItem(3);
    for (int specials : {2, 1}) {
        build(city(kRio, specials));
        startOnStreet();
        const std::size_t placed = stage().sequencer().active().size();
        stage().startSpecial(0);
        const auto& active = stage().sequencer().active();
        ASSERT_EQ(active.size(), placed + static_cast<std::size_t>(specials)) << specials;
        for (std::size_t i = placed; i < active.size(); ++i) {
            EXPECT_EQ(active[i]->kind, 2) << specials;
        }
        for (std::size_t i = 1; i < active.size(); ++i) {
            EXPECT_FLOAT_EQ(active[i]->x, active[i - 1]->x + active[i - 1]->width) << specials;
        }
        EXPECT_EQ(stage().sequencer().skippedPlacements(), 2 - specials);
    }
}

// A stage built a few chunks a call, as a city's start builds it between frames: playable only
// after the last call, the party's pool in calls of their own, every chunk of the city loaded; one
// let go half built leaves nothing behind; a city without its texts is built (unplayable) at once.
TEST_F(StageLife, AStageBuiltAFewChunksACallIsBuiltWhole) {
    const Runa::LevelDef def = city(kRio);
    const MakoTest::TextBundle bundle(
        MakoTest::chunkFiles(def, {}, MakoTest::streetChunk(1000, kStreetY)));
    {
        Runa::Stage halfBuilt(def, &stats, 960.0f, 640.0f, Runa::Stage::Stepwise{});
        EXPECT_FALSE(halfBuilt.buildSome(2));
        EXPECT_FALSE(halfBuilt.playable());
    }

    Runa::Stage stage(def, &stats, 960.0f, 640.0f, Runa::Stage::Stepwise{});
    int calls = 1;
    for (; !stage.buildSome(2) && calls < 100; ++calls) {
        EXPECT_FALSE(stage.built());
        EXPECT_FALSE(stage.playable());
    }
    // Fourteen chunks two a call, then the party's pool a share a call.
    EXPECT_EQ(calls, 7 + Runa::HeroParty::kPoolSize / Runa::Stage::kPartyHeroesPerCall);
    ASSERT_TRUE(stage.playable());
    EXPECT_TRUE(stage.buildSome(2));
    const std::pair<Runa::ChunkRole, std::size_t> pools[] = {
        {Runa::ChunkRole::Easy, 5u}, {Runa::ChunkRole::Medium, 2u},
        {Runa::ChunkRole::Hard, 2u}, {Runa::ChunkRole::Special, 2u},
        {Runa::ChunkRole::Can, 1u},  {Runa::ChunkRole::Bottle, 2u},
    };
    for (const auto& [role, size] : pools) {
        EXPECT_EQ(stage.sequencer().pool(role).chunks.size(), size);
    }
    EXPECT_EQ(stage.party().playerHero(), Runa::currentHero());
}

TEST_F(StageLife, ACityWithoutItsTextsIsBuiltUnplayableInOneCall) {
    Runa::Stage stage(city(kRio), &stats, 960.0f, 640.0f, Runa::Stage::Stepwise{});
    EXPECT_TRUE(stage.buildSome(2));
    EXPECT_FALSE(stage.playable());
}

TEST_F(StageLife, ACityWhoseChunksCannotMakeARunStartsNoRun) {
    build(city(kRio), MakoTest::streetChunk(1000, kStreetY),
          {{"easy_1", std::nullopt}, {"easy_3", "{"}});
    EXPECT_FALSE(stage().playable());
    driver->start();
    EXPECT_FALSE(stage().running());
    driver->press();
    driver->frames(3);
    EXPECT_TRUE(stage().sequencer().active().empty());
    EXPECT_TRUE(party().playerHero()->jumpQueue().empty());
    EXPECT_EQ(driver->gameOvers(), 0);
}

}  // namespace

}  // namespace stage_test

// Level chunks read from small level files: what the file makes, where each thing is drawn, moving
// and resetting a chunk, the rain's seeds, and files that cannot make a chunk.
#include "game/world/level/StageChunk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/math/MathUtils.h"
#include "engine/scene/Sprite.h"
#include "game/world/cast/Hero.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/BehaviorBall.h"
#include "game/world/props/BehaviorCan.h"
#include "game/world/props/BehaviorCastle.h"
#include "game/world/props/BehaviorCheckpoint.h"
#include "game/world/props/BehaviorCoin.h"
#include "game/world/props/BehaviorCoinRain.h"
#include "game/world/props/BehaviorCone.h"
#include "game/world/props/BehaviorDolphin.h"
#include "game/world/props/BehaviorHydrant.h"
#include "game/world/props/BehaviorKite.h"
#include "game/world/props/BehaviorObstacle.h"
#include "game/world/props/BehaviorParrot.h"
#include "game/world/props/BehaviorSkate.h"
#include "game/world/props/BehaviorTent.h"
#include "tests/support/StageWorld.h"

namespace stage_chunk_test {

namespace {

using MakoTest::ChunkThing;
using Runa::Entity;
using Runa::StageChunk;

// Obtained during static initialisation, before any test in this file runs; the pointer itself is
// never read below.
testing::Environment* const world = MakoTest::worldEnvironment();

// The tag that makes a waiting fan. The cases below show it gets a Hero behaviour and a fixed 40 x
// 142 box, whatever width and height the file gives it.
constexpr int kFan = 1000;

// The stage's four chunk layers, and a chunk over them.
class StageChunkTest : public MakoTest::WorldTest {
  protected:
    // Builds a chunk over the fixture's four layers and keeps the load result in `loaded` rather
    // than returning it. Callers then get the chunk even when its file is refused, so they can
    // check that a refused chunk holds no entities.
    std::unique_ptr<StageChunk> load(const std::string& text) {
        auto chunk = std::make_unique<StageChunk>(&back, &platform, &object, &front);
        chunk->name = "test_chunk";
        // The chunk is returned whether or not this succeeds; tests read `loaded` to learn which.
        loaded = chunk->load(text);
        return chunk;
    }

  public:
    // Public so the table in EachThingHangsInItsLayer can take &StageChunkTest::back and the like.
    // A test body is a derived class, and it could not form such a pointer through the base name
    // if these were protected.
    Mako::Sprite back, platform, object, front;
    // Stays false until the first load, so a test that never calls load reads it as refused.
    bool loaded = false;
};

TEST_F(StageChunkTest, OnlyTheFirstLayerIsRead) {
    const std::string text =
        R"({"canvas":{"width":800,"height":540},"layers":[)"
        R"({"entities":[{"bounds":{"x":1,"y":2,"w":3,"h":4},"offset":{"x":0,"y":0},"name":"","tag":2}]},)"
        R"({"entities":[{"bounds":{"x":5,"y":6,"w":7,"h":8},"offset":{"x":0,"y":0},"name":"","tag":3},)"
        R"({"bounds":{"x":5,"y":6,"w":7,"h":8},"offset":{"x":0,"y":0},"name":"","tag":3}]}]})";
    const auto chunk = load(text);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(chunk->width, 800);
    EXPECT_EQ(chunk->height, 540);
    // The second layer's two tag-3 entities would make three here if it were read. One entity,
    // with the first layer's tag 2, shows that only layer one counts.
    ASSERT_EQ(chunk->entityCount(), 1u);
    EXPECT_EQ(chunk->entity(0)->tag, 2);
}

// Where a thing of the file ends up: its box (after the castle's and the fans' shifts), its size,
// its kind of behaviour and whether the motion step moves it.
struct MadeCase {
    const char* label;
    ChunkThing thing;
    // The expected box after load-time shifts. It is also checked against startX and startY, so
    // the shifts are part of the start that placing and reset work from.
    Mako::Rect box;
    const std::type_info* behavior;  // null: none
    // True only for the platform, seed, kiosk and tent cases; every other thing is moved by the
    // motion step.
    bool isStatic;
};

// Joins the chunk fixture with the parameter interface, so each MadeCase runs as its own test,
// named from its label by labelName.
class MadeThings : public StageChunkTest, public testing::WithParamInterface<MadeCase> {};

TEST_P(MadeThings, FromTheFile) {
    const MadeCase& c = GetParam();
    // A 500-wide chunk file holding just this one thing. Things without a w or h come out 10 x 10
    // in the cases.
    const auto chunk = load(MakoTest::chunkText(500, {c.thing}));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(chunk->entityCount(), 1u);
    const Entity& e = *chunk->entity(0);
    EXPECT_EQ(e.tag, c.thing.tag);
    // Worked numbers from the cases: seed x 100 - 40 = 60, y 300 - 40 = 260, size 10 + 2 * 40 =
    // 90. Castle y 300 + 5 = 305. Fan y 400 - 50 = 350, with its file size 7 x 9 and offsets
    // ignored.
    EXPECT_FLOAT_EQ(e.box.x, c.box.x);
    EXPECT_FLOAT_EQ(e.box.y, c.box.y);
    EXPECT_FLOAT_EQ(e.box.w, c.box.w);
    EXPECT_FLOAT_EQ(e.box.h, c.box.h);
    EXPECT_FLOAT_EQ(e.startX, c.box.x);
    EXPECT_FLOAT_EQ(e.startY, c.box.y);
    if (c.behavior == nullptr) {
        EXPECT_EQ(e.behavior(), nullptr);
    } else {
        ASSERT_NE(e.behavior(), nullptr);
        // typeid of the dereferenced polymorphic pointer gives its dynamic type, so the exact
        // class must match, not a base. The booth (11) and boat (19) tags both make
        // BehaviorObstacle.
        EXPECT_EQ(typeid(*e.behavior()), *c.behavior);
    }
    EXPECT_EQ(e.isStatic, c.isStatic);
}

// The seed grows its box by 40 on every side; the fan keeps its own 40 x 142 box 50 units up.
INSTANTIATE_TEST_SUITE_P(
    Tags, MadeThings,
    testing::Values(
        MadeCase{"decoration",
                 {.tag = 0, .x = 5, .y = 300, .name = "lamp.png"},
                 {5, 300, 10, 10},
                 nullptr,
                 false},
        MadeCase{"platform",
                 {.tag = 1, .x = 5, .y = 300, .name = "ledge.png"},
                 {5, 300, 10, 10},
                 nullptr,
                 true},
        MadeCase{"cone",
                 {.tag = 2, .x = 5, .y = 300},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorCone),
                 false},
        MadeCase{"seed",
                 {.tag = 3, .x = 100, .y = 300},
                 {60, 260, 90, 90},
                 &typeid(Runa::BehaviorCoin),
                 true},
        MadeCase{"kiosk",
                 {.tag = 4, .x = 5, .y = 300, .name = "kyosk.png"},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorCheckpoint),
                 true},
        MadeCase{"sand castle 5 lower",
                 {.tag = 5, .x = 5, .y = 300},
                 {5, 305, 10, 10},
                 &typeid(Runa::BehaviorCastle),
                 false},
        MadeCase{"ball",
                 {.tag = 6, .x = 5, .y = 300, .name = "ball.png"},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorBall),
                 false},
        MadeCase{"skateboard",
                 {.tag = 7, .x = 5, .y = 300, .name = "obstacle_skate.png"},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorSkate),
                 false},
        MadeCase{"hydrant",
                 {.tag = 8, .x = 5, .y = 300},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorHydrant),
                 false},
        MadeCase{"dove",
                 {.tag = 9, .x = 5, .y = 300},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorDove),
                 false},
        MadeCase{"can",
                 {.tag = 10, .x = 5, .y = 300},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorCan),
                 false},
        MadeCase{"booth",
                 {.tag = 11, .x = 5, .y = 300},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorObstacle),
                 false},
        MadeCase{"kite",
                 {.tag = 13, .x = 5, .y = 300},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorKite),
                 false},
        MadeCase{"tent",
                 {.tag = 14, .x = 5, .y = 300},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorTent),
                 true},
        MadeCase{"boat",
                 {.tag = 19, .x = 5, .y = 300, .name = "boat.png"},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorObstacle),
                 false},
        MadeCase{"dolphin",
                 {.tag = 21, .x = 5, .y = 300},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorDolphin),
                 false},
        MadeCase{"macaw",
                 {.tag = 22, .x = 5, .y = 300},
                 {5, 300, 10, 10},
                 &typeid(Runa::BehaviorParrot),
                 false},
        MadeCase{"unknown tag", {.tag = 57, .x = 5, .y = 300}, {5, 300, 10, 10}, nullptr, false},
        MadeCase{"waiting fan whatever its size",
                 {.tag = kFan,
                  .x = 120,
                  .y = 400,
                  .w = 7,
                  .h = 9,
                  .name = "lamp.png",
                  .type = 2,
                  .zIndex = 1,
                  .offsetX = 30,
                  .offsetY = 40},
                 {120, 350, 40, 142},
                 &typeid(Runa::Hero),
                 false}),
    MakoTest::labelName<MadeCase>);

TEST_F(StageChunkTest, WaitingFansCountTheirCharactersUpFromTheChunksDraw) {
    // The draw of each new chunk: 2 + 0.9 * 6 = 7.4, so the first fan is character 7.
    Mako::MathUtils::setGenerator([](std::uint32_t) {}, [] { return 1932735283; });
    // Five identical fans; only their order in the chunk tells them apart.
    const std::vector<ChunkThing> fans(5, ChunkThing{.tag = kFan, .x = 0, .y = 400});
    const auto first = load(MakoTest::chunkText(500, fans));
    ASSERT_TRUE(loaded);
    std::vector<int> characters;
    for (const Runa::Hero* fan : first->waitingFans()) {
        characters.push_back(fan->character);
        // Each fan starts in the Waiting state with a visible sprite.
        EXPECT_EQ(fan->state, Runa::HeroState::Waiting);
        EXPECT_TRUE(fan->entity()->sprite()->visible);
    }
    // The count wraps from 9 back to 2, so five fans starting at 7 read 7, 8, 9, 2, 3.
    EXPECT_EQ(characters, (std::vector<int>{7, 8, 9, 2, 3}));
    // Every chunk built draws the counter again.
    const auto second = load(MakoTest::chunkText(500, {fans[0]}));
    EXPECT_EQ(second->waitingFans().front()->character, 7);
}

// The layer depends on tag, type and zIndex together. Decorations stay at the back even with type
// 2. Platforms go by zIndex (0 back, 1 platform, 5 object) unless type 2 sends them to the front.
// Cones go to object, or front with type 2. Fans stay in object.
TEST_F(StageChunkTest, EachThingHangsInItsLayer) {
    struct Case {
        const char* label;
        ChunkThing thing;
        // A pointer to a member of the fixture, so one table can name any of the four layers.
        Mako::Sprite StageChunkTest::*layer;
    };
    const Case cases[] = {
        {"decoration", {.tag = 0, .name = "lamp.png"}, &StageChunkTest::back},
        {"decoration of type 2 stays at the back",
         {.tag = 0, .name = "lamp.png", .type = 2},
         &StageChunkTest::back},
        {"platform at zIndex 0", {.tag = 1, .name = "ledge.png"}, &StageChunkTest::back},
        {"platform at zIndex 1",
         {.tag = 1, .name = "ledge.png", .zIndex = 1},
         &StageChunkTest::platform},
        {"platform at zIndex 5",
         {.tag = 1, .name = "ledge.png", .zIndex = 5},
         &StageChunkTest::object},
        {"platform of type 2",
         {.tag = 1, .name = "ledge.png", .type = 2, .zIndex = 1},
         &StageChunkTest::front},
        {"cone", {.tag = 2}, &StageChunkTest::object},
        {"cone of type 2", {.tag = 2, .type = 2}, &StageChunkTest::front},
        {"waiting fan", {.tag = kFan, .type = 2}, &StageChunkTest::object},
    };
    // All cases go into one chunk, so entity(i) matches cases[i] only because entities keep the
    // file's order.
    std::vector<ChunkThing> things;
    for (const Case& c : cases) {
        things.push_back(c.thing);
    }
    const auto chunk = load(MakoTest::chunkText(500, things));
    ASSERT_TRUE(loaded);
    // Activation hangs each sprite on its layer; deactivation takes every sprite off again,
    // leaving no parent.
    chunk->activate();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(chunk->entity(i)->sprite()->parent(), &(this->*cases[i].layer)) << cases[i].label;
    }
    chunk->deactivate();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(chunk->entity(i)->sprite()->parent(), nullptr) << cases[i].label;
    }
}

TEST_F(StageChunkTest, ActivatingGivesEveryThingOneStepAtItsPlace) {
    // A skateboard rolls 5 units toward the party every step while it can be hit.
    const auto chunk = load(MakoTest::chunkText(500, {{.tag = 7, .x = 200, .y = 300}}));
    // Reset first so the skateboard starts from its file place before the chunk is moved.
    chunk->reset();
    chunk->setPosition(1000.0f, 0.0f);
    chunk->activate();
    const Entity& skate = *chunk->entity(0);
    // 1000 for the chunk + 200 start = 1200, then one roll of 5 gives 1195. The sprite already
    // shows it, so activation also syncs sprites to their boxes.
    EXPECT_FLOAT_EQ(skate.box.x, 1195.0f);
    EXPECT_FLOAT_EQ(skate.sprite()->x, 1195.0f);
}

// Each setPosition works from the start, not the current box: 1000 + 20 = 1020, then -40 + 20 =
// -20 and 7 + 300 = 307. Reset puts boxes back at the start, relative to no chunk place.
TEST_F(StageChunkTest, PositionIsTheChunksPlacePlusTheStartAndResetTakesItBack) {
    const auto chunk = load(MakoTest::chunkText(500, {{.tag = 0, .x = 20, .y = 300}}));
    chunk->setPosition(1000.0f, 0.0f);
    const Entity& e = *chunk->entity(0);
    EXPECT_FLOAT_EQ(e.box.x, 1020.0f);
    EXPECT_FLOAT_EQ(e.box.y, 300.0f);
    EXPECT_FLOAT_EQ(chunk->x, 1000.0f);
    chunk->setPosition(-40.0f, 7.0f);
    EXPECT_FLOAT_EQ(e.box.x, -20.0f);
    EXPECT_FLOAT_EQ(e.box.y, 307.0f);
    chunk->reset();
    EXPECT_FLOAT_EQ(e.box.x, 20.0f);
    EXPECT_FLOAT_EQ(e.box.y, 300.0f);
}

// Things without a behaviour of their own, made to note what they hear.
class Listening : public Runa::IEntityBehavior {
  public:
    // Holds the test's vector by reference; each event heard appends this thing's id.
    Listening(std::vector<int>& heard, int id) : heard_(heard), id_(id) {}
    void onEvent(Runa::EntityEvent event, Entity* other) override {
        // The only event sent in this test is SpecialStart with no other entity, so anything else
        // fails.
        EXPECT_EQ(event, Runa::EntityEvent::SpecialStart);
        EXPECT_EQ(other, nullptr);
        heard_.push_back(id_);
    }

  private:
    std::vector<int>& heard_;
    int id_;
};

TEST_F(StageChunkTest, EventsReachTheThingsLastFirst) {
    // Tag 57 gives things no behaviour of their own (see the unknown-tag case), so setBehavior
    // below is their only one.
    const auto chunk = load(MakoTest::chunkText(500, std::vector<ChunkThing>(3, {.tag = 57})));
    std::vector<int> heard;
    for (int i = 0; i < 3; ++i) {
        chunk->entity(i)->setBehavior(std::make_unique<Listening>(heard, i));
    }
    chunk->sendEvent(Runa::EntityEvent::SpecialStart, nullptr);
    // Ids 2, 1, 0: the chunk walks its entities from the last to the first.
    EXPECT_EQ(heard, (std::vector<int>{2, 1, 0}));
}

TEST_F(StageChunkTest, NumbersAreCutTowardZeroAndOptionalKeysDefaultToZero) {
    const auto chunk = load(
        R"({"canvas":{"width":640.9,"height":540},"layers":[{"entities":[)"
        R"({"bounds":{"x":10.9,"y":-3.7,"w":20,"h":30},"offset":{"x":1.5,"y":2},"name":"","tag":2.8}]}]})");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(chunk->width, 640);
    const Entity& e = *chunk->entity(0);
    EXPECT_FLOAT_EQ(e.box.x, 10.0f);
    EXPECT_FLOAT_EQ(e.box.y, -3.0f);
    EXPECT_FLOAT_EQ(e.offsetX, 1.0f);
    EXPECT_EQ(e.tag, 2);
    EXPECT_EQ(e.layerType, 0);
    EXPECT_EQ(e.zIndex, 0);
}

// One bad entity refuses the file even after a good one, and a refused chunk keeps no entities.
// Numbers given as text are refused, and so is a zero width. zIndex may be left out, but if it is
// present it must be a number.
TEST_F(StageChunkTest, FilesThatCannotMakeAChunkAreRefusedWhole) {
    const std::string good =
        R"({"bounds":{"x":1,"y":2,"w":3,"h":4},"offset":{"x":0,"y":0},"name":"","tag":2})";
    // Puts the good entity first and the one under test second, so each failure comes from the
    // second alone.
    auto withEntity = [&](const std::string& entity) {
        return R"({"canvas":{"width":800,"height":540},"layers":[{"entities":[)" + good + "," +
               entity + "]}]}";
    };
    struct Case {
        const char* label;
        std::string text;
    };
    const Case cases[] = {
        {"no text", ""},
        {"not JSON", "{\"canvas\":"},
        {"a list", "[]"},
        {"no canvas", R"({"layers":[{"entities":[]}]})"},
        {"no width", R"({"canvas":{"height":540},"layers":[{"entities":[]}]})"},
        {"no height", R"({"canvas":{"width":800},"layers":[{"entities":[]}]})"},
        {"width 0", R"({"canvas":{"width":0,"height":540},"layers":[{"entities":[]}]})"},
        {"width of text", R"({"canvas":{"width":"800","height":540},"layers":[{"entities":[]}]})"},
        {"no layers", R"({"canvas":{"width":800,"height":540}})"},
        {"no layer", R"({"canvas":{"width":800,"height":540},"layers":[]})"},
        {"no entities", R"({"canvas":{"width":800,"height":540},"layers":[{}]})"},
        {"entities not a list",
         R"({"canvas":{"width":800,"height":540},"layers":[{"entities":3}]})"},
        {"no bounds", withEntity(R"({"offset":{"x":0,"y":0},"name":"","tag":2})")},
        {"no h",
         withEntity(R"({"bounds":{"x":1,"y":2,"w":3},"offset":{"x":0,"y":0},"name":"","tag":2})")},
        {"no offset", withEntity(R"({"bounds":{"x":1,"y":2,"w":3,"h":4},"name":"","tag":2})")},
        {"no name",
         withEntity(R"({"bounds":{"x":1,"y":2,"w":3,"h":4},"offset":{"x":0,"y":0},"tag":2})")},
        {"name a number",
         withEntity(
             R"({"bounds":{"x":1,"y":2,"w":3,"h":4},"offset":{"x":0,"y":0},"name":5,"tag":2})")},
        {"no tag",
         withEntity(R"({"bounds":{"x":1,"y":2,"w":3,"h":4},"offset":{"x":0,"y":0},"name":""})")},
        {"x of text",
         withEntity(
             R"({"bounds":{"x":"1","y":2,"w":3,"h":4},"offset":{"x":0,"y":0},"name":"","tag":2})")},
        {"zIndex of text",
         withEntity(
             R"({"bounds":{"x":1,"y":2,"w":3,"h":4},"offset":{"x":0,"y":0},"name":"","tag":1,"zIndex":"1"})")},
        {"entity not an object", withEntity("7")},
    };
    for (const Case& c : cases) {
        const auto chunk = load(c.text);
        EXPECT_FALSE(loaded) << c.label;
        EXPECT_EQ(chunk->entityCount(), 0u) << c.label;
    }
    // Two good entities load, so the wrapper text is valid and each refusal above comes from the
    // part that was changed.
    load(withEntity(good));
    EXPECT_TRUE(loaded);
}

// A chunk under a runner at x 1000, for the rain.
class RainTest : public StageChunkTest {
  protected:
    // A 2000-wide active chunk whose only file thing, a cone, is entity 0; rain seeds are appended
    // after it. Only the runner's box is set, at x 1000.
    void SetUp() override {
        StageChunkTest::SetUp();
        chunk = load(MakoTest::chunkText(2000, {{.tag = 2, .x = 100, .y = 300}}));
        chunk->reset();
        chunk->activate();
        runner.box = {1000.0f, 400.0f, 40.0f, 142.0f};
    }

    Runa::BehaviorCoinRain& rainOf(std::size_t i) {
        // A dynamic_cast on a reference throws std::bad_cast if the behaviour is of another type,
        // instead of giving null.
        return dynamic_cast<Runa::BehaviorCoinRain&>(*chunk->entity(i)->behavior());
    }

    std::unique_ptr<StageChunk> chunk;
    Entity runner;
};

TEST_F(RainTest, ASeedFallsSomewhereInTheSixHundredUnitsAheadOfTheRunner) {
    // Two draws for the place, then the pull: 1234 % 600 = 34, 77 % 20 = 17; 0.5 + 0.5 * 0.5.
    std::vector<std::int32_t> draws = {1234, 77, 1 << 30};
    Mako::MathUtils::resetReseedCounter();
    Mako::MathUtils::setGenerator([](std::uint32_t) {},
                                  [&draws] {
                                      // Serves the listed draws in order, one per call.
                                      const std::int32_t next = draws.front();
                                      draws.erase(draws.begin());
                                      return next;
                                  });
    chunk->createCoin(&runner);
    // The seed is appended after the cone, so it is entity 1 and the only rain seed counted.
    ASSERT_EQ(chunk->entityCount(), 2u);
    ASSERT_EQ(chunk->rainSeedCount(), 1u);
    const Entity& seed = *chunk->entity(1);
    EXPECT_EQ(seed.name, "coin");
    EXPECT_EQ(seed.tag, 3);
    // Runner x 1000 + 34 = 1034; y -17 puts it above the top. The pull of 0.75 becomes its
    // downward acceleration.
    EXPECT_FLOAT_EQ(seed.box.x, 1034.0f);
    EXPECT_FLOAT_EQ(seed.box.y, -17.0f);
    EXPECT_FLOAT_EQ(seed.box.w, 50.0f);
    EXPECT_FLOAT_EQ(seed.accelerationX, 0.0f);
    EXPECT_FLOAT_EQ(seed.accelerationY, 0.75f);
    EXPECT_EQ(seed.zIndex, 1);
    // With zIndex 1 the seed hangs in the platform layer, as a zIndex-1 platform does.
    EXPECT_EQ(seed.sprite()->parent(), &platform);
    EXPECT_TRUE(seed.collidable);
}

TEST_F(RainTest, SeedsThatFellOrWereCaughtAreDroppedAndTheRestStay) {
    for (int i = 0; i < 3; ++i) {
        chunk->createCoin(&runner);
    }
    // Seeds are entities 1 to 3 after the cone.
    Entity& fallen = *chunk->entity(1);
    Entity& caught = *chunk->entity(2);
    const Entity* falling = chunk->entity(3);
    // Moved down to y 950 and stepped once, this seed counts as fallen and is dropped at the next
    // drop call.
    fallen.box.y = 950.0f;
    fallen.step();
    // Collect starts its burst, so this one is kept until the burst ends.
    caught.sendEvent(Runa::EntityEvent::Collect, &runner);
    chunk->dropFinishedRainSeeds();
    // The caught seed bursts first: it stays until its burst has ended.
    EXPECT_EQ(chunk->rainSeedCount(), 2u);
    // Twenty steps and syncs end the burst here. The loop starts at 1, so the cone is never
    // stepped.
    for (int frame = 0; frame < 20; ++frame) {
        for (std::size_t i = 1; i < chunk->entityCount(); ++i) {
            chunk->entity(i)->step();
            chunk->entity(i)->syncSprite();
        }
    }
    chunk->dropFinishedRainSeeds();
    ASSERT_EQ(chunk->rainSeedCount(), 1u);
    // Dropping shifts later entities down: the untouched seed moves from 3 to 1, and the cone
    // stays at 0.
    EXPECT_EQ(chunk->entity(1), falling);
    EXPECT_EQ(chunk->entity(0)->tag, 2);
}

TEST_F(RainTest, EverySeedGoesWhenTheChunkLeavesTheGroundOrIsPlacedAgain) {
    chunk->createCoin(&runner);
    chunk->createCoin(&runner);
    // Deactivation drops every seed and takes their sprites off the platform layer.
    chunk->deactivate();
    EXPECT_EQ(chunk->rainSeedCount(), 0u);
    EXPECT_TRUE(platform.children().empty());
    chunk->activate();
    chunk->createCoin(&runner);
    // Reset also drops the seeds, leaving only the cone.
    chunk->reset();
    EXPECT_EQ(chunk->entityCount(), 1u);
    // With no runner, createCoin adds nothing.
    chunk->createCoin(nullptr);
    EXPECT_EQ(chunk->entityCount(), 1u);
}

}  // namespace

}  // namespace stage_chunk_test

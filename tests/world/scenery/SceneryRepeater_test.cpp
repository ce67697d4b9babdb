// A backdrop layer: its copies as made, their placement slot after slot as the root moves (one a
// frame, the oldest copy to the newest slot, mirrored and scaled), and the landmark missions it
// counts for every copy it places.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/scenery/SceneryRepeater.h"
#include "tests/support/ProgressTestSupport.h"
#include "tests/support/SpriteSheetText.h"

// Named apart: the tests of this folder compile as one unit.
namespace scenery_repeater {
namespace {

namespace MissionManager = Runa::MissionManager;
using Runa::SceneryRepeater;

constexpr float kScreen169 = 960.0f;
constexpr float kScreen43 = 720.0f;

// Two pictures of different sizes, so a copy shows which one it has.
class SceneryRepeaterTest : public testing::Test {
  protected:
    MakoTest::RegisteredSheet sheet{{{"a.png", {0, 0, 40, 100}, {0, 0, 40, 100}, 40, 100},
                                     {"b.png", {40, 0, 60, 80}, {0, 0, 60, 80}, 60, 80}},
                                    128,
                                    128};
};

TEST_F(SceneryRepeaterTest, CopiesStandHiddenOnTheirBottomCentreTakingThePicturesInTurn) {
    SceneryRepeater layer({"a.png", "b.png"}, 5, 300, 450, true, kScreen169);
    const std::vector<Mako::Sprite*>& copies = layer.root()->children();
    ASSERT_EQ(copies.size(), 5u);
    const float widths[] = {40, 60, 40, 60, 40};
    const float heights[] = {100, 80, 100, 80, 100};
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copies[i]->frameBox.w, widths[i]);
        EXPECT_EQ(copies[i]->frameBox.x, -widths[i] / 2);
        EXPECT_EQ(copies[i]->frameBox.y, -heights[i]);
        EXPECT_EQ(copies[i]->y, 450.0f);
        EXPECT_FALSE(copies[i]->visible);
        EXPECT_EQ(copies[i]->scaleX, -1.0f);
        EXPECT_EQ(copies[i]->scaleY, 1.0f);
    }
    EXPECT_EQ(layer.parallaxFactor, 1.0f);
    EXPECT_EQ(layer.scale, 1.0f);
    EXPECT_EQ(layer.sectionGroup, 0);
    EXPECT_EQ(layer.placeLimit(), kScreen169 + 400);
    EXPECT_EQ(layer.placementCount(), 0);
}

// One placement case: a layer reset, then one update for each root x in turn.
struct Copy {
    bool visible;
    float x;
    float scaleX;
    float scaleY;
};
struct PlacementCase {
    const char* name;
    int copies;
    int spacing;
    float xOffset;
    bool mirror;
    float scale;
    float screenWidth;
    std::vector<float> rootXs;
    std::vector<Copy> expected;
    int nextIndex;
    int placements;
};

// clang-format off
const PlacementCase kPlacements[] = {
    // The limit is 1360 right of the origin: slots 0, 500, 1000 come one a frame; 1500 waits
    // until the root has moved left past 140, and takes the oldest copy.
    {"OneCopyAFrameTheOldestToTheNewestSlot", 3, 500, 0, false, 1, kScreen169,
     {0, 0, 0, -140, -141},
     {{true, 1500, 1, 1}, {true, 500, 1, 1}, {true, 1000, 1, 1}}, 1, 4},
    {"FirstSlotAtTheOffsetCopiesMirroredAndScaled", 2, 800, 445, true, 3, kScreen169,
     {0},
     {{true, 445, -3, 3}, {true, 1245, -3, 3}}, 0, 2},
    // Brasília's JK memorial: beyond the limit at the start, it waits until the root has moved
    // left by more than 6000 - 1360.
    {"AFirstSlotOutOfReachWaitsUntilInReach", 1, 15000, 6000, false, 1, kScreen169,
     {0, -4640, -4641},
     {{true, 6000, 1, 1}}, 0, 1},
    {"ASlotExactlyAtTheLimitWaits", 1, 15000, 6000, false, 1, kScreen169,
     {0, -4640},
     {{false, 0, 1, 1}}, 0, 0},
    // A layer that does not move with the camera never reaches its second slot.
    {"AStillLayerKeepsItsOneCopy", 1, 10000, 0, false, 1, kScreen169,
     {0, 0, 0, 0},
     {{true, 0, 1, 1}}, 0, 1},
    // 1120 right of the origin: slot 1200 waits for the root to move left past 80.
    {"ANarrowScreenReaches240LessFarAhead", 3, 600, 0, false, 1, kScreen43,
     {0, 0, -80},
     {{true, 0, 1, 1}, {true, 600, 1, 1}, {false, 0, 1, 1}}, 2, 2},
};
// clang-format on

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class Placement : public SceneryRepeaterTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, CopiesGoToTheirSlots) {
    const PlacementCase& c = GetParam();
    SceneryRepeater layer({"a.png"}, c.copies, c.spacing, 300, c.mirror, c.screenWidth);
    layer.xOffset = c.xOffset;
    layer.scale = c.scale;
    layer.reset();
    for (float rootX : c.rootXs) {
        layer.root()->x = rootX;
        layer.update();
    }
    const std::vector<Mako::Sprite*>& copies = layer.root()->children();
    ASSERT_EQ(copies.size(), c.expected.size());
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copies[i]->visible, c.expected[i].visible);
        if (c.expected[i].visible) {
            EXPECT_EQ(copies[i]->x, c.expected[i].x);
            EXPECT_EQ(copies[i]->scaleX, c.expected[i].scaleX);
            EXPECT_EQ(copies[i]->scaleY, c.expected[i].scaleY);
        }
        EXPECT_EQ(copies[i]->y, 300.0f);
    }
    EXPECT_EQ(layer.nextIndex(), c.nextIndex);
    EXPECT_EQ(layer.placementCount(), c.placements);
}

INSTANTIATE_TEST_SUITE_P(Layers, Placement, testing::ValuesIn(kPlacements),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SceneryRepeaterTest, ResetStartsAgainFromTheFirstSlotAndLeavesOldCopiesWhereTheyStand) {
    SceneryRepeater layer({"a.png"}, 2, 1000, 300, false, kScreen169);
    layer.reset();
    for (float rootX : {0.0f, -1000.0f, -2000.0f}) {
        layer.root()->x = rootX;
        layer.update();
    }
    // Slots 0, 1000, 2000 and 3000 placed: the copies stand at 2000 and 3000.
    ASSERT_EQ(layer.placementCount(), 4);
    layer.reset();
    EXPECT_EQ(layer.root()->x, 0.0f);
    EXPECT_EQ(layer.placementCount(), 1);
    EXPECT_EQ(layer.nextIndex(), 1);
    EXPECT_EQ(layer.nextX(), 1000.0f);
    const std::vector<Mako::Sprite*>& copies = layer.root()->children();
    EXPECT_EQ(copies[0]->x, 0.0f);
    EXPECT_TRUE(copies[1]->visible);
    EXPECT_EQ(copies[1]->x, 3000.0f);
}

// The landmark missions: every placement of a tagged layer's copy counts one, the placement of
// the reset included.
struct MissionCase {
    int tag;
    const char* mission;  // null: none
};
const MissionCase kMissionTags[] = {
    {0, nullptr},
    {Runa::kTagPassWall, "pass_wall"},
    {Runa::kTagPassJk, "pass_jk"},
    {Runa::kTagPassCathedral, "pass_cathedral"},
    {4, nullptr},
};

TEST_F(SceneryRepeaterTest, ATaggedLayerCountsItsMissionForEveryCopyItPlaces) {
    for (const MissionCase& c : kMissionTags) {
        SCOPED_TRACE(c.tag);
        MissionManager::parse(RunaTest::missionList(
            {{"pass_wall", 1000}, {"pass_jk", 1000}, {"pass_cathedral", 1000}}));
        SceneryRepeater layer({"a.png"}, 1, 1000, 300, false, kScreen169);
        layer.root()->tag = c.tag;
        std::string logged;
        {
            RunaTest::LogCapture log;
            layer.reset();
            layer.update();  // slot 1000 in reach
            layer.update();  // slot 2000 not
            layer.root()->x = -700;
            layer.update();  // slot 2000 in reach
            logged = log.take();
        }
        for (Runa::Mission* m : MissionManager::missions()) {
            const bool counted = c.mission != nullptr && m->id == c.mission;
            EXPECT_EQ(m->count, counted ? 3 : 0) << m->id;
            EXPECT_EQ(RunaTest::occurrences(logged, "[SceneryRepeater] " + m->id), counted ? 3 : 0)
                << m->id;
        }
        MissionManager::clear();
    }
}

TEST_F(SceneryRepeaterTest, ALayerWithoutPicturesOrCopiesPlacesNothing) {
    MissionManager::parse(RunaTest::missionList({{"pass_wall", 1000}}));
    std::string logged;
    {
        RunaTest::LogCapture log;
        SceneryRepeater noPictures({}, 3, 500, 300, false, kScreen169);
        SceneryRepeater noCopies({"a.png"}, 0, 500, 300, false, kScreen169);
        SceneryRepeater negative({"a.png"}, -2, 500, 300, false, kScreen169);
        for (SceneryRepeater* layer : {&noPictures, &noCopies, &negative}) {
            layer->root()->tag = Runa::kTagPassWall;
            layer->reset();
            layer->update();
            EXPECT_TRUE(layer->root()->children().empty());
            EXPECT_EQ(layer->placementCount(), 0);
        }
        logged = log.take();
    }
    EXPECT_EQ(MissionManager::get("pass_wall")->count, 0);
    EXPECT_EQ(RunaTest::occurrences(logged, "places nothing"), 3);
    MissionManager::clear();
}

TEST_F(SceneryRepeaterTest, ALayerTakesItsRootOutOfTheNodeItHangsUnderWhenItGoes) {
    Mako::Sprite world;
    {
        SceneryRepeater layer({"a.png"}, 2, 500, 300, false, kScreen169);
        world.addChild(layer.root());
        ASSERT_EQ(world.children().size(), 1u);
    }
    EXPECT_TRUE(world.children().empty());
}

}  // namespace
}  // namespace scenery_repeater

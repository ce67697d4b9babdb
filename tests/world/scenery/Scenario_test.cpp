// The four cities' backdrops: their layers as the stage sees them, the sections Rio de Janeiro and
// São Paulo take turns in as a run goes on, every copy in its slot at given camera positions, a
// restart, and the landmark missions counted on the way. Rows are numbered from 1, in each city's
// drawing order.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/scenery/Scenario.h"
#include "tests/support/BackdropRun.h"
#include "tests/support/ProgressTestSupport.h"
#include "tests/support/SpriteSheetText.h"

// Named apart: the tests of this folder compile as one unit.
namespace scenario {
namespace {

namespace MissionManager = Runa::MissionManager;
using Runa::Scenario;
using Runa::SceneryRepeater;
using RunaTest::BackdropRun;

constexpr float kScreenWidth = 960.0f;
constexpr int kRio = 1;
constexpr int kSaoPaulo = 2;
constexpr int kBrasilia = 3;
constexpr int kManaus = 4;

Runa::LevelDef cityDef(int id) {
    Runa::LevelDef def;
    def.id = id;
    return def;
}

// Every picture the four backdrops ask for, as the names of the layers built without any sheet
// (each copy then logs its missing picture, which is not shown).
std::vector<MakoTest::SheetFrame> everyPicture() {
    std::set<std::string> names;
    testing::internal::CaptureStdout();
    for (int city = kRio; city <= kManaus; ++city) {
        const Scenario scenario(cityDef(city), kScreenWidth);
        for (const auto& layer : scenario.layers()) {
            names.insert(layer->images().begin(), layer->images().end());
        }
    }
    testing::internal::GetCapturedStdout();
    std::vector<MakoTest::SheetFrame> frames;
    for (const std::string& name : names) {
        frames.push_back({name, {0, 0, 100, 50}, {0, 0, 100, 50}, 100, 50});
    }
    return frames;
}

class ScenarioTest : public testing::Test {
  protected:
    void SetUp() override {
        MissionManager::parse(RunaTest::missionList(
            {{"pass_wall", 100000}, {"pass_jk", 100000}, {"pass_cathedral", 100000}}));
    }
    void TearDown() override { MissionManager::clear(); }

    static int count(const char* mission) { return MissionManager::get(mission)->count; }

    MakoTest::RegisteredSheet sheet{everyPicture(), 128, 64};
};

// What the stage needs of each city: the layers in order, which of them pass in front of the
// street, the sections and their driver, and the landmark rows' missions.
struct CityCase {
    int id;
    std::size_t layers;
    int sectionCount;
    float sectionLength;
    int driverRow;  // 0: none
    std::set<int> frontRows;
    std::map<int, int> tags;  // row -> tag; every other row 0
};

const CityCase kCities[] = {
    {kRio, 12, 2, 10000, 10, {12}, {}},
    {kSaoPaulo, 13, 3, 8000, 13, {}, {{13, Runa::kTagPassWall}}},
    {kBrasilia, 26, 1, 15000, 0, {25, 26}, {{3, Runa::kTagPassCathedral}, {12, Runa::kTagPassJk}}},
    {kManaus, 19, 1, 14000, 0, {}, {}},
    {0, 0, 1, 10000, 0, {}, {}},
    {5, 0, 1, 10000, 0, {}, {}},
};

TEST_F(ScenarioTest, EachCityBuildsItsLayersSectionsAndLandmarks) {
    for (const CityCase& c : kCities) {
        SCOPED_TRACE(c.id);
        Scenario scenario(cityDef(c.id), kScreenWidth);
        ASSERT_EQ(scenario.layers().size(), c.layers);
        EXPECT_EQ(scenario.levelDef().id, c.id);
        EXPECT_EQ(scenario.sectionCount(), c.sectionCount);
        EXPECT_EQ(scenario.sectionLength(), c.sectionLength);
        EXPECT_EQ(scenario.currentSection(), 1);
        EXPECT_EQ(scenario.sectionCounter(), 1);
        if (c.driverRow == 0) {
            EXPECT_EQ(scenario.sectionDriver(), nullptr);
        } else {
            ASSERT_EQ(scenario.sectionDriver(), scenario.layers()[c.driverRow - 1].get());
            EXPECT_EQ(scenario.sectionDriver()->parallaxFactor, 0.9f);
        }
        for (std::size_t i = 0; i < scenario.layers().size(); ++i) {
            const SceneryRepeater& layer = *scenario.layers()[i];
            const int row = static_cast<int>(i) + 1;
            EXPECT_EQ(layer.parallaxFactor > 1.0f, c.frontRows.count(row) == 1) << row;
            const auto tag = c.tags.find(row);
            EXPECT_EQ(layer.root()->tag, tag == c.tags.end() ? 0 : tag->second) << row;
        }
        // Nothing to place in a city without layers, and no section to change.
        scenario.reset();
        scenario.update();
    }
}

// The rows a section shows: group 0 and the section's own.
const std::map<std::pair<int, int>, std::set<int>> kShownRows = {
    {{kRio, 1}, {1, 2, 3, 7, 8, 9, 10, 11, 12}}, {{kRio, 2}, {1, 2, 4, 5, 6, 7, 8, 10, 11, 12}},
    {{kSaoPaulo, 1}, {1, 2, 3, 4, 12, 13}},      {{kSaoPaulo, 2}, {1, 5, 6, 7, 8, 12, 13}},
    {{kSaoPaulo, 3}, {1, 9, 10, 11, 12, 13}},
};

std::set<int> shownRows(const Scenario& scenario) {
    std::set<int> rows;
    for (std::size_t i = 0; i < scenario.layers().size(); ++i) {
        if (scenario.layers()[i]->root()->visible) {
            rows.insert(static_cast<int>(i) + 1);
        }
    }
    return rows;
}

// Every copy of the layer where the slots reached so far put it: slot k (at xOffset + k *
// spacing) is reached once it lies within the layer's reach ahead of the root, and holds copy
// k mod copies; a copy whose slot has not come yet is hidden.
void expectCopiesInTheirSlots(const SceneryRepeater& layer, int row) {
    const auto& copies = layer.root()->children();
    const int n = static_cast<int>(copies.size());
    int reached = 0;
    while (layer.placeLimit() - layer.root()->x >
           layer.xOffset + static_cast<float>(reached) * static_cast<float>(layer.spacing())) {
        ++reached;
    }
    EXPECT_EQ(layer.placementCount(), reached) << "row " << row;
    for (int i = 0; i < n; ++i) {
        // The last slot that copy i took: the largest k < reached with k mod n == i.
        const int last = reached - 1 - ((reached - 1 - i) % n + n) % n;
        if (last < 0) {
            EXPECT_FALSE(copies[i]->visible) << "row " << row << " copy " << i;
            continue;
        }
        EXPECT_TRUE(copies[i]->visible) << "row " << row << " copy " << i;
        EXPECT_EQ(copies[i]->x,
                  layer.xOffset + static_cast<float>(last) * static_cast<float>(layer.spacing()))
            << "row " << row << " copy " << i;
        const float sign = layer.mirror() ? -1.0f : 1.0f;
        EXPECT_EQ(copies[i]->scaleX, sign * layer.scale) << "row " << row << " copy " << i;
        EXPECT_EQ(copies[i]->scaleY, layer.scale) << "row " << row << " copy " << i;
    }
}

// A run from its start to the camera x given: the section shown in that frame, the boundary
// counted next, the rows shown, and every copy of every layer in its slot. Rio changes section
// each time the camera has gone 10000 / 0.9 further (11111), São Paulo 8000 / 0.9 (8889).
struct SectionCase {
    int city;
    float camera;
    int section;
    int counter;
};
// clang-format off
const SectionCase kSections[] = {
    {kRio, 300, 1, 1},       {kRio, 11000, 1, 1},      {kRio, 11200, 2, 2},
    {kRio, 22100, 2, 2},     {kRio, 22300, 1, 3},
    {kSaoPaulo, 300, 1, 1},  {kSaoPaulo, 8800, 1, 1},  {kSaoPaulo, 9000, 2, 2},
    {kSaoPaulo, 17700, 2, 2}, {kSaoPaulo, 17900, 3, 3}, {kSaoPaulo, 26600, 3, 3},
    {kSaoPaulo, 26800, 1, 4},
    {kBrasilia, 300, 1, 1},  {kBrasilia, 60000, 1, 1},
    {kManaus, 300, 1, 1},    {kManaus, 60000, 1, 1},
};
// clang-format on

TEST_F(ScenarioTest, SectionsAndCopiesAsARunGoesOn) {
    for (const SectionCase& c : kSections) {
        SCOPED_TRACE(testing::Message() << "city " << c.city << " camera " << c.camera);
        Scenario scenario(cityDef(c.city), kScreenWidth);
        scenario.reset();
        BackdropRun run(scenario);
        run.runTo(c.camera);
        EXPECT_EQ(scenario.currentSection(), c.section);
        EXPECT_EQ(scenario.sectionCounter(), c.counter);
        const auto shown = kShownRows.find({c.city, c.section});
        if (shown != kShownRows.end()) {
            EXPECT_EQ(shownRows(scenario), shown->second);
        } else {
            EXPECT_EQ(shownRows(scenario).size(), scenario.layers().size());
        }
        for (std::size_t i = 0; i < scenario.layers().size(); ++i) {
            expectCopiesInTheirSlots(*scenario.layers()[i], static_cast<int>(i) + 1);
        }
    }
}

// A few layers by hand: how many copies a row has placed by a camera x, and where the last one
// went. Slots come in reach once xOffset + k * spacing < 1360 + factor * camera.
struct LandmarkCase {
    int city;
    float camera;
    int row;
    int placements;
    int lastCopy;  // the copy placed last (when any)
    float lastX;
};
const LandmarkCase kLandmarks[] = {
    // Rio's statue and Brasília's congress stand still: one copy, never moved.
    {kRio, 30000, 2, 1, 0, 0},
    {kBrasilia, 30000, 2, 1, 0, 50},
    // Rio's arches at 2000 come at 1067; the mirrored half at 2572 at 2020.
    {kRio, 1500, 7, 1, 0, 2000},
    {kRio, 1500, 8, 0, 0, 0},
    {kRio, 2100, 8, 1, 0, 2572},
    // Two pictures in turn: Rio's palms at 0, 1800, 3600, 5400 by 5200 (copies 0 to 3).
    {kRio, 5200, 9, 4, 3, 5400},
    // São Paulo's wall at 8000 comes at 7378 (a run's frame goes up to 17 past the camera asked).
    {kSaoPaulo, 7340, 13, 0, 0, 0},
    {kSaoPaulo, 7400, 13, 1, 0, 8000},
    // Brasília's cathedral at 2368 comes at 2520, the JK memorial at 6000 at 11600.
    {kBrasilia, 2600, 3, 1, 0, 2368},
    {kBrasilia, 12708, 12, 1, 0, 6000},
    {kBrasilia, 11500, 12, 0, 0, 0},
    // Manaus' trees every 3000 from 200: the sixth slot (15200) on the first of five copies.
    {kManaus, 15000, 17, 6, 0, 15200},
};

TEST_F(ScenarioTest, LandmarksComeAtTheirCameraPositions) {
    for (const LandmarkCase& c : kLandmarks) {
        SCOPED_TRACE(testing::Message()
                     << "city " << c.city << " camera " << c.camera << " row " << c.row);
        Scenario scenario(cityDef(c.city), kScreenWidth);
        scenario.reset();
        BackdropRun(scenario).runTo(c.camera);
        const SceneryRepeater& layer = *scenario.layers()[c.row - 1];
        EXPECT_EQ(layer.placementCount(), c.placements);
        if (c.placements > 0) {
            EXPECT_EQ(layer.nextIndex(), (c.lastCopy + 1) % layer.copies());
            EXPECT_EQ(layer.root()->children()[c.lastCopy]->x, c.lastX);
        }
    }
}

// One copy a frame: Brasília's lawn, ten copies 195 apart from -600, has eleven slots within
// reach at the start (up to 1350) and fills them over its first ten frames, the eleventh slot
// taking the first copy again.
TEST_F(ScenarioTest, ACloselySpacedLayerFillsTheScreenOverItsFirstFrames) {
    Scenario scenario(cityDef(kBrasilia), kScreenWidth);
    scenario.reset();
    const SceneryRepeater& lawn = *scenario.layers()[14];
    ASSERT_EQ(lawn.images(), std::vector<std::string>{"gramado.png"});
    EXPECT_EQ(lawn.placementCount(), 1);
    BackdropRun run(scenario);
    for (int frame = 1; frame <= 12; ++frame) {
        run.frame();
        EXPECT_EQ(lawn.placementCount(), std::min(frame + 1, 11)) << frame;
    }
    EXPECT_EQ(lawn.root()->children()[0]->x, -600.0f + 10 * 195.0f);
}

TEST_F(ScenarioTest, ASectionShowsFromTheFrameAfterItsChangeAndAFrameChangesAtMostOnce) {
    Scenario scenario(cityDef(kRio), kScreenWidth);
    scenario.reset();
    // The camera far past three boundaries at once: 0.9 * 40000 = 36000.
    RunaTest::moveLayers(scenario, 40000);
    const SceneryRepeater& beach = *scenario.layers()[2];  // section 1
    const SceneryRepeater& city = *scenario.layers()[3];   // section 2
    struct Frame {
        int section;
        int counter;
        bool beachShown;
        bool cityShown;
    };
    const Frame frames[] = {
        {2, 2, true, false}, {1, 3, false, true}, {2, 4, true, false}, {2, 4, false, true}};
    for (const Frame& f : frames) {
        scenario.update();
        EXPECT_EQ(scenario.currentSection(), f.section);
        EXPECT_EQ(scenario.sectionCounter(), f.counter);
        EXPECT_EQ(beach.root()->visible, f.beachShown);
        EXPECT_EQ(city.root()->visible, f.cityShown);
    }
}

TEST_F(ScenarioTest, ARestartGoesOnInTheSectionTheLastRunEndedIn) {
    Scenario scenario(cityDef(kRio), kScreenWidth);
    scenario.reset();
    BackdropRun(scenario).runTo(12000);
    ASSERT_EQ(scenario.currentSection(), 2);
    scenario.reset();
    EXPECT_EQ(scenario.sectionCounter(), 1);
    EXPECT_EQ(scenario.currentSection(), 2);
    // Each layer has placed its first copy again, unless that slot is out of reach at the start.
    for (const auto& layer : scenario.layers()) {
        EXPECT_EQ(layer->root()->x, 0.0f);
        EXPECT_EQ(layer->placementCount(), layer->xOffset < layer->placeLimit() ? 1 : 0);
    }
    BackdropRun again(scenario);
    again.frame();
    EXPECT_EQ(shownRows(scenario), kShownRows.at({kRio, 2}));
    again.runTo(11000);
    EXPECT_EQ(scenario.currentSection(), 2);
    again.runTo(11200);
    EXPECT_EQ(scenario.currentSection(), 1);
    EXPECT_EQ(shownRows(scenario), kShownRows.at({kRio, 1}));
}

// The landmark missions count once for every copy placed: São Paulo's wall at 8000, 16000 and
// 24000 by camera 30000 (in reach to 1360 + 0.9 * 30000); Brasília's cathedral at 2368 and 17368
// and the JK memorial at 6000 by camera 45000 (to 1360 + 0.4 * 45000). A restart counts its own
// run again; the reset itself counts nothing.
struct MissionCase {
    int city;
    float camera;
    int wall;
    int jk;
    int cathedral;
};
const MissionCase kMissions[] = {
    {kRio, 30000, 0, 0, 0},
    {kSaoPaulo, 30000, 3, 0, 0},
    {kBrasilia, 45000, 0, 1, 2},
    {kManaus, 30000, 0, 0, 0},
};

TEST_F(ScenarioTest, LandmarkMissionsCountOncePerCopyPassed) {
    for (const MissionCase& c : kMissions) {
        SCOPED_TRACE(c.city);
        MissionManager::resetAll();
        Scenario scenario(cityDef(c.city), kScreenWidth);
        for (int run = 1; run <= 2; ++run) {
            scenario.reset();
            EXPECT_EQ(count("pass_wall"), (run - 1) * c.wall);
            EXPECT_EQ(count("pass_jk"), (run - 1) * c.jk);
            EXPECT_EQ(count("pass_cathedral"), (run - 1) * c.cathedral);
            std::string logged;
            {
                RunaTest::LogCapture log;
                BackdropRun(scenario).runTo(c.camera);
                logged = log.take();
            }
            EXPECT_EQ(count("pass_wall"), run * c.wall);
            EXPECT_EQ(count("pass_jk"), run * c.jk);
            EXPECT_EQ(count("pass_cathedral"), run * c.cathedral);
            EXPECT_EQ(RunaTest::occurrences(logged, "[SceneryRepeater] pass_wall"), c.wall);
            EXPECT_EQ(RunaTest::occurrences(logged, "[SceneryRepeater] pass_jk"), c.jk);
            EXPECT_EQ(RunaTest::occurrences(logged, "[SceneryRepeater] pass_cathedral"),
                      c.cathedral);
        }
    }
}

}  // namespace
}  // namespace scenario

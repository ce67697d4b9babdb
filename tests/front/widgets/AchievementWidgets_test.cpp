// Mission rows and lists: the icon and opacity by the mission's state, the medal by its place in
// the list, the fade, texts drawn smaller to fit their room, and a list's layout.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Button.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/front/widgets/AchievementList.h"
#include "game/front/widgets/AchievementRow.h"
#include "game/world/progress/MissionManager.h"
#include "tests/support/SpriteSheetText.h"

namespace achievement_widgets_test {
namespace {

namespace MissionManager = Runa::MissionManager;
using Runa::AchievementList;
using Runa::AchievementRow;

// A mission list of `count` missions "m0", "m1", ..., each reached in one step.
std::string rowMissions(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += (i > 0 ? "," : "") + std::string(R"({"id":"m)") + std::to_string(i) +
                R"(","desc":"mission )" + std::to_string(i) + R"(","target":1,"count":0})";
    }
    return text + "]";
}

// The check box and the medals differ in size, as they do on the real sheet.
MakoTest::SheetFrame picture(const char* name, float x, float size) {
    return {name, {x, 0, size, size}, {0, 0, size, size}, size, size};
}

// Ten digit glyphs 10 wide, one after another from x.
std::vector<MakoTest::SheetFrame> withDigits(std::vector<MakoTest::SheetFrame> frames, float x) {
    for (int digit = 0; digit <= 9; ++digit) {
        frames.push_back(picture(("glyph" + std::to_string(digit)).c_str(),
                                 x + 10.0f * static_cast<float>(digit), 10.0f));
    }
    return frames;
}

// The small font over the digit glyphs (each advancing 9: 10 wide, 1 apart), for as long as this
// lives; after it the font has no glyphs again, as the sheet goes with the test.
struct DigitFont {
    DigitFont() { Mako::Font::create("small", Mako::framesMatching("glyph")); }
    ~DigitFont() { Mako::Font::create("small", {}); }
    DigitFont(const DigitFont&) = delete;
    DigitFont& operator=(const DigitFont&) = delete;
};

class MissionRows : public testing::Test {
  protected:
    void SetUp() override { MissionManager::parse(rowMissions(45)); }
    void TearDown() override { MissionManager::clear(); }

    MakoTest::RegisteredSheet sheet{
        withDigits({picture("iconCheckOff", 0, 30), picture("iconMedalBrass", 30, 50),
                    picture("iconMedalSilver", 80, 52), picture("iconMedalGold", 132, 54)},
                   186),
        320, 64};
};

TEST_F(MissionRows, AnOpenMissionShowsTheCheckBoxAndADimmerText) {
    AchievementRow row("m3", 0.5f);
    EXPECT_FALSE(row.achieved());
    EXPECT_FLOAT_EQ(row.icon()->frameBox.w, 30.0f);
    EXPECT_FLOAT_EQ(row.icon()->frameBox.x, -15.0f);
    EXPECT_EQ(row.label().text(), "mission 3");
    EXPECT_FLOAT_EQ(row.label().root()->x, 20.0f);
    EXPECT_FLOAT_EQ(row.label().root()->scaleX, 0.5f);
    EXPECT_FLOAT_EQ(row.label().root()->color.getAlpha(), 0.75f);
    EXPECT_FLOAT_EQ(row.icon()->color.getAlpha(), 1.0f);
    EXPECT_EQ(row.button().node, row.icon());
    EXPECT_EQ(row.button().userData, &row);
    EXPECT_EQ(row.button().listener, nullptr);
}

TEST_F(MissionRows, AnAchievedMissionShowsItsMedalOnceRefreshed) {
    AchievementRow row("m3", 1.0f);
    MissionManager::achieve("m3");
    EXPECT_FLOAT_EQ(row.icon()->frameBox.w, 30.0f) << "nothing changes before the refresh";
    row.refresh();
    EXPECT_TRUE(row.achieved());
    // The brass medal, centred again on its own size.
    EXPECT_FLOAT_EQ(row.icon()->frameBox.w, 50.0f);
    EXPECT_FLOAT_EQ(row.icon()->frameBox.x, -25.0f);
    EXPECT_FLOAT_EQ(row.label().root()->color.getAlpha(), 1.0f);
}

TEST_F(MissionRows, TheMedalFollowsTheMissionsPlaceInTheList) {
    const std::pair<const char*, const char*> cases[] = {
        {"m0", "iconMedalBrass"},   {"m19", "iconMedalBrass"}, {"m20", "iconMedalSilver"},
        {"m39", "iconMedalSilver"}, {"m40", "iconMedalGold"},  {"m44", "iconMedalGold"}};
    for (const auto& [id, medal] : cases) {
        EXPECT_EQ(AchievementRow(id, 1.0f).medalName(), medal) << id;
    }
}

// A fading row shrinks and never turns: turned, its far end would swing out of its list's panel.
TEST_F(MissionRows, FadingShrinksAndFinallyHidesTheRow) {
    struct Case {
        float fade;
        bool achieved;
        float label, icon, scale;
        bool visible;
    };
    const Case cases[] = {
        {0.0f, false, 0.75f, 1.0f, 1.0f, true}, {0.5f, false, 0.375f, 0.5f, 0.9f, true},
        {0.5f, true, 0.5f, 0.5f, 0.9f, true},   {0.99f, false, 0.0075f, 0.01f, 0.802f, true},
        {1.0f, true, 0.0f, 0.0f, 0.8f, false},
    };
    for (const Case& c : cases) {
        MissionManager::resetAll();
        if (c.achieved) {
            MissionManager::achieve("m1");
        }
        AchievementRow row("m1", 1.0f);
        row.setFade(c.fade);
        EXPECT_NEAR(row.label().root()->color.getAlpha(), c.label, 1e-5) << c.fade;
        EXPECT_NEAR(row.icon()->color.getAlpha(), c.icon, 1e-5) << c.fade;
        EXPECT_NEAR(row.container()->scaleX, c.scale, 1e-5) << c.fade;
        EXPECT_NEAR(row.container()->scaleY, c.scale, 1e-5) << c.fade;
        EXPECT_EQ(row.container()->rotation, 0.0f) << c.fade;
        EXPECT_EQ(row.container()->visible, c.visible) << c.fade;
        // A refresh keeps the fade.
        row.refresh();
        EXPECT_NEAR(row.icon()->color.getAlpha(), c.icon, 1e-5) << c.fade;
    }
}

// The owner tells the row how far its text's glyphs may reach: a text too long is drawn smaller to
// end there, one that fits keeps the row's scale (fitted afresh from it each time), and the fade
// shrinks the whole row on top of the fitted text.
TEST_F(MissionRows, ATextTooLongForItsRoomIsDrawnSmaller) {
    const DigitFont font;
    MissionManager::parse(R"([{"id":"long","desc":"0123456789","target":1}])");
    AchievementRow row("long", 0.5f);
    // Advancing 90, the last glyph's picture ending at 91: 45.5 across at the row's scale.
    ASSERT_FLOAT_EQ(row.label().totalWidth(), 90.0f);
    const std::pair<float, float> cases[] = {
        {100.0f, 0.5f}, {45.5f, 0.5f}, {30.0f, 30.0f / 91.0f}, {0.0f, 0.0f}, {60.0f, 0.5f}};
    for (const auto& [room, scale] : cases) {
        row.setTextRoom(room);
        EXPECT_NEAR(row.label().root()->scaleX, scale, 1e-6) << room;
        EXPECT_EQ(row.label().root()->scaleY, row.label().root()->scaleX) << room;
    }
    row.setTextRoom(30.0f);
    row.setFade(0.5f);
    row.refresh();
    EXPECT_FLOAT_EQ(row.container()->scaleX, 0.9f);
    EXPECT_NEAR(row.label().root()->scaleX, 30.0f / 91.0f, 1e-6);
}

TEST_F(MissionRows, AnUnknownMissionGivesAnEmptyRow) {
    AchievementRow row("no such mission", 1.0f);
    EXPECT_EQ(row.label().text(), "");
    EXPECT_FALSE(row.achieved());
    EXPECT_EQ(row.medalName(), "iconMedalBrass");
}

TEST_F(MissionRows, AListStacksItsRowsAndRefillsFromScratch) {
    AchievementList list(0.6f);
    list.spacing = 96.0f;
    list.top = 50.0f;
    const std::vector<Runa::Mission*>& all = MissionManager::missions();
    list.fill({all[4], all[5], all[6]});
    ASSERT_EQ(list.rows().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const AchievementRow& row = *list.rows()[i];
        EXPECT_EQ(row.id(), "m" + std::to_string(4 + i));
        EXPECT_EQ(row.container()->parent(), list.container());
        EXPECT_FLOAT_EQ(row.container()->x, -300.0f);
        EXPECT_FLOAT_EQ(row.container()->y, 50.0f + 96.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(row.label().root()->scaleX, 0.6f);
    }
    list.fill({all[0]});
    ASSERT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(list.container()->children().size(), 1u);
    EXPECT_FLOAT_EQ(list.rows()[0]->container()->y, 50.0f);

    MissionManager::achieve("m0");
    list.refreshAll();
    EXPECT_TRUE(list.rows()[0]->achieved());
    list.clear();
    EXPECT_TRUE(list.container()->children().empty());
}

// The owner sets where the texts must end, in the list's units; the rows it has and those of
// later fills are fitted to it.
TEST_F(MissionRows, AListFitsItsRowsTextsBeforeTheEndItsOwnerSets) {
    const DigitFont font;
    MissionManager::parse(R"([{"id":"long","desc":"0123456789","target":1},)"
                          R"({"id":"short","desc":"01","target":1}])");
    const std::vector<Runa::Mission*>& all = MissionManager::missions();
    AchievementList list(0.5f);
    list.fill(all);
    // The texts start 20 right of the rows' x -300 (beside the check box 30 wide): 30 of room,
    // where "0123456789" needs 45.5 at the list's scale and "01" 9.5.
    list.setTextEnd(-250.0f);
    EXPECT_NEAR(list.rows()[0]->label().root()->scaleX, 30.0f / 91.0f, 1e-6);
    EXPECT_FLOAT_EQ(list.rows()[1]->label().root()->scaleX, 0.5f);
    list.fill({all[1], all[0]});
    EXPECT_FLOAT_EQ(list.rows()[0]->label().root()->scaleX, 0.5f);
    EXPECT_NEAR(list.rows()[1]->label().root()->scaleX, 30.0f / 91.0f, 1e-6);
}

}  // namespace
}  // namespace achievement_widgets_test

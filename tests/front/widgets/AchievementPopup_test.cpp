// The achievement banner: one mission at a time in the order they came, 110 frames each, sliding
// up from below the screen and back, drawn above whatever opened since, its text kept on it.
#include "game/front/widgets/AchievementPopup.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "game/front/widgets/AchievementRow.h"
#include "game/world/progress/MissionManager.h"
#include "tests/support/SpriteSheetText.h"

namespace achievement_popup_test {
namespace {

namespace MissionManager = Runa::MissionManager;
using Runa::AchievementPopup;

class Banner : public testing::Test {
  protected:
    void SetUp() override {
        MissionManager::parse(
            R"([{"id":"a","desc":"first","target":1},{"id":"b","desc":"second","target":1},)"
            R"({"id":"c","desc":"third","target":1}])");
        owner.addChild(popup.container());
    }
    void TearDown() override {
        MissionManager::clear();
        // The glyphs go with the sheet: no later test may draw with them.
        Mako::Font::create("small", {});
    }

    // The id shown after each update, "" while idle; `frames` updates.
    std::vector<std::string> run(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            popup.update();
            shown.push_back(popup.currentRow() != nullptr ? popup.currentRow()->id() : "");
        }
        return shown;
    }

    // The banner 600 wide, the check box 64 wide, and ten digit glyphs 10 wide for the small
    // font; made before the pop-up, which adds its banner at construction.
    static std::vector<MakoTest::SheetFrame> pictures() {
        std::vector<MakoTest::SheetFrame> frames = {
            {"achievement_base.png", {0, 0, 600, 86}, {0, 0, 600, 86}, 600, 86},
            {"iconCheckOff", {0, 90, 64, 64}, {0, 0, 64, 64}, 64, 64}};
        for (int digit = 0; digit <= 9; ++digit) {
            const auto x = 70.0f + 10.0f * static_cast<float>(digit);
            frames.push_back(
                {"glyph" + std::to_string(digit), {x, 90, 10, 10}, {0, 0, 10, 10}, 10, 10});
        }
        return frames;
    }

    MakoTest::RegisteredSheet sheet{pictures(), 640, 160};
    Mako::Sprite owner;
    AchievementPopup popup;
};

TEST_F(Banner, ShowsMissionsOneAfterAnotherInTheOrderTheyCame) {
    EXPECT_FALSE(popup.container()->visible);
    popup.push("b");
    popup.push("a");
    popup.push("b");
    EXPECT_TRUE(popup.container()->visible);
    EXPECT_EQ(popup.queue().size(), 2u);
    const std::vector<std::string> shown = run(3 * 110 + 5);
    for (int i = 0; i < 3 * 110 + 5; ++i) {
        const char* expected = i < 109 ? "b" : i < 219 ? "a" : i < 329 ? "b" : "";
        ASSERT_EQ(shown[static_cast<std::size_t>(i)], expected) << "update " << i + 1;
    }
    EXPECT_FALSE(popup.busy());
    // Once shown, the banner stays visible below the screen's edge.
    EXPECT_TRUE(popup.container()->visible);
}

TEST_F(Banner, SlidesUpFromBelowTheScreenAndHeadsBackForItsLastTwentyFrames) {
    EXPECT_FLOAT_EQ(popup.container()->x, 180.0f);
    EXPECT_FLOAT_EQ(popup.container()->y, 660.0f);
    popup.push("a");
    EXPECT_FLOAT_EQ(popup.targetY(), 420.0f);
    run(1);
    EXPECT_FLOAT_EQ(popup.container()->y, 660.0f - 240.0f * 0.2f);
    run(89);
    EXPECT_NEAR(popup.container()->y, 420.0f, 0.01f);
    EXPECT_FLOAT_EQ(popup.targetY(), 660.0f);
    EXPECT_EQ(popup.framesLeft(), 20);
    run(20);
    EXPECT_EQ(popup.currentRow(), nullptr);
    EXPECT_NEAR(popup.container()->y, 660.0f - 240.0f * std::pow(0.8f, 20.0f), 0.01f);
}

TEST_F(Banner, EachShowingMovesAboveScreensOpenedMeanwhile) {
    auto* screen = new Mako::Sprite;
    owner.addChild(screen);
    popup.push("a");
    EXPECT_EQ(owner.children().back(), popup.container());
    // The row hangs above the banner picture, at its own place in it.
    const Runa::AchievementRow& row = *popup.currentRow();
    EXPECT_EQ(row.container()->parent(), popup.container());
    EXPECT_FLOAT_EQ(row.container()->x, 50.0f);
    EXPECT_FLOAT_EQ(row.label().root()->scaleX, 0.4f);
}

// The banner's text ends before the sparkles at its right end, 60 inside it: a mission too long
// is drawn smaller to end there, a shorter one at the banner's text scale.
TEST_F(Banner, AMissionTooLongForTheBannerIsDrawnSmaller) {
    Mako::Font::create("small", Mako::framesMatching("glyph"));
    // 160 glyphs advancing 9, the last one's picture ending at 1441: 576.4 across at the banner's
    // text scale, where 453 are left from the text's start (37 right of the row at x 50) to 60
    // inside the banner's right end.
    std::string digits;
    for (int i = 0; i < 16; ++i) {
        digits += "0123456789";
    }
    MissionManager::parse(R"([{"id":"long","desc":")" + digits +
                          R"(","target":1},{"id":"short","desc":"0123456789","target":1}])");
    // Where the last glyph's picture ends, in the banner's units.
    const auto textEnd = [](const Runa::AchievementRow& row) {
        const Mako::Sprite* label = row.label().root();
        const Mako::Sprite* last = row.label().glyphNodes().back();
        return row.container()->x + label->x +
               (last->frameBox.x + last->frameBox.w) * label->scaleX;
    };
    popup.push("long");
    EXPECT_FLOAT_EQ(textEnd(*popup.currentRow()), 540.0f);
    run(110);
    popup.push("short");
    EXPECT_FLOAT_EQ(popup.currentRow()->label().root()->scaleX, 0.4f);
    run(110);
}

}  // namespace
}  // namespace achievement_popup_test

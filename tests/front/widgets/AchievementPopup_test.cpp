// The achievement banner: one mission at a time in the order they came, 110 frames each, sliding
// up from below the screen and back, and drawn above whatever opened since.
#include "game/front/widgets/AchievementPopup.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "game/front/widgets/AchievementRow.h"
#include "game/world/progress/MissionManager.h"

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
    void TearDown() override { MissionManager::clear(); }

    // The id shown after each update, "" while idle; `frames` updates.
    std::vector<std::string> run(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            popup.update();
            shown.push_back(popup.currentRow() != nullptr ? popup.currentRow()->id() : "");
        }
        return shown;
    }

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

}  // namespace
}  // namespace achievement_popup_test

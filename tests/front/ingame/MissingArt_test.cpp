// The run's screens without their movies or pictures (a bundle drawn without them): each still
// goes through its whole life, drawing nothing it lacks.
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "game/front/ingame/GameHUD.h"
#include "game/front/ingame/ScreenGameOver.h"
#include "game/front/ingame/ScreenSpecial.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/stage/RunStats.h"
#include "tests/support/RunScreenKit.h"

namespace missing_art_test {
namespace {

// Drives the HUD, the special's cut-in and the game-over board through a whole run. All three hang
// on one stage, on a kit given an empty movie list. The run shows the HUD, plays a cut-in for city
// 2, pauses and resumes, hides, then shows the game-over board for 40 frames, updating all three
// screens before each single render. The test then checks that the buttons they would take from
// their movies stay null and that no pause screen is open, and it clears the run state.
TEST(RunScreensWithoutArt, RunTheirWholeLife) {
    MakoTest::ScreenKit kit({});
    ASSERT_TRUE(kit.ok());
    RunaInGameTest::buildRunFonts();
    Runa::PlayerStats::setEquippedItem(2);
    Mako::Sprite stage;
    Runa::GameHUD hud;
    Runa::ScreenSpecial cutIn;
    Runa::ScreenGameOver gameOver;
    for (Mako::Sprite* root : {hud.root(), cutIn.root(), gameOver.root()}) {
        stage.addChild(root);
    }
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            hud.update();
            cutIn.update();
            gameOver.update();
            kit.render(stage);
        }
    };
    Runa::RunStats stats;
    hud.show();
    hud.updateCounters(stats);
    cutIn.show(2, false);
    frames(5);
    cutIn.hide();
    hud.pause();
    frames(5);
    hud.resume();
    hud.pause();
    frames(5);
    hud.hide();
    gameOver.show(stats, 0);
    frames(40);
    gameOver.hide();
    EXPECT_EQ(hud.pauseButton(), nullptr);
    EXPECT_EQ(gameOver.exitButton(), nullptr);
    EXPECT_FALSE(hud.pauseScreenOpen());
    RunaInGameTest::clearRunState();
}

}  // namespace
}  // namespace missing_art_test

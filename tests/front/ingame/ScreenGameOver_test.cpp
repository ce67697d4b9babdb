// The game-over screen on test movies as long and as fast as the game's: the numbers it shows,
// the exact frames its steps start on, the shake when the score lands, and its buttons.
#include "game/front/ingame/ScreenGameOver.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/input/Input.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/stage/RunStats.h"
#include "services/analytics/Analytics.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RunScreenKit.h"

namespace screen_game_over_test {
namespace {

using Runa::ScreenGameOver;

// The game's steps: their lengths in frames, played at 4/3 speed.
const std::pair<const char*, int> kSteps[] = {
    {"step0", 34}, {"step1", 14}, {"step2", 12}, {"stomp", 18}};

class GameOver : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kit->ok());
        Analytics::setClients(&analytics, &analytics);
        screen = std::make_unique<ScreenGameOver>();
        stage.addChild(screen->root());
    }
    void TearDown() override {
        screen.reset();
        Analytics::setClients(nullptr, nullptr);
        RunaInGameTest::clearRunState();
    }

    static std::unique_ptr<MakoTest::ScreenKit> makeKit() {
        std::vector<MakoTest::TestMovie> movies = RunaInGameTest::runMovies();
        for (MakoTest::TestMovie& movie : movies) {
            if (movie.name == "gameover") {
                movie.animations.clear();
                for (const auto& [name, frames] : kSteps) {
                    movie.animations.push_back({name, frames, false});
                }
            }
        }
        auto kit = RunaInGameTest::makeRunKit(movies);
        Mako::SkeletonData* data = Runa::SkeletonMovieCatalog::get("gameover");
        for (const auto& [name, frames] : kSteps) {
            data->setAnimationParams(name, 4.0f / 3.0f, Mako::kPlayOnce);
        }
        return kit;
    }

    void showRun(int seeds, int fans, int score) {
        Runa::RunStats stats;
        stats.seeds = seeds;
        stats.fansGained = fans;
        screen->show(stats, score);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            screen->update();
            kit->render(stage);
        }
    }
    const std::string& playing() const { return screen->movie().currentAnimation->name; }

    std::unique_ptr<MakoTest::ScreenKit> kit = makeKit();
    MakoTest::RecordingAnalytics analytics;
    MakoTest::HeardNotifications posted;
    Mako::Sprite stage;
    std::unique_ptr<ScreenGameOver> screen;
};

TEST_F(GameOver, ShowsTheRunsSeedsFansAndScore) {
    struct Case {
        int seeds;
        int fans;
        int score;
        const char* texts[3];  // seeds, fans, score
    };
    const Case cases[] = {
        {120, 3, 150, {"120", "3", "150"}},
        {0, 0, 0, {"0", "0", "0"}},
        {1530, 42, 1950, {"1530", "42", "1950"}},
    };
    for (const Case& c : cases) {
        showRun(c.seeds, c.fans, c.score);
        EXPECT_EQ(screen->seedsLabel().text(), c.texts[0]);
        EXPECT_EQ(screen->fansLabel().text(), c.texts[1]);
        EXPECT_EQ(screen->scoreLabel().text(), c.texts[2]);
        EXPECT_TRUE(screen->root()->visible);
        EXPECT_EQ(playing(), "step0");
    }
    // The labels stand centred on the board's slots: seeds 3, fans 4, score 5.
    EXPECT_EQ(screen->seedsLabel().root()->parent(), screen->movie().slotNodes[3]);
    EXPECT_EQ(screen->fansLabel().root()->parent(), screen->movie().slotNodes[4]);
    EXPECT_EQ(screen->scoreLabel().root()->parent(), screen->movie().slotNodes[5]);
}

// The game works the score out once, raising the score missions once; the screen only shows it.
TEST_F(GameOver, ShowingTheScoreRaisesNoMission) {
    Runa::MissionManager::parse(R"([{"id":"score_1","desc":"score","target":5,"count":0}])");
    showRun(480, 3, 510);
    frames(150);
    EXPECT_EQ(Runa::MissionManager::get("score_1")->count, 0);
}

TEST_F(GameOver, EachStepStartsThirtyFramesAfterTheLastEndedAndTheScoreLandsWithAShake) {
    showRun(120, 3, 150);
    // Update by update: the step playing after it, and whether "earthquake" was posted in it.
    std::vector<std::pair<int, std::string>> changes;
    std::string last = playing();
    for (int update = 1; update <= 200; ++update) {
        posted.names.clear();
        frames(1);
        if (playing() != last) {
            last = playing();
            changes.emplace_back(update, last);
        }
        for (const std::string& name : posted.names) {
            changes.emplace_back(update, name);
        }
    }
    // "step0" (34 frames at 4/3) ends in update 26; the wait counts that update, so "step1" is
    // played 29 updates later and first shown in the 30th. "step2" takes ten updates (nine
    // steps of 4/3 stay a hair short of 12 in floats); "stomp" follows in the update it ends in,
    // with the shake, and the end of "stomp" starts nothing.
    const std::vector<std::pair<int, std::string>> expected = {
        {55, "step1"}, {95, "step2"}, {105, "stomp"}, {105, "earthquake"}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(screen->delay(), 0);
    EXPECT_EQ(screen->step(), 2);
}

TEST_F(GameOver, EachButtonLogsItsEventThenPostsWhatThePlayerAsked) {
    struct Case {
        Mako::Button* (ScreenGameOver::*button)() const;
        const char* event;
        const char* notification;
        int list;
    };
    const Case cases[] = {
        {&ScreenGameOver::exitButton, "gameOver_exit", "gameExit", Mako::Input::kPerFrameList},
        {&ScreenGameOver::restartButton, "gameOver_restart", "gameRestart",
         Mako::Input::kPerFrameList},
        // Its click opens the web view, from inside the touch callback.
        {&ScreenGameOver::rankingButton, "gameOver_ranking", "openRanking",
         Mako::Input::kImmediateList},
    };
    showRun(120, 3, 150);
    // The buttons act from the first step on.
    frames(30);
    for (const Case& c : cases) {
        analytics.calls.clear();
        posted.names.clear();
        Mako::Button* button = ((*screen).*c.button)();
        EXPECT_EQ(button->listFlag(), c.list);
        kit->tap(*button->node);
        EXPECT_EQ(MakoTest::sessionEvents(analytics),
                  std::vector<std::string>{std::string("logEvent ") + c.event});
        EXPECT_EQ(posted.names, std::vector<std::string>{c.notification});
    }
}

TEST_F(GameOver, AfterHidingLateClicksDoNothingAndANewShowStartsAfresh) {
    showRun(120, 3, 150);
    frames(40);
    ASSERT_EQ(screen->step(), 1);
    ASSERT_GT(screen->delay(), 0);
    screen->hide();
    EXPECT_FALSE(screen->root()->visible);
    for (Mako::Button* b :
         {screen->exitButton(), screen->restartButton(), screen->rankingButton()}) {
        EXPECT_EQ(b->listener, nullptr);
        kit->tap(*b->node);
    }
    EXPECT_TRUE(posted.names.empty());
    // Nothing runs while hidden.
    frames(60);
    EXPECT_EQ(playing(), "step0");
    showRun(7, 0, 7);
    EXPECT_EQ(screen->step(), 0);
    EXPECT_EQ(screen->delay(), 0);
    EXPECT_EQ(playing(), "step0");
    EXPECT_EQ(screen->scoreLabel().text(), "7");
}

TEST_F(GameOver, TabletScreensShrinkAndSpreadTheBoard) {
    screen.reset();
    kit.reset();
    auto tablet = RunaInGameTest::makeRunKit(RunaInGameTest::runMovies(), 1024, 768);
    ASSERT_TRUE(tablet->ok());
    ScreenGameOver board;
    EXPECT_FLOAT_EQ(board.movie().positionFactorX, 1.0f);
    EXPECT_FLOAT_EQ(board.movie().positionFactorY, 1.25f);
    EXPECT_FLOAT_EQ(board.movie().root->scaleX, 0.75f);
    // The veil overhangs the screen by a tenth each way.
    EXPECT_FLOAT_EQ(board.veil().frameBox.w, 864.0f);
    EXPECT_FLOAT_EQ(board.veil().frameBox.x, -432.0f);
}

}  // namespace
}  // namespace screen_game_over_test

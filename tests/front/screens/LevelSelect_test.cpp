// The city selection on a test movie: the locks by the player's unlock level, the play button,
// the arrows once the opening animation has ended, the latch after play, how cards slide and
// fade, and what each button says.
#include "game/front/screens/LevelSelect.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonMovie.h"
#include "engine/resources/Params.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"
#include "game/front/screens/LevelCard.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/progress/PlayerStats.h"
#include "services/analytics/Analytics.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ScreenKit.h"

namespace level_select_test {
namespace {

namespace PlayerStats = Runa::PlayerStats;
using MakoTest::ScreenKit;
using Runa::LevelCard;
using Runa::LevelSelect;

// The pictures the cards and the screen draw, loaded by the kit along with the city movies.
const std::vector<std::string> kCardPictures = {
    "sceneRio.png",           "sceneSaopaulo.png",  "sceneBrasilia.png",  "sceneManaus.png",
    "tittleRiodejaneiro.png", "tittleSaopaulo.png", "tittleBrasilia.png", "titleManaus.png",
    "iconLock.png",           "Hud_fruit.png",      "bg_level_select"};

// TearDown drops the screen while the recording analytics are still hooked in, then clears the
// player's stats, so unlock levels and scores set by one test do not reach the next.
class CitySelection : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kit->ok());
        Analytics::setClients(&analytics, &analytics);
    }
    void TearDown() override {
        screen.reset();
        Analytics::setClients(nullptr, nullptr);
        PlayerStats::clear();
    }

    // Shows the screen with the player at `unlock`, and runs it until its buttons act.
    void open(int unlock, bool debug = false) {
        // Debug is merged before the screen is built and shown, so both steps see it.
        Mako::Params::merge(debug ? R"({"debug":true})" : R"({"debug":false})");
        PlayerStats::setUnlockLevel(unlock);
        screen = std::make_unique<LevelSelect>();
        stage.addChild(screen->root());
        screen->show();
        // Allows up to eight frames for the play button to get its listener; the ASSERT below
        // fails a screen that takes longer. The records are cleared afterwards, so tests see only
        // what their own taps log.
        for (int i = 0; i < 8 && screen->playButton()->listener == nullptr; ++i) {
            frame();
        }
        ASSERT_EQ(screen->playButton()->listener, screen.get());
        analytics.calls.clear();
    }
    void frame() {
        screen->update();
        kit->render(stage);
    }
    bool shows(const Mako::Button* button) const { return button->node->visible; }

    std::unique_ptr<ScreenKit> kit =
        std::make_unique<ScreenKit>(MakoTest::cityMovies(), kCardPictures);
    MakoTest::RecordingAnalytics analytics;
    MakoTest::HeardNotifications posted;
    Mako::Sprite stage;
    std::unique_ptr<LevelSelect> screen;
};

TEST_F(CitySelection, CitiesBeyondTheUnlockLevelShowTheirLockAndPrice) {
    struct Case {
        int unlock;
        std::vector<bool> locked;
    };
    // Unlock 0 opens only card 0, unlock 1 opens cards 0 and 1, and unlock 3 opens all four.
    const Case cases[] = {
        {0, {false, true, true, true}},
        {1, {false, false, true, true}},
        {3, {false, false, false, false}},
    };
    // Each card shows its price whether locked or not: 0, 2000, 4000 and 6000 for cards 0 to 3.
    const char* prices[] = {"0", "2000", "4000", "6000"};
    for (const Case& c : cases) {
        open(c.unlock);
        for (int i = 0; i < LevelSelect::kCityCount; ++i) {
            const LevelCard& card = screen->card(i);
            const bool locked = c.locked[static_cast<std::size_t>(i)];
            EXPECT_EQ(card.locked(), locked) << c.unlock << " card " << i;
            EXPECT_EQ(card.lockGroup().visible, locked) << c.unlock << " card " << i;
            EXPECT_EQ(card.priceLabel().text(), prices[i]);
            // Once a card is selected, the play button shows only if that card is unlocked.
            screen->select(i);
            EXPECT_EQ(shows(screen->playButton()), !locked) << c.unlock << " card " << i;
        }
    }
}

TEST_F(CitySelection, WithDebugLockedCitiesStayPlayable) {
    // With debug on, card 2 keeps its lock at unlock 0 but can still be played. A frame is drawn
    // between the selection and the tap, since taps answer where a node was last drawn.
    open(0, true);
    screen->select(2);
    EXPECT_TRUE(screen->card(2).lockGroup().visible);
    EXPECT_TRUE(shows(screen->playButton()));
    kit->render(stage);
    kit->tap(*screen->playButton()->node);
    EXPECT_EQ(posted.names, std::vector<std::string>{"openGameBrasilia"});
    EXPECT_EQ(MakoTest::sessionEvents(analytics),
              std::vector<std::string>{"logEvent levelSelect_play id:brasilia"});
}

// The opening animation shows every slot; the first card must still have no previous arrow
// once it has ended, and the last card no next arrow.
TEST_F(CitySelection, TheArrowsFollowTheCardInViewOnceTheScreenHasOpened) {
    // After open the screen's movie has stopped playing, and on card 0 only the next arrow shows.
    open(3);
    EXPECT_FALSE(screen->movie().playing);
    EXPECT_FALSE(shows(screen->previousButton()));
    EXPECT_TRUE(shows(screen->nextButton()));
    // Three taps on next, with a frame after each, reach card 3, where only the previous arrow
    // shows.
    for (int i = 0; i < 3; ++i) {
        kit->tap(*screen->nextButton()->node);
        frame();
    }
    EXPECT_EQ(screen->selected(), 3);
    EXPECT_TRUE(shows(screen->previousButton()));
    EXPECT_FALSE(shows(screen->nextButton()));
    // Next on the last card stays there.
    screen->select(4);
    EXPECT_EQ(screen->selected(), 3);
    // A tap on previous moves to card 2 with no frame in between and brings the next arrow back.
    kit->tap(*screen->previousButton()->node);
    EXPECT_EQ(screen->selected(), 2);
    EXPECT_TRUE(shows(screen->nextButton()));
}

TEST_F(CitySelection, AfterPlayEveryClickIsIgnoredUntilTheNextShow) {
    open(3);
    kit->tap(*screen->nextButton()->node);
    frame();
    // Play on card 1 latches the screen. The four taps that follow change nothing: one
    // notification, one event, card 1 still selected, until a new show clears the latch.
    kit->tap(*screen->playButton()->node);
    EXPECT_TRUE(screen->playLatched());
    for (const Mako::Button* b : {screen->backButton(), screen->nextButton(),
                                  screen->previousButton(), screen->playButton()}) {
        kit->tap(*b->node);
    }
    EXPECT_EQ(posted.names, std::vector<std::string>{"openGameSp"});
    EXPECT_EQ(MakoTest::sessionEvents(analytics),
              std::vector<std::string>{"logEvent levelSelect_play id:sp"});
    EXPECT_EQ(screen->selected(), 1);
    screen->show();
    EXPECT_FALSE(screen->playLatched());
}

TEST_F(CitySelection, BackReturnsToTheTitle) {
    open(0);
    // Back posts openIntro and logs its event; hiding then takes the listener away and ends the
    // screen's timed visit.
    kit->tap(*screen->backButton()->node);
    EXPECT_EQ(posted.names, std::vector<std::string>{"openIntro"});
    EXPECT_EQ(MakoTest::sessionEvents(analytics),
              std::vector<std::string>{"logEvent levelSelect_back"});
    screen->hide();
    EXPECT_EQ(screen->backButton()->listener, nullptr);
    EXPECT_EQ(MakoTest::sessionEvents(analytics).back(), "endTimedEvent levelSelect");
}

TEST_F(CitySelection, EachPlayButtonStartsItsOwnCity) {
    const char* notifications[] = {"openGameRio", "openGameSp", "openGameBrasilia",
                                   "openGameManaus"};
    const char* ids[] = {"rio", "sp", "brasilia", "manaus"};
    // A fresh screen for each city, unlocked to 3, so no latch from the previous play remains; the
    // notifications and ids follow card order.
    for (int i = 0; i < LevelSelect::kCityCount; ++i) {
        open(3);
        posted.names.clear();
        screen->select(i);
        kit->render(stage);
        kit->tap(*screen->playButton()->node);
        EXPECT_EQ(posted.names, std::vector<std::string>{notifications[i]});
        EXPECT_EQ(MakoTest::sessionEvents(analytics),
                  std::vector<std::string>{std::string("logEvent levelSelect_play id:") + ids[i]});
    }
}

TEST_F(CitySelection, CardsEnterFromTheSideTheyAreBrowsedTowardAndEaseIn) {
    open(3);
    // Opened on Rio de Janeiro, entering from the right; the others out of sight at once.
    for (int i = 1; i < LevelSelect::kCityCount; ++i) {
        EXPECT_EQ(screen->card(i).alpha(), 0.0f);
        EXPECT_EQ(screen->card(i).targetX, -400.0f);
    }
    screen->select(1);
    const LevelCard& entering = screen->card(1);
    EXPECT_FLOAT_EQ(entering.title().x, 400.0f);
    EXPECT_FLOAT_EQ(entering.scene().x, 800.0f);
    EXPECT_FLOAT_EQ(screen->card(0).targetX, -400.0f);
    // Each frame covers a tenth of what is left. After n frames the title stands at 400 × 0.9^n
    // and the scene at 800 × 0.9^n: 360 and 720 after one frame, 324 and 648 after two. Opacity
    // rises as 1 − 0.9^n, so 0.1, then 0.19.
    for (int n = 1; n <= 10; ++n) {
        frame();
        const double rest = std::pow(0.9, n);
        EXPECT_NEAR(entering.title().x, 400.0 * rest, 1e-3) << n;
        EXPECT_NEAR(entering.scene().x, 800.0 * rest, 1e-3) << n;
        EXPECT_NEAR(entering.alpha(), 1.0 - rest, 1e-5) << n;
    }
    // Browsing back brings card 0 in from the left at -400 and -800, and sends card 1 out to the
    // right, toward 400, fading to 0.
    screen->select(0);
    EXPECT_FLOAT_EQ(screen->card(0).title().x, -400.0f);
    EXPECT_FLOAT_EQ(screen->card(0).scene().x, -800.0f);
    EXPECT_FLOAT_EQ(screen->card(1).targetX, 400.0f);
    EXPECT_FLOAT_EQ(screen->card(1).targetAlpha, 0.0f);
}

// A card out of view draws nothing: its lock, seed and price fade with it.
TEST_F(CitySelection, ALockedCardOutOfViewDrawsNoLock) {
    open(0);
    // One frame after open, card 2 is out of view but still locked.
    frame();
    const LevelCard& hidden = screen->card(2);
    ASSERT_TRUE(hidden.lockGroup().visible);
    // Opacity at or below 0 draws nothing (the renderer holds colours to 0..255).
    int pictures = 0;
    // Only children with a texture count as pictures: two of them, each at or below zero opacity.
    for (const Mako::Sprite* node : hidden.lockGroup().children()) {
        if (node->texture != nullptr) {
            EXPECT_LE(node->worldColor.a, 0.0f);
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 2);
    // The digits take their opacity from the label's own colour.
    EXPECT_EQ(hidden.priceLabel().root()->color.getAlpha(), 0.0f);
    EXPECT_LE(hidden.scene().worldColor.a, 0.0f);
}

TEST_F(CitySelection, ShowsTheCreditsAndTheBestScoreOfTheCardInView) {
    // Credits of 4321, and a best score of 987 for São Paulo, card 1.
    PlayerStats::setCredits(4321);
    PlayerStats::setScore(PlayerStats::kScoreSaoPaulo, 987);
    // The words are the language's.
    Mako::Params::merge(R"({"high_score":"recorde %i"})");
    open(3);
    EXPECT_EQ(screen->creditsLabel().text(), "4321");
    // Card 0 has no score set, so the format shows 0.
    EXPECT_EQ(screen->highScoreLabel().text(), "recorde 0");
    screen->select(1);
    EXPECT_EQ(screen->highScoreLabel().text(), "recorde 987");
    const Mako::SkeletonMovie& movie = screen->movie();
    // The credits hang on slot 4, the best score on slot 10, and card 3 on slot 2.
    EXPECT_EQ(screen->creditsLabel().root()->parent(), movie.slotNodes[4]);
    EXPECT_EQ(screen->highScoreLabel().root()->parent(), movie.slotNodes[10]);
    EXPECT_EQ(screen->card(3).root()->parent(), movie.slotNodes[2]);
}

TEST_F(CitySelection, WidensWithTheScreenAndShrinksOnATablet) {
    struct Case {
        int width, height;
        float spreadX, spreadY, scale;
    };
    // At 960 by 540 everything stands at 1, and 1136 by 640 spreads a hair narrower, about
    // 0.99844. 1024 by 768 spreads 1.25 vertically and scales to 0.75. In each case the root
    // stands at half the screen width and stays hidden, since the screen is only built here, not
    // shown.
    const Case cases[] = {
        {960, 540, 1.0f, 1.0f, 1.0f},
        {1136, 640, 0.99844f, 1.0f, 1.0f},
        {1024, 768, 1.0f, 1.25f, 0.75f},
    };
    for (const Case& c : cases) {
        screen.reset();
        kit.reset();
        kit = std::make_unique<ScreenKit>(MakoTest::cityMovies(), kCardPictures, c.width, c.height);
        screen = std::make_unique<LevelSelect>();
        EXPECT_NEAR(screen->movie().positionFactorX, c.spreadX, 1e-4) << c.width;
        EXPECT_FLOAT_EQ(screen->movie().positionFactorY, c.spreadY) << c.width;
        EXPECT_FLOAT_EQ(screen->movie().root->scaleX, c.scale) << c.width;
        EXPECT_FLOAT_EQ(screen->root()->x, Runa::screenWidth / 2) << c.width;
        EXPECT_FALSE(screen->root()->visible);
    }
}

TEST_F(CitySelection, RunsWithoutItsMovie) {
    kit.reset();
    // With no movie there is no play button. The screen still shows, runs 30 frames, keeps a
    // selection of card 3 and hides.
    kit = std::make_unique<ScreenKit>(std::vector<MakoTest::TestMovie>{});
    screen = std::make_unique<LevelSelect>();
    stage.addChild(screen->root());
    screen->show();
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    screen->select(3);
    screen->hide();
    EXPECT_EQ(screen->playButton(), nullptr);
    EXPECT_EQ(screen->selected(), 3);
}

}  // namespace
}  // namespace level_select_test

// The title screen on test movies: when the menu starts to act, what each button does, the shop
// switched off, the layout on a 4:3 screen, the logo's easing, and hiding.
#include "game/front/screens/Intro.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/input/Input.h"
#include "engine/resources/Params.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Sprite.h"
#include "game/front/widgets/ScreenBackdrop.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "services/analytics/Analytics.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ScreenKit.h"

namespace intro_test {
namespace {

using MakoTest::ScreenKit;
using Runa::Intro;

// The updates after show on which the menu appears.
constexpr int kRevealUpdate = 71;

// Each test builds the screen itself through open, so it can merge parameters or swap the kit
// first. TearDown destroys the screen while the recording analytics are still hooked in, then
// unhooks them.
class TitleScreen : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kit->ok());
        Analytics::setClients(&analytics, &analytics);
    }
    void TearDown() override {
        intro.reset();
        Analytics::setClients(nullptr, nullptr);
    }

    // The screen in a stage scaled like the game's root, with the shop on or off.
    void open(bool shop = true) {
        // The shop setting is merged before the screen is built and shown, so both steps already
        // see it.
        Mako::Params::merge(shop ? R"({"enableShop":true})" : R"({"enableShop":false})");
        intro = std::make_unique<Intro>();
        // Scaled by the game's screen scale, so the screen is drawn at the size the game's root
        // would give it.
        stage.scaleX = stage.scaleY = Runa::screenScale;
        stage.addChild(intro->root());
        intro->show();
    }
    // Frames as the game runs them: an update, then a drawing.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            intro->update();
            kit->render(stage);
        }
    }
    // Until the menu has shown and its buttons act.
    void reveal() { frames(kRevealUpdate + 5); }

    // The title movies plus two pictures, loaded before any screen is built from them.
    std::unique_ptr<ScreenKit> kit = std::make_unique<ScreenKit>(
        MakoTest::titleMovies(), std::vector<std::string>{"fadeglow.png", "bg_level_select"});
    MakoTest::RecordingAnalytics analytics;
    MakoTest::HeardNotifications posted;
    Mako::Sprite stage;
    std::unique_ptr<Intro> intro;
};

TEST_F(TitleScreen, TheMenuActsFromTheSeventyFirstUpdateOn) {
    open();
    // Updates 1 to 70 each leave the play button without a listener; the 71st gives the play and
    // shop buttons the screen as listener.
    for (int i = 1; i < kRevealUpdate; ++i) {
        frames(1);
        ASSERT_EQ(intro->playButton()->listener, nullptr) << "update " << i;
    }
    frames(1);
    EXPECT_EQ(intro->playButton()->listener, intro.get());
    EXPECT_EQ(intro->shopButton()->listener, intro.get());
    EXPECT_TRUE(intro->coverBackground().root->visible);
    EXPECT_FALSE(intro->backdrop().fadingIn());
}

TEST_F(TitleScreen, AClickBeforeTheMenuShowsDoesNothing) {
    open();
    // 70 updates: one short of the update that gives the buttons their listener.
    frames(kRevealUpdate - 1);
    // The buttons exist, but have no listener yet (and their slots are not shown yet).
    kit->tap(*intro->playButton()->node);
    EXPECT_TRUE(posted.names.empty());
}

TEST_F(TitleScreen, EachButtonLogsItsEventThenAsksForItsScreen) {
    struct Case {
        Mako::Button* (Intro::*button)() const;
        const char* event;
        const char* notification;
    };
    const Case cases[] = {
        {&Intro::playButton, "intro_play", "openLevelSelect"},
        {&Intro::missionsButton, "intro_missions", "openMissions"},
        {&Intro::rankingButton, "intro_ranking", "openRanking"},
        {&Intro::shopButton, "intro_shop", "openShop"},
    };
    // Each button gets a fresh screen, opened and revealed (76 updates, five past the one giving
    // listeners). The records are cleared just before the tap, so only that tap's event and
    // notification are seen. The screen is dropped at the end of each case.
    for (const Case& c : cases) {
        open();
        reveal();
        analytics.calls.clear();
        posted.names.clear();
        kit->tap(*((*intro).*c.button)()->node);
        EXPECT_EQ(MakoTest::sessionEvents(analytics),
                  std::vector<std::string>{std::string("logEvent ") + c.event});
        EXPECT_EQ(posted.names, std::vector<std::string>{c.notification});
        // Stops the case before back() is read from an empty list.
        ASSERT_FALSE(posted.heard.empty());
        EXPECT_EQ(posted.heard.back().object, nullptr);
        EXPECT_EQ(posted.heard.back().text, nullptr);
        intro.reset();
    }
}

TEST_F(TitleScreen, OnlyTheRankingButtonActsInsideTheTouchCallback) {
    open();
    // The ranking button is on the immediate list and the play button on the per-frame list.
    // Touches are fed straight to the input handlers, 5 points past the ranking button's first
    // corner, and openRanking is posted before any pending dispatch.
    EXPECT_EQ(intro->rankingButton()->listFlag(), Mako::Input::kImmediateList);
    EXPECT_EQ(intro->playButton()->listFlag(), Mako::Input::kPerFrameList);
    reveal();
    Mako::TouchList touch;
    const float* c = intro->rankingButton()->node->corners;
    touch.touches.push_back({c[0] + 5.0f, c[1] + 5.0f});
    Mako::Input::handleTouchesBegan(touch);
    Mako::Input::handleTouchesEnded(touch);
    EXPECT_EQ(posted.names, std::vector<std::string>{"openRanking"});
    // The per-frame list gets the press, then the release, an update each.
    Mako::Input::dispatchPending();
    Mako::Input::dispatchPending();
}

TEST_F(TitleScreen, WithTheShopSwitchedOffNoTouchAnywhereOpensIt) {
    open(false);
    EXPECT_EQ(intro->shopButton(), nullptr);
    // Slots 8, 7 and 4 of the cover elements stay off the stage when the shop is off.
    for (std::size_t slot : {8u, 7u, 4u}) {
        EXPECT_EQ(intro->coverElements().slotNodes[slot]->parent(), nullptr) << slot;
    }
    reveal();
    // The shop's slot was never drawn, so a button on it would answer where an undrawn node
    // sits: the top-left corner. Touch there and over the whole screen.
    kit->tapAt(20.0f, 20.0f);
    // A grid every 30 points, 32 columns by 18 rows over 960 by 540: 576 taps, none of which may
    // open the shop.
    for (float y = 5.0f; y < 540.0f; y += 30.0f) {
        for (float x = 5.0f; x < 960.0f; x += 30.0f) {
            kit->tapAt(x, y);
        }
    }
    for (const std::string& name : posted.names) {
        EXPECT_NE(name, "openShop");
    }
    // The other three still answer.
    posted.names.clear();
    kit->tap(*intro->missionsButton()->node);
    EXPECT_EQ(posted.names, std::vector<std::string>{"openMissions"});
}

// A second show and a second hide log nothing more: one timed event starts and one ends.
TEST_F(TitleScreen, ShowAndHideTwiceStartAndEndTheVisitOnce) {
    open();
    intro->show();
    frames(3);
    intro->hide();
    intro->hide();
    EXPECT_EQ(MakoTest::sessionEvents(analytics),
              (std::vector<std::string>{"logTimedEvent intro", "endTimedEvent intro"}));
}

TEST_F(TitleScreen, HidingStopsTheMenuAndDrawsNothingMore) {
    open();
    reveal();
    intro->hide();
    EXPECT_FALSE(intro->root()->visible);
    EXPECT_FALSE(intro->glow().visible);
    EXPECT_FALSE(intro->confetti().emitting);
    for (Mako::Button* b : {intro->playButton(), intro->missionsButton(), intro->rankingButton(),
                            intro->shopButton()}) {
        EXPECT_EQ(b->listener, nullptr);
    }
    EXPECT_EQ(intro->coverLogo().listener, nullptr);
    EXPECT_EQ(intro->coverElements().currentAnimation->name, "hide");
    kit->tap(*intro->playButton()->node);
    EXPECT_TRUE(posted.names.empty());
    // Nothing moves while hidden.
    const int counter = intro->revealCounter();
    frames(5);
    EXPECT_EQ(intro->revealCounter(), counter);
}

// The logo starts centred at x 480 at full size. For the 60 frames after the reveal its scale only
// falls and stays at or above 0.5, ending at 840, 100.
TEST_F(TitleScreen, TheLogoShrinksIntoTheCornerWithoutOvershooting) {
    open();
    const Mako::Sprite& logo = *intro->coverLogo().root;
    EXPECT_FLOAT_EQ(logo.x, 480.0f);
    EXPECT_FLOAT_EQ(logo.scaleX, 1.0f);
    reveal();
    float previous = logo.scaleX;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        ASSERT_LE(logo.scaleX, previous);
        ASSERT_GE(logo.scaleX, 0.5f);
        previous = logo.scaleX;
    }
    EXPECT_NEAR(logo.x, 840.0f, 1e-3);
    EXPECT_NEAR(logo.y, 100.0f, 1e-3);
    EXPECT_FLOAT_EQ(logo.scaleY, logo.scaleX);
}

TEST_F(TitleScreen, TheLogoIdlesOnceItHasShown) {
    open();
    EXPECT_EQ(intro->coverLogo().currentAnimation->name, "show");
    // The logo plays show, then idle by the sixth frame, and is still playing.
    frames(6);
    EXPECT_EQ(intro->coverLogo().currentAnimation->name, "idle");
    EXPECT_TRUE(intro->coverLogo().playing);
}

TEST_F(TitleScreen, TheFlagsWaveEitherSideOfTheLogo) {
    open();
    const Mako::SkeletonMovie& logo = intro->coverLogo();
    // Each flag slot holds one sprite: slot 2 the left flag, mirrored by a scale of -1 at -104,
    // -44, and slot 1 the right one at 104.
    ASSERT_EQ(logo.slotNodes[2]->children().size(), 1u);
    ASSERT_EQ(logo.slotNodes[1]->children().size(), 1u);
    const Mako::Sprite& left = *logo.slotNodes[2]->children()[0];
    const Mako::Sprite& right = *logo.slotNodes[1]->children()[0];
    EXPECT_FLOAT_EQ(left.x, -104.0f);
    EXPECT_FLOAT_EQ(left.y, -44.0f);
    EXPECT_FLOAT_EQ(left.scaleX, -1.0f);
    EXPECT_FLOAT_EQ(right.x, 104.0f);
    EXPECT_FLOAT_EQ(right.scaleX, 1.0f);
}

TEST_F(TitleScreen, LaysItselfOutForTheScreensShape) {
    struct Case {
        int width, height;
        float elementsScale, spreadX, spreadY, backgroundScale, backgroundY, coverLogoScale;
    };
    // At 960 by 540 everything stands at 1; at 480 by 270 only the horizontal spread drops, to
    // 0.9. At 1024 by 768 the elements shrink to 0.75 and spread 1.5 vertically, the background
    // scales to 0.8 at y 310, and the logo is at half size.
    const Case cases[] = {
        {960, 540, 1.0f, 1.0f, 1.0f, 1.0f, 270.0f, 1.0f},
        {480, 270, 1.0f, 0.9f, 1.0f, 1.0f, 270.0f, 1.0f},
        {1024, 768, 0.75f, 1.0f, 1.5f, 0.8f, 310.0f, 0.5f},
    };
    for (const Case& c : cases) {
        intro.reset();
        // The old stage goes first: it empties the movie catalogue.
        kit.reset();
        kit = std::make_unique<ScreenKit>(MakoTest::titleMovies(), std::vector<std::string>{},
                                          c.width, c.height);
        open();
        const Mako::SkeletonMovie& elements = intro->coverElements();
        EXPECT_FLOAT_EQ(elements.root->scaleX, c.elementsScale) << c.width;
        EXPECT_FLOAT_EQ(elements.positionFactorX, c.spreadX) << c.width;
        EXPECT_FLOAT_EQ(elements.positionFactorY, c.spreadY) << c.width;
        // The elements stand at y 440 whatever the screen's shape.
        EXPECT_FLOAT_EQ(elements.root->y, 440.0f) << c.width;
        EXPECT_FLOAT_EQ(intro->coverBackground().root->scaleX, c.backgroundScale) << c.width;
        EXPECT_FLOAT_EQ(intro->coverBackground().root->y, c.backgroundY) << c.width;
        // The logo's scale is read 40 frames after show, before the menu appears at update 71.
        frames(40);
        EXPECT_NEAR(intro->coverLogo().root->scaleX, c.coverLogoScale, 1e-4) << c.width;
    }
}

TEST_F(TitleScreen, RunsWithoutItsMoviesAndDrawsWhatItHas) {
    kit.reset();
    // A kit with no movies: the screen builds without buttons, runs past the reveal, takes a tap
    // and hides, posting nothing.
    kit = std::make_unique<ScreenKit>(std::vector<MakoTest::TestMovie>{});
    open();
    EXPECT_EQ(intro->playButton(), nullptr);
    EXPECT_EQ(intro->shopButton(), nullptr);
    frames(kRevealUpdate + 10);
    kit->tapAt(480.0f, 500.0f);
    intro->hide();
    EXPECT_TRUE(posted.names.empty());
}

}  // namespace
}  // namespace intro_test

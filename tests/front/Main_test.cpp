// The application's start-up across frames, what a suspended frame does, the platform's events
// (the volume kept across the background among them) and the social network's completions.
#include "game/front/Main.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SoundChannel.h"
#include "engine/core/FrameClock.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Font.h"
#include "game/front/App.h"
#include "game/front/widgets/LoadingScreen.h"
#include "services/analytics/Analytics.h"
#include "services/social/Facebook.h"
#include "tests/front/FrontBundle.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ScreenKit.h"
#include "tests/support/ScriptedSocialClient.h"

namespace main_test {
namespace {

// The lines of start-up that show its order.
bool isStartupLine(const std::string& line) {
    for (const char* start :
         {"language:", "[Main]", "[Analytics] init flurry", "[Analytics] logTimedEvent: load",
          "[Analytics] endTimedEvent: load", "[MissionManager] load", "[SkeletonMovieCatalog]"}) {
        if (line.rfind(start, 0) == 0) {
            return true;
        }
    }
    return false;
}

class GameStart : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bundle->ok());
        Analytics::setClients(&analytics, &analytics);
        main = std::make_unique<Main>();
        bundle->gl().startRenderer(*main->renderer());
    }
    void TearDown() override {
        main.reset();
        bundle.reset();
        Analytics::setClients(nullptr, nullptr);
        Facebook::setClient(nullptr);
        Facebook::logout();
        Mako::setMute(false);
        Mako::setMasterVolume(1.0f);
    }

    // One tick of the platform: update, then render.
    void frame() {
        main->update();
        main->render();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // Starts the game and runs frames until the menus are open.
    void startUp() {
        main->init("en");
        runUntilMenus();
    }
    void runUntilMenus() {
        for (int i = 0; i < 20 && main->app() == nullptr; ++i) {
            frame();
        }
        ASSERT_NE(main->app(), nullptr);
    }
    // The start-up lines printed while `step` runs, each after "<label>: ", and the number of
    // frames drawn when asked (a frame here draws in one batch until the menus open).
    void trace(const std::string& label, const std::function<void()>& step, bool countFrames) {
        testing::internal::CaptureStdout();
        const std::int64_t flushesBefore = main->renderer()->counters().flushes;
        step();
        const std::string out = testing::internal::GetCapturedStdout();
        std::size_t start = 0;
        while (start < out.size()) {
            std::size_t end = out.find('\n', start);
            const std::string line = out.substr(start, end - start);
            if (isStartupLine(line)) {
                // Without the events' parameters, and without the keys (they are masked).
                const std::size_t cut =
                    line.rfind("[Analytics] init", 0) == 0 ? line.find(':') : line.find(" - ");
                lines.push_back(label + ": " + line.substr(0, cut));
            }
            start = end == std::string::npos ? out.size() : end + 1;
        }
        if (countFrames) {
            const std::int64_t drawn = main->renderer()->counters().flushes - flushesBefore;
            lines.push_back(label + ": drawn " + std::to_string(drawn));
        }
    }

    std::unique_ptr<RunaFrontTest::FrontBundle> bundle =
        std::make_unique<RunaFrontTest::FrontBundle>();
    MakoTest::RecordingAnalytics analytics;
    std::unique_ptr<Main> main;
    std::vector<std::string> lines;
};

TEST_F(GameStart, StartsUpInOrderOverItsFirstFrames) {
    trace(
        "init", [&] { main->init("en"); }, true);
    for (int i = 1; i <= 4; ++i) {
        trace(
            "frame " + std::to_string(i), [&] { frame(); }, i <= 2);
    }
    const std::vector<std::string> expected = {
        "init: [Main] language: en",
        "init: [Main] onLoadStart: preload",
        "init: drawn 1",
        // The overlay goes up when "preload" has loaded, and is drawn in this frame and the
        // next; right after the second, analytics starts and "default" loads, which draws a
        // frame of its own.
        "frame 1: [Main] onLoadComplete: preload",
        "frame 1: drawn 1",
        "frame 2: [Analytics] init flurry",
        "frame 2: [Analytics] logTimedEvent: load",
        "frame 2: [Main] onLoadStart: default",
        "frame 2: drawn 2",
        "frame 3: [Main] onLoadComplete: default",
        "frame 3: [Analytics] endTimedEvent: load",
        "frame 3: [MissionManager] load",
        "frame 3: [SkeletonMovieCatalog] 54 movies registered",
    };
    EXPECT_EQ(lines, expected);
    // The overlay stays below the menus for good.
    ASSERT_EQ(main->root()->children().size(), 2u);
    EXPECT_EQ(main->root()->children()[0], main->loadingScreen()->root());
    EXPECT_EQ(main->root()->children()[1], main->app()->root());
    EXPECT_FLOAT_EQ(main->loadingScreen()->root()->x, 480.0f);
    EXPECT_EQ(Mako::Resources::languageFolder(), "ww");
}

TEST_F(GameStart, BuildsTheFontsAndAppliesTheMuteSettingOfTheStartUpGroup) {
    bundle.reset();
    bundle = std::make_unique<RunaFrontTest::FrontBundle>(R"("mute":true)");
    main = std::make_unique<Main>();
    bundle->gl().startRenderer(*main->renderer());
    startUp();
    EXPECT_EQ(Mako::getMasterVolume(), 0.0f);
    const Mako::Font* small = Mako::Font::get("small");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->charset,
              "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZáâàãçéêíóõúÁÂÀÃÇÉÊ"
              "ÍÓÕÚ");
    EXPECT_EQ(small->letterSpacing, -18.0f);
    EXPECT_EQ(small->spaceWidth, 13.0f);
    EXPECT_NE(Mako::Font::get("number-small"), nullptr);
    EXPECT_NE(Mako::Font::get("number-large"), nullptr);
}

TEST_F(GameStart, TheLanguageChoosesTheFolderFilesAreLookedUpIn) {
    main->init("pt");
    EXPECT_EQ(Mako::Resources::languageFolder(), "pt");
}

TEST_F(GameStart, ASuspendedGameDrawsNothingAndHoldsTheCountdown) {
    main->init("en");
    frame();
    ASSERT_EQ(main->framesUntilDefaultLoad(), 1);
    main->onNotification({"suspendApp"});
    const std::int64_t flushes = main->renderer()->counters().flushes;
    frames(10);
    EXPECT_EQ(main->renderer()->counters().flushes, flushes);
    EXPECT_EQ(main->framesUntilDefaultLoad(), 1);
    EXPECT_FALSE(Mako::Resources::isLoading());
    main->onNotification({"resumeApp"});
    frame();
    EXPECT_TRUE(main->defaultLoaded() || Mako::Resources::isLoading());
}

TEST_F(GameStart, WhileSuspendedOnlyTouchesTheSpinnerAndTheNetworkRun) {
    startUp();
    MakoTest::ScriptedSocialClient social;
    Facebook::setClient(&social);
    Facebook::login();
    ASSERT_EQ(Facebook::getState(), Facebook::kLoggingIn);
    main->onNotification({"suspendApp"});
    const float spin = main->loadingScreen()->spinner().rotation;
    const double clock = Mako::frameTotalSeconds();
    const std::int64_t flushes = main->renderer()->counters().flushes;
    // A city requested now is not polled, so it does not complete.
    Mako::Resources::loadGroup("game_rio");
    frames(5);
    EXPECT_GT(main->loadingScreen()->spinner().rotation, spin);
    EXPECT_EQ(Mako::frameTotalSeconds(), clock);
    EXPECT_EQ(main->renderer()->counters().flushes, flushes);
    EXPECT_TRUE(Mako::Resources::isLoading());
    // The login started on the leaderboard page completes while the game is suspended.
    EXPECT_EQ(Facebook::getState(), Facebook::kLoggedIn);
    main->onNotification({"resumeApp"});
    frame();
    EXPECT_FALSE(Mako::Resources::isLoading());
}

TEST_F(GameStart, PlatformEventsArePostedWithoutTheirData) {
    MakoTest::HeardNotifications posted;
    main->init("en");
    int data = 7;
    struct Case {
        const char* name;
        bool postedBeforeDefault;
    };
    const Case cases[] = {
        {"applicationWillResignActive", true},
        {"reloadTexturesStart", true},
        {"reloadTexturesComplete", true},
        {"didEnterBackground", false},
        {"didBecomeActive", true},
        {"backButtonPressed", false},
    };
    for (const Case& c : cases) {
        posted.names.clear();
        main->onSystemEvent(c.name, &data);
        EXPECT_EQ(posted.names.size(), c.postedBeforeDefault ? 1u : 0u) << c.name;
    }
    runUntilMenus();
    for (const Case& c : cases) {
        posted.heard.clear();
        main->onSystemEvent(c.name, &data);
        // The back button's is answered, while it is delivered, by the game asking to quit.
        ASSERT_EQ(posted.heard.size(), c.name == std::string("backButtonPressed") ? 2u : 1u)
            << c.name;
        const Mako::Notification& heard = posted.heard.back();
        EXPECT_EQ(heard.name, c.name);
        EXPECT_EQ(heard.object, nullptr) << c.name;
        EXPECT_EQ(heard.text, nullptr) << c.name;
    }
}

// Before "default" has loaded there is no game to hide: the events are posted and change nothing.
TEST_F(GameStart, TextureReloadsHideTheGameBehindTheOverlayOnceThereIsOne) {
    main->init("en");
    main->onSystemEvent("reloadTexturesStart", nullptr);
    main->onSystemEvent("reloadTexturesComplete", nullptr);
    frame();
    main->onSystemEvent("reloadTexturesStart", nullptr);
    EXPECT_EQ(main->root()->children().size(), 1u);
    main->onSystemEvent("reloadTexturesComplete", nullptr);
    EXPECT_EQ(main->loadingScreen()->root()->parent(), main->root());

    runUntilMenus();
    main->onSystemEvent("reloadTexturesStart", nullptr);
    EXPECT_EQ(main->app()->root()->scaleX, 0.0f);
    EXPECT_EQ(main->root()->children().back(), main->loadingScreen()->root());
    main->onSystemEvent("reloadTexturesComplete", nullptr);
    EXPECT_EQ(main->app()->root()->scaleX, 1.0f);
    EXPECT_EQ(main->loadingScreen()->root()->parent(), nullptr);
}

// The volume kept while in the background: the first background keeps it, the return gives it
// back once; muting survives, and a return without a background changes nothing.
TEST_F(GameStart, TheBackgroundSilencesTheGameAndTheReturnGivesItsVolumeBack) {
    startUp();
    struct Case {
        const char* what;
        float volume;
        bool muted;
        std::vector<const char*> events;
        float expected;
    };
    const Case cases[] = {
        {"background", 0.8f, false, {"didEnterBackground"}, 0.0f},
        {"there and back", 0.8f, false, {"didEnterBackground", "didBecomeActive"}, 0.8f},
        {"two backgrounds",
         0.8f,
         false,
         {"didEnterBackground", "didEnterBackground", "didBecomeActive"},
         0.8f},
        {"back without leaving", 0.25f, false, {"didBecomeActive"}, 0.25f},
        {"twice there and back",
         0.5f,
         false,
         {"didEnterBackground", "didBecomeActive", "didEnterBackground", "didBecomeActive"},
         0.5f},
        {"muted, there and back", 1.0f, true, {"didEnterBackground", "didBecomeActive"}, 0.0f},
        {"muted, back without leaving", 1.0f, true, {"didBecomeActive"}, 0.0f},
    };
    for (const Case& c : cases) {
        Mako::setMute(c.muted);
        Mako::setMasterVolume(c.volume);
        for (const char* event : c.events) {
            main->onSystemEvent(event, nullptr);
        }
        EXPECT_FLOAT_EQ(Mako::getMasterVolume(), c.expected) << c.what;
        // Back to the foreground for the next case.
        main->onSystemEvent("didBecomeActive", nullptr);
        EXPECT_LT(main->savedVolume(), 0.0f) << c.what;
    }
}

TEST_F(GameStart, TheDirectorHearsOfTheCityGroupsButNotOfTheStartUpOnes) {
    testing::internal::CaptureStdout();
    startUp();
    Mako::Resources::loadGroup("game_sp");
    frames(2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("[App] onLoadComplete: default"), std::string::npos);
    EXPECT_NE(out.find("[App] onLoadComplete: game_sp"), std::string::npos);
}

}  // namespace
}  // namespace main_test

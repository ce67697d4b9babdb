// The desktop shell's stand-in application on the committed data bundle, driven frame by frame
// through the shell on SDL's offscreen driver: the start-up road (preload, the overlay, default two
// frames later, the fonts), then the leader's jumps from taps, and no missing picture or sound.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/FrameClock.h"
#include "engine/resources/Params.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Font.h"
#include "platform/desktop/DemoApp.h"
#include "platform/desktop/DemoLoadingOverlay.h"
#include "platform/desktop/DemoRun.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/FilePlatform.h"
#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kDataRoot = MAKO_SOURCE_DIR "/data/";
// The run's sky, as the scene fills it.
constexpr std::uint8_t kSky[3] = {0x9b, 0xe6, 0xf0};
// A point of open sky: right of the title, left of the counters, above the tallest block.
constexpr int kSkyX = 700;
constexpr int kSkyY = 100;

class DemoAppRun : public ::testing::Test {
  protected:
    void SetUp() override {
        Mako::App::setResourcePath(kDataRoot);
        testing::internal::CaptureStdout();
        shell_ =
            std::make_unique<DesktopShell>(app_, ShellTest::offscreenOptions(), clock_, &files_);
        shell_->launch();
    }

    void TearDown() override {
        if (capturing_) {
            testing::internal::GetCapturedStdout();
        }
        // The shell's context is current: textures and sounds go while it and the device exist.
        Mako::Resources::reset();
        Mako::clearSpriteFrames();
        Mako::clearSoundChannels();
        Mako::Params::clear();
        Mako::resetFrameClock();
        shell_.reset();
        Mako::App::setResourcePath("");
    }

    // Every line the game printed so far; stops the capture.
    std::string takeLog() {
        capturing_ = false;
        return testing::internal::GetCapturedStdout();
    }

    void frame() { ASSERT_TRUE(shell_->runOnce()); }

    // Draws frames until `done` holds, for as long as the loader threads may need.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            shell_->runOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // A press before the next frame and a release before the one after, as a player's click.
    void tap() {
        for (const bool down : {true, false}) {
            SDL_Event event{};
            event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.windowID = SDL_GetWindowID(shell_->view().window());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = 480;
            event.button.y = 300;
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            frame();
        }
    }

    const DemoRun& run() const { return *app_.run(); }

    bool skyShows() const {
        const MakoTest::TestImage image = ShellTest::readFrame(shell_->view());
        const std::size_t at = (static_cast<std::size_t>(kSkyY) * image.width + kSkyX) * 4;
        return image.rgba[at] == kSky[0] && image.rgba[at + 1] == kSky[1] &&
               image.rgba[at + 2] == kSky[2];
    }

    // The sound device must be chosen before the application opens it.
    ShellTest::NullAudioBackend audio_;
    MakoTest::TempDir store_;
    FilePlatform files_{kDataRoot, store_.path()};
    DemoApp app_;
    ShellTest::ManualClock clock_;
    std::unique_ptr<DesktopShell> shell_;
    bool capturing_ = true;
};

TEST_F(DemoAppRun, StartsLikeTheGameThenRunsTheLeaderFromTheBundle) {
    // "preload" completes behind a black screen; the overlay then shows for two drawn frames
    // before "default" starts loading.
    ASSERT_TRUE(runUntil([&] { return !app_.completedGroups().empty(); }));
    EXPECT_EQ(app_.completedGroups(), std::vector<std::string>{"preload"});
    ASSERT_NE(app_.overlay(), nullptr);
    EXPECT_FALSE(Mako::Resources::isLoading());
    const float turned = app_.overlay()->spinner().rotation;
    frame();
    EXPECT_TRUE(Mako::Resources::isLoading());
    EXPECT_NEAR(app_.overlay()->spinner().rotation - turned, 0.07f, 1e-5f);

    ASSERT_TRUE(runUntil([&] { return app_.defaultLoaded(); }));
    EXPECT_EQ(app_.completedGroups(), (std::vector<std::string>{"preload", "default"}));
    const struct {
        const char* name;
        std::size_t glyphs;
    } fonts[] = {{"number-small", 10}, {"number-large", 10}, {"small", 84}};
    for (const auto& font : fonts) {
        ASSERT_NE(Mako::Font::get(font.name), nullptr) << font.name;
        EXPECT_EQ(Mako::Font::get(font.name)->glyphFrames.size(), font.glyphs) << font.name;
    }
    EXPECT_EQ(Mako::Font::get("small")->letterSpacing, -18.0f);
    EXPECT_NE(Mako::findSound("player_jump"), nullptr);
    EXPECT_NE(Mako::findSound("player_doublejump"), nullptr);

    // The leader runs at two file frames every three ticks, under the overlay until it lifts.
    ASSERT_NE(app_.run(), nullptr);
    EXPECT_EQ(run().animation(), "running");
    EXPECT_FLOAT_EQ(run().leader().currentAnimation->speed, 2.0f / 3.0f);
    frame();
    EXPECT_TRUE(app_.overlayOnTop());
    EXPECT_FALSE(skyShows());
    ASSERT_TRUE(runUntil([&] { return !app_.overlayOnTop(); }));
    frame();
    EXPECT_TRUE(skyShows());

    const std::string log = takeLog();
    for (const char* fault :
         {"no frame named", "not found in charSet", "couldn't", "[Skeleton]", "[Demo] no "}) {
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << " in:\n" << log;
    }
}

TEST_F(DemoAppRun, ATapJumpsASecondTapInTheAirJumpsAgainAndLandingRunsOn) {
    ASSERT_TRUE(runUntil([&] { return app_.defaultLoaded(); }));
    tap();
    EXPECT_EQ(run().animation(), "ascending");
    EXPECT_FALSE(run().grounded());
    // Up for 16 frames, then down.
    ASSERT_TRUE(runUntil([&] { return run().animation() != "ascending"; }));
    EXPECT_EQ(run().animation(), "descending");
    ASSERT_TRUE(runUntil([&] { return run().grounded(); }));
    EXPECT_EQ(run().animation(), "running");

    tap();
    tap();
    EXPECT_EQ(run().animation(), "doublejump");
    // A third tap in the air does nothing; the somersault goes on down to the ground.
    tap();
    EXPECT_EQ(run().jumps(), 2);
    EXPECT_EQ(run().doubleJumps(), 1);
    ASSERT_TRUE(runUntil([&] { return run().grounded(); }));
    EXPECT_EQ(run().animation(), "running");

    const std::string log = takeLog();
    EXPECT_EQ(log.find("[Demo] no "), std::string::npos) << log;
}

}  // namespace

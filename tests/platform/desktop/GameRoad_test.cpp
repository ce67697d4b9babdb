// The game itself in the desktop shell (SDL's offscreen driver) on the shipped data, played with
// clicks as a player would: the title screen, the city selection with every card and the locks
// of a fresh save, and a city loading behind its overlay. The screens are written as pictures
// (to docs/screens/ with MAKO_UPDATE_SCREENS=1).
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/SoundChannel.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Params.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "game/front/App.h"
#include "game/front/Main.h"
#include "game/front/ingame/Game.h"
#include "game/front/screens/Intro.h"
#include "game/front/screens/LevelCard.h"
#include "game/front/screens/LevelSelect.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/FilePlatform.h"
#include "platform/desktop/FramePixels.h"
#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

// Loading the shipped groups under the sanitizers on a busy machine takes a while; every wait
// ends as soon as its condition holds.
constexpr auto kLongestWait = std::chrono::minutes(5);
const std::string kDataRoot = std::string(MAKO_SOURCE_DIR) + "/data/";

struct Road {
    const char* language;
    int width;
    int height;
    // The pictures' names start with this.
    const char* picture;
    // Play every card and a city too, or only look at the first screens.
    bool whole;
};

class GameRoad : public testing::TestWithParam<Road> {
  protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        Mako::App::setResourcePath(kDataRoot);
        files = std::make_unique<FilePlatform>(kDataRoot, store.path());
        game = std::make_unique<Main>();
        ShellOptions options = ShellTest::offscreenOptions();
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.language = GetParam().language;
        shell = std::make_unique<DesktopShell>(*game, options, clock, files.get());
        shell->launch();
        shell->view().setFrameObserver([this](int) { takeShot(); });
    }
    void TearDown() override {
        shell.reset();
        game.reset();
        Mako::Resources::reset();
        Mako::Params::clear();
        Mako::clearSpriteFrames();
        Mako::clearSoundChannels();
        Runa::SkeletonMovieCatalog::clear();
        Runa::PlayerStats::clear();
        Runa::MissionManager::clear();
        Mako::App::setResourcePath("");
        Runa::isTabletAspect = false;
        Runa::setScreenMetrics(960, 540);
    }

    // Runs frames until `done` holds; false when it never does. The frames follow each other
    // at once (the shell's clock is the test's), with a pause between them for the loader
    // threads.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            shell->runOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            shell->runOnce();
        }
    }
    // A click at the middle of the upper left third of a button, as the player's mouse makes it:
    // pressed in one frame, let go in the next.
    void click(const Mako::Button* button) {
        ASSERT_NE(button, nullptr);
        const float* c = button->node->corners;
        // Corners are in the renderer's points, the scene being scaled by the screen scale.
        const float x = c[0] + (c[4] - c[0]) / 3.0f;
        const float y = c[1] + (c[5] - c[1]) / 3.0f;
        const ViewGeometry& geometry = shell->view().geometry();
        for (bool down : {true, false}) {
            SDL_Event event{};
            event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.windowID = SDL_GetWindowID(shell->view().window());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = static_cast<Sint32>(geometry.windowX(x));
            event.button.y = static_cast<Sint32>(geometry.windowY(y));
            shell->handleEvent(event);
            runFrames(1);
        }
    }
    // The next frame drawn is written as <picture>_<name>.png.
    void shoot(const std::string& name) {
        shotName = std::string(GetParam().picture) + "_" + name + ".png";
        runFrames(1);
        EXPECT_TRUE(shotName.empty()) << "no frame was drawn for " << name;
    }
    void takeShot() {
        if (shotName.empty()) {
            return;
        }
        const FramePixels pixels = readFramePixels(shell->view().geometry());
        EXPECT_TRUE(writePng(pixels, std::string(MAKO_TEST_OUTPUT_DIR) + "/" + shotName));
        if (std::getenv("MAKO_UPDATE_SCREENS") != nullptr) {
            EXPECT_TRUE(
                writePng(pixels, std::string(MAKO_SOURCE_DIR) + "/docs/screens/" + shotName));
        }
        shotName.clear();
    }

    Runa::App* menus() const { return game->app(); }
    Runa::Intro* title() const { return menus() != nullptr ? menus()->intro() : nullptr; }
    Runa::LevelSelect* cities() const {
        return menus() != nullptr ? menus()->levelSelect() : nullptr;
    }
    bool titleReady() const {
        return title() != nullptr && title()->playButton() != nullptr &&
               title()->playButton()->listener != nullptr && !title()->coverElements().playing;
    }
    bool citiesReady() const {
        return cities() != nullptr && cities()->playButton() != nullptr &&
               cities()->playButton()->listener != nullptr;
    }

    MakoTest::TempDir store;
    ShellTest::ManualClock clock;
    std::unique_ptr<FilePlatform> files;
    std::unique_ptr<Main> game;
    std::unique_ptr<DesktopShell> shell;
    std::string shotName;
};

TEST_P(GameRoad, FromTheTitleThroughTheCities) {
    ASSERT_TRUE(runUntil([&] { return titleReady(); })) << "the title's menu never acted";
    EXPECT_EQ(Mako::Resources::languageFolder(), Runa::languageFolderFor(GetParam().language));
    // Long enough for the logo to settle in its corner.
    runFrames(30);
    shoot("title");

    click(title()->playButton());
    ASSERT_TRUE(runUntil([&] { return citiesReady(); })) << "the city selection never acted";
    EXPECT_EQ(title(), nullptr);
    runFrames(40);
    shoot("cities");
    if (!GetParam().whole) {
        return;
    }

    // A fresh save: only Rio de Janeiro is open; every other card shows its lock and price, and
    // no play button.
    const char* names[] = {"rio", "saopaulo", "brasilia", "manaus"};
    for (int i = 0; i < Runa::LevelSelect::kCityCount; ++i) {
        if (i > 0) {
            click(cities()->nextButton());
            runFrames(40);
            shoot(std::string("city_") + names[i]);
        }
        EXPECT_EQ(cities()->selected(), i);
        EXPECT_EQ(cities()->card(i).locked(), i > 0) << names[i];
        EXPECT_EQ(cities()->playButton()->node->visible, i == 0) << names[i];
        EXPECT_EQ(cities()->previousButton()->node->visible, i > 0) << names[i];
        EXPECT_EQ(cities()->nextButton()->node->visible, i < 3) << names[i];
    }
    for (int i = 0; i < 3; ++i) {
        click(cities()->previousButton());
    }
    runFrames(40);
    ASSERT_EQ(cities()->selected(), 0);

    // Play: the city loads behind its overlay.
    click(cities()->playButton());
    ASSERT_NE(menus()->loadingScreen(), nullptr);
    EXPECT_EQ(menus()->pendingCity(), 1);
    shoot("loading");
    ASSERT_TRUE(runUntil([&] { return menus()->loadingScreen() == nullptr; }));
    EXPECT_NE(Mako::findFrame("arcos_lapa01.png"), nullptr);
    // The run starts in Rio de Janeiro.
    EXPECT_TRUE(menus()->game().gameRunning());
    EXPECT_EQ(menus()->game().city(), 1);
    EXPECT_EQ(cities(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, GameRoad,
    testing::Values(Road{"en", 960, 540, "ww", true}, Road{"pt", 960, 540, "pt", false},
                    Road{"es", 960, 540, "es", false}, Road{"en", 720, 540, "ww_4x3", false}),
    [](const testing::TestParamInfo<Road>& road) { return std::string(road.param.picture); });

}  // namespace

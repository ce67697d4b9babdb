// The game itself in the desktop shell (SDL's offscreen driver, frames back to back) on the shipped
// data, played with clicks as a player would: the title screen, the city selection with every card
// and the locks of a fresh save, a city loading behind its overlay and its run starting; then a run
// in each city to its game over (a pause, a resume, a special, a restart, an exit to the title),
// and the player's record on disk afterwards. The screens are written as pictures (to
// docs/screens/ with MAKO_UPDATE_SCREENS=1).
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <cjson/cJSON.h>

#include <gtest/gtest.h>

#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/SoundChannel.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Params.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "game/front/App.h"
#include "game/front/Main.h"
#include "game/front/ingame/Game.h"
#include "game/front/ingame/GameHUD.h"
#include "game/front/ingame/ScreenGameOver.h"
#include "game/front/screens/Intro.h"
#include "game/front/screens/LevelCard.h"
#include "game/front/screens/LevelSelect.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/cast/Hero.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/progress/MissionManager.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/stage/RunStats.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/FilePlatform.h"
#include "platform/desktop/FramePixels.h"
#include "platform/desktop/KeyValueFileStore.h"
#include "tests/platform/desktop/ShellTestSupport.h"
#include "tests/support/ForgetGame.h"
#include "tests/support/TempDir.h"

namespace {

// Loading the shipped groups under the sanitizers on a busy machine takes a while; every wait
// ends as soon as its condition holds.
constexpr auto kLongestWait = std::chrono::minutes(5);
// What a screen of a run may take to open or close, and a run without a jump to end, in frames.
constexpr int kScreenFrames = 200;
constexpr int kRunFrames = 6000;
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
        options.fast = true;
        // A replay: the frame clock moves 1/60 s a frame, so a click (pressed in one frame, let go
        // in the next) stays a click however long a frame takes on a busy machine, and the
        // random draws are the same in every run.
        options.seed = 1;
        shell = std::make_unique<DesktopShell>(*game, options, clock, files.get());
        shell->launch();
        shell->view().setFrameObserver([this](int) { takeShot(); });
    }
    void TearDown() override {
        shell.reset();
        game.reset();
        RunaFrontTest::forgetGame();
    }

    // Runs frames until `done` holds; false when it never does. The frames follow each other
    // at once (the shell's clock is the test's), with a pause between them for the loader
    // threads.
    bool runUntil(const std::function<bool()>& done, int maxFrames = -1) {
        const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
        for (int frame = 0; !done(); ++frame) {
            if (std::chrono::steady_clock::now() > deadline || frame == maxFrames) {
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
        clickAt(c[0] + (c[4] - c[0]) / 3.0f, c[1] + (c[5] - c[1]) / 3.0f);
    }
    void clickAt(float x, float y) {
        for (bool down : {true, false}) {
            mouseButton(down, x, y);
            runFrames(1);
        }
    }
    // The left button pressed or let go at (x, y) in the view's points, handed to the shell at
    // once; no frame runs.
    void mouseButton(bool down, float x, float y) {
        const ViewGeometry& geometry = shell->view().geometry();
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(shell->view().window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(geometry.windowX(x));
        event.button.y = static_cast<Sint32>(geometry.windowY(y));
        shell->handleEvent(event);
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

    Runa::Game& session() const { return menus()->game(); }
    bool listens(const Mako::Button* button) const {
        return button != nullptr && button->listener != nullptr;
    }
    // The counters have come in and the pause button acts.
    bool hudReady() const {
        return listens(session().hud().pauseButton()) && !session().hud().hudMovie().playing;
    }
    // The pause screen has opened and its buttons act.
    bool pauseScreenReady() const {
        const Runa::GameHUD& hud = session().hud();
        return hud.pauseMovie() != nullptr && !hud.pauseMovie()->playing &&
               listens(hud.resumeButton());
    }
    // Runs frames until `done` holds, the way a player who never jumps plays: the jump hints of a
    // first run wait for a touch, which they get on the street.
    bool playUntil(const std::function<bool()>& done) {
        return runUntil(
            [&] {
                const Runa::Game& run = session();
                if (run.paused() && !run.hud().pauseScreenOpen() && run.specialCountdown() == 0) {
                    clickAt(480.0f, 400.0f);
                }
                return done();
            },
            kRunFrames);
    }
    // From the title, through the city selection, to the start of a run in the city of card
    // `city` (0 to 3).
    void startRun(int city) {
        click(title()->playButton());
        ASSERT_TRUE(runUntil([&] { return citiesReady(); }));
        for (int i = 0; i < city; ++i) {
            click(cities()->nextButton());
            runFrames(30);
        }
        ASSERT_EQ(cities()->selected(), city);
        click(cities()->playButton());
        ASSERT_TRUE(runUntil([&] { return menus()->loadingScreen() == nullptr && hudReady(); }))
            << "the run never started";
        EXPECT_EQ(session().city(), city + 1);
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

// What a run left in the player's record.
struct RunResult {
    int score = 0;
    int seeds = 0;
};

// The runs are played in one language.
class GameRuns : public GameRoad {};

TEST_P(GameRuns, ARunInEachCityToItsGameOver) {
    ASSERT_TRUE(runUntil([&] { return titleReady(); }));
    // Every city open, as after a few hundred seeds spent.
    Runa::PlayerStats::setUnlockLevel(3);
    const char* names[] = {"rio", "saopaulo", "brasilia", "manaus"};
    std::vector<RunResult> results;
    for (int city = 0; city < Runa::LevelSelect::kCityCount; ++city) {
        SCOPED_TRACE(names[city]);
        startRun(city);
        Runa::Game& run = session();
        // Right at the start: a player who never jumps does not last long.
        if (city == 0) {
            shoot("hud");
            // A pause and a resume.
            click(run.hud().pauseButton());
            ASSERT_TRUE(runUntil([&] { return pauseScreenReady(); }, kScreenFrames));
            EXPECT_TRUE(run.paused());
            shoot("pause");
            click(run.hud().resumeButton());
            ASSERT_TRUE(runUntil([&] { return !run.hud().pauseScreenOpen(); }, kScreenFrames));
            EXPECT_FALSE(run.paused());
        }

        // A special, as the street starts one when the party takes a can.
        ASSERT_TRUE(run.gameRunning());
        Mako::NotificationCenter::post("activateSpecial");
        ASSERT_GT(run.specialCountdown(), 0);
        runFrames(20);
        shoot(std::string("special_") + names[city]);
        ASSERT_TRUE(runUntil([&] { return run.specialCountdown() == 0; }, kScreenFrames));
        // The cut-in has let the run go on with its special.
        EXPECT_FALSE(run.paused());
        EXPECT_EQ(run.runStats().specialsUsed, 1);

        // The party runs on without a jump until its last runner falls.
        ASSERT_TRUE(playUntil([&] { return run.gameOverScreen().shown(); }))
            << "the run never ended";
        ASSERT_TRUE(
            runUntil([&] { return listens(run.gameOverScreen().restartButton()); }, kScreenFrames));
        runFrames(20);
        // The board has landed its score by now.
        results.push_back(
            {std::stoi(run.gameOverScreen().scoreLabel().text()), run.runStats().seeds});
        shoot(std::string("gameover_") + names[city]);

        // A restart keeps the city's street, and an exit from the pause screen leads home.
        Runa::Stage* stage = run.stage();
        click(run.gameOverScreen().restartButton());
        ASSERT_TRUE(runUntil([&] { return hudReady(); }, kScreenFrames));
        EXPECT_TRUE(run.gameRunning());
        EXPECT_EQ(run.stage(), stage);
        click(run.hud().pauseButton());
        ASSERT_TRUE(runUntil([&] { return pauseScreenReady(); }, kScreenFrames));
        click(run.hud().exitButton());
        ASSERT_TRUE(runUntil([&] { return titleReady(); })) << "no way home";
        EXPECT_FALSE(run.sessionActive());
        EXPECT_EQ(run.stage(), nullptr);
    }

    // The record on disk holds each city's best, the seeds of every run and the missions.
    shell.reset();
    const KeyValueFileStore saved(store.path());
    const std::string text = saved.load(Runa::PlayerStats::kStoreKey);
    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> record(cJSON_Parse(text.c_str()),
                                                                 cJSON_Delete);
    ASSERT_NE(record, nullptr) << text;
    const auto number = [&](const char* key) {
        const cJSON* item = cJSON_GetObjectItem(record.get(), key);
        return cJSON_IsNumber(item) ? item->valueint : -1;
    };
    const char* bestKeys[] = {"scoreRio", "scoreSp", "scoreBrasilia", "scoreManaus"};
    int seeds = 0;
    for (int city = 0; city < 4; ++city) {
        EXPECT_EQ(number(bestKeys[city]), results[static_cast<std::size_t>(city)].score)
            << bestKeys[city];
        seeds += results[static_cast<std::size_t>(city)].seeds;
    }
    EXPECT_EQ(number("totalFruits"), seeds);
    const cJSON* missions = cJSON_GetObjectItem(record.get(), "achievements");
    ASSERT_TRUE(cJSON_IsString(missions));
    EXPECT_EQ(std::string(missions->valuestring), Runa::MissionManager::save());
    EXPECT_NE(std::string(missions->valuestring).find("\"count\""), std::string::npos);
}

// Touches as quick as a mouse driven by a program, a touchpad's tap or a fast finger make them: a
// press and its release, with a one-pixel move or without, or two fingers landing, all between two
// frames.
class QuickTouches : public GameRoad {
  protected:
    // The point a third of the way into a button, in the view's points.
    static std::pair<float, float> insideOf(const Mako::Button* button) {
        const float* c = button->node->corners;
        return {c[0] + (c[4] - c[0]) / 3.0f, c[1] + (c[5] - c[1]) / 3.0f};
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        const ViewGeometry& geometry = shell->view().geometry();
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 7;
        event.tfinger.fingerId = id;
        event.tfinger.x = geometry.windowX(x) / static_cast<float>(geometry.windowWidth);
        event.tfinger.y = geometry.windowY(y) / static_cast<float>(geometry.windowHeight);
        shell->handleEvent(event);
    }
};

TEST_P(QuickTouches, AllReachTheGameBetweenTwoFrames) {
    // The run's jump hints would hold the first touch.
    Runa::PlayerStats::setTutorialDone();
    ASSERT_TRUE(runUntil([&] { return titleReady(); }));

    // Pressed and let go between two frames: the title's play button opens the city selection.
    const auto [playX, playY] = insideOf(title()->playButton());
    mouseButton(true, playX, playY);
    mouseButton(false, playX, playY);
    ASSERT_TRUE(runUntil([&] { return citiesReady(); }, kScreenFrames))
        << "the title's play button missed the click";

    // Pressed, moved by a pixel and let go between two frames: the city's play button starts it.
    const auto [cityX, cityY] = insideOf(cities()->playButton());
    mouseButton(true, cityX, cityY);
    const ViewGeometry& geometry = shell->view().geometry();
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = SDL_GetWindowID(shell->view().window());
    move.motion.x = static_cast<Sint32>(geometry.windowX(cityX)) + 1;
    move.motion.y = static_cast<Sint32>(geometry.windowY(cityY));
    shell->handleEvent(move);
    mouseButton(false, cityX + 1.0f, cityY);
    ASSERT_TRUE(runUntil([&] { return menus()->loadingScreen() != nullptr; }, kScreenFrames))
        << "the city's play button missed the click";
    ASSERT_TRUE(runUntil([&] { return menus()->loadingScreen() == nullptr && hudReady(); }));
    Runa::Hero* leader = Runa::currentHero();
    ASSERT_NE(leader, nullptr);
    ASSERT_TRUE(runUntil([&] { return leader->grounded; }, kScreenFrames));

    // A click on the street between two frames: the party jumps.
    mouseButton(true, 480.0f, 400.0f);
    mouseButton(false, 480.0f, 400.0f);
    EXPECT_TRUE(runUntil([&] { return !leader->grounded; }, kScreenFrames)) << "no jump";
    ASSERT_TRUE(runUntil([&] { return leader->grounded; }, kScreenFrames));

    // Two fingers landing between two frames: the jump and the double jump.
    finger(SDL_FINGERDOWN, 1, 400.0f, 400.0f);
    finger(SDL_FINGERDOWN, 2, 560.0f, 400.0f);
    finger(SDL_FINGERUP, 1, 400.0f, 400.0f);
    finger(SDL_FINGERUP, 2, 560.0f, 400.0f);
    EXPECT_TRUE(runUntil([&] { return leader->doubleJumped; }, kScreenFrames))
        << "the second finger was lost";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, GameRoad,
    testing::Values(Road{"en", 960, 540, "ww", true}, Road{"pt", 960, 540, "pt", false},
                    Road{"es", 960, 540, "es", false}, Road{"en", 720, 540, "ww_4x3", false}),
    [](const testing::TestParamInfo<Road>& road) { return std::string(road.param.picture); });

INSTANTIATE_TEST_SUITE_P(Rio, QuickTouches, testing::Values(Road{"en", 960, 540, "ww", false}),
                         [](const testing::TestParamInfo<Road>& road) {
                             return std::string(road.param.picture);
                         });

INSTANTIATE_TEST_SUITE_P(Rio, GameRuns, testing::Values(Road{"en", 960, 540, "ww", true}),
                         [](const testing::TestParamInfo<Road>& road) {
                             return std::string(road.param.picture);
                         });

}  // namespace

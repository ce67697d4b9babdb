// The whole game's player. Main thread.
#include "bench/support/GamePilot.h"

#include "bench/support/GameHarness.h"
#include "engine/anim/SkeletonMovie.h"
#include "engine/input/Button.h"
#include "engine/scene/Sprite.h"
#include "game/front/App.h"
#include "game/front/Main.h"
#include "game/front/ingame/Game.h"
#include "game/front/ingame/GameHUD.h"
#include "game/front/ingame/ScreenGameOver.h"
#include "game/front/screens/Intro.h"
#include "game/front/screens/LevelSelect.h"

namespace MakoBench {
namespace {

// Loading the bundle or a city under the sanitizers on a busy machine: frames, each waiting for
// the loads in flight, so a load takes few of them.
constexpr int kLoadFrames = 2000;
// A screen's opening or closing movie.
constexpr int kScreenFrames = 300;
// Where a tap on the street goes: the middle of the play area, below the counters.
constexpr float kStreetX = 480.0f;
constexpr float kStreetY = 400.0f;

// The ready checks below require this before the pilot taps a button: it must exist, have a
// listener and be on a visible node.
bool acts(const Mako::Button* button) {
    return button != nullptr && button->listener != nullptr && button->node->visible;
}

}  // namespace

// Dereferences the app unchecked, so it may only be called once the game has made its app;
// titleReady does its own null checks because it also runs before that.
Runa::App& GamePilot::menus() const {
    return *harness_.game().app();
}

Runa::Game& GamePilot::session() const {
    return menus().game();
}

bool GamePilot::titleReady() const {
    const Runa::App* app = harness_.game().app();
    const Runa::Intro* title = app != nullptr ? app->intro() : nullptr;
    // The play button can act before the cover elements' movie ends, so the title counts as ready
    // only once that movie has stopped too.
    return title != nullptr && acts(title->playButton()) && !title->coverElements().playing;
}

bool GamePilot::citiesReady() const {
    const Runa::LevelSelect* cities = menus().levelSelect();
    return cities != nullptr && acts(cities->playButton());
}

// Ready means no loading screen, the game running, a pause button that acts and the HUD's opening
// movie finished.
bool GamePilot::runReady() const {
    const Runa::Game& run = session();
    return menus().loadingScreen() == nullptr && run.gameRunning() &&
           acts(run.hud().pauseButton()) && !run.hud().hudMovie().playing;
}

bool GamePilot::pauseScreenReady() const {
    const Runa::GameHUD& hud = session().hud();
    return hud.pauseMovie() != nullptr && !hud.pauseMovie()->playing && acts(hud.resumeButton());
}

bool GamePilot::gameOverReady() const {
    const Runa::ScreenGameOver& screen = session().gameOverScreen();
    return screen.shown() && acts(screen.restartButton());
}

// `done` is tested before each frame, so a condition that already holds costs no frame; with
// maxFrames 300 at most 300 frames run and `done` is tested up to 301 times before the pilot gives
// up. afterFrame follows every frame.
bool GamePilot::runUntil(const std::function<bool()>& done, int maxFrames, const char* what) {
    for (int frame = 0; !done(); ++frame) {
        if (frame == maxFrames) {
            problem_ = what;
            return false;
        }
        harness_.frame();
        if (afterFrame) {
            afterFrame();
        }
    }
    return true;
}

bool GamePilot::toTitle() {
    return runUntil([&] { return titleReady(); }, kLoadFrames, "the title's menu never acted");
}

// Expects the title to be ready, since it taps the intro's play button unchecked.
bool GamePilot::startRun(int city) {
    harness_.tapButton(*menus().intro()->playButton());
    if (!runUntil([&] { return citiesReady(); }, kScreenFrames, "the city selection never acted")) {
        return false;
    }
    Runa::LevelSelect& cities = *menus().levelSelect();
    // Taps next once per card and waits for the selection to change and the screen to act again
    // before the next tap; for city 2 from card 0 that is two taps and two waits. No tap is made
    // when the selected card is already at or past `city`.
    while (cities.selected() < city) {
        const int before = cities.selected();
        harness_.tapButton(*cities.nextButton());
        if (!runUntil([&] { return cities.selected() != before && citiesReady(); }, kScreenFrames,
                      "the next card never came")) {
            return false;
        }
    }
    harness_.tapButton(*cities.playButton());
    return runUntil([&] { return runReady(); }, kLoadFrames, "the run never started");
}

void GamePilot::playFrame() {
    givePlayTaps();
    harness_.frame();
}

// gameOverSeen_ holds last call's state, so a game over is counted on the call its screen first
// shows, and restartTapped_ is cleared for that new screen.
void GamePilot::givePlayTaps() {
    const Runa::Game& run = session();
    const bool gameOver = run.gameOverScreen().shown();
    if (gameOver && !gameOverSeen_) {
        ++gameOvers_;
        restartTapped_ = false;
    }
    gameOverSeen_ = gameOver;
    if (gameOver) {
        // One tap: the screen goes on showing for a few frames after it.
        if (gameOverReady() && !restartTapped_) {
            harness_.tapButton(*run.gameOverScreen().restartButton());
            restartTapped_ = true;
        }
    } else if (run.paused() && !run.hud().pauseScreenOpen() && run.specialCountdown() == 0) {
        // The jump hints of a first run wait for a touch.
        harness_.tap(kStreetX, kStreetY);
    } else if (run.stage() != nullptr && autopilot_.pressNow(*run.stage()) && jumping) {
        harness_.tap(kStreetX, kStreetY);
    }
}

bool GamePilot::pauseAndResume() {
    Runa::GameHUD& hud = session().hud();
    harness_.tapButton(*hud.pauseButton());
    if (!runUntil([&] { return pauseScreenReady(); }, kScreenFrames,
                  "the pause screen never acted")) {
        return false;
    }
    harness_.tapButton(*hud.resumeButton());
    // Waits for both the pause screen to close and the game to leave its paused state.
    return runUntil([&] { return !hud.pauseScreenOpen() && !session().paused(); }, kScreenFrames,
                    "the run never went on after the pause");
}

bool GamePilot::exitToTitle() {
    Runa::Game& run = session();
    // A shown game-over screen has its own exit button; otherwise the exit goes through the pause
    // screen.
    if (run.gameOverScreen().shown()) {
        if (!runUntil([&] { return gameOverReady(); }, kScreenFrames,
                      "the game-over screen never acted")) {
            return false;
        }
        harness_.tapButton(*run.gameOverScreen().exitButton());
    } else {
        harness_.tapButton(*run.hud().pauseButton());
        if (!runUntil([&] { return pauseScreenReady(); }, kScreenFrames,
                      "the pause screen never acted")) {
            return false;
        }
        harness_.tapButton(*run.hud().exitButton());
    }
    // The return to the title may load, so it gets the longer load bound.
    return runUntil([&] { return titleReady(); }, kLoadFrames, "no way back to the title");
}

}  // namespace MakoBench

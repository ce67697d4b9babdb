// The whole game in the headless desktop shell, for the long runs and the benchmarks. Main thread.
#include "bench/support/GameHarness.h"

#include <SDL.h>

#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "engine/app/App.h"
#include "engine/input/Button.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Sprite.h"
#include "game/front/Main.h"
#include "platform/desktop/DesktopShell.h"
#include "platform/desktop/DesktopSocialClient.h"
#include "platform/desktop/FilePlatform.h"
#include "platform/desktop/FramePacer.h"
#include "services/social/Facebook.h"

namespace MakoBench {

GameHarness::GameHarness(const GameHarnessOptions& options)
    : seed_(options.seed), keepTaps_(options.keepTaps) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    // SDL would turn SIGINT and SIGTERM into a quit event, which ends the shell's loop but not
    // the benchmark or long run driving the game: they stop on those signals like any program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const std::string dataRoot = std::string(MAKO_SOURCE_DIR) + "/data/";
    Mako::App::setResourcePath(dataRoot);
    files_ = std::make_unique<FilePlatform>(dataRoot, options.storeFolder);
    social_ = std::make_unique<DesktopSocialClient>();
    Facebook::setClient(social_.get());
    clock_ = std::make_unique<SteadyShellClock>();
    game_ = std::make_unique<Main>();

    ShellOptions shellOptions;
    shellOptions.headless = true;
    shellOptions.fast = true;
    // The harness ends the run, not a frame count.
    shellOptions.frames = 1 << 30;
    shellOptions.width = options.width;
    shellOptions.height = options.height;
    shellOptions.scale = options.scale;
    shellOptions.language = options.language;
    shellOptions.seed = options.seed;
    shell_ = std::make_unique<DesktopShell>(*game_, shellOptions, *clock_, files_.get());
    shell_->launch();
}

// The shell goes first (it puts the clocks back and closes the view), then the game.
GameHarness::~GameHarness() {
    shell_.reset();
    game_.reset();
    Facebook::setClient(nullptr);
}

int GameHarness::framesDrawn() const {
    return shell_->view().framesDrawn() + ownFrames_;
}

void GameHarness::frame() {
    queueTaps();
    // The shell waits for the loads in flight before a headless frame; waited for here, that
    // wait is left out of the frame's time.
    Mako::Resources::waitForLoads(DesktopShell::kLoadWaitLimit);
    const auto start = std::chrono::steady_clock::now();
    shell_->runOnce();
    lastFrameMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void GameHarness::beginOwnFrame() {
    assert(!seed_ && "a replay's frames are the shell's");
    queueTaps();
    shell_->pumpEvents();
}

void GameHarness::endOwnFrame() {
    SDL_GL_SwapWindow(shell_->view().window());
    ++ownFrames_;
}

void GameHarness::queueTaps() {
    const int next = framesDrawn() + 1;
    // Taps are given in frame order: only the last ones can still be due.
    auto first = taps_.end();
    while (first != taps_.begin() && std::prev(first)->frame + 1 >= next) {
        --first;
    }
    // A tap lets go before the next one presses, as in a replay.
    for (auto tap = first; tap != taps_.end(); ++tap) {
        if (tap->frame + 1 == next) {
            shell_->pushTap(*tap, false);
        }
    }
    for (auto tap = first; tap != taps_.end(); ++tap) {
        if (tap->frame == next) {
            shell_->pushTap(*tap, true);
        }
    }
    if (!keepTaps_) {
        // A long run keeps no more than the taps still to let go.
        taps_.erase(taps_.begin(), first);
    }
}

void GameHarness::tap(float x, float y) {
    ScriptedTap tap;
    tap.frame = framesDrawn() + 1;
    tap.x = std::round(x);
    tap.y = std::round(y);
    taps_.push_back(tap);
}

void GameHarness::tapButton(const Mako::Button& button) {
    // Corners are in the renderer's points, the scene being scaled by the screen scale.
    const float* c = button.node->corners;
    tap(c[0] + (c[4] - c[0]) / 3.0f, c[1] + (c[5] - c[1]) / 3.0f);
}

std::string GameHarness::tapsText() const {
    std::string text;
    for (const ScriptedTap& tap : taps_) {
        text += std::to_string(tap.frame) + " " + std::to_string(std::lround(tap.x)) + " " +
                std::to_string(std::lround(tap.y)) + "\n";
    }
    return text;
}

}  // namespace MakoBench

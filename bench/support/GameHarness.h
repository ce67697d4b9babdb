// The whole game in the desktop shell, headless (SDL's offscreen driver, frames back to back), on
// the shipped data with the player's record in a folder of its own: frames one at a time and taps
// given the way a replay's taps file gives them. For the long runs and the benchmarks.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/ShellOptions.h"

class DesktopShell;
class DesktopSocialClient;
class FilePlatform;
class Main;
class SteadyShellClock;

namespace Mako {
class Button;
}

namespace MakoBench {

struct GameHarnessOptions {
    // The folder of the player's record (settings.json); it must exist.
    std::string storeFolder;
    // A replay's seed (see ShellOptions::seed); none runs on the machine's clocks.
    std::optional<std::uint32_t> seed;
    int width = 960;
    int height = 540;
    std::string language = "en";
    // Every tap given is kept for taps(); otherwise only those not yet let go.
    bool keepTaps = false;
    // Pixels per point of the view (ShellOptions::scale).
    int scale = 1;
};

// Starts the game as the desktop's main does (its social network installed first, sound on
// OpenAL's null device unless the environment names another) and launches the shell: the game's
// init and its first frame have run when the constructor returns. SIGINT and SIGTERM end the
// process as they end any program, rather than reach the shell as the player's quit. One in a
// process: the game's resources and record are process-wide and stay loaded; programs end with
// std::_Exit, as the game's main does, rather than unload them under the loader threads.
class GameHarness {
  public:
    explicit GameHarness(const GameHarnessOptions& options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Main& game() { return *game_; }
    DesktopShell& shell() { return *shell_; }
    // Frames drawn so far; the next frame draws frame framesDrawn() + 1.
    int framesDrawn() const;

    // One turn of the shell's loop: the taps' releases and presses due before this frame, then
    // the frame (for which the shell waits for the loads in flight).
    void frame();
    // The time frame() last spent in the shell's loop, without the wait for the loader threads.
    double lastFrameMs() const { return lastFrameMs_; }

    // A frame the caller draws itself, to time its parts: beginOwnFrame gives the game its due
    // taps, the caller calls the game's update and render, and endOwnFrame presents the picture.
    // Only for runs without a seed (the shell pins a replay's clocks to its own frames).
    void beginOwnFrame();
    void endOwnFrame();
    // A tap at (x, y) in points from the top-left of the view, rounded to whole points: pressed
    // just before the next frame and let go just before the one after, as the line
    // "<frame> <x> <y>" of a taps file would be.
    void tap(float x, float y);
    // A tap at the middle of the upper left third of the button's quad as last drawn.
    void tapButton(const Mako::Button& button);
    // The taps given (all of them with keepTaps), numbered as a taps file numbers them.
    const std::vector<ScriptedTap>& taps() const { return taps_; }
    // The taps as a taps file's text: one "frame x y" a line.
    std::string tapsText() const;

  private:
    // The taps' events due before the next frame, queued for the shell's next look at its events.
    void queueTaps();

    std::optional<std::uint32_t> seed_;
    bool keepTaps_ = false;
    std::unique_ptr<FilePlatform> files_;
    std::unique_ptr<DesktopSocialClient> social_;
    std::unique_ptr<SteadyShellClock> clock_;
    std::unique_ptr<Main> game_;
    std::unique_ptr<DesktopShell> shell_;
    std::vector<ScriptedTap> taps_;
    int ownFrames_ = 0;
    double lastFrameMs_ = 0.0;
};

}  // namespace MakoBench

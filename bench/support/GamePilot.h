// A player for the whole game: through the title and the city selection into a city, runs played
// by the scripted player with a restart at each game over, a pause, and back to the title. Every
// touch goes through the harness as a tap. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "tests/support/Autopilot.h"

namespace Runa {
class App;
class Game;
}  // namespace Runa

namespace MakoBench {

class GameHarness;

// Each step runs frames until the screen it waits for acts and returns true, or gives up after a
// bound of frames and returns false with problem() saying where it stood. The harness must
// outlive the pilot.
class GamePilot {
  public:
    explicit GamePilot(GameHarness& harness) : harness_(harness) {}

    // Until the title's menu acts (the bundle's groups loaded at start).
    bool toTitle();
    // From the title: the city selection, the card of `city` (0 Rio de Janeiro to 3 Manaus), its
    // play button, its group's load, until the run's counters act. The city must be open in the
    // player's record.
    bool startRun(int city);
    // One frame of play: the scripted player's jump (none while `jumping` is false), a tap on the
    // street while the jump hints wait for one, and at a game over a tap on restart once its
    // buttons act. Counts the game overs.
    void playFrame();
    // The taps of playFrame alone, for a caller that runs the frame itself.
    void givePlayTaps();
    // The pause button, then the pause screen's resume, until the run goes on.
    bool pauseAndResume();
    // The pause button, then the pause screen's exit (or the game-over screen's exit), until the
    // title acts again.
    bool exitToTitle();
    // Frames while `done` does not hold, up to `maxFrames`; false (with problem() set to `what`)
    // when it never did.
    bool runUntil(const std::function<bool()>& done, int maxFrames, const char* what);

    Runa::App& menus() const;
    Runa::Game& session() const;
    bool titleReady() const;
    bool citiesReady() const;
    bool runReady() const;
    bool pauseScreenReady() const;
    bool gameOverReady() const;

    // Whether the scripted player jumps; without jumps a run ends soon.
    bool jumping = true;
    // Called after every frame the steps run; none when empty.
    std::function<void()> afterFrame;
    int gameOvers() const { return gameOvers_; }
    const std::string& problem() const { return problem_; }

  private:
    GameHarness& harness_;
    MakoTest::Autopilot autopilot_;
    // A game over is counted once, when its screen shows; its restart is tapped once.
    bool gameOverSeen_ = false;
    bool restartTapped_ = false;
    int gameOvers_ = 0;
    std::string problem_;
};

}  // namespace MakoBench

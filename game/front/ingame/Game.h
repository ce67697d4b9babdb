// The game itself: one run after another in a city, its stage, its counters and pause screen, the
// special's cut-in, the warning sign, the shake, and the end of a run recorded in the player's
// record. Main thread only.
#pragma once

#include <memory>

#include "engine/core/NotificationCenter.h"

namespace Mako {
class Sprite;
struct SoundChannel;
}  // namespace Mako

namespace Runa {

class GameHUD;
class RunStats;
class ScreenGameOver;
class ScreenSpecial;
class Stage;

// Reached through notifications: the stage and its entities report "showWarning",
// "activateSpecial", "liberateNewHero", "liberateIndianHero", "pauseTutorial", "resumeTutorial"
// and "gameOver"; the HUD, the pause screen and the game-over screen ask for "togglePause",
// "gameRestart" and "gameExit" (which it passes on as "openIntro"); the game-over screen's stomp
// posts "earthquake"; the platform's "applicationWillResignActive" pauses a run.
//
// Life: the screen director creates one for the process (it registers as a notification listener
// here, and reads the movie catalogue, which must be filled), adds root() under its own root,
// starts a game in a city once the city's resources have loaded, calls update every frame and
// exits the game when the player leaves for the menus. The stage lives from the start of a game in
// a city to its exit; a restart reuses it.
class Game final : public Mako::INotificationListener {
  public:
    // Frames the special's cut-in holds the run.
    static constexpr int kSpecialFrames = 60;
    // Frames the warning sign blinks.
    static constexpr int kWarningFrames = 40;
    // Frames the picture shakes when the score lands.
    static constexpr int kShakeFrames = 20;

    Game();
    // The game lives for the process; tests destroy theirs.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Starts a run in `city` (1 Rio de Janeiro, 2 São Paulo, 3 Brasília, 4 Manaus), building the
    // city's stage first unless one is kept from the last run; a shop purchase waiting for its
    // match is spent on it. False, with a log line and nothing started, when the city has no level
    // or its stage cannot be played.
    bool startGame(int city);
    // Builds `city`'s stage a share a call (a chunk, or a part of the party), so that a new game
    // can start without one long frame: true once startGame has nothing left to build (the stage is
    // kept or built, or the city cannot make one, which startGame then reports). Asking for another
    // city starts over.
    bool prepareStage(int city);
    // Leaves the game: the stage goes, the one-match purchases end, the volume comes back.
    void exitGame();
    // One frame: the shake, the stage unless the run is held, the counters and screens, the
    // warning sign and the special's countdown.
    void update();

    void onNotification(Mako::Notification notification) override;

    Mako::Sprite* root() const { return root_.get(); }
    // Null between games.
    Stage* stage() const { return stage_.get(); }
    RunStats& runStats() const { return *runStats_; }
    GameHUD& hud() const { return *hud_; }
    ScreenGameOver& gameOverScreen() const { return *gameOver_; }
    ScreenSpecial& specialScreen() const { return *special_; }
    const Mako::Sprite& warningSign() const { return *warning_; }
    const Mako::Sprite& fill() const { return *fill_; }
    int city() const { return city_; }
    // The run is held: by the pause screen, the tutorial's hint or the special's cut-in.
    bool paused() const { return pausedByPlayer_ || heldByTutorial_ || specialCountdown_ > 0; }
    // A screen drawn over the run takes the touches: the pause screen (and what it opens) or the
    // special's cut-in. The tutorial's hint does not: its tap is the jump.
    bool runCovered() const { return pausedByPlayer_ || specialCountdown_ > 0; }
    // A game has started and not been left.
    bool sessionActive() const { return sessionActive_; }
    // A run is going: from its start to its game over.
    bool gameRunning() const { return gameRunning_; }
    int warningCounter() const { return warningCounter_; }
    int specialCountdown() const { return specialCountdown_; }
    bool specialIsBottle() const { return specialIsBottle_; }
    int shakeCounter() const { return shakeCounter_; }

  private:
    // The city's stage, hung in the stage layer; false (with a log line, and no stage) when the
    // city has no level or its level cannot make a run.
    bool buildStage(int city);
    void resetRun();
    void activateSpecial();
    // The pause button opens the pause screen unless it is open, whatever else holds the run, and
    // closes it when it is.
    void togglePause();
    void pause();
    void resume();
    void gameOver();
    void showWarning(float y);
    // Ends a cut-in that has not played out: no special follows it.
    void cancelSpecial();
    void updateShake();
    void updateWarning();
    void updateSpecialCountdown();

    std::unique_ptr<RunStats> runStats_;
    std::unique_ptr<Mako::Sprite> root_;
    std::unique_ptr<Mako::Sprite> stageLayer_;
    std::unique_ptr<Mako::Sprite> fill_;
    std::unique_ptr<Mako::Sprite> warning_;
    std::unique_ptr<Stage> stage_;
    // The stage prepareStage is building, not yet hung, and its city.
    std::unique_ptr<Stage> building_;
    int buildingCity_ = 0;
    std::unique_ptr<GameHUD> hud_;
    std::unique_ptr<ScreenGameOver> gameOver_;
    std::unique_ptr<ScreenSpecial> special_;
    // Found by name; the sound registry keeps it.
    Mako::SoundChannel* alertSound_ = nullptr;
    int city_ = 0;
    // The pause screen is open: the run and the cut-in under it wait.
    bool pausedByPlayer_ = false;
    // The tutorial's hint waits for the player's press.
    bool heldByTutorial_ = false;
    bool sessionActive_ = false;
    bool gameRunning_ = false;
    bool specialIsBottle_ = false;
    int warningCounter_ = 0;
    int specialCountdown_ = 0;
    int shakeCounter_ = 0;
};

}  // namespace Runa

// The running game's part around a stage, headless: a stage driven frame by frame with touches
// given as the platform gives them, for tests and tools. Test and tool threads.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "game/world/cast/Hero.h"
#include "game/world/city/LevelDef.h"
#include "game/world/stage/RunStats.h"
#include "game/world/stage/Stage.h"

namespace MakoTest {

class PinnedSeams;

// The kinds of the touches waiting in `hero`'s jump queue, oldest first.
std::vector<Runa::JumpInput> queuedTouches(const Runa::Hero& hero);

// The running game's part around a stage, headless: the frame's order (the clock ticks, the
// pending touch reaches the stage, the stage updates unless held), the notifications the game
// answers ("liberateNewHero", "liberateIndianHero", "activateSpecial" with its 60-frame cut-in
// and the bottle roll, "pauseTutorial" / "resumeTutorial", "gameOver"), and touches given the
// way the platform gives them. The stage is built at once from the texts loaded now; the
// RunStats must outlive the driver.
class StageDriver : public Mako::INotificationListener {
  public:
    // The cut-in holds the run this many frames before the special starts.
    static constexpr int kCutInFrames = 60;

    StageDriver(const Runa::LevelDef& levelDef, Runa::RunStats& runStats,
                float screenWidth = 960.0f, float screenHeight = 540.0f);
    virtual ~StageDriver();
    StageDriver(const StageDriver&) = delete;
    StageDriver& operator=(const StageDriver&) = delete;

    Runa::Stage& stage() { return *stage_; }

    // Starts a run (again): the stage's start, nothing held, no special pending.
    void start();
    // One frame of the game: the seams' clock (when given) ticks, the last touch given since the
    // previous frame reaches the stage, the stage updates unless held, the cut-in counts down.
    void frame();
    void frames(int count);
    // A touch on the play area (y in view points from the top) pressed, and let go: each reaches
    // the stage at the next frame, and only the last of a frame does.
    void press(float y = 300.0f);
    void release();
    // press, one frame, release, one frame.
    void tap();

    // Ticked every frame when set; not owned.
    PinnedSeams* seams = nullptr;
    // Decides the bottle roll of every special from now on; unset, the roll is the game's.
    std::optional<bool> bottle;

    // The run is held (tutorial or cut-in).
    bool held() const { return tutorialHeld_ || cutInLeft_ > 0; }
    int gameOvers() const { return gameOvers_; }
    int specialsStarted() const { return specialsStarted_; }
    // Every notification heard, by name, in order.
    const std::vector<std::string>& heard() const { return heard_; }

    void onNotification(Mako::Notification notification) override;

  private:
    std::unique_ptr<Runa::Stage> stage_;
    bool tutorialHeld_ = false;
    int cutInLeft_ = 0;
    bool pendingBottle_ = false;
    int gameOvers_ = 0;
    int specialsStarted_ = 0;
    std::vector<std::string> heard_;
};

}  // namespace MakoTest

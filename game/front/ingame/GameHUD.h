// The run's overlay: the pause button, the party and seed counters, the name of the shop item in
// use; and the pause screen with its veil, its buttons and the current missions. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/ISkeletonMovieListener.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/Button.h"
#include "game/front/widgets/DeferredDeletes.h"

namespace Mako {
class BitmapText;
class SkeletonMovie;
class Sprite;
}  // namespace Mako

namespace Runa {

class AchievementList;
class RunStats;

// The HUD never acts on the game: its buttons post "togglePause" (pause and resume),
// "gameRestart", "gameExit" and "openMissionsInGame", each with no object or text.
//
// Life: the game creates one for the process, adds root() under its own root and pauseLayer()
// above everything else of the run (the special's cut-in too), shows it when a run starts, calls
// update and updateCounters every frame, opens and closes the pause screen with pause and resume,
// and hides it when the run ends.
//
// The pause screen exists from pause until its closing animation has ended (or until hide). A
// closed pause screen stops acting and leaves the picture at once, and is deleted at the start of
// the next update: its exit button may be what closed it, and its movie's own completion may be
// what ends it. Registered as a notification listener from pause to the next resume (an exit
// leaves it registered until the next resume, or until the HUD goes).
class GameHUD final : public Mako::INotificationListener,
                      public Mako::IButtonListener,
                      public Mako::ISkeletonMovieListener {
  public:
    // Frames the name of the shop item in use blinks at the start of a run.
    static constexpr int kItemBlinkFrames = 200;

    // Built hidden from the catalogue's movie "hud"; what its file lacks is left out with a log
    // line.
    GameHUD();
    ~GameHUD() override;
    GameHUD(const GameHUD&) = delete;
    GameHUD& operator=(const GameHUD&) = delete;

    // The counters come in, the pause button acts, and the name of the shop item in use blinks.
    void show();
    // Closes the pause screen at once if it is open; the counters leave and the pause button
    // stops acting.
    void hide();
    // One frame: the movies, then the item name's blink.
    void update();
    // Writes the run's seeds and party size into the counters, each only when it changed.
    void updateCounters(const RunStats& stats);
    // Opens the pause screen over the hidden counters, listing the current missions. A pause
    // screen still closing from the last resume goes first.
    void pause();
    // Closes the pause screen with its animation (if one is open) and brings the counters back.
    void resume();

    // "closeMissionsInGame": the pause screen's buttons act again.
    void onNotification(Mako::Notification notification) override;
    void onButtonClick(Mako::Button* button) override;
    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animation) override;

    Mako::Sprite* root() const { return root_.get(); }
    // The pause screen and its veil: drawn over every other screen of the run. Owned.
    Mako::Sprite* pauseLayer() const { return pauseLayer_.get(); }
    const Mako::SkeletonMovie& hudMovie() const { return *hudMovie_; }
    // Shown only while the pause screen is open.
    const Mako::Sprite& veil() const { return *veil_; }
    // Null when the movie's file has no slot for it.
    Mako::Button* pauseButton() const { return pauseButton_.get(); }
    const Mako::BitmapText& partyLabel() const { return *partyLabel_; }
    const Mako::BitmapText& seedsLabel() const { return *seedsLabel_; }
    const Mako::BitmapText& itemLabel() const { return *itemLabel_; }
    int itemCountdown() const { return itemCountdown_; }
    int shownFansGained() const { return shownFans_; }

    // The pause screen's parts: null while it is closed (and a button also when the movie's file
    // has no slot for it).
    bool pauseScreenOpen() const { return pauseScreen_ != nullptr; }
    const Mako::SkeletonMovie* pauseMovie() const;
    Mako::Button* resumeButton() const;
    Mako::Button* restartButton() const;
    Mako::Button* exitButton() const;
    Mako::Button* missionsButton() const;
    const Mako::Sprite* pauseBox() const;
    const AchievementList* missionList() const;

  private:
    struct PauseScreen;

    void showItemName();
    void buildPauseScreen();
    // Takes the pause screen out of the picture and out of action; it is deleted at the start of
    // the next update.
    void cleanupPauseScreen();
    void setPauseButtonsListener(Mako::IButtonListener* listener);

    std::unique_ptr<Mako::Sprite> root_;
    std::unique_ptr<Mako::Sprite> pauseLayer_;
    std::unique_ptr<Mako::Sprite> veil_;
    std::unique_ptr<Mako::SkeletonMovie> hudMovie_;
    std::unique_ptr<Mako::Button> pauseButton_;
    std::unique_ptr<Mako::BitmapText> partyLabel_;
    std::unique_ptr<Mako::BitmapText> seedsLabel_;
    std::unique_ptr<Mako::BitmapText> itemLabel_;
    std::unique_ptr<PauseScreen> pauseScreen_;
    DeferredDeletes closed_;
    // What the counters show; all three start at 0, as the counters' text does.
    int shownSeeds_ = 0;
    int shownParty_ = 0;
    int shownFans_ = 0;
    int itemCountdown_ = 0;
};

}  // namespace Runa

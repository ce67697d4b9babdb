// The end of a run: over a half-dark veil the board comes in with the run's seeds, then its fans,
// then its score, which lands with a stomp that shakes the picture; exit, restart and ranking
// buttons. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/ISkeletonMovieListener.h"
#include "engine/input/Button.h"

namespace Mako {
class BitmapText;
class SkeletonMovie;
class Sprite;
}  // namespace Mako

namespace Runa {

class RunStats;

// The screen tells what the player chose by posting "gameExit", "gameRestart" or "openRanking"
// (each with no object or text), after an analytics event; when the score lands it posts
// "earthquake".
//
// Life: the game creates one for the process, adds root() under its own root at the screen
// centre, shows it at the end of a run, hides it when a run starts or the player leaves, and
// calls update every frame. The buttons act from show to hide.
class ScreenGameOver final : public Mako::IButtonListener, public Mako::ISkeletonMovieListener {
  public:
    // Frames between the end of one step and the start of the next.
    static constexpr int kStepDelay = 30;

    // Built hidden from the catalogue's movie "gameover"; what its file lacks is left out with a
    // log line.
    ScreenGameOver();
    ~ScreenGameOver() override;
    ScreenGameOver(const ScreenGameOver&) = delete;
    ScreenGameOver& operator=(const ScreenGameOver&) = delete;

    // Shows the run's seeds and fans gained from `stats`, and `score`, the score the game has
    // already worked out (and raised the score missions with) for this run. Plays the first step.
    void show(const RunStats& stats, int score);
    // Hidden at once; the buttons stop acting.
    void hide();
    // One frame: the movie, then the wait before the next step.
    void update();
    // Plays "step<n>".
    void playStep(int n);

    void onButtonClick(Mako::Button* button) override;
    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animation) override;

    Mako::Sprite* root() const { return root_.get(); }
    const Mako::Sprite& veil() const { return *veil_; }
    const Mako::SkeletonMovie& movie() const { return *movie_; }
    // Null when the movie's file has no slot for it.
    Mako::Button* exitButton() const { return exit_.get(); }
    Mako::Button* restartButton() const { return restart_.get(); }
    Mako::Button* rankingButton() const { return ranking_.get(); }
    const Mako::BitmapText& scoreLabel() const { return *score_; }
    const Mako::BitmapText& fansLabel() const { return *fans_; }
    const Mako::BitmapText& seedsLabel() const { return *seeds_; }
    int delay() const { return delay_; }
    int step() const { return step_; }
    bool shown() const { return shown_; }

  private:
    void setButtonListeners(Mako::IButtonListener* listener);

    std::unique_ptr<Mako::Sprite> root_;
    std::unique_ptr<Mako::Sprite> veil_;
    std::unique_ptr<Mako::SkeletonMovie> movie_;
    std::unique_ptr<Mako::Button> exit_;
    std::unique_ptr<Mako::Button> restart_;
    std::unique_ptr<Mako::Button> ranking_;
    std::unique_ptr<Mako::BitmapText> score_;
    std::unique_ptr<Mako::BitmapText> fans_;
    std::unique_ptr<Mako::BitmapText> seeds_;
    int delay_ = 0;
    int step_ = 0;
    bool shown_ = false;
};

}  // namespace Runa

// The city selection: one card per city, browsed with previous and next arrows, the player's
// credits and the best score of the card in view, a lock on cities not yet unlocked; play starts
// the city, back returns to the title. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ISkeletonMovieListener.h"
#include "engine/input/Button.h"

namespace Mako {
class BitmapText;
class SkeletonMovie;
class Sprite;
}  // namespace Mako

namespace Runa {

class LevelCard;
class ScreenBackdrop;

// The screen tells what the player chose by posting "openGameRio", "openGameSp",
// "openGameBrasilia", "openGameManaus" or "openIntro" (each with no object or text), after an
// analytics event.
//
// Life: whoever runs the screens creates it, adds root() under its own node, calls show, then
// update once a frame; to leave it, hide, then delete it. The screen reads the player's unlock
// level and credits once, at show. A click's notification may close the screen: delete it only
// at a safe point after the click has returned (the end of the frame), never inside the
// notification.
class LevelSelect final : public Mako::IButtonListener, public Mako::ISkeletonMovieListener {
  public:
    // Cards in city order: Rio de Janeiro, São Paulo, Brasília, Manaus.
    static constexpr int kCityCount = 4;

    // Builds the screen, hidden, from the catalogue's movie "levelselect"; what its file lacks is
    // left out with a log line.
    LevelSelect();
    // Deletes the cards, the backdrop, the buttons (listeners cleared first), the labels, the
    // movie and the root, in that order.
    ~LevelSelect() override;
    LevelSelect(const LevelSelect&) = delete;
    LevelSelect& operator=(const LevelSelect&) = delete;

    // Opens the screen on Rio de Janeiro, the other cards out of sight; the buttons act once the
    // opening animation has ended.
    void show();
    // Ends the screen's activity: the buttons stop acting. Nothing is hidden (the screen is
    // deleted right after).
    void hide();
    // One frame; nothing while the root is hidden.
    void update();
    // Brings card `index` (held to 0..3) into view, sliding the one in view out the other way.
    void select(int index);

    void onButtonClick(Mako::Button* button) override;
    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animation) override;

    Mako::Sprite* root() const { return root_.get(); }
    bool shown() const { return shown_; }
    int selected() const { return selected_; }
    // Set by a play click: every click is ignored until the next show.
    bool playLatched() const { return playLatch_; }
    const LevelCard& card(int index) const { return *cards_[static_cast<std::size_t>(index)]; }
    // Null when the movie's file has no slot for it.
    Mako::Button* playButton() const { return play_.get(); }
    Mako::Button* backButton() const { return back_.get(); }
    Mako::Button* previousButton() const { return previous_.get(); }
    Mako::Button* nextButton() const { return next_.get(); }
    const Mako::BitmapText& creditsLabel() const { return *credits_; }
    const Mako::BitmapText& highScoreLabel() const { return *highScore_; }
    const Mako::SkeletonMovie& movie() const { return *movie_; }

  private:
    void buildButtons();
    void buildLabels();
    // The arrows and the play button as the card in view wants them.
    void applyButtonVisibility();
    void fitCredits();
    void setButtonListeners(Mako::IButtonListener* listener);

    bool shown_ = false;
    int selected_ = -1;
    bool playLatch_ = false;
    std::unique_ptr<Mako::Sprite> root_;
    std::unique_ptr<ScreenBackdrop> backdrop_;
    std::unique_ptr<Mako::SkeletonMovie> movie_;
    std::unique_ptr<Mako::Button> play_;
    std::unique_ptr<Mako::Button> back_;
    std::unique_ptr<Mako::Button> previous_;
    std::unique_ptr<Mako::Button> next_;
    std::unique_ptr<Mako::BitmapText> credits_;
    std::unique_ptr<Mako::BitmapText> highScore_;
    std::vector<std::unique_ptr<LevelCard>> cards_;
};

}  // namespace Runa

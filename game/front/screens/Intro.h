// The title screen: a sky-coloured cover with the animated logo and falling confetti, then, about
// a second after it opens, the main menu: play, missions, ranking and shop. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/ISkeletonMovieListener.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/Button.h"

namespace Mako {
class ParticleEmitter;
class SkeletonMovie;
class Sprite;
}  // namespace Mako

namespace Runa {

class ScreenBackdrop;

// The screen tells what the player chose by posting "openLevelSelect", "openMissions",
// "openRanking" or "openShop" (each with no object or text), after an analytics event.
//
// Life: whoever runs the screens creates it, adds root() under its own node, calls show, then
// update once a frame; to leave it, hide, then delete it. A click's notification may close the
// screen: delete it only at a safe point after the click has returned (the end of the frame),
// never inside the notification. Registered as a notification listener from construction to
// destruction.
class Intro final : public Mako::INotificationListener,
                    public Mako::IButtonListener,
                    public Mako::ISkeletonMovieListener {
  public:
    // Builds the whole screen from the catalogue's movies "coverBackground", "coverElements",
    // "coverLogo" and "flagLogo"; what their files lack is left out with a log line. With the
    // setting "enableShop" not true, the shop entry is neither drawn nor made.
    Intro();
    // Unregisters, then deletes the buttons, the flags, the three cover movies, the confetti,
    // the backdrop, the glow and the sky, and last the root.
    ~Intro() override;
    Intro(const Intro&) = delete;
    Intro& operator=(const Intro&) = delete;

    // Opens the cover: the logo plays in over the backdrop; the menu follows on the 71st update.
    // Does nothing while shown.
    void show();
    // Closes the screen at once (nothing of it is drawn from here on); its buttons stop acting.
    // Does nothing while hidden.
    void hide();
    // One frame; nothing while the root is hidden.
    void update();

    void onNotification(Mako::Notification notification) override;
    void onButtonClick(Mako::Button* button) override;
    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animation) override;

    Mako::Sprite* root() const { return root_.get(); }
    bool shown() const { return shown_; }
    int revealCounter() const { return revealCounter_; }
    // Null when the movie's file has no slot for it (and the shop button when the shop is off).
    Mako::Button* playButton() const { return play_.get(); }
    Mako::Button* missionsButton() const { return missions_.get(); }
    Mako::Button* rankingButton() const { return ranking_.get(); }
    Mako::Button* shopButton() const { return shop_.get(); }
    const Mako::SkeletonMovie& coverElements() const { return *elements_; }
    const Mako::SkeletonMovie& coverLogo() const { return *logo_; }
    const Mako::SkeletonMovie& coverBackground() const { return *background_; }
    const Mako::Sprite& glow() const { return *glow_; }
    const ScreenBackdrop& backdrop() const { return *backdrop_; }
    const Mako::ParticleEmitter& confetti() const { return *confetti_; }

  private:
    void buildMovies();
    void buildConfetti();
    void buildButtons();
    void showCover();
    void revealMenu();
    void easeLogo();
    void setButtonListeners(Mako::IButtonListener* listener);

    // The logo's size while the cover shows: half on a 4:3 screen.
    float coverScale_ = 1.0f;
    std::unique_ptr<Mako::Sprite> root_;
    std::unique_ptr<Mako::Sprite> sky_;
    std::unique_ptr<Mako::Sprite> glow_;
    std::unique_ptr<ScreenBackdrop> backdrop_;
    std::unique_ptr<Mako::SkeletonMovie> background_;
    std::unique_ptr<Mako::SkeletonMovie> elements_;
    std::unique_ptr<Mako::SkeletonMovie> logo_;
    std::unique_ptr<Mako::SkeletonMovie> leftFlag_;
    std::unique_ptr<Mako::SkeletonMovie> rightFlag_;
    std::unique_ptr<Mako::Button> play_;
    std::unique_ptr<Mako::Button> missions_;
    std::unique_ptr<Mako::Button> ranking_;
    std::unique_ptr<Mako::Button> shop_;
    std::unique_ptr<Mako::ParticleEmitter> confetti_;
    int revealCounter_ = 0;
    float logoTargetX_ = 0.0f;
    float logoTargetY_ = 0.0f;
    float logoTargetScale_ = 1.0f;
    bool shown_ = false;
};

}  // namespace Runa

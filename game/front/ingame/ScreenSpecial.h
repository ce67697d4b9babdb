// The short cut-in that announces a special power: the game dims, a band sweeps in and the
// special's character (or São Paulo's market tent) shows on it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/ISkeletonMovieListener.h"

namespace Mako {
class SkeletonMovie;
class Sprite;
}  // namespace Mako

namespace Runa {

class ScreenBackdrop;

// Life: the game creates one for the process, adds root() under its own root at the screen
// centre, calls show when a special starts, update every frame and hide when the cut-in's time is
// up; the cut-in then hides itself once its closing animation has ended.
class ScreenSpecial final : public Mako::ISkeletonMovieListener {
  public:
    // Built hidden from the catalogue's movie "special"; what its file lacks is left out with a
    // log line.
    ScreenSpecial();
    ~ScreenSpecial() override;
    ScreenSpecial(const ScreenSpecial&) = delete;
    ScreenSpecial& operator=(const ScreenSpecial&) = delete;

    // Starts the cut-in over for `city` (1 Rio de Janeiro, 2 São Paulo, 3 Brasília, 4 Manaus):
    // the bottle glider when `bottle` is set (whatever the city), else the city's own special.
    // Another city number shows the band alone.
    void show(int city, bool bottle);
    // Plays the closing animation and fades the dimming out.
    void hide();
    // One frame; nothing while hidden.
    void update();

    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animation) override;

    Mako::Sprite* root() const { return root_.get(); }
    const Mako::SkeletonMovie& movie() const { return *movie_; }
    const Mako::SkeletonMovie& character() const { return *character_; }
    // Null until the first São Paulo special.
    const Mako::Sprite* tent() const { return tent_.get(); }
    const ScreenBackdrop& dim() const { return *dim_; }

  private:
    // The character's skeleton and animation, its origin at (-30, y) on `slot`, a quarter larger.
    void showCharacter(const char* skeleton, const char* animation, float y, Mako::Sprite* slot);

    std::unique_ptr<Mako::Sprite> root_;
    std::unique_ptr<ScreenBackdrop> dim_;
    std::unique_ptr<Mako::SkeletonMovie> movie_;
    std::unique_ptr<Mako::SkeletonMovie> character_;
    std::unique_ptr<Mako::Sprite> tent_;
};

}  // namespace Runa

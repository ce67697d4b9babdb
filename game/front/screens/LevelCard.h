// One city's card on the city selection: the city's scene and title, and a lock with the unlock
// price while the city is still locked; the card slides and fades in and out. Main thread only.
#pragma once

#include <memory>

namespace Mako {
class BitmapText;
class Sprite;
}  // namespace Mako

namespace Runa {

// The owner adds root() where the cards stand and calls update once a frame. The card owns its
// nodes even while they hang in the owner's tree: delete the card before that tree.
class LevelCard {
  public:
    // The card of city `index`: 0 Rio de Janeiro, 1 São Paulo, 2 Brasília, 3 Manaus. Built
    // unlocked and transparent, at rest.
    explicit LevelCard(int index);
    // Deletes the price label, then the root with everything under it.
    ~LevelCard();
    LevelCard(const LevelCard&) = delete;
    LevelCard& operator=(const LevelCard&) = delete;

    // One frame of the slide: the title a tenth of the way to the target x, the scene a tenth of
    // the way to twice that (it travels twice as far), the opacity a tenth of the way to its
    // target.
    void update();
    // Shows or hides the lock with the unlock price.
    void setLocked(bool locked);
    // Sets the opacity at once, target left as it is.
    void setAlpha(float alpha);

    int index() const { return index_; }
    bool locked() const { return locked_; }
    float alpha() const { return alpha_; }
    Mako::Sprite* root() const { return root_.get(); }
    Mako::Sprite& scene() const { return *scene_; }
    Mako::Sprite& title() const { return *title_; }
    Mako::Sprite& lockGroup() const { return *lockGroup_; }
    const Mako::BitmapText& priceLabel() const { return *price_; }

    // How far a card enters from and leaves to (the scene twice as far).
    float slideDistance = 400.0f;
    float targetAlpha = 0.0f;
    float targetX = 0.0f;

  private:
    int index_;
    std::unique_ptr<Mako::Sprite> root_;
    Mako::Sprite* scene_ = nullptr;      // owned through root_
    Mako::Sprite* title_ = nullptr;      // owned through root_
    Mako::Sprite* lockGroup_ = nullptr;  // owned through root_
    std::unique_ptr<Mako::BitmapText> price_;
    float alpha_ = 0.0f;
    bool locked_ = false;
};

}  // namespace Runa

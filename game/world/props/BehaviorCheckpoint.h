// The checkpoint kiosk with its balloon: records the party's members who reach it and counts them
// up on the balloon, popping the kiosk at every step. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "game/world/entity/IEntityBehavior.h"

namespace Mako {
class BitmapText;
class Sprite;
}  // namespace Mako

namespace Runa {

// The kiosk is the sprite frame named by the entity's name, standing on the entity's sprite; the
// balloon ("balloon_brazil.png") floats over the box's right end and carries the counter in the
// "small" font. The collision rules record every member that reaches the kiosk with addFan (at
// most five per placement, each once) and decide who frees a fan; the counter then climbs one step
// every 5 frames until it shows how many were recorded, and at each step the kiosk squashes to 0.9
// wide and 1.1 tall for two frames (the balloon the other way, at half the rate) before both ease
// back to 1.
class BehaviorCheckpoint : public IEntityBehavior {
  public:
    // The most members a kiosk records per placement.
    static constexpr int kMaxFans = 5;

    BehaviorCheckpoint();
    // Deletes the counter, then takes the balloon and the kiosk off the entity's sprite.
    ~BehaviorCheckpoint() override;

    void init() override;
    // The balloon's sway and the counter's climb (see the class comment).
    void update() override;
    // Box back to the start; nobody recorded; the counter "0"; both pictures at scale 1.
    void reset() override;

    // Records a member's entity (not owned; it must outlive the kiosk's next reset or the kiosk):
    // false when five are recorded already, the entity is among them or null, else true.
    bool addFan(Entity* entity);

    // Set by the collision rules at the party's first contact, when they count the checkpoint in
    // the run's statistics; cleared by reset, so a kiosk counts once per placement.
    bool visited = false;

    int fanCount() const { return static_cast<int>(fans_.size()); }
    // How many of the recorded members the counter shows.
    int shownFans() const { return shownFans_; }
    Mako::Sprite* kiosk() const { return kiosk_.get(); }
    Mako::Sprite* balloon() const { return balloon_.get(); }
    Mako::BitmapText* counterText() const { return counterText_.get(); }

  private:
    void ease();

    std::unique_ptr<Mako::Sprite> kiosk_;
    std::unique_ptr<Mako::Sprite> balloon_;
    // Declared after the balloon, so it goes first: its root hangs under the balloon.
    std::unique_ptr<Mako::BitmapText> counterText_;
    std::vector<Entity*> fans_;  // not owned
    int shownFans_ = 0;
    // Frames left of the current pop.
    int popTimer_ = 0;
    // The kiosk eases its width toward targetA_ and its height toward targetB_; the balloon the
    // other way round.
    float targetA_ = 1.0f;
    float targetB_ = 1.0f;
    // The share of the remaining distance the kiosk covers per frame.
    float easing_ = 0.5f;
};

}  // namespace Runa

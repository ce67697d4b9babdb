// The river dolphin: leaps out of the water again and again, on the frame clock. Main thread only.
#pragma once

#include <memory>

#include "game/world/props/HazardBehavior.h"

namespace Mako {
class Sprite;
}

namespace Runa {

// The body ("botoBody.png") turns as it rides the collision box through one leap every pi
// seconds of the frame clock: from 150 below the start line up to 330 above it and back, so
// every dolphin leaps in phase with the others. The "boto" movie (the splash at the water line)
// stays on the start line and plays "idle" once each time the body drops back into the water
// after a high leap. A hit only makes the dolphin not collidable: it goes on leaping. Warns from
// 800 units ahead with "sound_dolphin_jump".
class BehaviorDolphin : public HazardBehavior {
  public:
    BehaviorDolphin();
    // The body and the movie leave the entity's sprite with the behaviour.
    ~BehaviorDolphin() override;

    void init() override;
    // The leap: see the class comment.
    void lateUpdate() override;
    // Box back to the start; the body upright.
    void reset() override;
    void onWarning() override;
    void onEvent(EntityEvent event, Entity* other) override;

    Mako::Sprite* body() const { return body_.get(); }
    bool airborne() const { return airborne_; }

  private:
    std::unique_ptr<Mako::Sprite> body_;
    bool airborne_ = false;
};

}  // namespace Runa

// The fire hydrant: the first character to break it is soaked, every later one is lifted by the
// spray. Main thread only.
#pragma once

#include "game/world/props/BreakableBehavior.h"

namespace Runa {

// The "hydrant" movie stands on the middle of the box's bottom edge. The hydrant stays collidable
// and answers every contact: the first after a reset breaks it ("broken", then "broken_idle" while
// the water sprays), sends Soak to the character and plays "sound_collision_hydrant"; every later
// one sends Splash. The events go to the character's entity with the hydrant's as the other.
class BehaviorHydrant : public BreakableBehavior {
  public:
    void init() override;
    // Also whole again.
    void reset() override;
    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animationName) override;

    bool broken() const { return broken_; }

  protected:
    void hit(Entity* other) override;

  private:
    bool broken_ = false;
};

}  // namespace Runa

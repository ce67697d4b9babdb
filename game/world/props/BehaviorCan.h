// The can: bobs in place and, collected, starts a special power (the collision rules announce
// it). Main thread only.
#pragma once

#include "game/world/props/CollectibleBehavior.h"

namespace Runa {

// The "can" movie's root sits at (40, 40) in the entity's sprite. Each frame the can bobs 5 units
// about its start line, its phase drawn once at init.
class BehaviorCan : public CollectibleBehavior {
  public:
    void init() override;
    void update() override;
    // Box back to the start; "idle".
    void reset() override;

    float phase() const { return phase_; }

  private:
    float phase_ = 0.0f;
};

}  // namespace Runa

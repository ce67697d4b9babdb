// The traffic cone: knocked flying by a running character. Main thread only.
#pragma once

#include "game/world/props/BreakableBehavior.h"

namespace Runa {

// The "cone" movie stands on the middle of the box's bottom edge. A hit plays "broken", makes the
// cone not collidable and throws it forward and up; it flies until its chunk is retired.
class BehaviorCone : public BreakableBehavior {
  public:
    void init() override;

  protected:
    void hit(Entity* other) override;
};

}  // namespace Runa

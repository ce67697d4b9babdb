// The bouncing ball: hops toward the party, 300 units high. Main thread only.
#pragma once

#include "game/world/entity/IEntityBehavior.h"

namespace Runa {

// Drawn as the entity's own sprite (the chunk gives its picture). While collidable it rolls 4
// units a frame toward the party and bounces from its start line 300 units up, landing every
// pi / 0.025 frames (about 126). It is never told of a hit: the collision rules make it not
// collidable and throw it, and from then on only the entity's motion moves it. Warns from 800
// units ahead.
class BehaviorBall : public IEntityBehavior {
  public:
    void update() override;
    // Box back to the start, the bounce from its beginning, warning from 800 units again.
    void reset() override;
    void onWarning() override;

    float phase() const { return phase_; }

  private:
    float phase_ = 0.0f;
};

}  // namespace Runa

// The kite: drifts toward the party and is knocked up and away by a hit. Main thread only.
#pragma once

#include "game/world/props/HazardBehavior.h"

namespace Runa {

// The "kite" movie's root sits at (45, 55) in the entity's sprite. While collidable the kite
// drifts 4 units a frame toward the party; a hit makes it not collidable, plays "broken" and
// throws it forward and up. Warns from 800 units ahead.
class BehaviorKite : public HazardBehavior {
  public:
    void init() override;
    void update() override;
    // Box back to the start, still; "idle".
    void reset() override;
    void onEvent(EntityEvent event, Entity* other) override;
};

}  // namespace Runa

// The skateboard: rolls at the party with a rumble and spins away when hit. Main thread only.
#pragma once

#include "game/world/entity/IEntityBehavior.h"

namespace Runa {

// Drawn as the entity's own sprite ("obstacle_skate.png"). While collidable it rolls 5 units a
// frame toward the party; once hit (the collision rules throw it) it spins 0.1 radians a frame as
// it flies. Its warning, from 800 units ahead, starts "sound_skate" once; a hit stops it.
class BehaviorSkate : public IEntityBehavior {
  public:
    void update() override;
    // Box back to the start, the board's picture upright, warning from 800 units again.
    void reset() override;
    void onWarning() override;
    void onEvent(EntityEvent event, Entity* other) override;
};

}  // namespace Runa

// The street obstacles that differ only in their look and how far a hit throws them: telephone
// booths, buckets, parked bikes, park benches, dumpsters, bushes, tree stumps and boats. Main
// thread only.
#pragma once

#include "game/world/props/BreakableBehavior.h"

namespace Runa {

// Picks its look from the entity's tag at init: a movie for the booth, bucket, bike, bench,
// dumpster and bush, the sprite frame named by the entity's name for the stump, the boat and any
// other tag. A hit plays "broken" (when there is a movie) and makes the obstacle not collidable;
// the bucket, the bench, the stump and the boat are also thrown away, the others stay where they
// stand. A booth rings when the party comes near.
class BehaviorObstacle : public BreakableBehavior {
  public:
    void init() override;
    // Also warns from 500 units ahead again.
    void reset() override;
    // A telephone booth rings ("sound_phone"); the others are silent.
    void onWarning() override;

  protected:
    void hit(Entity* other) override;
};

}  // namespace Runa

// The seed that rains from the sky during the rain special: falls faster and faster and is gone
// below the world. Main thread only.
#pragma once

#include "game/world/props/CollectibleBehavior.h"

namespace Runa {

// Its chunk makes the entity (a 50 x 50 seed above the leader) and gives it a downward
// acceleration; the entity's own motion makes it fall. Below y 900, under the bottom of the view,
// the seed is deactivated. A collected seed bursts where it was caught: collect stills it.
//
// A rain seed is finished once it has fallen below the world or its burst has ended: nothing of it
// is seen or collided any more, and the chunk that made it may delete its entity, at a point where
// no entity of the chunk is being stepped (the end of the burst and the fall are both noticed
// inside the entity's own step).
class BehaviorCoinRain : public CollectibleBehavior {
  public:
    // Below this box y the seed has left the world.
    static constexpr float kFloorY = 900.0f;

    void init() override;
    void update() override;
    // Box back to its creation point, hanging still; the movie upright; "idle"; not finished.
    void reset() override;
    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animationName) override;

    bool finished() const { return finished_; }

  protected:
    // Also stills the seed, so the burst stays where it was caught.
    void collect() override;

  private:
    bool finished_ = false;
};

}  // namespace Runa

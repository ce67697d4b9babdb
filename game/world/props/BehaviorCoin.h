// The seed placed in a level chunk: bobs in place, is collected from 40 units away, and flies to
// the leader while the seed-pull power-up is in use. Main thread only.
#pragma once

#include "game/world/props/CollectibleBehavior.h"

namespace Runa {

// At init the seed's collision box grows by 40 units on every side, its start position with it
// (so every reset and placement keeps the grown box), while the sprite offset keeps the picture
// where the chunk put it. Each frame it bobs 5 units about its start line, out of step with its
// neighbours (its phase is drawn once, at init). With the seed pull in use (shop item 9) it bobs
// no more: a collidable seed at most 250 units ahead of the leader, or anywhere behind, moves 12
// units a frame along the line through the leader (see pull).
class BehaviorCoin : public CollectibleBehavior {
  public:
    // The shop item that pulls the seeds to the leader.
    static constexpr int kPullItem = 9;

    void init() override;
    void update() override;
    // Box back to the (grown) start; the movie upright; "idle".
    void reset() override;

    float phase() const { return phase_; }

  private:
    // One frame of the pull toward the leader (leaderEntity; none: the seed stays). With dx, dy
    // the leader's sprite position less the seed's and a = atan(dy / dx), the box moves by
    // (-12 cos a, -12 sin a): a seed ahead of the leader (dx < 0) flies to it, a seed behind it
    // moves away, and a seed straight above or below it (dx = 0) moves 12 units away from it. A
    // seed on the leader's very spot has no direction and stays for the character to collect it.
    void pull();

    float phase_ = 0.0f;
};

}  // namespace Runa

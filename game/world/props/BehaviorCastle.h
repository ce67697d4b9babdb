// The sand castle: crumbles when a character runs into it and is gone when the crumbling ends.
// Main thread only.
#pragma once

#include "game/world/props/BreakableBehavior.h"

namespace Runa {

// The "castle" movie stands on the middle of the box's bottom edge. A hit plays "broken" and
// makes the castle not collidable; when the animation ends the entity is deactivated (hidden)
// until its chunk is placed again.
class BehaviorCastle : public BreakableBehavior {
  public:
    void init() override;
    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animationName) override;

  protected:
    void hit(Entity* other) override;
};

}  // namespace Runa

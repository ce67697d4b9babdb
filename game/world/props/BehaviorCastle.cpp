// The sand castle's crumbling. Main thread only.
#include "game/world/props/BehaviorCastle.h"

#include "game/world/entity/Entity.h"

namespace Runa {

void BehaviorCastle::init() {
    buildMovieAtBottomCentre("castle");
}

void BehaviorCastle::onAnimationComplete(Mako::SkeletonMovie* /*movie*/,
                                         const std::string& /*animationName*/) {
    // "idle" loops, so only the crumbling ends: the castle is gone.
    owner->deactivate();
}

void BehaviorCastle::hit(Entity* /*other*/) {
    play("broken");
    owner->collidable = false;
}

}  // namespace Runa

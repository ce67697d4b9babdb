// The traffic cone's knock-away. Main thread only.
#include "game/world/props/BehaviorCone.h"

#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {

void BehaviorCone::init() {
    buildMovieAtBottomCentre("cone");
}

void BehaviorCone::hit(Entity* /*other*/) {
    play("broken");
    owner->collidable = false;
    knockAway(*owner, 16.0f, -13.0f);
}

}  // namespace Runa

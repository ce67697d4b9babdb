// The can's bob. Main thread only.
#include "game/world/props/BehaviorCan.h"

#include "engine/anim/SkeletonMovie.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {

void BehaviorCan::init() {
    buildMovie("can", 40.0f, 40.0f);
    // The phase is drawn here and never in reset, so each can keeps its own bob offset through
    // every reset.
    phase_ = drawBobPhase();
}

void BehaviorCan::update() {
    // The movie steps before the bob moves the box each frame.
    advanceMovie();
    bob(*owner, phase_);
}

void BehaviorCan::reset() {
    moveToStart(*owner);
    movie()->play("idle");
}

}  // namespace Runa

// The kite's drift and knock-away. Main thread only.
#include "game/world/props/BehaviorKite.h"

#include "engine/anim/SkeletonMovie.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {
namespace {

// Units per frame, subtracted from x; it stops once a hit makes the kite not collidable.
constexpr float kDrift = 4.0f;

}  // namespace

void BehaviorKite::init() {
    buildMovie("kite", 45.0f, 55.0f);
    reset();
}

void BehaviorKite::update() {
    if (owner->collidable) {
        owner->box.x -= kDrift;
    }
}

void BehaviorKite::reset() {
    moveToStart(*owner);
    // Clearing the acceleration and velocities undoes knockAway, so a re-placed kite hangs still
    // instead of going on falling.
    owner->accelerationY = 0.0f;
    owner->velocityX = 0.0f;
    owner->velocityY = 0.0f;
    movie()->play("idle");
}

void BehaviorKite::onEvent(EntityEvent event, Entity* /*other*/) {
    if (event == EntityEvent::Struck) {
        owner->collidable = false;
        movie()->play("broken");
        // Thrown 16 forward and 13 up; knockAway's gravity of 0.8 lets it rise for about 16 frames
        // (13 / 0.8 ≈ 16.25).
        knockAway(*owner, 16.0f, -13.0f);
    }
}

}  // namespace Runa

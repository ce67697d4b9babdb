// The rain seed's fall and its end. Main thread only.
#include "game/world/props/BehaviorCoinRain.h"

#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/Sprite.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {
namespace {

// This zeroes velocity and acceleration, so the entity's motion stops moving the seed. It leaves
// the seed hanging still after a reset and keeps the burst in place after a catch.
void still(Entity& entity) {
    entity.velocityX = entity.velocityY = 0.0f;
    entity.accelerationX = entity.accelerationY = 0.0f;
}

}  // namespace

void BehaviorCoinRain::init() {
    buildMovie("coin", 40.0f, 40.0f);
}

void BehaviorCoinRain::update() {
    advanceMovie();
    // Once the seed is deactivated here it is finished, so its chunk may delete the entity.
    if (owner->box.y > kFloorY) {
        owner->deactivate();
        finished_ = true;
    }
}

void BehaviorCoinRain::reset() {
    moveToStart(*owner);
    movie()->root->rotation = 0.0f;
    movie()->play("idle");
    still(*owner);
    finished_ = false;
}

void BehaviorCoinRain::onAnimationComplete(Mako::SkeletonMovie* movie,
                                           const std::string& animationName) {
    // The base class handles the end of the animation first, and only then is the seed marked
    // finished.
    CollectibleBehavior::onAnimationComplete(movie, animationName);
    finished_ = true;
}

void BehaviorCoinRain::collect() {
    // The stilling comes after the base collect, so the downward acceleration from the chunk
    // cannot carry the burst on.
    CollectibleBehavior::collect();
    still(*owner);
}

}  // namespace Runa

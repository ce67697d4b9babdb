// The collectibles' shared movie, collect sound and burst. Main thread only.
#include "game/world/props/CollectibleBehavior.h"

#include "engine/anim/SkeletonMovie.h"
#include "engine/audio/SoundChannel.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {

CollectibleBehavior::CollectibleBehavior() = default;

// Clearing the listener leaves the movie holding no pointer to this behaviour as it is destroyed.
CollectibleBehavior::~CollectibleBehavior() {
    if (movie_ != nullptr) {
        movie_->listener = nullptr;
    }
}

void CollectibleBehavior::onEvent(EntityEvent event, Entity* /*other*/) {
    if (event == EntityEvent::Collect) {
        collect();
    }
}

void CollectibleBehavior::onAnimationComplete(Mako::SkeletonMovie* /*movie*/,
                                              const std::string& /*animationName*/) {
    // The animation name is not checked: any ended animation deactivates the entity.
    owner->deactivate();
}

void CollectibleBehavior::collect() {
    // No null check: buildMovie must have run before a Collect event arrives.
    movie_->play("explode");
    Mako::playChannel(collectSound_);
    // Clearing collidable here means a later contact in the same frame finds nothing to collect.
    owner->collidable = false;
}

void CollectibleBehavior::buildMovie(const std::string& skeleton, float x, float y) {
    movie_ = createPropMovie(*owner, skeleton, x, y, this);
    movie_->play("idle");
    // The sound is looked up once, when the movie is built, not on each collect.
    collectSound_ = Mako::findSound("collect_seed");
}

void CollectibleBehavior::advanceMovie() {
    // As in collect, buildMovie must have run first.
    movie_->update();
}

}  // namespace Runa

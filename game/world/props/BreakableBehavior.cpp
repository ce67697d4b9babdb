// The street obstacles' shared movie, reset and hit dispatch. Main thread only.
#include "game/world/props/BreakableBehavior.h"

#include "engine/anim/SkeletonMovie.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {

BreakableBehavior::BreakableBehavior() = default;

BreakableBehavior::~BreakableBehavior() = default;

void BreakableBehavior::update() {
    // Obstacles drawn as a plain image have no movie, so there is nothing to advance.
    if (movie_ != nullptr) {
        movie_->update();
    }
}

void BreakableBehavior::reset() {
    moveToStart(*owner);
    // play does nothing without a movie, so a plain-image obstacle's reset only moves its box.
    play("idle");
}

void BreakableBehavior::onEvent(EntityEvent event, Entity* other) {
    // Every other event is ignored; hit receives the character's entity, which may be null.
    if (event == EntityEvent::Struck) {
        hit(other);
    }
}

// Does nothing by default; a member that needs to react to an ended animation overrides this.
void BreakableBehavior::onAnimationComplete(Mako::SkeletonMovie* /*movie*/,
                                            const std::string& /*animationName*/) {}

void BreakableBehavior::buildMovie(const std::string& skeleton, float x, float y) {
    // The behaviour is the listener, so the movie's ended animations reach onAnimationComplete.
    movie_ = createPropMovie(*owner, skeleton, x, y, this);
    movie_->play("idle");
}

void BreakableBehavior::buildMovieAtBottomCentre(const std::string& skeleton) {
    // The centre and bottom are measured in the sprite's local frame, so the root lands on the
    // box's bottom edge.
    buildMovie(skeleton, owner->localCenterX(), owner->localBottom());
}

void BreakableBehavior::play(const std::string& animation) {
    if (movie_ != nullptr) {
        movie_->play(animation);
    }
}

}  // namespace Runa

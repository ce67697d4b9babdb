// The fire hydrant's soak and splash. Main thread only.
#include "game/world/props/BehaviorHydrant.h"

#include "engine/audio/SoundChannel.h"
#include "game/world/entity/Entity.h"

namespace Runa {

void BehaviorHydrant::init() {
    buildMovieAtBottomCentre("hydrant");
}

void BehaviorHydrant::reset() {
    // The base returns the box to its start and plays "idle"; clearing broken_ makes the next
    // contact soak again.
    BreakableBehavior::reset();
    broken_ = false;
}

void BehaviorHydrant::onAnimationComplete(Mako::SkeletonMovie* /*movie*/,
                                          const std::string& animationName) {
    // Only the end of "broken" switches animations; when any other animation ends, nothing
    // happens.
    if (animationName == "broken") {
        play("broken_idle");
    }
}

void BehaviorHydrant::hit(Entity* other) {
    // An already broken hydrant sends only Splash: no sound and no restart of "broken".
    if (broken_) {
        if (other != nullptr) {
            other->sendEvent(EntityEvent::Splash, owner);
        }
        return;
    }
    broken_ = true;
    play("broken");
    if (other != nullptr) {
        other->sendEvent(EntityEvent::Soak, owner);
    }
    Mako::playSound("sound_collision_hydrant", 1.0f, false);
}

}  // namespace Runa

// The movie-drawn hazards' shared movie and warning. Main thread only.
#include "game/world/props/HazardBehavior.h"

#include "engine/anim/SkeletonMovie.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {

HazardBehavior::HazardBehavior() = default;

HazardBehavior::~HazardBehavior() = default;

void HazardBehavior::lateUpdate() {
    // No null check: a subclass's init must call buildMovie before the first lateUpdate.
    movie_->update();
}

void HazardBehavior::onWarning() {
    postWarning(*owner);
}

void HazardBehavior::buildMovie(const std::string& skeleton, float x, float y) {
    // Every hazard built through here warns from kHazardWarningDistance.
    owner->warningDistance = kHazardWarningDistance;
    // A null listener: no animation-end events come back to the hazard.
    movie_ = createPropMovie(*owner, skeleton, x, y, nullptr);
}

}  // namespace Runa

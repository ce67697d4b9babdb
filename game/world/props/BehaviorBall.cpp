// The ball's bounce. Main thread only.
#include "game/world/props/BehaviorBall.h"

#include <cmath>

#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {
namespace {

// Each frame adds 0.025 to the phase. After 63 frames it is about 1.575, close to pi / 2, so the
// ball is near the top of its 300-unit bounce.
constexpr double kPhasePerFrame = 0.025;
constexpr float kRoll = 4.0f;
constexpr double kBounceHeight = 300.0;

}  // namespace

void BehaviorBall::update() {
    // Once the ball is not collidable the roll, the bounce and the phase all freeze, and only the
    // entity's own motion moves the box.
    if (!owner->collidable) {
        return;
    }
    phase_ = static_cast<float>(static_cast<double>(phase_) + kPhasePerFrame);
    owner->box.x -= kRoll;
    // Lifting the ball subtracts from y. At a phase of 0, or any multiple of pi, the ball sits on
    // startY.
    owner->box.y =
        static_cast<float>(static_cast<double>(owner->startY) -
                           kBounceHeight * std::fabs(std::sin(static_cast<double>(phase_))));
}

void BehaviorBall::reset() {
    moveToStart(*owner);
    owner->warningDistance = kHazardWarningDistance;
    phase_ = 0.0f;
}

void BehaviorBall::onWarning() {
    postWarning(*owner);
}

}  // namespace Runa

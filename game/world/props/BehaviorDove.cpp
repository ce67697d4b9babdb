// The flying birds' wavy flight. Main thread only.
#include "game/world/props/BehaviorDove.h"

#include <cmath>
#include <utility>

#include "engine/anim/SkeletonMovie.h"
#include "engine/core/FrameClock.h"
#include "engine/math/MathUtils.h"
#include "game/world/entity/Entity.h"
#include "game/world/props/PropParts.h"

namespace Runa {
namespace {

// Added to the per-placement speed_ from [-0.5, 0.5), so each bird moves between 4.5 and 5.5 units
// a frame toward lower x.
constexpr float kBaseSpeed = 5.0f;
constexpr double kSwayHeight = 10.0;
// In radians per second of the frame clock: one full sway takes 2π/5, about 1.26 seconds.
constexpr double kSwayRate = 5.0;

}  // namespace

BehaviorDove::BehaviorDove() : BehaviorDove("dove") {}

BehaviorDove::BehaviorDove(std::string skeleton) : skeleton_(std::move(skeleton)) {}

void BehaviorDove::init() {
    buildMovie(skeleton_, owner->localCenterX(), owner->localBottom());
    // Placing the box and drawing phase and speed here means the first update already has valid
    // values.
    reset();
}

void BehaviorDove::update() {
    // A struck bird stops moving entirely, so "dead" plays where the hit happened.
    if (!owner->collidable) {
        return;
    }
    owner->box.x -= speed_ + kBaseSpeed;
    const double t = Mako::frameTotalSeconds();
    // y is computed from startY each frame rather than added to, so no drift builds up; phase_
    // offsets the sine so birds differ.
    owner->box.y = static_cast<float>(static_cast<double>(owner->startY) +
                                      kSwayHeight * std::sin(t * kSwayRate + phase_));
}

void BehaviorDove::reset() {
    moveToStart(*owner);
    phase_ = Mako::MathUtils::randomRange(0.0f, 100.0f);
    speed_ = Mako::MathUtils::randomRange(-0.5f, 0.5f);
    movie()->play("idle");
}

void BehaviorDove::onEvent(EntityEvent event, Entity* /*other*/) {
    if (event == EntityEvent::Struck) {
        owner->collidable = false;
        movie()->play("dead");
    }
}

}  // namespace Runa

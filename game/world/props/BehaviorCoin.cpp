// The seed's grown box, its bob and the seed pull. Main thread only.
#include "game/world/props/BehaviorCoin.h"

#include <cmath>
#include <numbers>

#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/Sprite.h"
#include "game/world/entity/Entity.h"
#include "game/world/entity/Leader.h"
#include "game/world/progress/PlayerStats.h"
#include "game/world/props/PropParts.h"

namespace Runa {
namespace {

// How far beyond its picture a seed is collected, on every side.
constexpr float kReach = 40.0f;
// Seeds further ahead of the leader than this are not pulled.
constexpr double kPullAhead = -250.0;
constexpr double kPullStep = 12.0;

}  // namespace

void BehaviorCoin::init() {
    buildMovie("coin", 20.0f, 20.0f);
    phase_ = drawBobPhase();
    Entity& seed = *owner;
    seed.box = {seed.box.x - kReach, seed.box.y - kReach, seed.box.w + 2.0f * kReach,
                seed.box.h + 2.0f * kReach};
    seed.offsetX = -kReach;
    seed.offsetY = -kReach;
    seed.startX = seed.box.x;
    seed.startY = seed.box.y;
}

void BehaviorCoin::update() {
    advanceMovie();
    if (PlayerStats::getEquippedItem() == kPullItem) {
        pull();
    } else {
        bob(*owner, phase_);
    }
}

void BehaviorCoin::reset() {
    moveToStart(*owner);
    movie()->root->rotation = 0.0f;
    movie()->play("idle");
}

void BehaviorCoin::pull() {
    const Entity* leader = leaderEntity();
    if (leader == nullptr || !owner->collidable) {
        return;
    }
    const Mako::Sprite& seedSprite = *owner->sprite();
    const double dx = static_cast<double>(leader->sprite()->x) - seedSprite.x;
    const double dy = static_cast<double>(leader->sprite()->y) - seedSprite.y;
    if (dx < kPullAhead || (dx == 0.0 && dy == 0.0)) {
        return;
    }
    // Straight above or below the leader the slope is infinite: the angle is a quarter turn.
    const double a = dx == 0.0 ? std::copysign(std::numbers::pi / 2.0, dy) : std::atan(dy / dx);
    owner->box.y = static_cast<float>(owner->box.y - kPullStep * std::sin(a));
    owner->box.x = static_cast<float>(owner->box.x - kPullStep * std::cos(a));
}

}  // namespace Runa

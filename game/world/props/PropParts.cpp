// The parts the things of the street share. Main thread only.
#include "game/world/props/PropParts.h"

#include <cmath>

#include "engine/anim/SkeletonMovie.h"
#include "engine/core/FrameClock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/math/MathUtils.h"
#include "engine/scene/Sprite.h"
#include "game/world/entity/Entity.h"
#include "game/world/entity/SkeletonMovieCatalog.h"

namespace Runa {
namespace {

// Set as the entity's accelerationY by knockAway.
constexpr float kKnockGravity = 0.8f;
constexpr double kBobHeight = 5.0;
// Close to 2π, so drawn phases cover a full turn of the angle.
constexpr float kBobPhaseRange = 6.283184f;

}  // namespace

std::unique_ptr<Mako::SkeletonMovie> createPropMovie(Entity& entity, const std::string& skeleton,
                                                     float x, float y,
                                                     Mako::ISkeletonMovieListener* listener) {
    auto movie = std::make_unique<Mako::SkeletonMovie>();
    // The root is hung under the entity's sprite; the returned unique_ptr owns the movie itself.
    entity.sprite()->addChild(movie->root);
    movie->setData(SkeletonMovieCatalog::get(skeleton));
    movie->listener = listener;
    // The root position is in the entity's sprite coordinates.
    movie->root->x = x;
    movie->root->y = y;
    return movie;
}

void moveToStart(Entity& entity) {
    entity.box.x = entity.startX;
    // Only the position is restored; velocities and acceleration are left to the caller.
    entity.box.y = entity.startY;
}

void knockAway(Entity& entity, float vx, float vy) {
    // For example, with vy = -13 the velocity reaches -0.2 after 16 frames of 0.8, near the top of
    // the arc.
    entity.accelerationY = kKnockGravity;
    entity.velocityX = vx;
    entity.velocityY = vy;
}

void bob(Entity& entity, float phase) {
    const double t = Mako::frameTotalSeconds();
    // sin(2t) gives a period of π seconds, and 2·phase with phase up to 2π spans two full cycles;
    // the height swings ±5 about startY.
    entity.box.y = static_cast<float>(static_cast<double>(entity.startY) +
                                      kBobHeight * std::sin(2.0 * t + 2.0 * phase));
}

float drawBobPhase() {
    return Mako::MathUtils::randomRange(0.0f, kBobPhaseRange);
}

void postWarning(Entity& entity) {
    // Posts kShowWarning with the entity's address as the notification's object.
    Mako::NotificationCenter::post(kShowWarning, &entity);
}

}  // namespace Runa

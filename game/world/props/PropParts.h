// What the things of the street share: their skeleton movie hung under the entity's sprite, the
// way back to the start, the knock-away throw, the idle bob and the hazard warning. Main thread
// only.
#pragma once

#include <memory>
#include <string>

namespace Mako {
class ISkeletonMovieListener;
class SkeletonMovie;
}  // namespace Mako

namespace Runa {

class Entity;

// Posted with the hazard's entity as the object when a hazard comes within its warning distance;
// the running game shows the warning sign at the entity's height.
inline constexpr const char* kShowWarning = "showWarning";

// How far ahead of the party front the warnings fire.
inline constexpr float kObstacleWarningDistance = 500.0f;
inline constexpr float kHazardWarningDistance = 800.0f;

// A new movie of the catalogue's `skeleton`, its root a child of the entity's sprite at (x, y) in
// the sprite's coordinates (so it moves with the collision box), heard by `listener` (may be
// null). No animation is started. The caller owns the movie and must delete it before the
// entity's sprite goes (a behaviour does, as the entity deletes its behaviour first). A skeleton
// the catalogue does not hold gives a movie that shows and plays nothing, with the catalogue's log
// line.
std::unique_ptr<Mako::SkeletonMovie> createPropMovie(Entity& entity, const std::string& skeleton,
                                                     float x, float y,
                                                     Mako::ISkeletonMovieListener* listener);

// Box back to the entity's start position.
void moveToStart(Entity& entity);

// Throws the entity away from the party: velocity (vx, vy) and a downward pull of 0.8 a frame per
// frame, left to the entity's own motion step. Entity::reset stills it again.
void knockAway(Entity& entity, float vx, float vy);

// The idle bob of seeds and cans: box y := start y + 5 sin(2 T + 2 phase), T being the frame
// clock's seconds.
void bob(Entity& entity, float phase);
// A phase for bob, drawn from [0, 6.283184), a hair below two pi.
float drawBobPhase();

// Posts kShowWarning with the entity.
void postWarning(Entity& entity);

}  // namespace Runa

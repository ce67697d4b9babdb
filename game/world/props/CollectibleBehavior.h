// What the things a character picks up share: the movie that bursts when collected, the collect
// sound, and going away when the burst ends. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/ISkeletonMovieListener.h"
#include "game/world/entity/IEntityBehavior.h"

namespace Mako {
class SkeletonMovie;
struct SoundChannel;
}  // namespace Mako

namespace Runa {

// The base of the seed, the rain seed and the can. The collision rules do the bookkeeping of a
// pick-up (the seed counted, the can's special); the collectible only shows it: on Collect it
// plays "explode" and the collect sound and stops being collidable, so a second character in the
// same frame collects nothing; when the burst ends the entity is deactivated (hidden) until its
// chunk is placed again. The behaviour owns its movie, whose root hangs under the entity's sprite.
class CollectibleBehavior : public IEntityBehavior, public Mako::ISkeletonMovieListener {
  public:
    CollectibleBehavior();
    ~CollectibleBehavior() override;

    // Collect is the only event a collectible hears.
    void onEvent(EntityEvent event, Entity* other) override;
    // "idle" loops, so this is the end of the burst: the entity is deactivated.
    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animationName) override;

    Mako::SkeletonMovie* movie() const { return movie_.get(); }

  protected:
    // The pick-up: "explode", the collect sound, not collidable.
    virtual void collect();

    // Builds the movie of `skeleton` with its root at (x, y) in the entity's sprite, heard by this
    // behaviour, plays "idle" and finds the collect sound ("collect_seed"; none: silent).
    void buildMovie(const std::string& skeleton, float x, float y);
    // Advances the movie one frame.
    void advanceMovie();

  private:
    std::unique_ptr<Mako::SkeletonMovie> movie_;
    // The sound registry's; not owned. Null when no sound is registered under the name.
    Mako::SoundChannel* collectSound_ = nullptr;
};

}  // namespace Runa

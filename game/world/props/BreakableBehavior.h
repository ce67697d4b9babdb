// The family of street obstacles a running character can knock over: what they share (their
// movie, their reset, how a hit reaches them). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/ISkeletonMovieListener.h"
#include "game/world/entity/IEntityBehavior.h"

namespace Mako {
class SkeletonMovie;
}

namespace Runa {

// The base of the booth, bucket, bike, bench, dumpster, bush, stump and boat (BehaviorObstacle),
// the sand castle, the traffic cone and the hydrant. The entity owns the behaviour; the behaviour
// owns its movie, whose root hangs under the entity's sprite. The collision rules play the crash
// sound and tell the character; a member only answers Struck with what it does to itself.
class BreakableBehavior : public IEntityBehavior, public Mako::ISkeletonMovieListener {
  public:
    BreakableBehavior();
    ~BreakableBehavior() override;

    // Advances the movie one frame.
    void update() override;
    // Box back to the start; "idle" again.
    void reset() override;
    // Struck is the only event an obstacle hears: it runs hit with the character's entity.
    void onEvent(EntityEvent event, Entity* other) override;
    void onAnimationComplete(Mako::SkeletonMovie* movie, const std::string& animationName) override;

    // Null for an obstacle drawn as a plain image.
    Mako::SkeletonMovie* movie() const { return movie_.get(); }

  protected:
    // The reaction to a character running into the obstacle (`other`, may be null).
    virtual void hit(Entity* other) = 0;

    // Builds the movie of `skeleton` with its root at (x, y) in the entity's sprite, heard by this
    // behaviour, and plays "idle".
    void buildMovie(const std::string& skeleton, float x, float y);
    // The same with the root at the middle of the box's bottom edge, whatever the sprite offset.
    void buildMovieAtBottomCentre(const std::string& skeleton);
    // Plays the animation when there is a movie.
    void play(const std::string& animation);

  private:
    std::unique_ptr<Mako::SkeletonMovie> movie_;
};

}  // namespace Runa

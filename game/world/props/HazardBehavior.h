// What the hazards drawn by a movie of their own share (the birds, the kite, the dolphin): the
// movie hung under the entity's sprite, advanced after the sprite sync, and the warning. Main
// thread only.
#pragma once

#include <memory>
#include <string>

#include "game/world/entity/IEntityBehavior.h"

namespace Mako {
class SkeletonMovie;
}

namespace Runa {

// The entity owns the behaviour; the behaviour owns its movie. The movie does not report to the
// behaviour: nothing here waits for an animation to end.
class HazardBehavior : public IEntityBehavior {
  public:
    HazardBehavior();
    ~HazardBehavior() override;

    // Advances the movie one frame.
    void lateUpdate() override;
    // Posts "showWarning" with the entity, so the player sees it coming.
    void onWarning() override;

    Mako::SkeletonMovie* movie() const { return movie_.get(); }

  protected:
    // Warns from 800 units ahead and builds the movie of `skeleton` with its root at (x, y) in
    // the entity's sprite. No animation is started.
    void buildMovie(const std::string& skeleton, float x, float y);

  private:
    std::unique_ptr<Mako::SkeletonMovie> movie_;
};

}  // namespace Runa

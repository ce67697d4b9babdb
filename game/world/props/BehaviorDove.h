// The dove: flies at the party in a wavy line and drops where a character hits it. Main thread
// only.
#pragma once

#include <string>

#include "game/world/props/HazardBehavior.h"

namespace Runa {

// Each placement draws the bird a new phase for its sway and a speed of its own, so two birds of
// one chunk do not fly in step. While collidable it flies (x -= speed + 5 a frame; y sways 10
// units about its start line with the frame clock, 5 radians a second); a hit makes it not
// collidable and plays "dead" where it was hit. Warns from 800 units ahead.
class BehaviorDove : public HazardBehavior {
  public:
    BehaviorDove();

    void init() override;
    void update() override;
    // Box back to the start; a new phase in [0, 100) and speed in [-0.5, 0.5); "idle".
    void reset() override;
    void onEvent(EntityEvent event, Entity* other) override;

    float phase() const { return phase_; }
    float speed() const { return speed_; }

  protected:
    // A bird of the same flight with another look (the macaw).
    explicit BehaviorDove(std::string skeleton);

  private:
    std::string skeleton_;
    float phase_ = 0.0f;
    float speed_ = 0.0f;
};

}  // namespace Runa

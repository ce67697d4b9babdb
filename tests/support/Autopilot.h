// A simple scripted player for headless runs: it jumps when something that hurts lies ahead of the
// front runner and double-jumps over gaps in the street. Test and tool threads.
#pragma once

#include <cassert>

#include "tests/support/StageDriver.h"

namespace Runa {
class Entity;
class Stage;
}  // namespace Runa

namespace MakoTest {

// The thing hurts a runner who touches it (a crash, or the hydrant's soak) and can still do so.
bool hurtsRunner(const Runa::Entity& thing);

// Plays through a StageDriver's touches, one decision a frame, looking only at what a player sees:
// the placed chunks' things and platforms around the front runner. It does not aim to play well,
// only to keep a party running for a while on ordinary chunks.
class Autopilot {
  public:
    explicit Autopilot(StageDriver& driver) : driver_(&driver) {}
    // The decisions alone, for a stage played by other means (the whole game in its shell): the
    // caller asks pressNow() once a frame and gives the touches itself.
    Autopilot() = default;

    // Decides, gives the touch for this frame (a press, or the release of the last one), then
    // runs one frame of the driver.
    // Defined here, so that a program using pressNow alone links without the driver.
    void frame() {
        assert(driver_ != nullptr && "frame() plays through a driver");
        const bool wasPressed = pressed_;
        if (pressNow(driver_->stage())) {
            driver_->press();
        } else if (wasPressed) {
            driver_->release();
        }
        driver_->frame();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    // Presses given so far.
    int presses() const { return presses_; }

    // Whether to touch now on `stage`, a touch lasting one frame: false the frame after a press
    // (the release), then whatever the street ahead asks for. Counts the presses.
    bool pressNow(const Runa::Stage& stage);

  private:
    // Something that hurts comes at the runner's height, near enough that a jump now peaks over
    // its middle.
    bool dueToJump(const Runa::Entity& leader, float speed) const;
    // Coming down, the runner would land on or run into something that hurts.
    bool landingOnDanger(const Runa::Entity& leader, float speed) const;
    // Some thing of the placed chunks that can hurt passes the test (a callable taking the
    // entity; no std::function, so that a frame of play allocates nothing).
    template <typename Test>
    bool anyHurting(const Test& test) const;
    // A platform lies under x at or below the runner's feet.
    bool groundAt(const Runa::Entity& leader, float x) const;

    StageDriver* driver_ = nullptr;  // not owned; null when the caller gives the touches
    // The stage of the decision being made; only during pressNow.
    const Runa::Stage* stage_ = nullptr;
    bool pressed_ = false;
    int presses_ = 0;
};

}  // namespace MakoTest

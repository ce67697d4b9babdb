// Touch events as the platform view hands them to the game, and the interface that receives them.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace Mako {

// The platform's touch phase, with its numbers.
enum class TouchPhase : std::int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Cancelled = 4
};

// One touch point, in view points from the view's top-left corner, y downward.
struct Touch {
    float x = 0.0f;
    float y = 0.0f;
    TouchPhase phase = TouchPhase::Began;
    // The event's time stamp in whole seconds.
    std::int32_t time = 0;
    std::int32_t tapCount = 0;
};

// One batch of touches. A value: copied whenever it is handed on; a listener gets its own copy and
// must not keep it after the call.
struct TouchList {
    // Every touch of the batch, in the platform's order.
    std::vector<Touch> touches;
    // The position of one touch of the batch, picked by the platform; its phase, time and tap count
    // are never set or read.
    Touch primary;
};

// Receives touch events from the input dispatcher. A listener is not deleted through this
// interface; it must remove itself from its input list before it is destroyed, and may do so (or
// delete other listeners) from inside any of these calls.
class IInputListener {
  public:
    virtual void touchBegan(TouchList touches) = 0;
    virtual void touchMoved(TouchList touches) = 0;
    virtual void touchEnded(TouchList touches) = 0;
    virtual void touchCancelled(TouchList touches) = 0;

  protected:
    ~IInputListener() = default;
};

}  // namespace Mako

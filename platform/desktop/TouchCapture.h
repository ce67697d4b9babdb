// Turns the window's mouse and touch-screen events into the touch batches the game receives.
// Main thread only (SDL delivers events there).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/Touch.h"
#include "platform/desktop/ViewGeometry.h"

// Which of the application's four touch operations receives a batch.
enum class TouchKind { Began, Moved, Ended, Cancelled };

struct TouchBatch {
    TouchKind kind = TouchKind::Began;
    Mako::TouchList list;
};

// Keeps the touches held down and converts events one at a time. Only the left mouse button is a
// touch. Events SDL synthesises from the other family (mouse events made from touches, touch
// events made from the mouse) are ignored, so one physical press makes one touch. Positions are
// in points from the view's top-left (outside the view when the pointer is); times are whole
// seconds since SDL started.
class TouchCapture {
  public:
    // Where the view sits in the window; positions are mapped through it.
    void setGeometry(const ViewGeometry& geometry) { geometry_ = geometry; }

    // The batch for one event, or nothing when the event is not a touch (or not one we follow).
    std::optional<TouchBatch> convert(const SDL_Event& event);

    // Ends every touch held down as cancelled (the window lost the focus while pressed).
    // Nothing when no touch is down. `timestampMs` is the focus event's time stamp.
    std::optional<TouchBatch> cancelAll(std::uint32_t timestampMs);

  private:
    struct Held {
        bool mouse = false;
        SDL_TouchID touchId = 0;
        SDL_FingerID fingerId = 0;
        Mako::Touch touch;
    };

    std::optional<TouchBatch> mouseButton(const SDL_MouseButtonEvent& button, bool down);
    std::optional<TouchBatch> mouseMotion(const SDL_MouseMotionEvent& motion);
    std::optional<TouchBatch> finger(const SDL_TouchFingerEvent& finger);
    Held* findMouse();
    Held* findFinger(SDL_TouchID touchId, SDL_FingerID fingerId);
    TouchBatch single(TouchKind kind, const Mako::Touch& touch) const;

    ViewGeometry geometry_;
    std::vector<Held> held_;
};

// Mouse and touch-screen events to touch batches; main thread only.
#include "platform/desktop/TouchCapture.h"

#include <algorithm>

namespace {

std::int32_t wholeSeconds(std::uint32_t timestampMs) {
    return static_cast<std::int32_t>(timestampMs / 1000);
}

TouchKind kindOf(Mako::TouchPhase phase) {
    switch (phase) {
        case Mako::TouchPhase::Began:
            return TouchKind::Began;
        case Mako::TouchPhase::Moved:
        case Mako::TouchPhase::Stationary:
            return TouchKind::Moved;
        case Mako::TouchPhase::Ended:
            return TouchKind::Ended;
        case Mako::TouchPhase::Cancelled:
            break;
    }
    return TouchKind::Cancelled;
}

}  // namespace

std::optional<TouchBatch> TouchCapture::convert(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            return mouseButton(event.button, true);
        case SDL_MOUSEBUTTONUP:
            return mouseButton(event.button, false);
        case SDL_MOUSEMOTION:
            return mouseMotion(event.motion);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return finger(event.tfinger);
        default:
            return std::nullopt;
    }
}

std::optional<TouchBatch> TouchCapture::cancelAll(std::uint32_t timestampMs) {
    if (held_.empty()) {
        return std::nullopt;
    }
    TouchBatch batch;
    batch.kind = TouchKind::Cancelled;
    for (const Held& held : held_) {
        Mako::Touch touch = held.touch;
        touch.phase = Mako::TouchPhase::Cancelled;
        touch.time = wholeSeconds(timestampMs);
        batch.list.touches.push_back(touch);
    }
    batch.list.primary.x = batch.list.touches.front().x;
    batch.list.primary.y = batch.list.touches.front().y;
    held_.clear();
    return batch;
}

std::optional<TouchBatch> TouchCapture::mouseButton(const SDL_MouseButtonEvent& button, bool down) {
    // Mouse events SDL makes from touch-screen input: the finger events already carry them.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return std::nullopt;
    }
    Mako::Touch touch;
    touch.x = geometry_.pointX(static_cast<float>(button.x));
    touch.y = geometry_.pointY(static_cast<float>(button.y));
    touch.time = wholeSeconds(button.timestamp);
    touch.tapCount = std::max<std::int32_t>(1, button.clicks);
    Held* held = findMouse();
    if (down) {
        // A second press without a release in between (an event lost to another window) keeps
        // the touch already down.
        if (held != nullptr) {
            return std::nullopt;
        }
        touch.phase = Mako::TouchPhase::Began;
        held_.push_back({true, 0, 0, touch});
        return single(TouchKind::Began, touch);
    }
    // A release whose press we never saw (pressed outside the window) is no touch.
    if (held == nullptr) {
        return std::nullopt;
    }
    touch.phase = Mako::TouchPhase::Ended;
    held_.erase(held_.begin() + (held - held_.data()));
    return single(TouchKind::Ended, touch);
}

std::optional<TouchBatch> TouchCapture::mouseMotion(const SDL_MouseMotionEvent& motion) {
    Held* held = findMouse();
    // Hovering is not touching: only a drag with the button down moves a touch.
    if (motion.which == SDL_TOUCH_MOUSEID || held == nullptr) {
        return std::nullopt;
    }
    held->touch.x = geometry_.pointX(static_cast<float>(motion.x));
    held->touch.y = geometry_.pointY(static_cast<float>(motion.y));
    held->touch.time = wholeSeconds(motion.timestamp);
    held->touch.phase = Mako::TouchPhase::Moved;
    return single(TouchKind::Moved, held->touch);
}

std::optional<TouchBatch> TouchCapture::finger(const SDL_TouchFingerEvent& finger) {
    // Touch events SDL makes from the mouse: the mouse events already carry them.
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return std::nullopt;
    }
    Mako::Touch touch;
    // Finger positions come normalised to the window, 0 to 1 on each axis.
    touch.x = geometry_.pointX(finger.x * static_cast<float>(geometry_.windowWidth));
    touch.y = geometry_.pointY(finger.y * static_cast<float>(geometry_.windowHeight));
    touch.time = wholeSeconds(finger.timestamp);
    touch.tapCount = 1;
    Held* held = findFinger(finger.touchId, finger.fingerId);
    if (finger.type == SDL_FINGERDOWN) {
        if (held != nullptr) {
            return std::nullopt;
        }
        touch.phase = Mako::TouchPhase::Began;
        held_.push_back({false, finger.touchId, finger.fingerId, touch});
    } else if (held == nullptr) {
        return std::nullopt;
    } else if (finger.type == SDL_FINGERMOTION) {
        touch.phase = Mako::TouchPhase::Moved;
        held->touch = touch;
    } else {
        touch.phase = Mako::TouchPhase::Ended;
        held_.erase(held_.begin() + (held - held_.data()));
    }
    return single(kindOf(touch.phase), touch);
}

TouchCapture::Held* TouchCapture::findMouse() {
    auto it = std::find_if(held_.begin(), held_.end(), [](const Held& h) { return h.mouse; });
    return it == held_.end() ? nullptr : &*it;
}

TouchCapture::Held* TouchCapture::findFinger(SDL_TouchID touchId, SDL_FingerID fingerId) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) {
        return !h.mouse && h.touchId == touchId && h.fingerId == fingerId;
    });
    return it == held_.end() ? nullptr : &*it;
}

TouchBatch TouchCapture::single(TouchKind kind, const Mako::Touch& touch) const {
    TouchBatch batch;
    batch.kind = kind;
    batch.list.touches.push_back(touch);
    // The primary touch carries only a position; its other fields stay zero.
    batch.list.primary.x = touch.x;
    batch.list.primary.y = touch.y;
    return batch;
}

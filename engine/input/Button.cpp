// Buttons: hit testing and the press, release and click reports. Main thread only.
#include "engine/input/Button.h"

#include "engine/core/FrameClock.h"
#include "engine/math/MathUtils.h"
#include "engine/scene/Sprite.h"

namespace Mako {

void DefaultButtonBehaviour::onPress(Button* button) {
    button->displayNode->color.setBrightness(0.5f);
}

void DefaultButtonBehaviour::onRelease(Button* button) {
    button->displayNode->color.setBrightness(1.0f);
}

DefaultButtonBehaviour* DefaultButtonBehaviour::shared() {
    static auto* instance = new DefaultButtonBehaviour();
    return instance;
}

Button::Button(Sprite* face, int listFlag)
    : node(face),
      displayNode(face),
      behaviour(DefaultButtonBehaviour::shared()),
      listFlag_(listFlag) {
    behaviour->onAttach(this);
    Input::addListener(this, listFlag_);
    node->updateCorners();
}

Button::~Button() {
    Input::removeListener(this, listFlag_);
}

bool Button::isEnabled() const {
    return enabled && listener != nullptr && node->visible;
}

bool Button::hitTestPoint(float x, float y) {
    node->updateCorners();
    const float* c = node->corners;
    // Corners are top-left (0, 1), top-right (2, 3), bottom-right (4, 5), bottom-left (6, 7).
    return MathUtils::pointInTriangle(x, y, c[0], c[1], c[2], c[3], c[6], c[7]) ||
           MathUtils::pointInTriangle(x, y, c[2], c[3], c[4], c[5], c[6], c[7]);
}

bool Button::hitTest(const TouchList& touches) {
    for (auto it = touches.touches.rbegin(); it != touches.touches.rend(); ++it) {
        if (hitTestPoint(it->x, it->y)) {
            return true;
        }
    }
    return false;
}

bool Button::report(BehaviourCall behaviourCall, ListenerCall listenerCall) {
    if (behaviour != nullptr) {
        (behaviour->*behaviourCall)(this);
    }
    if (listener == nullptr) {
        return true;
    }
    // A click very often closes the screen that owns this button, deleting it inside the call.
    const LifeToken::Watch watch = lifeToken_.watch();
    (listener->*listenerCall)(this);
    return watch.alive();
}

void Button::touchBegan(TouchList touches) {
    if (!isEnabled() || !hitTest(touches)) {
        return;
    }
    pressed = true;
    pressTime = static_cast<float>(frameTotalSeconds());
    eventKind = ButtonEvent::Press;
    if (report(&IButtonBehaviour::onPress, &IButtonListener::onButtonPress)) {
        eventKind = ButtonEvent::None;
    }
}

void Button::touchMoved(TouchList) {}

void Button::touchEnded(TouchList touches) {
    if (!pressed) {
        return;
    }
    pressed = false;
    if (!isEnabled()) {
        if (behaviour != nullptr) {
            behaviour->onRelease(this);
        }
        return;
    }
    const bool hit = hitTest(touches);
    const bool click = hit && frameTotalSeconds() - static_cast<double>(pressTime) < kClickSeconds;
    if (reportRelease(hit, click)) {
        eventKind = ButtonEvent::None;
    }
}

bool Button::reportRelease(bool hit, bool click) {
    if (!hit) {
        eventKind = ButtonEvent::ReleaseOutside;
        return report(&IButtonBehaviour::onRelease, &IButtonListener::onButtonRelease) &&
               report(&IButtonBehaviour::onReleaseOutside,
                      &IButtonListener::onButtonReleaseOutside);
    }
    eventKind = click ? ButtonEvent::Click : ButtonEvent::ReleaseInside;
    if (!report(&IButtonBehaviour::onRelease, &IButtonListener::onButtonRelease) ||
        !report(&IButtonBehaviour::onReleaseInside, &IButtonListener::onButtonReleaseInside)) {
        return false;
    }
    return !click || report(&IButtonBehaviour::onClick, &IButtonListener::onButtonClick);
}

void Button::touchCancelled(TouchList) {
    if (isEnabled()) {
        // No behaviour call: a face darkened by the press stays dark until the next release.
        pressed = false;
    }
}

}  // namespace Mako

// Buttons: hit testing and the press, release and click reports. Main thread only.
#include "engine/input/Button.h"

#include "engine/core/FrameClock.h"
#include "engine/scene/Sprite.h"

namespace Mako {

namespace {

int sign(float v) {
    return (v > 0.0f) - (v < 0.0f);
}

// Whether (x, y) lies strictly inside the quad of the eight corner coordinates, given in order
// round it (either way round). A node's quad is its box through an affine matrix, so it is always
// convex: inside means on the same side of all four edges. A point on an edge is outside, and a
// quad of no area (a node scaled to nothing) takes no point.
bool insideQuad(float x, float y, const float* c) {
    int side = 0;
    for (int i = 0; i < 4; ++i) {
        const float x0 = c[2 * i], y0 = c[2 * i + 1];
        const float x1 = c[(2 * i + 2) % 8], y1 = c[(2 * i + 3) % 8];
        const int s = sign((x1 - x0) * (y - y0) - (y1 - y0) * (x - x0));
        if (s == 0 || (side != 0 && s != side)) {
            return false;
        }
        side = s;
    }
    return true;
}

}  // namespace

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
    // Corners are top-left (0, 1), top-right (2, 3), bottom-right (4, 5), bottom-left (6, 7): in
    // order round the quad. The quad is tested whole, not as the two triangles it is drawn with,
    // whose shared diagonal would belong to neither: the centre of every button lies on it.
    return insideQuad(x, y, node->corners);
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

// Buttons: make a scene node touchable and report press, release and click to the owner's
// listener, with a shared visual behaviour reacting first. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/LifeToken.h"
#include "engine/input/Input.h"

namespace Mako {

class Button;
class Sprite;

// Implemented by a button's owner, usually its screen. Every call may delete the button, its
// node and the whole screen: the button checks that it is still alive before going on.
class IButtonListener {
  public:
    virtual ~IButtonListener() = default;
    virtual void onButtonPress(Button*) {}
    virtual void onButtonRelease(Button*) {}
    virtual void onButtonReleaseInside(Button*) {}
    virtual void onButtonReleaseOutside(Button*) {}
    virtual void onButtonClick(Button* button) = 0;
    // Part of the interface for screens that track the finger; buttons never call them.
    virtual void onButtonEnter(Button*) {}
    virtual void onButtonExit(Button*) {}
};

// How a button looks while it is used. Shared between buttons, not owned by them; each call comes
// just before the listener's matching call.
class IButtonBehaviour {
  public:
    virtual ~IButtonBehaviour() = default;
    virtual void onAttach(Button*) {}
    virtual void onPress(Button*) {}
    virtual void onRelease(Button*) {}
    virtual void onReleaseInside(Button*) {}
    virtual void onReleaseOutside(Button*) {}
    virtual void onClick(Button*) {}
};

// Darkens the display node to brightness 0.5 while pressed and back to 1.0 on release. Brightness
// makes the colour grey, so a tinted face comes back white: faces are drawn untinted on purpose.
class DefaultButtonBehaviour final : public IButtonBehaviour {
  public:
    void onPress(Button* button) override;
    void onRelease(Button* button) override;

    // The one shared instance; lives for the process.
    static DefaultButtonBehaviour* shared();
};

// What a button is reporting while its behaviour and listener are being called; None otherwise.
enum class ButtonEvent : std::int32_t { None = 0, Press, ReleaseInside, ReleaseOutside, Click };

// A press counts as a click when released inside less than this many seconds later.
inline constexpr double kClickSeconds = 1.0;

// Hit-tests its node's quad as last rendered and turns touches into events. The owner creates it
// for a node it owns and deletes it before the node; the button registers on its input list at
// construction and leaves it on destruction. The owner sets listener, enabled, userData,
// displayNode and behaviour directly.
class Button final : public IInputListener {
  public:
    // Puts the button on the per-frame input list, or on the list given.
    explicit Button(Sprite* node, int listFlag = Input::kPerFrameList);
    ~Button();
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    // enabled, a listener set and the node itself visible (its ancestors are not looked at).
    bool isEnabled() const;
    // Whether the point falls inside the node's quad as last rendered, the diagonal between its
    // two triangles included; its edges and corners miss.
    bool hitTestPoint(float x, float y);
    // Whether any touch of the list hits (the primary touch is not tested).
    bool hitTest(const TouchList& touches);

    void touchBegan(TouchList touches) override;
    void touchMoved(TouchList touches) override;
    void touchEnded(TouchList touches) override;
    void touchCancelled(TouchList touches) override;

    int listFlag() const { return listFlag_; }

    // Hit-tested; the button is disabled while it is invisible. Not owned.
    Sprite* node;
    // The node the behaviour changes; the node itself unless the owner points it elsewhere.
    Sprite* displayNode;
    // Not owned; a button without a listener is disabled.
    IButtonListener* listener = nullptr;
    bool enabled = true;
    // A press inside has not been released yet.
    bool pressed = false;
    // For the owner; the button never reads it.
    void* userData = nullptr;
    // The frame clock at the press, in single precision.
    float pressTime = 0.0f;
    ButtonEvent eventKind = ButtonEvent::None;
    // Not owned; the shared default unless the owner sets another.
    IButtonBehaviour* behaviour;

  private:
    using BehaviourCall = void (IButtonBehaviour::*)(Button*);
    using ListenerCall = void (IButtonListener::*)(Button*);

    // The behaviour's call, then the listener's (skipped when none is set). False when the
    // listener deleted this button: the caller must then return without touching a member.
    bool report(BehaviourCall behaviourCall, ListenerCall listenerCall);
    // The release pairs of a touch that ended on a pressed, enabled button.
    bool reportRelease(bool hit, bool click);

    int listFlag_;
    LifeToken lifeToken_;
};

}  // namespace Mako

// The touch dispatcher's process-wide state and its walks over the two input lists.
// Main thread only.
#include "engine/input/Input.h"

#include "engine/core/ListenerList.h"

namespace Mako::Input {

namespace {

struct State {
    ListenerList<IInputListener> perFrame;
    ListenerList<IInputListener> immediate;
    TouchList pendingEvent;
    TouchEventKind pendingKind = TouchEventKind::None;
};

// Built on first use and never destroyed, so that listeners may unregister from static destructors.
State& state() {
    static auto* s = new State();
    return *s;
}

ListenerList<IInputListener>& listFor(int listFlag) {
    return listFlag == kImmediateList ? state().immediate : state().perFrame;
}

void deliver(IInputListener* listener, TouchEventKind kind, const TouchList& event) {
    // Every listener gets a fresh copy of the event, so none can change what the next one sees.
    switch (kind) {
        case TouchEventKind::Began:
            listener->touchBegan(event);
            break;
        case TouchEventKind::Moved:
            listener->touchMoved(event);
            break;
        case TouchEventKind::Ended:
            listener->touchEnded(event);
            break;
        case TouchEventKind::Cancelled:
            listener->touchCancelled(event);
            break;
        case TouchEventKind::None:
            break;
    }
}

void dispatch(ListenerList<IInputListener>& list, TouchEventKind kind, const TouchList& event) {
    if (!enabled) {
        return;
    }
    lastTouchX = event.primary.x;
    lastTouchY = event.primary.y;
    list.walk([kind, &event](IInputListener* listener) { deliver(listener, kind, event); });
}

void handle(TouchEventKind kind, const TouchList& touches) {
    State& s = state();
    s.pendingEvent = touches;
    s.pendingKind = kind;
    // Dispatch our own copy: a listener may replace the pending event from inside its call.
    const TouchList event = touches;
    dispatch(s.immediate, kind, event);
}

}  // namespace

void addListener(IInputListener* listener, int listFlag) {
    listFor(listFlag).add(listener);
}

void removeListener(IInputListener* listener, int listFlag) {
    listFor(listFlag).remove(listener);
}

void handleTouchesBegan(const TouchList& touches) {
    handle(TouchEventKind::Began, touches);
}

void handleTouchesMoved(const TouchList& touches) {
    handle(TouchEventKind::Moved, touches);
}

void handleTouchesEnded(const TouchList& touches) {
    handle(TouchEventKind::Ended, touches);
}

void handleTouchesCancelled(const TouchList& touches) {
    handle(TouchEventKind::Cancelled, touches);
}

void dispatchPending() {
    State& s = state();
    const TouchEventKind kind = s.pendingKind;
    if (kind != TouchEventKind::None) {
        // A copy: the pending event may be replaced during the walk.
        const TouchList event = s.pendingEvent;
        dispatch(s.perFrame, kind, event);
    }
    s.pendingKind = TouchEventKind::None;
}

TouchEventKind pendingKind() {
    return state().pendingKind;
}

const TouchList& pendingEvent() {
    return state().pendingEvent;
}

}  // namespace Mako::Input

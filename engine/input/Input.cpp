// The touch dispatcher's process-wide state and its walks over the two input lists.
// Main thread only.
#include "engine/input/Input.h"

#include <deque>

#include "engine/core/ListenerList.h"

namespace Mako::Input {

namespace {

struct Waiting {
    TouchEventKind kind;
    TouchList event;
};

struct State {
    ListenerList<IInputListener> perFrame;
    ListenerList<IInputListener> immediate;
    TouchList pendingEvent;
    TouchEventKind pendingKind = TouchEventKind::None;
    // Events that came after a press the per-frame listeners have not had yet, oldest first;
    // each goes out at an update of its own.
    std::deque<Waiting> later;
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

// A mouse click, a tap on a touchpad or a quick finger often presses and lets go between two
// updates, and a second finger often lands in the same frame as the first: a press the per-frame
// listeners have not had yet is never replaced, and what follows it waits for the next update. Any
// other waiting event gives way to the next one, as a frame's last move or release is all the
// per-frame listeners need of it.
void keep(State& s, TouchEventKind kind, const TouchList& touches) {
    const TouchEventKind last = s.later.empty() ? s.pendingKind : s.later.back().kind;
    if (last == TouchEventKind::Began) {
        s.later.push_back({kind, touches});
    } else if (s.later.empty()) {
        s.pendingEvent = touches;
        s.pendingKind = kind;
    } else {
        s.later.back() = {kind, touches};
    }
}

void handle(TouchEventKind kind, const TouchList& touches) {
    State& s = state();
    keep(s, kind, touches);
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
    if (s.later.empty()) {
        s.pendingKind = TouchEventKind::None;
        return;
    }
    s.pendingEvent = std::move(s.later.front().event);
    s.pendingKind = s.later.front().kind;
    s.later.pop_front();
}

TouchEventKind pendingKind() {
    return state().pendingKind;
}

const TouchList& pendingEvent() {
    return state().pendingEvent;
}

}  // namespace Mako::Input

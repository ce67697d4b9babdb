// The touch dispatcher: two process-wide lists of input listeners, one called at once from the
// platform's touch callback, one called with one event a frame at the start of each update.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/input/Touch.h"

namespace Mako {

// The kind of a touch event; None when no event is pending.
enum class TouchEventKind : std::int32_t {
    None = 0,
    Began = 1,
    Moved = 2,
    Ended = 3,
    Cancelled = 4
};

namespace Input {

// Which list a listener is on.
inline constexpr int kPerFrameList = 0;
inline constexpr int kImmediateList = 1;

// While false nothing is dispatched. On from the start; the game sets it again once its default
// resources have loaded. Read and written directly by the game.
inline bool enabled = true;

// The primary position of the last event dispatched to either list (not changed while disabled).
inline float lastTouchX = 0.0f;
inline float lastTouchY = 0.0f;

// Appends the listener to the chosen list unless it is on it already. Not owned: the listener must
// remove itself before it is destroyed.
void addListener(IInputListener* listener, int listFlag = kPerFrameList);

// Removes the listener from the chosen list; nothing if it is absent. Safe during a dispatch: a
// removed listener is not called by any dispatch still in progress.
void removeListener(IInputListener* listener, int listFlag = kPerFrameList);

// Each dispatches the list at once to the immediate list and keeps a copy for the per-frame list:
// as the pending event, replacing an earlier one, unless a press is still waiting for its update;
// then the copy waits in order behind it for an update of its own (see dispatchPending).
void handleTouchesBegan(const TouchList& touches);
void handleTouchesMoved(const TouchList& touches);
void handleTouchesEnded(const TouchList& touches);
void handleTouchesCancelled(const TouchList& touches);

// Called first in every update: dispatches the pending event, if any, to the per-frame list; the
// oldest event waiting behind it then becomes pending, else nothing is. So per-frame listeners
// get one event an update: every press, before what followed it, and of the other events only
// the last of a frame.
void dispatchPending();

// The event the next update dispatches and its kind, for inspection. The event stays stored after
// its dispatch; only its kind returns to None.
TouchEventKind pendingKind();
const TouchList& pendingEvent();

}  // namespace Input

}  // namespace Mako

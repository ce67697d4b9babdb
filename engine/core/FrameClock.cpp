// The frame clock on a monotonic time source. Main thread only.
#include "engine/core/FrameClock.h"

#include <utility>

namespace Mako {
namespace {

using TimePoint = std::chrono::steady_clock::time_point;

double totalSeconds = -1.0;
// Kept apart from the total: a first tick whose readings fall in the same instant leaves the
// total at exactly -1.0, and the clock must still count as started.
bool started = false;
TimePoint previous;

MonotonicSource& source() {
    static MonotonicSource s;
    return s;
}

TimePoint now() {
    if (source()) {
        return source()();
    }
    return std::chrono::steady_clock::now();
}

}  // namespace

void tickTimers() {
    if (!started) {
        previous = now();
        started = true;
    }
    const TimePoint current = now();
    const TimePoint earlier = previous;
    // A fresh reading after the current one: the instant between the two belongs to no frame.
    previous = now();
    totalSeconds += std::chrono::duration<double>(current - earlier).count();
}

double frameTotalSeconds() {
    return totalSeconds;
}

void setFrameClockSource(MonotonicSource s) {
    source() = std::move(s);
}

void resetFrameClock() {
    totalSeconds = -1.0;
    started = false;
    previous = TimePoint();
}

}  // namespace Mako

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
// 0 while the clock follows its time source. When pinned, the total is the one at the pinning
// plus a whole number of steps, so that it carries no error summed over a long run.
double fixedStep = 0.0;
double pinnedFrom = -1.0;
long long pinnedTicks = 0;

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
    const bool first = !started;
    if (first) {
        previous = now();
        started = true;
    }
    const TimePoint current = now();
    const TimePoint earlier = previous;
    // A fresh reading after the current one: the instant between the two belongs to no frame.
    // Taken when pinned too, so that a return to the time source measures from this tick.
    previous = now();
    if (fixedStep > 0.0) {
        if (!first) {
            ++pinnedTicks;
            totalSeconds = pinnedFrom + static_cast<double>(pinnedTicks) * fixedStep;
        }
        return;
    }
    totalSeconds += std::chrono::duration<double>(current - earlier).count();
}

double frameTotalSeconds() {
    return totalSeconds;
}

void setFrameClockSource(MonotonicSource s) {
    source() = std::move(s);
}

void setFrameClockStep(double seconds) {
    fixedStep = seconds > 0.0 ? seconds : 0.0;
    pinnedFrom = totalSeconds;
    pinnedTicks = 0;
}

void resetFrameClock() {
    totalSeconds = -1.0;
    started = false;
    previous = TimePoint();
    pinnedFrom = -1.0;
    pinnedTicks = 0;
}

}  // namespace Mako

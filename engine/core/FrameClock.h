// The frame clock: total seconds advanced once per update, read by the buttons' click timing, the
// timed power-up and the swaying motions of some entities. Main thread only.
#pragma once

#include <chrono>
#include <functional>

namespace Mako {

// Advances the frame clock by the monotonic time since the previous tick (or by the pinned step,
// see setFrameClockStep). The first tick only starts the clock, so the total stays about -1.0; a
// pause between ticks counts as elapsed time.
void tickTimers();
// -1.0 until the clock has ticked; afterwards -1.0 plus the seconds between the first and the
// latest tick. Use it through differences and as a phase, never as an absolute time.
double frameTotalSeconds();

// Seams for tests. The clock reads steady_clock::now() unless a source is set; an empty function
// restores it. resetFrameClock puts the clock back to "not started" at -1.0.
using MonotonicSource = std::function<std::chrono::steady_clock::time_point()>;
void setFrameClockSource(MonotonicSource source);
void resetFrameClock();

// Pins the clock for replayable runs: with a positive step, every tick after the first adds
// exactly `seconds` to the total, however much time passed (the first tick still only starts the
// clock). 0 returns to the time source from the next tick on, without a jump. Kept by
// resetFrameClock.
void setFrameClockStep(double seconds);

}  // namespace Mako

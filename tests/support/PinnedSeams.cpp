// The pinned random source and clocks. Test and tool threads.
#include "tests/support/PinnedSeams.h"

#include <chrono>

#include "engine/core/FrameClock.h"
#include "engine/math/MathUtils.h"

namespace MakoTest {

namespace {

// The fixed moment the pinned frame clock starts from. pinnedNow adds the ticked frames to it.
const std::chrono::steady_clock::time_point kClockStart{std::chrono::hours(1)};
// The seconds the time source reports at frame 0. They grow by one every 60 frames, so frame 59
// still reads 1000000 and frame 60 reads 1000001.
constexpr std::int64_t kFirstSecond = 1000000;

std::uint32_t runSeed = 1;
std::uint32_t drawState = 1;
std::int64_t framesTicked = 0;

// Turns the frame count into seconds as a double, then into steady-clock ticks. For example, 90
// frames gives kClockStart plus 1.5 s.
std::chrono::steady_clock::time_point pinnedNow() {
    return kClockStart +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
               std::chrono::duration<double>(static_cast<double>(framesTicked) / 60.0));
}

}  // namespace

// Pins the shared state and installs the seams. Every PinnedSeams writes the same namespace
// globals, so constructing one resets the counter and the seeds for all of them.
PinnedSeams::PinnedSeams(std::uint32_t seed) {
    runSeed = seed;
    drawState = seed;
    framesTicked = 0;
    Mako::MathUtils::resetReseedCounter();
    Mako::MathUtils::setTimeSource([] { return kFirstSecond + framesTicked / 60; });
    // Every re-seed mixes runSeed into the seed it is given, so the same re-seed under another run
    // seed gives another sequence. Each draw steps drawState with 32-bit unsigned wraparound and
    // drops the low bit, so the result always fits a non-negative int32.
    Mako::MathUtils::setGenerator([](std::uint32_t s) { drawState = s ^ (runSeed * 2654435761u); },
                                  [] {
                                      drawState = drawState * 1103515245u + 12345u;
                                      return static_cast<std::int32_t>(drawState >> 1);
                                  });
    // The frame clock is reset before the pinned source goes in, and the timers tick once at frame
    // 0 with that source already installed.
    Mako::resetFrameClock();
    Mako::setFrameClockSource(pinnedNow);
    Mako::tickTimers();
}

// Hands the defaults back with null hooks. runSeed, drawState and framesTicked keep their last
// values until the next constructor.
PinnedSeams::~PinnedSeams() {
    Mako::MathUtils::setGenerator(nullptr, nullptr);
    Mako::MathUtils::setTimeSource(nullptr);
    Mako::MathUtils::resetReseedCounter();
    Mako::setFrameClockSource(nullptr);
    Mako::resetFrameClock();
}

void PinnedSeams::tick() {
    // The counter moves before tickTimers, so the timers see the new frame's time.
    ++framesTicked;
    Mako::tickTimers();
}

std::int64_t PinnedSeams::frames() const {
    return framesTicked;
}

}  // namespace MakoTest

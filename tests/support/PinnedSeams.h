// The random source and the clocks pinned, so that a run of the game is the same at every replay;
// for tests, tools and benchmarks (no GoogleTest). Test and tool threads.
#pragma once

#include <cstdint>

namespace MakoTest {

// The random source and the clocks, pinned for as long as this lives. The generator is a small
// generator of our own, seeded with `seed` mixed into every re-seed, so a run is the same at every
// replay and another seed gives another run. The seconds that re-seeds read and the frame clock
// both start at a fixed moment and advance only with tick(), by 1/60 s. The defaults come back
// when this goes.
class PinnedSeams {
  public:
    explicit PinnedSeams(std::uint32_t seed = 1);
    ~PinnedSeams();
    PinnedSeams(const PinnedSeams&) = delete;
    PinnedSeams& operator=(const PinnedSeams&) = delete;

    // One frame: the frame clock moves on by 1/60 s (and ticks).
    void tick();
    // Frames ticked since construction.
    std::int64_t frames() const;
};

}  // namespace MakoTest

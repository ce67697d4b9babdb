// An OpenAL Soft loopback device for tests: the game's audio device rendering its mix straight into
// memory as mono 16-bit samples at 22050 Hz, the game's own sample format. Test thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace MakoTest {

// Opens the device through Mako::AudioDevice, whose context is then current for the whole
// process, until destroyed. Sounds must be destroyed before it.
class LoopbackAudio {
  public:
    LoopbackAudio();

    bool isOpen() const { return device_.isOpen(); }
    // Mixes the next `count` samples of everything playing (silence when not open).
    std::vector<std::int16_t> render(int count);

  private:
    Mako::AudioDevice device_;
};

// Signal measures for checking a mix over the samples [from, to).
int peak(const std::vector<std::int16_t>& samples, int from, int to);
// Sign changes, ignoring samples within the output's dither of zero.
int zeroCrossings(const std::vector<std::int16_t>& samples, int from, int to);

}  // namespace MakoTest

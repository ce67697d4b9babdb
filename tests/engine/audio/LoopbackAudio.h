// Test helper: an OpenAL Soft loopback device rendering the mix straight into memory as mono
// 16-bit samples at 22050 Hz, the game's own sample format. Main (test) thread.
#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <vector>

namespace Mako::Test {

// Opens the device, makes a context on it current for the whole process, and undoes both when
// destroyed. Sounds must be destroyed before it.
class LoopbackAudio {
  public:
    LoopbackAudio();
    ~LoopbackAudio();
    LoopbackAudio(const LoopbackAudio&) = delete;
    LoopbackAudio& operator=(const LoopbackAudio&) = delete;

    bool isOpen() const { return context_ != nullptr; }
    // Mixes the next `count` samples of everything playing.
    std::vector<std::int16_t> render(int count);

  private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
};

// Signal measures used to check what the mix holds.
int peak(const std::vector<std::int16_t>& samples, int from, int to);
int zeroCrossings(const std::vector<std::int16_t>& samples, int from, int to);

}  // namespace Mako::Test

// Test helper: an OpenAL Soft loopback device. Main (test) thread.
#include "tests/engine/audio/LoopbackAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>

namespace Mako::Test {

LoopbackAudio::LoopbackAudio() {
    // OpenAL Soft probes every output backend when first used, and the PulseAudio probe reaches
    // for a sound server and starts a thread of its own. The loopback device needs no backend.
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (open == nullptr) {
        return;
    }
    device_ = open(nullptr);
    if (device_ == nullptr) {
        return;
    }
    // The output limiter would bend loud passages; the tests measure amplitudes.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,           ALC_FREQUENCY, 22050,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,     0};
    context_ = alcCreateContext(device_, attributes);
    if (context_ != nullptr) {
        alcMakeContextCurrent(context_);
    }
}

LoopbackAudio::~LoopbackAudio() {
    if (context_ != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_ != nullptr) {
        alcCloseDevice(device_);
    }
}

std::vector<std::int16_t> LoopbackAudio::render(int count) {
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    if (renderSamples != nullptr && device_ != nullptr) {
        renderSamples(device_, samples.data(), count);
    }
    return samples;
}

int peak(const std::vector<std::int16_t>& samples, int from, int to) {
    int highest = 0;
    for (int i = from; i < to; ++i) {
        highest = std::max(highest, std::abs(int{samples[static_cast<std::size_t>(i)]}));
    }
    return highest;
}

int zeroCrossings(const std::vector<std::int16_t>& samples, int from, int to) {
    // Samples near zero are skipped, so that the output's dither does not count as crossings.
    constexpr int kThreshold = 64;
    int crossings = 0;
    int sign = 0;
    for (int i = from; i < to; ++i) {
        const int s = samples[static_cast<std::size_t>(i)];
        const int now = s > kThreshold ? 1 : (s < -kThreshold ? -1 : 0);
        if (now != 0) {
            crossings += (sign != 0 && now != sign) ? 1 : 0;
            sign = now;
        }
    }
    return crossings;
}

}  // namespace Mako::Test

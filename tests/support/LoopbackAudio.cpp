// An OpenAL Soft loopback device for tests. Test thread only.
#include "tests/support/LoopbackAudio.h"

#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>

namespace MakoTest {
namespace {

ALCdevice* openLoopbackDevice() {
    // OpenAL Soft probes every output backend when first used, and the PulseAudio probe reaches
    // for a sound server and starts a thread of its own. The loopback device needs no backend.
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return open != nullptr ? open(nullptr) : nullptr;
}

// The output limiter would bend loud passages; the tests measure amplitudes.
constexpr ALCint kAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                  ALC_SHORT_SOFT,           ALC_FREQUENCY, 22050,
                                  ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,     0};

}  // namespace

LoopbackAudio::LoopbackAudio() : device_(openLoopbackDevice(), kAttributes) {}

std::vector<std::int16_t> LoopbackAudio::render(int count) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(device_.device(), "alcRenderSamplesSOFT"));
    if (renderSamples != nullptr && isOpen()) {
        renderSamples(device_.device(), samples.data(), count);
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

}  // namespace MakoTest

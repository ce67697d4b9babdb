// The audio device: a real loopback device, and the silent path when no device opens.
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Mako {
namespace {

TEST(AudioDevice, LoopbackDeviceGetsACurrentContext) {
    // The test fails rather than skips when this OpenAL build lacks the loopback extension.
    ASSERT_TRUE(alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"));
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ASSERT_NE(openLoopback, nullptr);
    // The attributes are key and value pairs ended by 0: mono, signed 16-bit, 22050 Hz.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 22050,
                                 0};
    {
        // AudioDevice takes an already opened device with its context attributes instead of
        // opening the default one.
        AudioDevice audio(openLoopback(nullptr), attributes);
        ASSERT_TRUE(audio.isOpen());
        EXPECT_EQ(alcGetCurrentContext(), audio.context());
        // The context mixes: silence in, silence out (OpenAL Soft dithers by one step).
        std::vector<short> samples(256, 1000);
        renderSamples(audio.device(), samples.data(), 256);
        for (short s : samples) {
            EXPECT_LE(std::abs(s), 1);
        }
    }
    // Leaving the scope destroys the AudioDevice, and no context is current afterwards.
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
}

TEST(AudioDevice, NoDeviceRunsSilentWithOneLogLine) {
    ::testing::internal::CaptureStdout();
    {
        // A null device must leave the object closed with no context and print exactly the one
        // line checked below.
        AudioDevice audio(nullptr, nullptr);
        EXPECT_FALSE(audio.isOpen());
        EXPECT_EQ(audio.context(), nullptr);
    }
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "[AudioDevice] no sound device given; the game runs silent\n");
}

TEST(AudioDevice, DefaultDeviceEitherOpensOrLogsOnce) {
    ::testing::internal::CaptureStdout();
    bool open = false;
    {
        AudioDevice audio;
        open = audio.isOpen();
        // Open must mean the same as holding a non-null context that is also current.
        EXPECT_EQ(open, alcGetCurrentContext() == audio.context() && audio.context() != nullptr);
    }
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Which branch runs depends on the machine's sound hardware, so the test accepts either
    // outcome but requires exactly one of them.
    if (open) {
        EXPECT_EQ(out, "");
    } else {
        EXPECT_EQ(out, "[AudioDevice] no sound device could be opened; the game runs silent\n");
    }
}

}  // namespace
}  // namespace Mako

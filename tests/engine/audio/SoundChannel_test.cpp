// Named sound channels, checked on the mix of an OpenAL Soft loopback device.
#include "engine/audio/SoundChannel.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/Sound.h"
#include "engine/audio/SoundLoader.h"
#include "tests/engine/audio/SoundFiles.h"
#include "tests/support/LoopbackAudio.h"

namespace {

using Mako::Sound;
using Mako::SoundChannel;
using MakoTest::peak;
using MakoTest::sine;
using MakoTest::zeroCrossings;

// A tone of 4410 samples (0.2 s) with a period of 50 samples: 176 zero crossings when played whole.
constexpr int kToneLength = 4410;
constexpr int kTonePeriod = 50;
constexpr int kTonePeak = 8000;
// The mix follows the samples within a little dither; gain changes fade in over a few samples.
constexpr int kTolerance = 40;
// The output's dither leaves silence a sample or two off zero.
constexpr int kSilence = 2;

class SoundChannelTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(audio.isOpen());
        files.write("tone.wav", MakoTest::monoWav(sine(kToneLength, kTonePeriod, kTonePeak)));
    }
    void TearDown() override { Mako::clearSoundChannels(); }

    SoundChannel* registerTone(const std::string& name) {
        sounds.push_back(std::make_unique<Sound>());
        sounds.back()->load("tone.wav");
        Mako::waitForSoundLoad(*sounds.back());
        return Mako::registerSound(name, sounds.back().get());
    }

    // The loudest sample in a stretch of the mix that follows its start by a few samples.
    int peakOfNext(int count) {
        const std::vector<std::int16_t> mix = audio.render(count);
        return peak(mix, 0, count);
    }

    MakoTest::SoundFiles files;
    MakoTest::LoopbackAudio audio;
    std::vector<std::unique_ptr<Sound>> sounds;
};

TEST_F(SoundChannelTest, NamesAreFoundByAnyPartNewestFirst) {
    SoundChannel* doubleJump = registerTone("double_jump.wav");
    ASSERT_NE(doubleJump, nullptr);
    // Contained in an existing name: a duplicate, not added.
    EXPECT_EQ(registerTone("jump.wav"), nullptr);
    EXPECT_EQ(Mako::findSound("jump.wav"), doubleJump);

    SoundChannel* intro = registerTone("theme_intro.wav");
    SoundChannel* city = registerTone("theme_city.wav");
    EXPECT_EQ(Mako::findSound("theme"), city);
    EXPECT_EQ(Mako::findSound("theme_intro"), intro);
    EXPECT_EQ(Mako::findSound("nothing"), nullptr);

    // Unknown names and channels without a sound do nothing.
    Mako::playSound("nothing", 1.0f, true);
    Mako::playSoundPitched("nothing", 1.0f, true, 2.0f);
    Mako::stopSound("nothing");
    SoundChannel* silent = Mako::registerSound("silent.wav", nullptr);
    Mako::playChannel(silent);
    Mako::setSoundVolume(silent, 0.5f);
    EXPECT_FLOAT_EQ(Mako::getSoundVolume(silent), 1.0f);
    EXPECT_LE(peakOfNext(1000), kSilence);
}

struct GainCase {
    const char* name;
    float master;
    bool mute;
    float volume;
    float gain;
};

class SoundChannelGains : public SoundChannelTest, public testing::WithParamInterface<GainCase> {};

// A channel sounds at volume x master²: each channel keeps the master volume as its own copy,
// and the master volume applies once more on top.
TEST_P(SoundChannelGains, ChannelGainIsVolumeTimesMasterSquared) {
    const GainCase& c = GetParam();
    SoundChannel* tone = registerTone("tone.wav");
    Mako::setMute(c.mute);
    Mako::setMasterVolume(c.master);
    Mako::playSound("tone", c.volume, true);

    EXPECT_FLOAT_EQ(Mako::getMasterVolume(), c.mute ? 0.0f : c.master);
    EXPECT_FLOAT_EQ(Mako::getSoundVolume(tone), c.volume);
    EXPECT_NEAR(tone->sound->gain(), c.gain, 1e-6);
    audio.render(200);
    EXPECT_NEAR(peakOfNext(2000), kTonePeak * c.gain, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Levels, SoundChannelGains,
                         testing::Values(GainCase{"Full", 1.0f, false, 1.0f, 1.0f},
                                         GainCase{"Volume", 1.0f, false, 0.6f, 0.6f},
                                         GainCase{"HalfMaster", 0.5f, false, 0.8f, 0.2f},
                                         GainCase{"PauseLevel", 0.25f, false, 1.0f, 0.0625f},
                                         GainCase{"MasterZero", 0.0f, false, 1.0f, 0.0f},
                                         GainCase{"Muted", 1.0f, true, 1.0f, 0.0f}),
                         [](const testing::TestParamInfo<GainCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SoundChannelTest, PlayedOnceTheToneEndsAndLoopedItGoesOn) {
    registerTone("tone.wav");
    Mako::playSound("tone", 1.0f, false);
    std::vector<std::int16_t> mix = audio.render(2 * kToneLength);
    EXPECT_NEAR(peak(mix, 100, kToneLength - 100), kTonePeak, kTolerance);
    EXPECT_LE(peak(mix, kToneLength + 100, 2 * kToneLength), kSilence);

    Mako::playSound("tone", 1.0f, true);
    mix = audio.render(3 * kToneLength);
    EXPECT_NEAR(peak(mix, 2 * kToneLength, 3 * kToneLength), kTonePeak, kTolerance);
    EXPECT_NEAR(zeroCrossings(mix, 0, 3 * kToneLength), 3 * 2 * kToneLength / kTonePeriod, 4);

    Mako::stopSound("tone");
    audio.render(200);
    EXPECT_LE(peakOfNext(1000), kSilence);
}

// Pitch 2 plays the tone an octave up: twice the crossings, over half the time.
TEST_F(SoundChannelTest, PitchChangesSpeedAndLength) {
    registerTone("tone.wav");
    Mako::playSoundPitched("tone", 1.0f, false, 2.0f);
    const std::vector<std::int16_t> mix = audio.render(kToneLength);
    const int half = kToneLength / 2;
    EXPECT_NEAR(zeroCrossings(mix, 0, half), 2 * 2 * half / kTonePeriod, 4);
    EXPECT_LE(peak(mix, half + 100, kToneLength), kSilence);

    Mako::setSoundPitch(Mako::findSound("tone"), 0.5f);
    Mako::playChannel(Mako::findSound("tone"));
    const std::vector<std::int16_t> slow = audio.render(2 * kToneLength);
    EXPECT_NEAR(zeroCrossings(slow, 0, 2 * kToneLength), 2 * kToneLength / kTonePeriod, 4);
    EXPECT_NEAR(peak(slow, 2 * kToneLength - 500, 2 * kToneLength - 100), kTonePeak, kTolerance);
}

// Muting silences without stopping; unmuting keeps the stored master volume 0 until the game
// sets a positive one again.
TEST_F(SoundChannelTest, MuteSilencesUntilTheNextMasterVolume) {
    SoundChannel* tone = registerTone("tone.wav");
    Mako::playSound("tone", 1.0f, true);
    audio.render(200);
    EXPECT_NEAR(peakOfNext(1000), kTonePeak, kTolerance);

    Mako::setMute(true);
    audio.render(200);
    EXPECT_LE(peakOfNext(1000), kSilence);
    EXPECT_TRUE(tone->sound->isPlaying());

    Mako::setMute(false);
    audio.render(200);
    EXPECT_LE(peakOfNext(1000), kSilence);
    EXPECT_FLOAT_EQ(Mako::getMasterVolume(), 0.0f);

    Mako::setMasterVolume(1.0f);
    audio.render(200);
    EXPECT_NEAR(peakOfNext(1000), kTonePeak, kTolerance);
}

// A volume of 0 or less stops the sound (and is stored as given); a channel registered under a
// lowered master volume starts at it.
TEST_F(SoundChannelTest, VolumeZeroOrLessStopsTheSound) {
    SoundChannel* tone = registerTone("tone.wav");
    Mako::playSound("tone", 1.0f, true);
    Mako::setSoundVolume(tone, -0.5f);
    EXPECT_FLOAT_EQ(Mako::getSoundVolume(tone), -0.5f);
    EXPECT_FALSE(tone->sound->isPlaying());
    EXPECT_LE(peakOfNext(1000), kSilence);

    Mako::setMasterVolume(0.5f);
    SoundChannel* later = registerTone("later.wav");
    EXPECT_FLOAT_EQ(later->masterCopy, 0.5f);
    EXPECT_FLOAT_EQ(later->sound->gain(), 0.25f);
}

// The header's layout is not read: a file that says stereo at 44100 Hz plays the same bytes as
// the mono 22050 Hz one, and so sounds the same.
TEST_F(SoundChannelTest, HeaderLayoutDoesNotChangeThePlayback) {
    files.write(
        "stereo.wav",
        MakoTest::riffWave({MakoTest::fmtChunk(2, 44100, 16),
                            {"data", MakoTest::pcm16(sine(kToneLength, kTonePeriod, kTonePeak))}}));
    registerTone("tone.wav");
    sounds.push_back(std::make_unique<Sound>());
    sounds.back()->load("stereo.wav");
    Mako::waitForSoundLoad(*sounds.back());
    Mako::registerSound("stereo.wav", sounds.back().get());

    Mako::playSound("tone", 1.0f, false);
    const std::vector<std::int16_t> mono = audio.render(kToneLength + 500);
    Mako::playSound("stereo", 1.0f, false);
    const std::vector<std::int16_t> stereo = audio.render(kToneLength + 500);
    ASSERT_EQ(stereo.size(), mono.size());
    int largestDifference = 0;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        largestDifference = std::max(largestDifference, std::abs(stereo[i] - mono[i]));
    }
    EXPECT_LE(largestDifference, kSilence);
    EXPECT_NEAR(peak(stereo, 100, kToneLength - 100), kTonePeak, kTolerance);
}

}  // namespace

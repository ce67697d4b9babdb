// The sound loader thread through real files and an OpenAL Soft loopback device. Also built with
// ThreadSanitizer (tests/tsan).
#include "engine/audio/SoundLoader.h"

#include <AL/al.h>

#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/audio/Sound.h"
#include "tests/engine/audio/SoundFiles.h"
#include "tests/support/LoopbackAudio.h"

namespace {

using Mako::Sound;
using MakoTest::fmtChunk;
using MakoTest::monoWav;
using MakoTest::pcm16;
using MakoTest::riffWave;
using MakoTest::sine;
using Bytes = std::vector<std::uint8_t>;

class SoundLoaderTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(audio.isOpen()); }
    // A failed check must not leave the loader held while the sounds wait for it.
    void TearDown() override { files.releaseReads(); }

    Sound& queue(const std::string& name) {
        sounds.push_back(std::make_unique<Sound>());
        sounds.back()->load(name);
        return *sounds.back();
    }

    MakoTest::SoundFiles files;
    MakoTest::LoopbackAudio audio;
    // Destroyed first, while the files and the context are still there.
    std::vector<std::unique_ptr<Sound>> sounds;
};

struct LoadCase {
    const char* name;
    std::optional<Bytes> file;  // none: the file does not exist
    bool loaded;
    std::uint32_t dataSize;
    const char* warning;  // the log line, or "" for none
};

// Every load ends, loaded or not, so that the group waiting for it completes; they end in the
// order they were queued, on the one loader thread.
TEST_F(SoundLoaderTest, EveryQueuedLoadEndsInOrder) {
    const Bytes tone = pcm16(sine(100, 20, 8000));
    const Bytes good = monoWav(sine(100, 20, 8000));
    const Bytes cutShort(good.begin(), good.end() - 2);
    const std::vector<LoadCase> cases{
        {"good.wav", good, true, 200, ""},
        {"missing.wav", std::nullopt, false, 0,
         "[Sound] WARNING: couldn't load sound: missing.wav\n"},
        {"empty.wav", Bytes{}, false, 0, "[Sound] WARNING: couldn't load sound: empty.wav\n"},
        {"garbage.wav", Bytes(64, 0x5A), false, 0,
         "[Sound] WARNING: couldn't load sound: garbage.wav\n"},
        {"cut.wav", cutShort, false, 0, "[Sound] WARNING: couldn't read sound bytes: cut.wav\n"},
        {"nodata.wav", riffWave({fmtChunk(1, 22050, 16)}), true, 0,
         "[Sound] WARNING: empty audio file size\n"},
        {"odd.wav", riffWave({{"data", {1, 2, 3, 4, 5}}}), true, 4, ""},
        {"stereo.wav", riffWave({fmtChunk(2, 44100, 16), {"data", tone}}), true, 200, ""},
    };
    std::vector<std::string> names;
    for (const LoadCase& c : cases) {
        if (c.file) {
            files.write(c.name, *c.file);
        }
        names.push_back(c.name);
    }

    files.holdReads();
    for (const LoadCase& c : cases) {
        queue(c.name);
    }
    for (const auto& sound : sounds) {
        EXPECT_TRUE(sound->isLoading());
    }
    testing::internal::CaptureStdout();
    files.releaseReads();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        Mako::waitForSoundLoad(*sounds[i]);
        EXPECT_FALSE(sounds[i]->isLoading());
        EXPECT_EQ(sounds[i]->isLoaded(), cases[i].loaded);
        EXPECT_EQ(sounds[i]->dataSize(), cases[i].dataSize);
        EXPECT_EQ(sounds[i]->source() != 0, cases[i].loaded);
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(files.reads(), names);
    for (const LoadCase& c : cases) {
        EXPECT_NE(log.find(c.warning), std::string::npos) << c.warning;
    }
}

// Whatever the header says, the bytes are uploaded as mono 16-bit samples at 22050 Hz, and the
// source starts not looping at gain 1 and pitch 1.
TEST_F(SoundLoaderTest, UploadsTheDataAsMono16At22050) {
    files.write("stereo.wav", riffWave({fmtChunk(2, 44100, 8), {"data", Bytes(300, 7)}}));
    Sound& sound = queue("stereo.wav");
    Mako::waitForSoundLoad(sound);
    ASSERT_TRUE(sound.isLoaded());

    ALint frequency = 0, channels = 0, bits = 0, size = 0, attached = 0, looping = -1;
    alGetBufferi(sound.buffer(), AL_FREQUENCY, &frequency);
    alGetBufferi(sound.buffer(), AL_CHANNELS, &channels);
    alGetBufferi(sound.buffer(), AL_BITS, &bits);
    alGetBufferi(sound.buffer(), AL_SIZE, &size);
    alGetSourcei(sound.source(), AL_BUFFER, &attached);
    alGetSourcei(sound.source(), AL_LOOPING, &looping);
    ALfloat gain = 0, pitch = 0;
    alGetSourcef(sound.source(), AL_GAIN, &gain);
    alGetSourcef(sound.source(), AL_PITCH, &pitch);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(size, 300);
    EXPECT_EQ(static_cast<unsigned>(attached), sound.buffer());
    EXPECT_EQ(looping, AL_FALSE);
    EXPECT_FLOAT_EQ(gain, 1.0f);
    EXPECT_FLOAT_EQ(pitch, 1.0f);
}

TEST_F(SoundLoaderTest, PlayAndStopDoNothingUntilLoaded) {
    files.write("late.wav", monoWav(sine(2000, 20, 8000)));
    files.holdReads();
    Sound& sound = queue("late.wav");
    EXPECT_FALSE(sound.play());
    EXPECT_FALSE(sound.stop());
    sound.setLooping(true);
    files.releaseReads();
    Mako::waitForSoundLoad(sound);

    // A setting made while loading is not kept: the loader sets up the source afresh.
    EXPECT_FALSE(sound.isLooping());
    // Stopping a loaded sound that never played succeeds without touching the source.
    EXPECT_TRUE(sound.stop());
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_TRUE(sound.play());
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_GT(MakoTest::peak(audio.render(1000), 0, 1000), 7000);
}

// The frame's poll sees a load end and plays the sound at once: that first play must be heard.
// The poll here spins on the loading flag alone, as a resource item's poll does.
TEST_F(SoundLoaderTest, FirstPlayAfterTheLoadEndsIsHeard) {
    files.write("tone.wav", monoWav(sine(2000, 20, 8000)));
    for (int i = 0; i < 20; ++i) {
        Sound& sound = queue("tone.wav");
        while (sound.isLoading()) {
            std::this_thread::yield();
        }
        // Everything the loader wrote is visible once the flag is seen clear.
        EXPECT_EQ(sound.dataSize(), 4000u);
        EXPECT_NE(sound.source(), 0u);
        EXPECT_FLOAT_EQ(sound.gain(), 1.0f);
        ASSERT_TRUE(sound.play()) << "load " << i;
        EXPECT_GT(MakoTest::peak(audio.render(500), 0, 500), 7000);
        sound.stop();
    }
}

// Sounds may be destroyed while their loads are still queued: each waits for its own.
TEST_F(SoundLoaderTest, DestroyingQueuedSoundsIsSafe) {
    files.write("tone.wav", monoWav(sine(2000, 20, 8000)));
    for (int i = 0; i < 10; ++i) {
        queue("tone.wav");
    }
    sounds.clear();
    EXPECT_EQ(files.reads().size(), 10u);
}

// With no audio device there is no context: loads still end, and the sounds stay silent.
TEST(SoundLoaderWithoutDevice, LoadsEndSilent) {
    MakoTest::SoundFiles files;
    files.write("tone.wav", monoWav(sine(200, 20, 8000)));
    Sound sound;
    sound.load("tone.wav");
    Mako::waitForSoundLoad(sound);
    EXPECT_FALSE(sound.isLoaded());
    EXPECT_FALSE(sound.play());
}

}  // namespace

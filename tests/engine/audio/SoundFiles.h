// Test helpers for sounds: wave files built in memory, and a platform that serves files from a
// temporary folder to the sound loader thread. Built on the test thread, read on the loader.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPlatform.h"

namespace MakoTest {

struct WavChunk {
    std::string tag;  // four characters
    std::vector<std::uint8_t> body;
};

// "RIFF" size "WAVE" followed by the chunks, each padded to an even size.
std::vector<std::uint8_t> riffWave(const std::vector<WavChunk>& chunks);
// A "fmt " chunk of integer PCM with the given layout.
WavChunk fmtChunk(int channels, int rate, int bitsPerSample);
// Little-endian 16-bit samples as bytes.
std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples);
// `count` samples of a sine wave of `period` samples and the given peak.
std::vector<std::int16_t> sine(int count, int period, int amplitude);
// A mono 16-bit 22050 Hz wave file holding `samples`.
std::vector<std::uint8_t> monoWav(const std::vector<std::int16_t>& samples);

// Real files in a fresh temporary folder, served through the test platform; installed as
// the platform while alive. Records the order of the binary file reads, and with holdReads makes
// them wait until releaseReads, so a test can look at sounds that are still loading.
class SoundFiles : public Mako::IPlatform {
  public:
    SoundFiles();
    ~SoundFiles() override;

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes);
    void holdReads();
    void releaseReads();
    std::vector<std::string> reads();

    std::string readTextFile(const std::string& name) override;
    std::vector<std::uint8_t> readBinaryFile(const std::string& name) override;
    bool fileExists(const std::string& path) override;
    void keyValueSave(const std::string& key, const std::string& value) override;
    std::string keyValueLoad(const std::string& key) override;
    void enableTextureContext() override {}
    void disableTextureContext() override {}

  private:
    TempDir folder_;
    TestPlatform files_;
    std::mutex lock_;
    std::condition_variable released_;
    bool held_ = false;
    std::vector<std::string> reads_;
};

}  // namespace MakoTest

// Test helpers for sounds. The test thread builds files; the loader thread reads them.
#include "tests/engine/audio/SoundFiles.h"

#include <cmath>
#include <numbers>

namespace MakoTest {
namespace {

// Writes little-endian, lowest byte first, so 0x12345678 becomes 78 56 34 12.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

// Each chunk is its tag, a 32-bit body length, then the body. The RIFF size counts "WAVE" and all
// chunks but not the 8-byte RIFF header. For one chunk with a 3-byte body, the body is 4+4+4+3+1 =
// 16 bytes and the file is 24.
std::vector<std::uint8_t> riffWave(const std::vector<WavChunk>& chunks) {
    std::vector<std::uint8_t> body{'W', 'A', 'V', 'E'};
    for (const WavChunk& chunk : chunks) {
        body.insert(body.end(), chunk.tag.begin(), chunk.tag.end());
        put32(body, static_cast<std::uint32_t>(chunk.body.size()));
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        // An odd body gets a pad byte, so the next chunk starts on an even offset. The pad is left
        // out of the chunk's own length.
        if (chunk.body.size() % 2 != 0) {
            body.push_back(0);
        }
    }
    std::vector<std::uint8_t> file{'R', 'I', 'F', 'F'};
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

WavChunk fmtChunk(int channels, int rate, int bitsPerSample) {
    WavChunk chunk{"fmt ", {}};
    // For mono 16-bit at 22050 Hz, blockAlign is 2 and the byte rate below is 44100.
    const int blockAlign = channels * bitsPerSample / 8;
    put16(chunk.body, 1);  // integer PCM
    put16(chunk.body, static_cast<std::uint16_t>(channels));
    put32(chunk.body, static_cast<std::uint32_t>(rate));
    put32(chunk.body, static_cast<std::uint32_t>(rate * blockAlign));
    put16(chunk.body, static_cast<std::uint16_t>(blockAlign));
    put16(chunk.body, static_cast<std::uint16_t>(bitsPerSample));
    return chunk;
}

std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    for (std::int16_t s : samples) {
        // The cast keeps the two's-complement bits, so -1 is written as FF FF.
        put16(bytes, static_cast<std::uint16_t>(s));
    }
    return bytes;
}

std::vector<std::int16_t> sine(int count, int period, int amplitude) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < count; ++i) {
        const double phase = 2.0 * std::numbers::pi * i / period;
        // The wave starts at zero and repeats every period samples. With period 50 and amplitude
        // 8000, sample 12 rounds to 7984 and sample 25 to 0.
        samples.push_back(static_cast<std::int16_t>(std::lround(amplitude * std::sin(phase))));
    }
    return samples;
}

std::vector<std::uint8_t> monoWav(const std::vector<std::int16_t>& samples) {
    // This header describes the same layout the loopback device renders.
    return riffWave({fmtChunk(1, 22050, 16), {"data", pcm16(samples)}});
}

SoundFiles::SoundFiles() : files_(folder_.path() + "/") {
    // Registering itself as the platform routes the engine's file reads here until the destructor
    // unregisters it.
    Mako::setPlatform(this);
}

SoundFiles::~SoundFiles() {
    // Held reads are released first, so a loader thread waiting in readBinaryFile can finish
    // before the platform is cleared.
    releaseReads();
    Mako::setPlatform(nullptr);
}

void SoundFiles::write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    folder_.write(name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// While reads are held, readBinaryFile blocks, which lets a test see a load that is still in
// progress.
void SoundFiles::holdReads() {
    std::lock_guard<std::mutex> hold(lock_);
    held_ = true;
}

void SoundFiles::releaseReads() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        held_ = false;
    }
    released_.notify_all();
}

// The loader thread appends concurrently, so a copy is taken under the lock.
std::vector<std::string> SoundFiles::reads() {
    std::lock_guard<std::mutex> hold(lock_);
    return reads_;
}

std::string SoundFiles::readTextFile(const std::string& name) {
    // Text reads are neither held nor recorded.
    return files_.readTextFile(name);
}

std::vector<std::uint8_t> SoundFiles::readBinaryFile(const std::string& name) {
    {
        std::unique_lock<std::mutex> hold(lock_);
        // The predicate guards against spurious wakeups. The name is recorded only once the hold
        // is released, and the file is read outside the lock so other calls are not blocked.
        released_.wait(hold, [&] { return !held_; });
        reads_.push_back(name);
    }
    return files_.readBinaryFile(name);
}

bool SoundFiles::fileExists(const std::string& path) {
    return files_.fileExists(path);
}

void SoundFiles::keyValueSave(const std::string& key, const std::string& value) {
    files_.keyValueSave(key, value);
}

std::string SoundFiles::keyValueLoad(const std::string& key) {
    return files_.keyValueLoad(key);
}

}  // namespace MakoTest

// Finds the sample data of a RIFF/WAVE file held in memory. Pure function: any thread.
#include "engine/audio/WavReader.h"

#include <cstddef>
#include <cstring>

namespace Mako {
namespace {

constexpr std::size_t kRiffHeaderSize = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeaderSize = 8;  // four-character tag, little-endian size

bool hasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

WavSamples readWavSamples(std::span<const std::uint8_t> file) {
    if (file.size() < kRiffHeaderSize || !hasTag(file, 0, "RIFF") || !hasTag(file, 8, "WAVE")) {
        return {WavStatus::NotWave, {}};
    }
    std::size_t at = kRiffHeaderSize;
    // Each step needs a whole chunk header; a file that ends inside one simply has no more chunks.
    while (file.size() - at >= kChunkHeaderSize) {
        const std::size_t size = littleEndian32(file, at + 4);
        const std::size_t body = at + kChunkHeaderSize;
        const std::size_t left = file.size() - body;
        if (hasTag(file, at, "data")) {
            if (size > left) {
                return {WavStatus::Truncated, {}};
            }
            return {WavStatus::Ok, file.subspan(body, size)};
        }
        // An odd-sized chunk is followed by one pad byte. Compared against what is left so that a
        // huge declared size ends the walk instead of wrapping the position around.
        const std::size_t padded = size + (size & 1u);
        if (padded >= left) {
            break;
        }
        at = body + padded;
    }
    return {WavStatus::NoData, {}};
}

}  // namespace Mako

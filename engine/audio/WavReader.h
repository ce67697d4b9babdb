// Finds the sample data of a RIFF/WAVE file held in memory. Pure function: any thread (the sound
// loader thread calls it).
#pragma once

#include <cstdint>
#include <span>

namespace Mako {

enum class WavStatus {
    Ok,         // `samples` is the whole "data" chunk
    NotWave,    // no "RIFF"/"WAVE" header: not a wave file at all
    NoData,     // a wave file without a "data" chunk
    Truncated,  // the "data" chunk runs past the end of the file
};

struct WavSamples {
    WavStatus status = WavStatus::NotWave;
    // Points into the bytes given to readWavSamples; empty unless status is Ok.
    std::span<const std::uint8_t> samples;
};

// Walks the chunks of `file` in whatever order they come (each chunk padded to an even size) and
// returns the first "data" chunk as it is. The "fmt " chunk is not read: the game plays every
// sound's bytes as mono 16-bit samples at 22050 Hz whatever the header says. Never reads outside
// `file`, whatever its bytes; the declared RIFF size is not trusted.
WavSamples readWavSamples(std::span<const std::uint8_t> file);

}  // namespace Mako

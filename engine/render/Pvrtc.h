// Software decoding of PVRTC 2-bit-a-pixel texture data to RGBA, used where the GL has no
// PVRTC support (Mesa). A pure function: called from the image loader thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Mako {

// Bytes of 2-bit-a-pixel data for a width x height texture: one 8-byte block per 8x4 pixels.
constexpr std::size_t pvrtc2bppDataSize(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 4;
}

// Decodes PVRTC1 2-bit data: 8x4-pixel blocks in Morton order, each a 32-bit modulation word
// followed by a 32-bit colour word (little-endian), two colours per block interpolated across
// block centres with wrap-around. Width and height must be powers of two of at least 16 and 8,
// and `data` must hold at least pvrtc2bppDataSize bytes (only that many are read); otherwise
// nothing is returned. The result is width x height x 4 bytes, straight alpha, rows top down.
std::optional<std::vector<std::uint8_t>> decodePvrtc2bpp(std::span<const std::uint8_t> data,
                                                         int width, int height);

}  // namespace Mako

// Encoders that make small image files in memory for the image tests and fixtures: PNG through
// LodePNG, WebP through libwebp, JPEG through libjpeg. Any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace MakoTest {

using Bytes = std::vector<std::uint8_t>;

// `rgba` holds width x height straight-alpha pixels, rows top down.
Bytes encodePng(int width, int height, const Bytes& rgba);
// Lossless, so decoded pixels can be compared exactly (up to premultiplication).
Bytes encodeWebpLossless(int width, int height, const Bytes& rgba);
// `pixels` holds width x height x components bytes: 3 for colour (RGB), 1 for greyscale.
Bytes encodeJpeg(int width, int height, int components, const Bytes& pixels, int quality = 95);

// width x height pixels all of one straight-alpha colour.
Bytes solidRgba(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t a);

}  // namespace MakoTest

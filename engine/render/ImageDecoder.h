// Decoding of image files held in memory into 8-bit RGBA pixels with premultiplied alpha, the
// form the renderer blends. Pure functions: called from the image loader thread, safe on any
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Mako {

// The largest width or height a decoder accepts; a file claiming more is refused before any pixel
// memory is allocated, so a damaged header cannot exhaust memory.
inline constexpr int kMaxImageSide = 8192;

// Rows top to bottom, 4 bytes a pixel (R, G, B, A), colour already multiplied by alpha.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Each decoder returns nothing when the bytes are not a whole, valid file of its format (empty,
// truncated beyond repair, garbage, too large), and then writes the reason into `error` when given.
// None of them throws, aborts or reads outside `bytes`.
std::optional<DecodedImage> decodePng(std::span<const std::uint8_t> bytes,
                                      std::string* error = nullptr);
std::optional<DecodedImage> decodeWebp(std::span<const std::uint8_t> bytes,
                                       std::string* error = nullptr);
// Colour and greyscale JPEGs come out as opaque RGBA; libjpeg's fatal errors come back as a
// failed decode instead of ending the process. A JPEG cut short decodes with its missing rows grey
// (libjpeg only warns about it).
std::optional<DecodedImage> decodeJpeg(std::span<const std::uint8_t> bytes,
                                       std::string* error = nullptr);

// Multiplies R, G and B of every RGBA pixel by its alpha (rounded to nearest).
void premultiplyAlpha(std::span<std::uint8_t> rgba);

}  // namespace Mako

// Software PVRTC 2-bit decoder: unpacks every block's two colours and its modulation, then
// interpolates colours between block centres and mixes them per pixel. Image loader thread.
#include "engine/render/Pvrtc.h"

#include <algorithm>
#include <array>

namespace Mako {
namespace {

constexpr int kBlockWidth = 8;
constexpr int kBlockHeight = 4;

// A block colour at its stored precision: red, green and blue on 5 bits, alpha on 4.
struct Colour5554 {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

// How a block's pixels that carry no modulation value of their own get one (interpolated mode).
enum class Fill : std::uint8_t { Stored, Both, Horizontal, Vertical };

bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

std::uint32_t readWord(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

int expand4To5(int v) {
    return (v << 1) | (v >> 3);
}
int expand3To5(int v) {
    return (v << 2) | (v >> 1);
}

// Colour A: bits 1-15 of the colour word; opaque RGB 5-5-4 when bit 15 is set, else ARGB 3-4-4-3.
Colour5554 colourA(std::uint32_t word) {
    if (word & 0x8000u) {
        return {static_cast<int>(word >> 10) & 0x1f, static_cast<int>(word >> 5) & 0x1f,
                expand4To5(static_cast<int>(word >> 1) & 0xf), 0xf};
    }
    return {expand4To5(static_cast<int>(word >> 8) & 0xf),
            expand4To5(static_cast<int>(word >> 4) & 0xf),
            expand3To5(static_cast<int>(word >> 1) & 0x7),
            (static_cast<int>(word >> 12) & 0x7) << 1};
}

// Colour B: bits 16-31; opaque RGB 5-5-5 when bit 31 is set, else ARGB 3-4-4-4.
Colour5554 colourB(std::uint32_t word) {
    if (word & 0x80000000u) {
        return {static_cast<int>(word >> 26) & 0x1f, static_cast<int>(word >> 21) & 0x1f,
                static_cast<int>(word >> 16) & 0x1f, 0xf};
    }
    return {expand4To5(static_cast<int>(word >> 24) & 0xf),
            expand4To5(static_cast<int>(word >> 20) & 0xf),
            expand4To5(static_cast<int>(word >> 16) & 0xf),
            (static_cast<int>(word >> 28) & 0x7) << 1};
}

// Position of block (x, y) in the data: the bits of x and y interleaved (y lowest) up to the
// smaller dimension, the rest of the larger dimension's coordinate above them.
std::size_t twiddle(int blocksX, int blocksY, int x, int y) {
    const int smaller = std::min(blocksX, blocksY);
    std::size_t index = 0;
    int shift = 0;
    for (int bit = 1; bit < smaller; bit <<= 1, ++shift) {
        if (y & bit) {
            index |= std::size_t{1} << (2 * shift);
        }
        if (x & bit) {
            index |= std::size_t{1} << (2 * shift + 1);
        }
    }
    const int rest = blocksX > blocksY ? x : y;
    return index | (static_cast<std::size_t>(rest >> shift) << (2 * shift));
}

struct Unpacked {
    int width = 0;
    int height = 0;
    int blocksX = 0;
    int blocksY = 0;
    std::vector<Colour5554> a;         // per block
    std::vector<Colour5554> b;         // per block
    std::vector<std::uint8_t> weight;  // per pixel, 0 (all A) to 8 (all B)
    std::vector<Fill> fill;            // per pixel
};

// One block's modulation word into per-pixel weights. In direct mode each pixel has one bit
// (A or B). In interpolated mode only the pixels where x + y is even carry two bits, weights
// 0, 3, 5 or 8; the low bits of the values at (0,0) and (4,2) instead say how the other pixels
// are filled in, and take their high bits' value.
void unpackModulation(std::uint32_t modulation, bool interpolated, int originX, int originY,
                      Unpacked* out) {
    static constexpr std::array<std::uint8_t, 4> kWeights{0, 3, 5, 8};
    Fill mode = Fill::Stored;
    if (interpolated) {
        mode = Fill::Both;
        if (modulation & 1u) {
            mode = (modulation & (1u << 20)) ? Fill::Vertical : Fill::Horizontal;
            modulation = (modulation & ~(1u << 20)) | ((modulation >> 1) & (1u << 20));
        }
        modulation = (modulation & ~1u) | ((modulation >> 1) & 1u);
    }
    for (int y = 0; y < kBlockHeight; ++y) {
        for (int x = 0; x < kBlockWidth; ++x) {
            const std::size_t pixel =
                static_cast<std::size_t>(originY + y) * out->width + (originX + x);
            if (!interpolated) {
                out->weight[pixel] = (modulation & 1u) ? 8 : 0;
                out->fill[pixel] = Fill::Stored;
                modulation >>= 1;
            } else if (((x ^ y) & 1) == 0) {
                out->weight[pixel] = kWeights[modulation & 3u];
                out->fill[pixel] = Fill::Stored;
                modulation >>= 2;
            } else {
                out->fill[pixel] = mode;
            }
        }
    }
}

Unpacked unpackBlocks(std::span<const std::uint8_t> data, int width, int height) {
    Unpacked u;
    u.width = width;
    u.height = height;
    u.blocksX = width / kBlockWidth;
    u.blocksY = height / kBlockHeight;
    const std::size_t blocks = static_cast<std::size_t>(u.blocksX) * u.blocksY;
    u.a.resize(blocks);
    u.b.resize(blocks);
    u.weight.assign(static_cast<std::size_t>(width) * height, 0);
    u.fill.assign(u.weight.size(), Fill::Stored);
    for (int by = 0; by < u.blocksY; ++by) {
        for (int bx = 0; bx < u.blocksX; ++bx) {
            const std::uint8_t* block = data.data() + twiddle(u.blocksX, u.blocksY, bx, by) * 8;
            const std::uint32_t colours = readWord(block + 4);
            const std::size_t index = static_cast<std::size_t>(by) * u.blocksX + bx;
            u.a[index] = colourA(colours);
            u.b[index] = colourB(colours);
            unpackModulation(readWord(block), (colours & 1u) != 0, bx * kBlockWidth,
                             by * kBlockHeight, &u);
        }
    }
    return u;
}

// Fills in the weights of the pixels that carry none from their stored neighbours; the
// neighbours of a pixel where x + y is odd are all stored ones, wrapping round the texture.
void fillWeights(Unpacked* u) {
    const int w = u->width;
    const int h = u->height;
    auto at = [&](int x, int y) {
        return static_cast<int>(u->weight[static_cast<std::size_t>((y + h) % h) * w +
                                          static_cast<std::size_t>((x + w) % w)]);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t pixel = static_cast<std::size_t>(y) * w + x;
            switch (u->fill[pixel]) {
                case Fill::Stored:
                    break;
                case Fill::Both:
                    u->weight[pixel] = static_cast<std::uint8_t>(
                        (at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1) + 2) / 4);
                    break;
                case Fill::Horizontal:
                    u->weight[pixel] =
                        static_cast<std::uint8_t>((at(x - 1, y) + at(x + 1, y) + 1) / 2);
                    break;
                case Fill::Vertical:
                    u->weight[pixel] =
                        static_cast<std::uint8_t>((at(x, y - 1) + at(x, y + 1) + 1) / 2);
                    break;
            }
        }
    }
}

// Bilinear blend of the four blocks around a pixel, each block's colour sitting at its centre.
// The weights sum to 32; the result goes from 5 (alpha 4) bits to 8 by repeating the top bits.
std::array<int, 4> blend(const std::vector<Colour5554>& colours, const Unpacked& u, int px,
                         int py) {
    const int fx = (px - kBlockWidth / 2 + u.width) % u.width;
    const int fy = (py - kBlockHeight / 2 + u.height) % u.height;
    const int bx0 = fx / kBlockWidth;
    const int by0 = fy / kBlockHeight;
    const int bx1 = (bx0 + 1) % u.blocksX;
    const int by1 = (by0 + 1) % u.blocksY;
    const int x = fx % kBlockWidth;
    const int y = fy % kBlockHeight;
    const Colour5554& p = colours[static_cast<std::size_t>(by0) * u.blocksX + bx0];
    const Colour5554& q = colours[static_cast<std::size_t>(by0) * u.blocksX + bx1];
    const Colour5554& r = colours[static_cast<std::size_t>(by1) * u.blocksX + bx0];
    const Colour5554& s = colours[static_cast<std::size_t>(by1) * u.blocksX + bx1];
    const int wp = (kBlockWidth - x) * (kBlockHeight - y);
    const int wq = x * (kBlockHeight - y);
    const int wr = (kBlockWidth - x) * y;
    const int ws = x * y;
    auto mix = [&](int Colour5554::*channel) {
        return p.*channel * wp + q.*channel * wq + r.*channel * wr + s.*channel * ws;
    };
    const int red = mix(&Colour5554::r);
    const int green = mix(&Colour5554::g);
    const int blue = mix(&Colour5554::b);
    const int alpha = mix(&Colour5554::a);
    return {(red >> 7) + (red >> 2), (green >> 7) + (green >> 2), (blue >> 7) + (blue >> 2),
            (alpha >> 5) + (alpha >> 1)};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decodePvrtc2bpp(std::span<const std::uint8_t> data,
                                                         int width, int height) {
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height) || width < 2 * kBlockWidth ||
        height < 2 * kBlockHeight || data.size() < pvrtc2bppDataSize(width, height)) {
        return std::nullopt;
    }
    Unpacked u = unpackBlocks(data, width, height);
    fillWeights(&u);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const std::array<int, 4> a = blend(u.a, u, px, py);
            const std::array<int, 4> b = blend(u.b, u, px, py);
            const std::size_t pixel = static_cast<std::size_t>(py) * width + px;
            const int m = u.weight[pixel];
            for (int c = 0; c < 4; ++c) {
                rgba[pixel * 4 + c] = static_cast<std::uint8_t>((a[c] * (8 - m) + b[c] * m) / 8);
            }
        }
    }
    return rgba;
}

}  // namespace Mako

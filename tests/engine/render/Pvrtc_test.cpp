// The software PVRTC 2-bit decoder against hand-built blocks whose colours follow from the
// format: colour fields, direct and interpolated modulation, block order and the blend between
// block centres.
#include "engine/render/Pvrtc.h"

#include <array>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Rgba = std::array<int, 4>;

// Colour word fields. A: bits 1-15 (opaque flag bit 15); B: bits 16-31 (opaque flag bit 31).
std::uint32_t opaqueA(int r5, int g5, int b4) {
    return 0x8000u | static_cast<std::uint32_t>(r5 << 10 | g5 << 5 | b4 << 1);
}
std::uint32_t translucentA(int a3, int r4, int g4, int b3) {
    return static_cast<std::uint32_t>(a3 << 12 | r4 << 8 | g4 << 4 | b3 << 1);
}
std::uint32_t opaqueB(int r5, int g5, int b5) {
    return 0x80000000u | static_cast<std::uint32_t>(r5 << 26 | g5 << 21 | b5 << 16);
}
std::uint32_t translucentB(int a3, int r4, int g4, int b4) {
    return static_cast<std::uint32_t>(a3) << 28 |
           static_cast<std::uint32_t>(r4 << 24 | g4 << 20 | b4 << 16);
}
constexpr std::uint32_t kInterpolated = 1;  // colour word bit 0: modulation mode

void putWord(Bytes* data, std::size_t offset, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) {
        (*data)[offset + i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
}

// Every block of a width x height texture holding the same modulation and colour words.
Bytes uniform(int width, int height, std::uint32_t modulation, std::uint32_t colours) {
    Bytes data(Mako::pvrtc2bppDataSize(width, height));
    for (std::size_t offset = 0; offset < data.size(); offset += 8) {
        putWord(&data, offset, modulation);
        putWord(&data, offset + 4, colours);
    }
    return data;
}

Rgba pixel(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Red A and blue B mixed by a modulation weight out of 8.
Rgba redToBlue(int weight) {
    return {255 * (8 - weight) / 8, 0, 255 * weight / 8, 255};
}

TEST(Pvrtc, ColourFieldsExpandToEightBits) {
    struct Case {
        std::uint32_t colours;
        std::uint32_t modulation;  // direct mode: 0 shows A everywhere, all ones shows B
        Rgba expected;
    };
    const Case cases[] = {
        {opaqueA(31, 0, 15), 0, {255, 0, 255, 255}},
        {opaqueA(16, 8, 4), 0, {132, 66, 66, 255}},  // 5 bits: v<<3|v>>2; 4 bits go through 5
        {translucentA(7, 15, 0, 7), 0, {255, 0, 255, 238}},  // alpha 3 bits -> 4 -> x17
        {translucentA(4, 8, 1, 2), 0, {140, 16, 74, 136}},
        {opaqueB(0, 31, 1), 0xffffffffu, {0, 255, 8, 255}},
        {translucentB(2, 15, 8, 1), 0xffffffffu, {255, 140, 16, 68}},
    };
    for (const Case& c : cases) {
        auto rgba = Mako::decodePvrtc2bpp(uniform(16, 8, c.modulation, c.colours), 16, 8);
        ASSERT_TRUE(rgba);
        for (int y : {0, 3, 7}) {
            for (int x : {0, 9, 15}) {
                EXPECT_EQ(pixel(*rgba, 16, x, y), c.expected)
                    << std::hex << "colours " << c.colours << " at " << std::dec << x << "," << y;
            }
        }
    }
}

TEST(Pvrtc, DirectModulationPicksAOrBPerPixel) {
    // Bit y*8+x of the modulation word is pixel (x, y) of each 8x4 block.
    const std::uint32_t modulation = 0x5a3c81e7u;
    auto rgba = Mako::decodePvrtc2bpp(
        uniform(16, 8, modulation, opaqueA(31, 0, 0) | opaqueB(0, 0, 31)), 16, 8);
    ASSERT_TRUE(rgba);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool b = (modulation >> ((y % 4) * 8 + x % 8)) & 1u;
            EXPECT_EQ(pixel(*rgba, 16, x, y), redToBlue(b ? 8 : 0)) << x << "," << y;
        }
    }
}

// Interpolated mode: pixels with x + y even store 2 bits (weights 0, 3, 5, 8); the others take
// the mean of their four neighbours, or of two (horizontal or vertical) when the low bit of the
// value at (0,0) is set, the low bit of the value at (4,2) choosing which. Those two values then
// take their high bit as their low bit.
TEST(Pvrtc, InterpolatedModulationFillsTheOtherPixels) {
    // Value 0 = 00, every other value 10 (weight 5).
    const std::uint32_t both = 0xaaaaaaa8u;
    // Value 0 = 01: two-neighbour fill, horizontal; value 0 reads 00, value 10 (pixel (4,2)) 11.
    const std::uint32_t horizontal = 0xaaaaaaa9u;
    const std::uint32_t vertical = horizontal | 1u << 20;
    struct Case {
        std::uint32_t modulation;
        int x, y;
        int weight;
    };
    const Case cases[] = {
        {both, 0, 0, 0},       {both, 2, 0, 5},
        {both, 1, 0, 4},  // (0 + 5 + 5 + 5 + 2) / 4, the pixel above wrapping to row 3
        {both, 3, 0, 5},       {horizontal, 1, 0, 3},  // (0 + 5 + 1) / 2
        {horizontal, 4, 2, 8}, {horizontal, 5, 2, 7},  // (8 + 5 + 1) / 2
        {vertical, 5, 2, 5},   {vertical, 4, 1, 7},    // (5 + 8 + 1) / 2
        {vertical, 1, 0, 5},
    };
    for (const Case& c : cases) {
        auto rgba = Mako::decodePvrtc2bpp(
            uniform(16, 8, c.modulation, opaqueA(31, 0, 0) | opaqueB(0, 0, 31) | kInterpolated), 16,
            8);
        ASSERT_TRUE(rgba);
        EXPECT_EQ(pixel(*rgba, 16, c.x, c.y), redToBlue(c.weight))
            << std::hex << c.modulation << std::dec << " at " << c.x << "," << c.y;
    }
}

// Blocks are stored in Morton order (y bit lowest); with more blocks across than down, the
// remaining x bits sit above the interleaved ones. Each block's colour shows unmixed at its
// centre (block x*8+4, y*4+2).
TEST(Pvrtc, BlocksAreReadInMortonOrder) {
    const int width = 32;  // 4 x 2 blocks
    const int height = 8;
    Bytes data(Mako::pvrtc2bppDataSize(width, height));
    auto red5 = [](int bx, int by) { return 3 + bx * 7 + by * 4; };
    for (int by = 0; by < 2; ++by) {
        for (int bx = 0; bx < 4; ++bx) {
            const std::size_t index = (by & 1) | (bx & 1) << 1 | (bx >> 1) << 2;
            putWord(&data, index * 8, 0);
            putWord(&data, index * 8 + 4, opaqueA(red5(bx, by), 0, 0));
        }
    }
    auto rgba = Mako::decodePvrtc2bpp(data, width, height);
    ASSERT_TRUE(rgba);
    for (int by = 0; by < 2; ++by) {
        for (int bx = 0; bx < 4; ++bx) {
            const int r = red5(bx, by);
            EXPECT_EQ(pixel(*rgba, width, bx * 8 + 4, by * 4 + 2)[0], (r << 3) | (r >> 2))
                << "block " << bx << "," << by;
        }
    }
}

// Colours blend linearly between block centres and wrap round the texture's edges: with a black
// block left of a white one, the row through the centres reads 127, 0, 127, 255 at x 0, 4, 8, 12.
TEST(Pvrtc, ColoursBlendBetweenBlockCentresAndWrap) {
    Bytes data(Mako::pvrtc2bppDataSize(16, 8));
    for (int by = 0; by < 2; ++by) {
        for (int bx = 0; bx < 2; ++bx) {
            const std::size_t index = (by & 1) | (bx & 1) << 1;
            putWord(&data, index * 8 + 4, bx == 0 ? opaqueA(0, 0, 0) : opaqueA(31, 31, 15));
        }
    }
    auto rgba = Mako::decodePvrtc2bpp(data, 16, 8);
    ASSERT_TRUE(rgba);
    const int expected[] = {127, 0, 127, 255};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pixel(*rgba, 16, i * 4, 2)[0], expected[i]) << "x " << i * 4;
    }
    // Half-way between centres in x, a quarter of the way in y changes nothing: rows match.
    EXPECT_EQ(pixel(*rgba, 16, 8, 3), pixel(*rgba, 16, 8, 2));
}

TEST(Pvrtc, RefusesSizesAndShortData) {
    const Bytes enough(Mako::pvrtc2bppDataSize(64, 64));
    EXPECT_TRUE(Mako::decodePvrtc2bpp(enough, 64, 64));
    EXPECT_FALSE(Mako::decodePvrtc2bpp(Bytes(enough.size() - 1), 64, 64));
    EXPECT_FALSE(Mako::decodePvrtc2bpp(Bytes{}, 64, 64));
    EXPECT_FALSE(Mako::decodePvrtc2bpp(enough, 48, 64));  // not a power of two
    EXPECT_FALSE(Mako::decodePvrtc2bpp(enough, 8, 8));    // fewer than 2 x 2 blocks
    EXPECT_FALSE(Mako::decodePvrtc2bpp(enough, 0, 0));
}

}  // namespace

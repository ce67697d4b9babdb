// Decoding of PNG, WebP and JPEG bytes: the right premultiplied pixels for good files, a clean
// refusal (and no read outside the bytes, under ASan) for broken ones.
#include "engine/render/ImageDecoder.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <lodepng.h>

#include "tests/support/ImageFiles.h"

namespace {

using MakoTest::Bytes;

// One row of three pixels: opaque, half transparent, fully transparent with colour left in it.
const Bytes kStraight = {
    200, 100, 50, 255,  //
    200, 100, 50, 128,  //
    10,  250, 90, 0,    //
};

int premultiplied(int c, int a) {
    return (c * a + 127) / 255;
}

void expectPremultiplied(const Mako::DecodedImage& image, int tolerance) {
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 1);
    ASSERT_EQ(image.rgba.size(), kStraight.size());
    for (std::size_t i = 0; i < kStraight.size(); i += 4) {
        const int a = kStraight[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(image.rgba[i + c], premultiplied(kStraight[i + c], a), tolerance)
                << "pixel " << i / 4 << " channel " << c;
        }
        EXPECT_EQ(image.rgba[i + 3], a);
    }
}

TEST(ImageDecoder, PngComesOutPremultiplied) {
    auto image = Mako::decodePng(MakoTest::encodePng(3, 1, kStraight));
    ASSERT_TRUE(image);
    expectPremultiplied(*image, 0);
}

TEST(ImageDecoder, WebpComesOutPremultiplied) {
    auto image = Mako::decodeWebp(MakoTest::encodeWebpLossless(3, 1, kStraight));
    ASSERT_TRUE(image);
    // libwebp premultiplies with a fixed-point multiply that may round the other way.
    expectPremultiplied(*image, 1);
}

TEST(ImageDecoder, ColourJpegIsOpaqueRgba) {
    Bytes rgb;
    for (int i = 0; i < 16 * 8; ++i) {
        rgb.insert(rgb.end(), {200, 40, 90});
    }
    auto image = Mako::decodeJpeg(MakoTest::encodeJpeg(16, 8, 3, rgb, 100));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 16);
    ASSERT_EQ(image->height, 8);
    ASSERT_EQ(image->rgba.size(), 16u * 8u * 4u);
    for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
        // JPEG is lossy even at quality 100: chroma rounding moves a flat colour by a few levels.
        EXPECT_NEAR(image->rgba[i], 200, 4);
        EXPECT_NEAR(image->rgba[i + 1], 40, 4);
        EXPECT_NEAR(image->rgba[i + 2], 90, 4);
        EXPECT_EQ(image->rgba[i + 3], 255);
    }
}

// A one-component JPEG must come out as width x height x 4 bytes like any other: libjpeg expands
// the grey to RGB, and nothing reads the one-byte-a-pixel rows as three.
TEST(ImageDecoder, GreyscaleJpegExpandsToRgba) {
    Bytes grey;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 24; ++x) {
            grey.push_back(x < 12 ? 30 : 220);
        }
    }
    auto image = Mako::decodeJpeg(MakoTest::encodeJpeg(24, 8, 1, grey, 100));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->rgba.size(), 24u * 8u * 4u);
    for (int x : {0, 5, 18, 23}) {
        const std::size_t i = static_cast<std::size_t>(4 * 24 + x) * 4;
        const int expected = x < 12 ? 30 : 220;
        EXPECT_NEAR(image->rgba[i], expected, 3) << "x " << x;
        EXPECT_EQ(image->rgba[i], image->rgba[i + 1]);
        EXPECT_EQ(image->rgba[i], image->rgba[i + 2]);
        EXPECT_EQ(image->rgba[i + 3], 255);
    }
}

using Decoder =
    std::function<std::optional<Mako::DecodedImage>(std::span<const std::uint8_t>, std::string*)>;

struct BrokenCase {
    const char* name;
    Decoder decode;
    std::function<Bytes()> file;
    bool mayDecode;  // a JPEG cut after its header still decodes, its missing rows grey
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

Bytes truncated(Bytes bytes, std::size_t keep) {
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

Bytes garbage() {
    Bytes bytes(300);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    return bytes;
}

Bytes goodPng() {
    return MakoTest::encodePng(32, 32, MakoTest::solidRgba(32, 32, 1, 2, 3, 4));
}
Bytes goodWebp() {
    Bytes pixels;
    for (int i = 0; i < 32 * 32; ++i) {
        pixels.insert(pixels.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7),
                                     static_cast<std::uint8_t>(i * 13), 255});
    }
    return MakoTest::encodeWebpLossless(32, 32, pixels);
}
Bytes goodJpeg() {
    Bytes rgb(32 * 32 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        rgb[i] = static_cast<std::uint8_t>(i * 5);
    }
    return MakoTest::encodeJpeg(32, 32, 3, rgb);
}

// A 1x1 PNG whose header is rewritten to claim 9000x9000 pixels, with a valid header checksum.
Bytes hugePng() {
    Bytes png = MakoTest::encodePng(1, 1, MakoTest::solidRgba(1, 1, 0, 0, 0, 255));
    // IHDR data starts at byte 16: width then height, big-endian.
    for (int field : {16, 20}) {
        png[field] = 0;
        png[field + 1] = 0;
        png[field + 2] = 9000 >> 8;
        png[field + 3] = 9000 & 0xff;
    }
    const unsigned crc = lodepng_crc32(png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) {
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    return png;
}

class BrokenFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFiles, RefusedWithoutCrash) {
    const BrokenCase& c = GetParam();
    const Bytes bytes = c.file();
    std::string error;
    auto image = c.decode(bytes, &error);
    if (image) {
        EXPECT_TRUE(c.mayDecode) << "decoded a broken file";
        EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ImageDecoder, BrokenFiles,
    ::testing::Values(BrokenCase{"png_empty", Mako::decodePng, [] { return Bytes{}; }, false},
                      BrokenCase{"png_truncated", Mako::decodePng,
                                 [] { return truncated(goodPng(), 40); }, false},
                      BrokenCase{"png_garbage", Mako::decodePng, garbage, false},
                      BrokenCase{"png_huge", Mako::decodePng, hugePng, false},
                      BrokenCase{"webp_empty", Mako::decodeWebp, [] { return Bytes{}; }, false},
                      BrokenCase{"webp_truncated", Mako::decodeWebp,
                                 [] { return truncated(goodWebp(), goodWebp().size() / 2); },
                                 false},
                      BrokenCase{"webp_garbage", Mako::decodeWebp, garbage, false},
                      BrokenCase{"jpeg_empty", Mako::decodeJpeg, [] { return Bytes{}; }, false},
                      BrokenCase{"jpeg_header_only", Mako::decodeJpeg,
                                 [] { return truncated(goodJpeg(), 30); }, false},
                      BrokenCase{"jpeg_truncated", Mako::decodeJpeg,
                                 [] { return truncated(goodJpeg(), goodJpeg().size() / 2); }, true},
                      BrokenCase{"jpeg_garbage", Mako::decodeJpeg, garbage, false}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace

// Images loaded from real files through the loader thread and its shared upload context: sizes,
// wrap modes, the pixels the main context draws, every failure ending loaded, and the load modes.
#include "engine/render/Image.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/platform/Platform.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Renderer.h"
#include "tests/support/HeadlessGl.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/PixelChecks.h"
#include "tests/support/TempDir.h"
#include "tests/support/UploadPlatform.h"

namespace {

using MakoTest::Bytes;

std::string asText(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A PVRTC payload of one colour everywhere: every block shows its colour A.
Bytes uniformPvrtc(std::uint32_t colourWord, std::size_t extraBytes) {
    Bytes data(Mako::kPvrDataSize + extraBytes);
    for (std::size_t offset = 0; offset + 8 <= Mako::kPvrDataSize; offset += 8) {
        for (int i = 0; i < 4; ++i) {
            data[offset + 4 + i] = static_cast<std::uint8_t>(colourWord >> (8 * i));
        }
    }
    return data;
}

class ImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl_.ok());
        platform_ = std::make_unique<MakoTest::UploadPlatform>(gl_, dir_.path() + "/");
        ASSERT_TRUE(platform_->ok());
        Mako::setPlatform(platform_.get());
        Mako::imageLoadMode = 1;
    }
    void TearDown() override {
        Mako::imageLoadMode = 1;
        Mako::setPlatform(nullptr);
    }

    // Writes the file (unless `bytes` is null), loads it in the current mode and waits for the end.
    std::unique_ptr<Mako::Image> load(const std::string& name, const Bytes* bytes) {
        if (bytes != nullptr) {
            dir_.write(name, asText(*bytes));
        }
        auto image = std::make_unique<Mako::Image>();
        image->load(name);
        Mako::waitForImageLoad(*image);
        return image;
    }

    // Draws the whole image over the black 64x64 target and reads it back.
    MakoTest::TestImage draw(const Mako::Image& image) {
        Mako::Renderer renderer;
        gl_.startRenderer(renderer);
        renderer.clear(0, 0, 0);
        const Mako::QuadCorners corners = {0, 0, 64, 0, 64, 64, 0, 64};
        renderer.drawTexturedQuad(
            image,
            Mako::Rect{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)},
            corners);
        renderer.flush();
        return gl_.readPixels();
    }

    static GLint wrapMode(const Mako::Image& image) {
        GLint wrap = 0;
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(image.texture));
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
        glBindTexture(GL_TEXTURE_2D, 0);
        return wrap;
    }

    MakoTest::TempDir dir_;
    MakoTest::HeadlessGl gl_{64, 64};
    std::unique_ptr<MakoTest::UploadPlatform> platform_;
};

TEST_F(ImageTest, SizesAndWrapModesFollowTheDecodedPicture) {
    struct Case {
        const char* name;
        Bytes file;
        int width, height;
        GLint wrap;
    };
    const Case cases[] = {
        {"pot.png", MakoTest::encodePng(256, 128, MakoTest::solidRgba(256, 128, 9, 9, 9, 255)), 256,
         128, GL_REPEAT},
        {"npot.png", MakoTest::encodePng(200, 100, MakoTest::solidRgba(200, 100, 9, 9, 9, 255)),
         200, 100, GL_CLAMP_TO_EDGE},
        {"pot.webp",
         MakoTest::encodeWebpLossless(64, 32, MakoTest::solidRgba(64, 32, 9, 9, 9, 255)), 64, 32,
         GL_REPEAT},
        // A failed decode still gets a texture, of 0x0, clamped.
        {"broken.png", Bytes{0x89, 'P', 'N', 'G'}, 0, 0, GL_CLAMP_TO_EDGE},
        {"broken.webp", Bytes{'R', 'I', 'F', 'F'}, 0, 0, GL_CLAMP_TO_EDGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = load(c.name, &c.file);
        EXPECT_TRUE(image->isLoaded());
        EXPECT_FALSE(image->isPending());
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(image->byteSize, c.width * c.height * 4);
        ASSERT_GT(image->texture, 0);
        EXPECT_EQ(wrapMode(*image), c.wrap);
    }
    // Every upload went through one enable/disable pair of the upload context.
    EXPECT_EQ(platform_->enables(), 5);
    EXPECT_EQ(platform_->disables(), 5);
}

// Over opaque black, premultiplied blending shows a premultiplied texel's colour as it is: a
// half-transparent (200, 100, 50) must read (100, 50, 25). Straight alpha would show (200, 100,
// 50): too bright. The target's alpha stays 1.
TEST_F(ImageTest, DrawnPixelsArePremultipliedOnTheMainContext) {
    Bytes greyRows;
    for (int i = 0; i < 16 * 16; ++i) {
        greyRows.push_back(180);
    }
    Bytes rgb;
    for (int i = 0; i < 16 * 16; ++i) {
        rgb.insert(rgb.end(), {40, 200, 120});
    }
    struct Case {
        const char* name;
        Bytes file;
        MakoTest::Pixel expected;
        int tolerance;  // JPEG is lossy; libwebp premultiplies with its own rounding
    };
    const Case cases[] = {
        {"half.png",
         MakoTest::encodePng(16, 16, MakoTest::solidRgba(16, 16, 200, 100, 50, 128)),
         {100, 50, 25, 255},
         0},
        {"half.webp",
         MakoTest::encodeWebpLossless(16, 16, MakoTest::solidRgba(16, 16, 200, 100, 50, 128)),
         {100, 50, 25, 255},
         1},
        {"colour.jpg", MakoTest::encodeJpeg(16, 16, 3, rgb, 100), {40, 200, 120, 255}, 4},
        {"grey.jpeg", MakoTest::encodeJpeg(16, 16, 1, greyRows, 100), {180, 180, 180, 255}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = load(c.name, &c.file);
        ASSERT_EQ(image->width, 16);
        EXPECT_EQ(image->byteSize, 16 * 16 * 4);
        EXPECT_TRUE(
            MakoTest::pixelsMatch(draw(*image), {{32, 32, c.expected, c.tolerance}}, c.name));
    }
}

TEST_F(ImageTest, PvrPayloadDecodesInSoftwareAtItsFixedSize) {
    // Opaque colour A (31, 16, 0 on 5-5-4 bits) = (255, 132, 0); the file runs 100 bytes past
    // its payload, and its byte size is the file's.
    const std::uint32_t orange = 0x8000u | 31u << 10 | 16u << 5;
    const Bytes file = uniformPvrtc(orange, 100);
    auto image = load("sheet.pvr", &file);
    EXPECT_EQ(image->width, 2048);
    EXPECT_EQ(image->height, 2048);
    EXPECT_EQ(image->byteSize, static_cast<int>(file.size()));
    ASSERT_GT(image->texture, 0);
    EXPECT_TRUE(MakoTest::pixelsMatch(draw(*image),
                                      {{5, 5, {255, 132, 0, 255}}, {60, 60, {255, 132, 0, 255}}}));
}

// Files that cannot give a picture end loaded (so their group completes) with no texture, and
// nothing reads past a file's end or throws on the loader thread.
TEST_F(ImageTest, FilesWithoutAPictureEndLoadedWithoutTexture) {
    const Bytes good = MakoTest::encodePng(4, 4, MakoTest::solidRgba(4, 4, 1, 2, 3, 255));
    const Bytes shortPvr(Mako::kPvrDataSize - 1, 0x55);
    const Bytes garbage(200, 0x42);
    const Bytes empty;
    struct Case {
        const char* name;
        const Bytes* file;  // null: the file does not exist
    };
    const Case cases[] = {
        {"CAPITALS.PNG", &good},  // extensions compare exactly
        {"no_extension", &good},   {"folder.v2/no_extension", &good},
        {"sheet.pvrtc", &good},    {"short.pvr", &shortPvr},
        {"missing.pvr", nullptr},  {"missing.jpg", nullptr},
        {"garbage.jpg", &garbage}, {"empty.jpeg", &empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = load(c.name, c.file);
        EXPECT_TRUE(image->isLoaded());
        EXPECT_FALSE(image->isPending());
        EXPECT_EQ(image->texture, -1);
        EXPECT_EQ(image->width, 0);
        EXPECT_EQ(image->height, 0);
    }
}

TEST_F(ImageTest, CorruptJpegIsLoggedWithItsPath) {
    const Bytes garbage(200, 0x42);
    testing::internal::CaptureStdout();
    auto image = load("bad_photo.jpg", &garbage);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("[Mako::Image] ERROR: jpeg not decoded: bad_photo.jpg"),
              std::string::npos)
        << output;
}

TEST_F(ImageTest, SharedLoaderFinishesImagesInQueueOrder) {
    const Bytes big = MakoTest::encodePng(512, 512, MakoTest::solidRgba(512, 512, 5, 5, 5, 255));
    const Bytes small = MakoTest::encodePng(2, 2, MakoTest::solidRgba(2, 2, 5, 5, 5, 255));
    dir_.write("a.png", asText(big));
    dir_.write("b.png", asText(big));
    dir_.write("c.png", asText(small));
    Mako::Image a, b, c;
    a.load("a.png");
    b.load("b.png");
    c.load("c.png");
    Mako::waitForImageLoad(c);
    // One thread, one image at a time: the small last image cannot overtake the big ones.
    EXPECT_FALSE(a.isPending());
    EXPECT_FALSE(b.isPending());
    EXPECT_EQ(a.width, 512);
    EXPECT_EQ(b.width, 512);
}

// Unloading gives the texture back and leaves the image as before its load; destroying it then
// must not wait for a load that is no longer coming.
TEST_F(ImageTest, UnloadDeletesTheTextureAndTheImageCanGo) {
    const Bytes file = MakoTest::encodePng(8, 8, MakoTest::solidRgba(8, 8, 0, 255, 0, 255));
    auto image = load("green.png", &file);
    const auto name = static_cast<GLuint>(image->texture);
    ASSERT_EQ(glIsTexture(name), GL_TRUE);
    image->unload();
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
    EXPECT_EQ(image->texture, -1);
    EXPECT_EQ(image->width, 0);
    EXPECT_EQ(image->height, 0);
    EXPECT_EQ(image->byteSize, 0);
    EXPECT_TRUE(image->isPending());
    EXPECT_FALSE(image->isLoaded());
    image.reset();
}

TEST_F(ImageTest, OtherLoadModesGiveTheSamePicture) {
    const Bytes file = MakoTest::encodePng(8, 8, MakoTest::solidRgba(8, 8, 0, 255, 0, 255));
    // Mode 2 loads at once on this thread with its own context, switching none.
    Mako::imageLoadMode = 2;
    Mako::Image now;
    dir_.write("green.png", asText(file));
    now.load("green.png");
    EXPECT_FALSE(now.isPending());
    EXPECT_EQ(platform_->enables(), 0);
    EXPECT_TRUE(MakoTest::pixelsMatch(draw(now), {{32, 32, {0, 255, 0, 255}}}, "mode2"));
    // Mode 0 starts a thread for each image.
    Mako::imageLoadMode = 0;
    auto own = load("green.png", nullptr);
    EXPECT_EQ(platform_->enables(), 1);
    EXPECT_TRUE(MakoTest::pixelsMatch(draw(*own), {{32, 32, {0, 255, 0, 255}}}, "mode0"));
}

}  // namespace

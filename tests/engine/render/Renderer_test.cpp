// The sprite batch renderer on Mesa: batch sizes and draw calls through the recording seam, the
// arrays it hands GL, and pixels.
#include "engine/render/Renderer.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/GlState.h"
#include "engine/render/Image.h"
#include "tests/support/HeadlessGl.h"
#include "tests/support/PixelChecks.h"
#include "tests/support/TestTexture.h"

namespace Mako {
namespace {

using MakoTest::HeadlessGl;
using MakoTest::Pixel;
using MakoTest::TestTexture;

// Keeps a copy of every draw call, its arrays and the GL state the call draws with.
struct CallLog : IDrawCallRecorder {
    struct Call {
        int quads;
        int texture;
        bool textured;
        bool colored;
        std::vector<float> vertices;
        std::vector<float> texCoords;
        std::vector<std::uint8_t> colors;
        bool colorArrayOn;
        GLint texEnvMode;
        bool blendOn;
    };
    std::vector<Call> calls;

    void onDrawCall(const DrawCall& c) override {
        const int n = c.quadCount * kVerticesPerQuad;
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        calls.push_back({c.quadCount, c.texture, c.textured, c.colored,
                         std::vector<float>(c.vertices, c.vertices + n * 2),
                         std::vector<float>(c.texCoords, c.texCoords + n * 2),
                         std::vector<std::uint8_t>(c.colors, c.colors + n * 4),
                         glIsEnabled(GL_COLOR_ARRAY) == GL_TRUE, mode,
                         glIsEnabled(GL_BLEND) == GL_TRUE});
    }
    std::vector<bool> colored() const {
        std::vector<bool> out;
        for (const Call& c : calls) {
            out.push_back(c.colored);
        }
        return out;
    }
    std::vector<int> sizes() const {
        std::vector<int> out;
        for (const Call& c : calls) {
            out.push_back(c.quads);
        }
        return out;
    }
};

constexpr QuadCorners kUnitQuad = {0, 0, 1, 0, 1, 1, 0, 1};

// Members are public so that the table of batch cases can drive them.
class RendererTest : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        gl.startRenderer(renderer);
        // The pending colour is process-wide: start every test from white.
        renderer.setColor(255, 255, 255, 255);
        renderer.setDrawCallRecorder(&log);
    }

    void drawQuads(const Image& image, int count) {
        for (int i = 0; i < count; ++i) {
            renderer.drawTexturedQuad(image, Rect{0, 0, 2, 2}, kUnitQuad);
        }
    }
    void drawFill() { renderer.drawFilledQuad(Color(), kUnitQuad); }

    HeadlessGl gl{64, 64};
    Renderer renderer;
    CallLog log;
    TestTexture a{2, 2, Pixel{255, 255, 255, 255}};
    TestTexture b{2, 2, Pixel{255, 255, 255, 255}};
};

struct BatchCase {
    const char* name;
    std::function<void(RendererTest&)> draw;
    std::vector<int> sizes;
};

void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

class RendererBatches : public RendererTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(RendererBatches, DrawCallSizes) {
    GetParam().draw(*this);
    renderer.flush();
    EXPECT_EQ(log.sizes(), GetParam().sizes);
    EXPECT_EQ(renderer.counters().drawCalls, static_cast<std::int64_t>(GetParam().sizes.size()));
    EXPECT_EQ(renderer.quadCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererBatches,
    ::testing::Values(
        BatchCase{"OneQuad", [](RendererTest& test) { test.drawQuads(test.a.image, 1); }, {1}},
        BatchCase{"FullBatchIsOneCall",
                  [](RendererTest& test) { test.drawQuads(test.a.image, 1024); },
                  {1024}},
        BatchCase{"OneMoreQuadIsTwoCalls",
                  [](RendererTest& test) { test.drawQuads(test.a.image, 1025); },
                  {1024, 1}},
        BatchCase{"ThreeBatches",
                  [](RendererTest& test) { test.drawQuads(test.a.image, 2500); },
                  {1024, 1024, 452}},
        BatchCase{"TextureChangeFlushes",
                  [](RendererTest& test) {
                      test.drawQuads(test.a.image, 3);
                      test.drawQuads(test.b.image, 2);
                      test.drawQuads(test.a.image, 1);
                  },
                  {3, 2, 1}},
        BatchCase{"AlternatingTexturesDrawEachQuadAlone",
                  [](RendererTest& test) {
                      for (int i = 0; i < 4; ++i) {
                          test.drawQuads(i % 2 ? test.b.image : test.a.image, 1);
                      }
                  },
                  {1, 1, 1, 1}},
        BatchCase{"FilledQuadSplitsOneTexture",
                  [](RendererTest& test) {
                      test.drawQuads(test.a.image, 2);
                      test.drawFill();
                      test.drawQuads(test.a.image, 2);
                  },
                  {2, 1, 2}},
        BatchCase{"FilledQuadsAreDrawnAlone",
                  [](RendererTest& test) {
                      test.drawFill();
                      test.drawFill();
                  },
                  {1, 1}},
        BatchCase{"NothingDrawnNoCall", [](RendererTest&) {}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// Which calls draw with the colour array: the filled quads, and the textured batches holding a
// tinted quad; every other batch draws its texels as they are. The GL state must say the same.
TEST_F(RendererTest, OnlyTintedBatchesAndFillsDrawWithTheColourArray) {
    struct Case {
        const char* name;
        std::function<void(RendererTest&)> draw;
        std::vector<bool> colored;
    };
    const auto tinted = [](RendererTest& t) {
        t.renderer.setColor(255, 255, 255, 254);
        t.drawQuads(t.a.image, 1);
        t.renderer.setColor(255, 255, 255, 255);
    };
    const std::vector<Case> cases = {
        {"white quads", [](RendererTest& t) { t.drawQuads(t.a.image, 3); }, {false}},
        {"a tinted quad after white ones colours the batch",
         [&](RendererTest& t) {
             t.drawQuads(t.a.image, 2);
             tinted(t);
         },
         {true}},
        {"the tint ends with its batch",
         [&](RendererTest& t) {
             tinted(t);
             t.drawQuads(t.b.image, 1);
         },
         {true, false}},
        {"fills between white quads",
         [](RendererTest& t) {
             t.drawQuads(t.a.image, 1);
             t.drawFill();
             t.drawQuads(t.a.image, 1);
         },
         {false, true, false}},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        c.draw(*this);
        renderer.flush();
        EXPECT_EQ(log.colored(), c.colored) << c.name;
        for (const CallLog::Call& call : log.calls) {
            EXPECT_EQ(call.colorArrayOn, call.colored) << c.name;
            if (call.textured) {
                EXPECT_EQ(call.texEnvMode, call.colored ? GL_MODULATE : GL_REPLACE) << c.name;
            }
        }
    }
    // Reset leaves the colour array on and textures modulated, as it always set them.
    renderer.reset();
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_EQ(mode, GL_MODULATE);
}

// Drawing an untinted batch's texels as they are must give exactly the pixels a modulation by
// white gives, for every byte value of every channel and over a background that is blended in.
TEST(RendererUntinted, TexelsAsTheyAreEqualModulationByWhite) {
    constexpr int kWidth = 256;
    constexpr int kRows = 4;
    HeadlessGl gl(kWidth, kRows * 2);
    ASSERT_TRUE(gl.ok());
    Renderer renderer;
    gl.startRenderer(renderer);
    renderer.setColor(255, 255, 255, 255);
    // Premultiplied texels: each row sweeps the bytes differently, with alpha from 0 to 255.
    std::vector<std::uint8_t> texels;
    for (int row = 0; row < kRows; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            const int alpha = row % 2 == 0 ? x : 255 - x;
            const int rgb[3] = {alpha, alpha * (row + 1) / 5, (alpha * x) / 255};
            texels.insert(texels.end(),
                          {static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                           static_cast<std::uint8_t>(rgb[2]), static_cast<std::uint8_t>(alpha)});
        }
    }
    TestTexture sweep(kWidth, kRows, texels);
    CallLog log;
    renderer.setDrawCallRecorder(&log);
    const QuadCorners place = {0, 0, kWidth, 0, kWidth, kRows, 0, kRows};
    const QuadCorners offScreen = {-20, 0, -10, 0, -10, kRows, -20, kRows};
    const auto frame = [&](bool withTintedQuad) {
        renderer.clear(0.2f, 0.4f, 0.6f);
        renderer.clear(0.2f, 0.4f, 0.6f);
        renderer.drawTexturedQuad(sweep.image, Rect{0, 0, kWidth, kRows}, place);
        if (withTintedQuad) {
            // Outside the target: it only makes the batch a coloured one.
            renderer.setColor(10, 20, 30, 40);
            renderer.drawTexturedQuad(sweep.image, Rect{0, 0, kWidth, kRows}, offScreen);
            renderer.setColor(255, 255, 255, 255);
        }
        renderer.flush();
        return gl.readPixels();
    };
    const MakoTest::TestImage asTheyAre = frame(false);
    const MakoTest::TestImage modulated = frame(true);
    ASSERT_EQ(log.colored(), std::vector<bool>({false, true}));
    EXPECT_EQ(asTheyAre.rgba, modulated.rgba);
    // The sweep is really there: the opaque end of the first row is its texel.
    EXPECT_TRUE(MakoTest::pixelsMatch(asTheyAre, {{255, 0, {255, 51, 255, 255}}}));
}

// The warm-up may run at any time, even between the quads of a batch: it draws nothing on the
// target and leaves the batch, the counters and the GL state as they were.
TEST_F(RendererTest, WarmUpDrawsNothingAndLeavesEverythingAsItWas) {
    const auto frame = [this](bool warmUpInBetween) {
        log.calls.clear();
        renderer.resetCounters();
        renderer.clear(0.0f, 0.0f, 1.0f);
        renderer.clear(0.0f, 0.0f, 1.0f);
        const QuadCorners left = {0, 0, 32, 0, 32, 64, 0, 64};
        const QuadCorners right = {32, 0, 64, 0, 64, 64, 32, 64};
        renderer.setColor(255, 255, 255, 255);
        renderer.drawTexturedQuad(a.image, Rect{0, 0, 2, 2}, left);
        if (warmUpInBetween) {
            renderer.warmUp();
        }
        renderer.setColor(0, 128, 0, 128);
        renderer.drawTexturedQuad(a.image, Rect{0, 0, 2, 2}, right);
        renderer.flush();
        return gl.readPixels();
    };
    const MakoTest::TestImage plain = frame(false);
    const MakoTest::TestImage warmed = frame(true);
    EXPECT_EQ(warmed.rgba, plain.rgba);
    ASSERT_EQ(log.sizes(), std::vector<int>({2}));
    EXPECT_EQ(renderer.counters().drawCalls, 1);
    EXPECT_EQ(renderer.counters().flushes, 1);
    EXPECT_TRUE(log.calls[0].colored);
    EXPECT_TRUE(MakoTest::pixelsMatch(
        warmed, {{16, 32, {255, 255, 255, 255}}, {48, 32, {0, 128, 127, 255}, 1}}));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, a.image.texture);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(RendererTest, FilledQuadIsUntexturedAndLeavesTheTextureOn) {
    drawQuads(a.image, 1);
    drawFill();
    renderer.flush();
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_TRUE(log.calls[0].textured);
    EXPECT_EQ(log.calls[0].texture, a.image.texture);
    EXPECT_FALSE(log.calls[1].textured);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    // Every flush is counted, the empty ones too: before and after the fill, and the last.
    EXPECT_EQ(renderer.counters().flushes, 4);
    EXPECT_EQ(renderer.counters().quads, 2);
}

TEST_F(RendererTest, ImagesThatCannotBeDrawnAddNothing) {
    Image unloaded;
    unloaded.width = unloaded.height = 2;
    unloaded.texture = a.image.texture;
    Image noTexture;
    noTexture.width = noTexture.height = 2;
    noTexture.loaded = true;
    Image failedDecode;  // loaded with a zero size, as a broken file ends
    failedDecode.texture = a.image.texture;
    failedDecode.loaded = true;
    Image zeroWidth;
    zeroWidth.height = 2;
    zeroWidth.texture = a.image.texture;
    zeroWidth.loaded = true;
    renderer.setColor(1, 2, 3, 4);
    for (const Image* image : {&unloaded, &noTexture, &failedDecode, &zeroWidth}) {
        renderer.drawTexturedQuad(*image, Rect{0, 0, 2, 2}, kUnitQuad);
        EXPECT_EQ(renderer.quadCount(), 0);
    }
    EXPECT_EQ(renderer.boundTexture(), -1);
    // The pending colour stays for the next quad.
    drawQuads(a.image, 1);
    renderer.flush();
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].colors[0], 1);
    EXPECT_EQ(log.calls[0].colors[3], 4);
}

TEST_F(RendererTest, QuadArraysFollowTheCornerAndVertexOrder) {
    TestTexture wide(4, 2, Pixel{255, 255, 255, 255});
    const QuadCorners corners = {10, 20, 30, 21, 31, 41, 11, 40};  // TL, TR, BR, BL
    renderer.setColor(-5, 300, 7, 255);
    renderer.drawTexturedQuad(wide.image, Rect{1, 0, 2, 1}, corners);
    renderer.drawTexturedQuad(wide.image, Rect{0, 0, 4, 2}, corners);
    renderer.flush();
    ASSERT_EQ(log.calls.size(), 1u);
    const CallLog::Call& c = log.calls[0];
    // Vertices TL, TR, BL, TR, BL, BR.
    const std::vector<float> quad = {10, 20, 30, 21, 11, 40, 30, 21, 11, 40, 31, 41};
    EXPECT_EQ(std::vector<float>(c.vertices.begin(), c.vertices.begin() + 12), quad);
    // (uMin, vMin), (uMax, vMin), (uMin, vMax), (uMax, vMin), (uMin, vMax), (uMax, vMax).
    const std::vector<float> part = {0.25f, 0, 0.75f, 0,    0.25f, 0.5f,
                                     0.75f, 0, 0.25f, 0.5f, 0.75f, 0.5f};
    EXPECT_EQ(std::vector<float>(c.texCoords.begin(), c.texCoords.begin() + 12), part);
    const std::vector<float> whole = {0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1};
    EXPECT_EQ(std::vector<float>(c.texCoords.begin() + 12, c.texCoords.end()), whole);
    // Out-of-range channels are clamped one by one; the others are untouched.
    for (int v = 0; v < 12; ++v) {
        EXPECT_EQ(c.colors[v * 4 + 0], 0);
        EXPECT_EQ(c.colors[v * 4 + 1], 255);
        EXPECT_EQ(c.colors[v * 4 + 2], 7);
        EXPECT_EQ(c.colors[v * 4 + 3], 255);
    }
}

// A node hands over its world colour whole; each channel must become the byte the integer form
// makes of truncateChannel's result, beyond the byte range and for NaN too.
TEST_F(RendererTest, ColourChannelsBecomeBytesAsTheIntegerFormMakesThem) {
    const float channels[] = {std::nanf(""), -1e30f,
                              -3.5f,         -0.5f,
                              0.0f,          0.99f,
                              1.0f,          127.5f,
                              254.99f,       255.0f,
                              255.5f,        300.0f,
                              1e30f,         std::numeric_limits<float>::infinity()};
    for (const float value : channels) {
        Color color;
        color.r = value;
        color.g = 200.0f;
        color.b = -value;
        color.a = value;
        renderer.setColor(color);
        drawQuads(a.image, 1);
        renderer.setColor(truncateChannel(value), 200, truncateChannel(-value),
                          truncateChannel(value));
        drawQuads(a.image, 1);
    }
    renderer.flush();
    ASSERT_EQ(log.calls.size(), 1u);
    ASSERT_EQ(log.calls[0].quads, 2 * static_cast<int>(std::size(channels)));
    for (std::size_t i = 0; i < std::size(channels); ++i) {
        const auto pair = log.calls[0].colors.begin() + static_cast<std::ptrdiff_t>(i * 48);
        EXPECT_TRUE(std::equal(pair, pair + 24, pair + 24)) << "channel value " << channels[i];
    }
}

// White quads skip writing colours into slots that already hold white, so a tint left in a slot by
// an earlier batch must never reach a later quad drawn there, whichever batch it falls in.
TEST_F(RendererTest, ATintNeverOutlivesItsQuad) {
    const auto tintedQuad = [&] {
        renderer.setColor(1, 2, 3, 4);
        drawQuads(a.image, 1);
        renderer.setColor(255, 255, 255, 255);
    };
    const std::vector<std::uint8_t> white(24, 255);
    const std::vector<std::uint8_t> tint = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4,
                                            1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
    const auto slot = [&](std::size_t call, std::size_t quad) {
        const auto first = log.calls[call].colors.begin() + static_cast<std::ptrdiff_t>(quad * 24);
        return std::vector<std::uint8_t>(first, first + 24);
    };
    drawQuads(a.image, 2);
    tintedQuad();  // slot 2
    renderer.flush();
    drawQuads(a.image, 4);  // untinted: slot 2 white again
    renderer.flush();
    tintedQuad();  // slot 0
    drawQuads(a.image, 3);
    renderer.flush();
    drawQuads(a.image, 1);
    tintedQuad();  // slot 1
    drawQuads(a.image, 2);
    renderer.flush();
    ASSERT_EQ(log.colored(), std::vector<bool>({true, false, true, true}));
    EXPECT_EQ(slot(0, 2), tint);
    for (std::size_t q = 0; q < 4; ++q) {
        EXPECT_EQ(slot(1, q), white) << "untinted batch, quad " << q;
    }
    EXPECT_EQ(slot(2, 0), tint);
    for (std::size_t q = 1; q < 4; ++q) {
        EXPECT_EQ(slot(2, q), white) << "third batch, quad " << q;
    }
    EXPECT_EQ(slot(3, 0), white);
    EXPECT_EQ(slot(3, 1), tint);
    EXPECT_EQ(slot(3, 2), white);
    EXPECT_EQ(slot(3, 3), white);
}

TEST_F(RendererTest, FilledQuadTruncatesItsColourAndLeavesThePendingColourWhite) {
    Color fill;
    fill.r = 10.9f;
    fill.g = -3.5f;
    fill.b = 400.0f;
    fill.a = 128.7f;
    renderer.setColor(9, 9, 9, 9);
    renderer.drawFilledQuad(fill, kUnitQuad);
    drawQuads(a.image, 1);
    renderer.flush();
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[0].colors,
              std::vector<std::uint8_t>({10, 0, 255, 128, 10, 0, 255, 128, 10, 0, 255, 128,
                                         10, 0, 255, 128, 10, 0, 255, 128, 10, 0, 255, 128}));
    EXPECT_EQ(log.calls[1].colors, std::vector<std::uint8_t>(24, 255));
}

TEST_F(RendererTest, ResetForgetsTheBoundTextureAndTheBatch) {
    drawQuads(a.image, 3);
    EXPECT_EQ(renderer.boundTexture(), a.image.texture);
    renderer.reset();
    EXPECT_EQ(renderer.boundTexture(), -1);
    EXPECT_EQ(renderer.quadCount(), 0);
    renderer.flush();
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(RendererTest, BindingNoTextureBindsTheDefault) {
    bindTexture(a.image.texture);
    GLint bound = -7;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, a.image.texture);
    bindTexture(-1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(RendererTest, ResizeTwiceKeepsOneProjection) {
    renderer.resize(32, 16);
    renderer.resize(64, 64);
    EXPECT_EQ(renderer.width(), 64);
    EXPECT_EQ(renderer.height(), 64);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // ortho(0, 64, 64, 0): x' = x / 32 - 1, y' = 1 - y / 32.
    EXPECT_FLOAT_EQ(projection[0], 2.0f / 64);
    EXPECT_FLOAT_EQ(projection[5], -2.0f / 64);
    EXPECT_FLOAT_EQ(projection[12], -1.0f);
    EXPECT_FLOAT_EQ(projection[13], 1.0f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(RendererTest, ClearUsesTheColourSetByThePreviousClear) {
    renderer.clear(1.0f, 0.0f, 0.0f);  // clears black, red from now on
    EXPECT_TRUE(MakoTest::pixelsMatch(gl.readPixels(), {{5, 5, {0, 0, 0, 255}}}, "black"));
    renderer.clear(0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(MakoTest::pixelsMatch(gl.readPixels(), {{5, 5, {255, 0, 0, 255}}}, "red"));
}

// A fill of alpha 255 covers what is below it whatever the blending: it is drawn without, which
// costs llvmpipe less; any other fill blends. The picture is the one blending gives.
TEST_F(RendererTest, OnlyOpaqueFillsDrawWithoutBlending) {
    struct Case {
        const char* name;
        float alpha;
        bool blended;
        Pixel expected;  // over blue: the colour plus blue times (1 - alpha)
    };
    const std::vector<Case> cases = {
        {"opaque", 255.0f, false, {200, 100, 50, 255}},
        {"alpha truncated to 254", 254.9f, true, {200, 100, 50, 255}},
        {"half", 128.0f, true, {200, 100, 177, 255}},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        renderer.clear(0.0f, 0.0f, 1.0f);
        renderer.clear(0.0f, 0.0f, 1.0f);
        Color fill;
        fill.r = 200.0f;
        fill.g = 100.0f;
        fill.b = 50.0f;
        fill.a = c.alpha;
        renderer.drawFilledQuad(fill, QuadCorners{8, 8, 56, 8, 56, 56, 8, 56});
        ASSERT_EQ(log.calls.size(), 1u) << c.name;
        EXPECT_EQ(log.calls[0].blendOn, c.blended) << c.name;
        EXPECT_TRUE(MakoTest::pixelsMatch(gl.readPixels(), {{30, 30, c.expected, 1}}, c.name));
    }
    // The next batch blends again.
    log.calls.clear();
    drawQuads(a.image, 1);
    renderer.flush();
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_TRUE(log.calls[0].blendOn);
}

// Quads of opaque texels in an opaque colour, tinted or not, are drawn without blending, in
// batches of their own; a colour with alpha below 255 blends them.
TEST_F(RendererTest, OpaqueTexelsInAnOpaqueColourDrawWithoutBlending) {
    struct Case {
        const char* name;
        std::function<void(RendererTest&)> draw;
        std::vector<int> sizes;
        std::vector<bool> blended;
    };
    const auto opaque = [](RendererTest& t, std::uint8_t alpha) {
        t.renderer.setColor(200, 150, 100, alpha);
        t.renderer.drawTexturedQuad(t.a.image, Rect{0, 0, 2, 2}, kUnitQuad, true);
        t.renderer.setColor(255, 255, 255, 255);
    };
    const std::vector<Case> cases = {
        {"opaque tinted quads",
         [&](RendererTest& t) { opaque(t, 255), opaque(t, 255); },
         {2},
         {false}},
        {"a translucent colour", [&](RendererTest& t) { opaque(t, 254); }, {1}, {true}},
        {"a change of blending flushes",
         [&](RendererTest& t) {
             opaque(t, 255);
             t.drawQuads(t.a.image, 2);
             opaque(t, 255);
         },
         {1, 2, 1},
         {false, true, false}},
        {"after an opaque fill",
         [&](RendererTest& t) {
             t.drawFill();
             t.drawQuads(t.a.image, 1);
         },
         {1, 1},
         {false, true}},
    };
    for (const Case& c : cases) {
        log.calls.clear();
        c.draw(*this);
        renderer.flush();
        EXPECT_EQ(log.sizes(), c.sizes) << c.name;
        std::vector<bool> blended;
        for (const CallLog::Call& call : log.calls) {
            blended.push_back(call.blendOn);
        }
        EXPECT_EQ(blended, c.blended) << c.name;
    }
}

// Without blending, opaque texels give the very pixels blending gives, filtered, scaled and
// turned over a picture, tinted or not.
TEST_F(RendererTest, OpaqueTexelsDrawTheSamePixelsWithoutBlending) {
    std::vector<std::uint8_t> texels;
    for (int i = 0; i < 16; ++i) {
        const auto v = static_cast<std::uint8_t>(i * 16);
        texels.insert(texels.end(), {v, static_cast<std::uint8_t>(255 - v), 90, 255});
    }
    TestTexture opaqueTexture(4, 4, texels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(opaqueTexture.image.texture));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const auto picture = [&](bool opaqueTexels, int red) {
        renderer.clear(0.0f, 0.0f, 1.0f);
        renderer.clear(0.0f, 0.0f, 1.0f);
        // Half-transparent white below, so that blending would show through any hole.
        renderer.setColor(128, 128, 128, 128);
        renderer.drawTexturedQuad(a.image, Rect{0, 0, 2, 2},
                                  QuadCorners{0, 0, 64, 0, 64, 32, 0, 32});
        renderer.setColor(red, 200, 255, 255);
        renderer.drawTexturedQuad(opaqueTexture.image, Rect{0.5f, 0.25f, 3, 3.5f},
                                  QuadCorners{30, 3, 61, 30, 34, 61, 3, 34}, opaqueTexels);
        renderer.flush();
        return gl.readPixels();
    };
    for (const int red : {255, 100}) {
        log.calls.clear();
        const MakoTest::TestImage unblended = picture(true, red);
        ASSERT_EQ(log.calls.size(), 2u);
        EXPECT_FALSE(log.calls[1].blendOn);
        EXPECT_EQ(unblended.rgba, picture(false, red).rgba) << "red " << red;
    }
}

TEST_F(RendererTest, PremultipliedQuadsBlendOverTheScreen) {
    renderer.clear(0.0f, 0.0f, 1.0f);
    renderer.clear(0.0f, 0.0f, 1.0f);  // blue background
    // Two texels: opaque red, and red at half alpha premultiplied.
    TestTexture texels(2, 1, {255, 0, 0, 255, 128, 0, 0, 128});
    const QuadCorners left = {8, 8, 56, 8, 56, 56, 8, 56};
    renderer.drawTexturedQuad(texels.image, Rect{0, 0, 2, 1}, left);
    renderer.flush();
    EXPECT_TRUE(MakoTest::pixelsMatch(gl.readPixels(), {
                                                           {4, 4, {0, 0, 255, 255}},
                                                           {20, 30, {255, 0, 0, 255}},
                                                           {44, 30, {128, 0, 127, 255}, 1},
                                                       }));
}

}  // namespace
}  // namespace Mako

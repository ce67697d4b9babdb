// Text labels drawn headless on Mesa with a three-glyph font made here: a sheet texture of tiny
// digits read through the sprite-sheet reader, glyphs in name order, two labels aligned.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Font.h"
#include "tests/support/HeadlessGl.h"
#include "tests/support/PixelChecks.h"
#include "tests/support/SpriteSheetText.h"
#include "tests/support/TestTexture.h"

namespace {

using MakoTest::Pixel;

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{64, 128, 255, 255};

// The digits 0, 1 and 2 as 3 x 5 pictures, each in its colour, side by side 4 texels apart in a
// 12 x 5 sheet ('#' a coloured texel, '.' a clear one).
std::vector<std::uint8_t> digitSheetPixels() {
    const char* rows[5] = {
        "###..#..###.", "#.#.##....#.", "#.#..#..###.", "#.#..#..#...", "###.###.###.",
    };
    const Pixel colours[3] = {kRed, kGreen, kBlue};
    std::vector<std::uint8_t> rgba;
    for (const char* row : rows) {
        for (int x = 0; x < 12; ++x) {
            const Pixel c = row[x] == '#' ? colours[x / 4] : Pixel{};
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                         static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
        }
    }
    return rgba;
}

// Glyphs trimmed from 3 x 7 cells: "0" and "1" one row below the cell's top, "2" two rows.
// Listed out of name order, as a sheet packer may write them.
std::string digitSheetText() {
    return MakoTest::spriteSheetText(
        {
            {"number_px_002.png", {8, 0, 3, 5}, {0, 2, 3, 5}, 3, 7},
            {"number_px_000.png", {0, 0, 3, 5}, {0, 1, 3, 5}, 3, 7},
            {"number_px_001.png", {4, 0, 3, 5}, {0, 1, 3, 5}, 3, 7},
        },
        12, 5);
}

// Hangs the label's root in the scene as an owner would: its anchor at (x, y), scaled.
void place(Mako::BitmapText& label, Mako::Sprite& scene, float x, float y, float scale,
           Mako::TextAlignment alignment) {
    scene.addChild(label.root());
    label.root()->x = x;
    label.root()->y = y;
    label.root()->scaleX = scale;
    label.root()->scaleY = scale;
    label.setAlignment(alignment);
}

// A 128 x 64 picture and the font of the digit sheet, its glyphs 1 apart and a space 4 wide.
class BitmapTextPixels : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        gl.startRenderer(renderer);
        sheet = std::make_unique<MakoTest::TestTexture>(12, 5, digitSheetPixels());
        Mako::clearSpriteFrames();
        Mako::readSpriteSheet(digitSheetText(), &sheet->image);
        font = Mako::Font::create("pixel-digits", Mako::framesMatching("number_px"));
        font->letterSpacing = 1.0f;
        font->spaceWidth = 4.0f;
    }
    void TearDown() override { Mako::clearSpriteFrames(); }

    MakoTest::HeadlessGl gl{128, 64};
    Mako::Renderer renderer;
    std::unique_ptr<MakoTest::TestTexture> sheet;  // made once the context is known to work
    Mako::Font* font = nullptr;
};

TEST_F(BitmapTextPixels, LabelsDrawTheirGlyphsOnOneAlignedLine) {
    Mako::Sprite scene;
    {
        // "10 2" is 16 units long (3 + 1 per glyph, 4 for the space); centred on x 64 at scale 4
        // it starts at x 32: "1" over x 32-44, "0" 48-60, "2" 80-92. The cell is 7 tall, so the
        // glyphs start 2.5 units above y 20 (y 10), "2" one unit lower (y 14).
        Mako::BitmapText centred(font);
        place(centred, scene, 64, 20, 4, Mako::TextAlignment::Centre);
        centred.setText("10 2");
        ASSERT_FLOAT_EQ(centred.totalWidth(), 16.0f);

        // "012" is 12 long, right-aligned on x 124 at scale 2: "0" over x 100-106, "2" 116-122.
        Mako::BitmapText right(font);
        place(right, scene, 124, 52, 2, Mako::TextAlignment::Right);
        right.setNumber(12);
        right.setText("012");

        renderer.clear(0, 0, 0);
        scene.render(renderer);
        renderer.flush();
        // Each check is at the centre of a scaled texel: nearest sampling gives exact colours.
        EXPECT_TRUE(MakoTest::pixelsMatch(gl.readPixels(),
                                          {
                                              // "1": its flag, stem and foot; clear beside the top
                                              {34, 12, kBlack},
                                              {38, 12, kGreen},
                                              {34, 16, kGreen},
                                              {42, 28, kGreen},
                                              // between "1" and "0", and above the glyphs
                                              {46, 20, kBlack},
                                              {38, 8, kBlack},
                                              // "0": its sides and its hole
                                              {50, 20, kRed},
                                              {58, 20, kRed},
                                              {54, 20, kBlack},
                                              // the space, then "2" one row lower
                                              {70, 20, kBlack},
                                              {86, 12, kBlack},
                                              {86, 16, kBlue},
                                              {82, 20, kBlack},
                                              {90, 20, kBlue},
                                              {82, 28, kBlue},
                                              {90, 32, kBlue},
                                              // the right-aligned label
                                              {101, 48, kRed},
                                              {103, 52, kBlack},
                                              {111, 56, kGreen},
                                              {117, 58, kBlue},
                                              {121, 50, kBlue},
                                              {123, 52, kBlack},
                                          }));
    }
}

// A counter that counted through longer and shorter numbers, its old glyph nodes reused, draws
// the very pixels of a label given its last number fresh.
TEST_F(BitmapTextPixels, ARewrittenCounterDrawsAsOneSetFresh) {
    const auto draw = [&](const std::vector<long long>& numbers) {
        Mako::Sprite scene;
        Mako::BitmapText counter(font);
        place(counter, scene, 64, 32, 3, Mako::TextAlignment::Centre);
        for (long long n : numbers) {
            counter.setNumber(n);
        }
        renderer.clear(0, 0, 0);
        scene.render(renderer);
        renderer.flush();
        return gl.readPixels();
    };
    const MakoTest::TestImage fresh = draw({1020});
    bool drawn = false;
    for (int y = 0; y < fresh.height; ++y) {
        for (int x = 0; x < fresh.width; ++x) {
            drawn = drawn || fresh.at(x, y) != kBlack;
        }
    }
    ASSERT_TRUE(drawn) << "the counter draws nothing";
    const MakoTest::TestImage rewritten = draw({2, 1200, 11, 21012, 1021, 1020});
    EXPECT_TRUE(rewritten.rgba == fresh.rgba) << MakoTest::saveTestImage(rewritten, "rewritten");
}

}  // namespace
